/*
 * Works out the colour a graphic is drawn with from its own colour, its tint and the groups above
 * it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor() const {
    Color c = color * _tint;
    // Groups scale only the alpha; the stored colour stays untouched.
    c.w *= CanvasGroup::EffectiveAlpha(GetGameObject());
    return c;
}

}  // namespace engine
