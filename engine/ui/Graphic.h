#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class TypeBuilder;

// Something the canvas draws inside its object's rect.
class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    // Whether the pointer hits it (and is then over the canvas).
    bool raycastTarget = true;

    static void Reflect(TypeBuilder& t);

    RectTransform* GetRectTransform() const;
    // Whether a screen point on the rect counts as a hit (an image with a
    // hole lets touches through it).
    virtual bool IsRaycastLocationValid(const Vector2&) { return true; }
    // A multiplier set by a button or toggle for its pressed, highlighted and
    // disabled looks; not configuration.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    // Colour as drawn: colour, tint and the canvas groups' alpha.
    Color DrawColor() const;

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace engine
