#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TypeBuilder;

// A value between a minimum and a maximum, shown by a fill rect and a
// handle, set by pressing or dragging along the slider's rect.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start to the value.
    Ref<RectTransform> fillRect;
    // Anchored at the value.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    static void Reflect(TypeBuilder& t);

    float Value() const { return value; }
    // Clamps (and rounds with wholeNumbers), then raises onValueChanged when
    // the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void RebuildCanvasElement() override;
    bool AddLayoutInputs(LayoutStamp& stamp) const override;

private:
    float Sanitize(float v) const;
    void SetFromScreenPoint(const Vector2& screen);
};

}  // namespace engine
