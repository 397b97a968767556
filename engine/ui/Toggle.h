#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;
class TypeBuilder;

// An on/off switch flipped by a click. In a group, switching one on switches
// the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    // Shown while on (its behaviour is enabled and disabled).
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    static void Reflect(TypeBuilder& t);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& data) override;
    void RebuildCanvasElement() override;
    bool AddLayoutInputs(LayoutStamp& stamp) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool isNotifying);
};

}  // namespace engine
