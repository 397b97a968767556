#pragma once
#include <string_view>

namespace engine {

// The easing curves of tweens: each maps linear progress in [0, 1] to eased
// progress that starts at 0 and ends at 1 (back and elastic curves leave the
// range on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
// Tweens ease out-quad unless told otherwise; sequences are linear.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of the curve at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);
// The curve's name as written in code and content ("OutBack").
std::string_view EaseName(Ease ease);
// Reads a curve name in any of the usual spellings ("OutBack", "outBack",
// "out-back", "out_back", "OUTBACK"). False, leaving ease alone, when unknown.
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace engine
