#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class TypeBuilder;

// The pointer states and colour tint shared by buttons, sliders and toggles.
// Usable while interactable, active and enabled, and every canvas group above
// it is interactable. Its target graphic (by default the graphic on its own
// object) is tinted with the colour of the current state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ICanvasElement {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder& t);

    bool IsInteractable() const;
    // A finger went down on it and has not been lifted.
    bool IsPressed() const { return _isPressed; }
    // A finger is over it.
    bool IsHovered() const { return _isHovered; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    // Applies the tint of the current state.
    void RebuildCanvasElement() override;
    bool AddLayoutInputs(LayoutStamp& stamp) const override;

protected:
    void Awake() override;
    void OnDisable() override;
    Color StateColor() const;

private:
    bool _isPressed = false;
    bool _isHovered = false;
};

}  // namespace engine
