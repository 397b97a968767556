#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TypeBuilder;

// Raises onClick when a finger goes down and comes up on it while it is usable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    static void Reflect(TypeBuilder& t);

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks it from code (the play bot, keyboard shortcuts); refused while
    // not usable. True when the click was raised.
    bool Press();
};

}  // namespace engine
