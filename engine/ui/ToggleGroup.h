#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;
class TypeBuilder;

// Keeps at most one of its toggles on.
class ToggleGroup : public Behaviour {
public:
    // Whether clicking the toggle that is on may switch it off.
    bool allowSwitchOff = false;

    static void Reflect(TypeBuilder& t);

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Switches every other toggle of the group off (with notification).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
