/*
 * Maps a position along the slider's rect to a value, and the value back to anchors. A press or
 * drag becomes a fraction of the rect, SetNormalizedValue turns it into a value, and SetValue
 * sanitizes, stores and announces it. RebuildCanvasElement goes the other way and places the fill
 * and handle from NormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/LayoutStamp.h"

namespace engine {

ENGINE_REGISTER_TYPE(Slider)

void Slider::Reflect(TypeBuilder& t) {
    Selectable::Reflect(t);
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

float Slider::Sanitize(float v) const {
    // NaN and infinity fall back to minValue, since clamp passes a NaN through. The bounds are
    // sorted because std::clamp needs low <= high and minValue may lie above maxValue.
    if (!std::isfinite(v)) v = minValue;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = Sanitize(v);
    if (next == value) return;
    value = next;
    onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Sanitize(v);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // The public value field can be written directly, so it is sanitized again here. A reversed
    // range works too: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((Sanitize(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Lerp(minValue, maxValue, Clamp01(fraction)));
}

void Slider::SetFromScreenPoint(const Vector2& screen) {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(screen, local)) return;
    const Rect r = rect->GetRect();
    const bool isVertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const int axis = isVertical ? 1 : 0;
    if (r.Size()[axis] <= 0) return;
    // In a rect from -100 to 100, local 50 gives 150 / 200 = 0.75, or 0.25 in a reversed
    // direction. A drag past the end leaves 0..1 and is clamped by SetNormalizedValue.
    float f = (local[axis] - r.min[axis]) / r.Size()[axis];
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) f = 1 - f;
    SetNormalizedValue(f);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromScreenPoint(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromScreenPoint(data.position);
}

bool Slider::AddLayoutInputs(LayoutStamp& stamp) const {
    Selectable::AddLayoutInputs(stamp);
    stamp.Add(minValue);
    stamp.Add(maxValue);
    stamp.Add(wholeNumbers);
    stamp.Add(value);
    stamp.Add(static_cast<int>(direction));
    stamp.Add(fillRect.Get());
    stamp.Add(handleRect.Get());
    return true;
}

void Slider::RebuildCanvasElement() {
    Selectable::RebuildCanvasElement();
    const float n = NormalizedValue();
    const bool isVertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool isReversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = isVertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        // Just the slider's own axis is written; the anchors across it stay as they are. At n =
        // 0.25 the fill spans 0..0.25 with the handle at 0.25; reversed, it spans 0.75..1 with the
        // handle at 0.75.
        fill->anchorMin[axis] = isReversed ? 1 - n : 0;
        fill->anchorMax[axis] = isReversed ? 1 : n;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = isReversed ? 1 - n : n;
        handle->anchorMax[axis] = handle->anchorMin[axis];
    }
}

}  // namespace engine
