/*
 * Computes easing curves and translates between curves and their names. Evaluate clamps its input
 * and picks a formula by enum value, sharing the power and bounce helpers among the curves of each
 * family. The name functions both read one table indexed by enum value, and lookups compare
 * normalized spellings, so the table holds a single spelling per curve.
 */
#include "engine/world/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Entries must stay in the order of the Ease enum, because the index is cast to and from it.
// Inserting a curve in one place alone would shift the names after it.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

// Four parabolas joined at height 1. Since n equals d squared, the first reaches 7.5625 / 7.5625 =
// 1 at t = 1 / d. Each later one is shifted to its own low point: the second bottoms at 0.75 and
// is back at 0.25 + 0.75 = 1 when t = 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Power curves share one shape: in = t^p, out = 1 - (1 - t)^p.
float InPow(float t, float p) {
    return std::pow(t, p);
}
float OutPow(float t, float p) {
    return 1 - std::pow(1 - t, p);
}
// The factors scale each half to meet at 0.5. With p = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t
// = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The formula alone gives 2^-10, about 0.001, at t = 0, so the exact start is returned
            // separately. The other exponential and elastic curves pin their ends for the same
            // reason.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Negative until t passes kBack / (kBack + 1), about 0.63, which makes the pull back
            // before the move.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : ((2 * t - 2) * (2 * t - 2) *
                                   ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) +
                               2) /
                                  2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            // At t = 0.5 the angle is -1.125 * 2 * kPi / 4.5, a quarter turn back, so s is -1 and
            // both halves give 0.5 there.
            const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                            : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
        }
        case Ease::InBounce:
            // An in-bounce is the out-bounce mirrored in both time and value; the in-out form
            // squeezes one of each into half the range.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enum, which then behaves as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Linear");
}

// For example, "out_back" and "OutBack" both reduce to "outback". A name that is empty or made of
// separators alone reduces to nothing and matches no entry.
bool EaseFromName(std::string_view name, Ease& ease) {
    const std::string wanted = Normalized(name);
    for (int i = 0; i < kEaseCount; ++i) {
        if (Normalized(kNames[i]) == wanted) {
            ease = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
