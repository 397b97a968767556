#pragma once

namespace engine {
class GameObject;
}

namespace bot {

// How near an object's centre the hero must come to be inside its trigger
// volume: the radius of a trigger sphere, half the narrower side of a
// trigger box (the largest over the object's enabled triggers), scaled by
// the object's scale; fallback when the object has none.
class TriggerReach {
public:
    static float Radius(const engine::GameObject& object, float fallback);
    // Where the hero stops for a trigger: well inside it (a share of the
    // reach), never nearer than minimum.
    static float StopRadius(const engine::GameObject& object, float fallback, float minimum);
};

}  // namespace bot
