#include "engine/world/animation/AnimatorLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Slack in normalised time, so that times summed from float frame steps
// meet the marks they should land on (25 steps of 0.02 s reach 0.5 s).
constexpr double kTimeSlack = 1e-5;
// Slack in seconds for the end of a cross-fade.
constexpr double kFadeSlack = 1e-6;
// At most this many loops of one state are walked in one step.
constexpr long kMaxLoopsPerStep = 1000;

// The whole numbers k >= 0 for which mark + k lies in the stretch of
// normalised time the last advance swept: (from, to], or [from, to] for a
// state's first advance, so marks at its very start are met. Without
// repeating only k = 0 is considered (a mark met once).
std::pair<long, long> SweptMarks(double from, double to, bool isFromIncluded, double mark, bool isRepeating) {
    const double low = isFromIncluded ? from - kTimeSlack : from + kTimeSlack;
    const double high = to + kTimeSlack;
    long first = isFromIncluded ? static_cast<long>(std::ceil(low - mark)) : static_cast<long>(std::floor(low - mark)) + 1;
    long last = static_cast<long>(std::floor(high - mark));
    first = std::max(first, 0L);
    if (!isRepeating) last = std::min(last, 0L);
    first = std::max(first, last - kMaxLoopsPerStep + 1);
    return {first, last};
}

double Phase(double time, bool isLooping) { return isLooping ? time - std::floor(time) : std::min(time, 1.0); }

}  // namespace

void AnimatorLayer::Reset(const AnimatorControllerData& data, int layerIndex) {
    _current = Playing{};
    _next = Playing{};
    _fadeElapsed = _fadeDuration = 0;
    _current.state = data.CheckedLayer(layerIndex).defaultState;
    _weight = std::clamp(data.layers[layerIndex].defaultWeight, 0.0f, 1.0f);
    _isEnterPending = _current.state >= 0;
}

void AnimatorLayer::Step(Context& c, float deltaTime) {
    if (!HasState()) return;
    EnterPending(c);
    Advance(c, _current, deltaTime);
    if (IsInTransition()) {
        Advance(c, _next, deltaTime);
        _fadeElapsed += deltaTime;
        if (_fadeElapsed + kFadeSlack >= _fadeDuration) FinishFade(c);
    }
    if (const AnimatorControllerData::Transition* t = ChooseTransition(c)) {
        c.parameters.ConsumeTriggers(t->conditions);
        Begin(c, t->to, t->duration);
    }
    if (c.wantsUpdateNotices) {
        Notify(c, AnimatorNotice::Kind::Update, _current);
        if (IsInTransition()) Notify(c, AnimatorNotice::Kind::Update, _next);
    }
}

void AnimatorLayer::Begin(Context& c, int state, float seconds) {
    EnterPending(c);
    // A fade that is cut short ends at once: its target becomes the source.
    if (IsInTransition()) FinishFade(c);
    Playing started;
    started.state = state;
    if (seconds <= 0 || !HasState()) {
        const Playing old = _current;
        _current = started;
        if (old.state >= 0) Notify(c, AnimatorNotice::Kind::Exit, old);
        Notify(c, AnimatorNotice::Kind::Enter, _current);
        return;
    }
    _next = started;
    _fadeElapsed = 0;
    _fadeDuration = seconds;
    Notify(c, AnimatorNotice::Kind::Enter, _next);
}

float AnimatorLayer::NextWeight() const {
    if (!IsInTransition() || _fadeDuration <= 0) return 0;
    return static_cast<float>(std::clamp(_fadeElapsed / _fadeDuration, 0.0, 1.0));
}

void AnimatorLayer::EnterPending(Context& c) {
    if (!_isEnterPending) return;
    _isEnterPending = false;
    Notify(c, AnimatorNotice::Kind::Enter, _current);
}

void AnimatorLayer::Advance(Context& c, Playing& p, float deltaTime) {
    const AnimatorStateData& s = c.data.State(c.layerIndex, p.state);
    p.lastTime = p.time;
    p.wasFresh = p.isFresh;
    p.isFresh = false;
    float speed = s.speed;
    if (const int parameter = c.data.StateSpeedParameter(c.layerIndex, p.state); parameter >= 0)
        speed *= std::max(0.0f, c.parameters.At(parameter).number);
    p.time += static_cast<double>(deltaTime) * speed / s.length;
    if (s.events.empty()) return;

    // Every event mark swept, in time order (list order for equal times).
    std::vector<std::pair<double, size_t>> hits;
    for (size_t i = 0; i < s.events.size(); ++i) {
        const double mark = s.events[i].normalizedTime;
        const auto [first, last] = SweptMarks(p.lastTime, p.time, p.wasFresh, mark, s.isLooping);
        for (long k = first; k <= last; ++k) hits.emplace_back(mark + static_cast<double>(k), i);
    }
    std::sort(hits.begin(), hits.end());
    for (const auto& [when, i] : hits) {
        const AnimationEventData& data = s.events[i];
        AnimatorNotice n;
        n.kind = AnimatorNotice::Kind::Event;
        n.layer = c.layerIndex;
        n.info = InfoOf(c.data, c.layerIndex, p);
        n.event.functionName = data.functionName;
        n.event.intParameter = data.intParameter;
        n.event.floatParameter = data.floatParameter;
        n.event.stringParameter = data.stringParameter;
        n.event.stateName = s.name;
        n.event.layer = c.layerIndex;
        n.event.normalizedTime = data.normalizedTime;
        c.notices.push_back(std::move(n));
    }
}

void AnimatorLayer::FinishFade(Context& c) {
    const Playing old = _current;
    _current = _next;
    _next = Playing{};
    _fadeElapsed = _fadeDuration = 0;
    Notify(c, AnimatorNotice::Kind::Exit, old);
}

const AnimatorControllerData::Transition* AnimatorLayer::ChooseTransition(const Context& c) const {
    const AnimatorControllerData::Layer& layer = c.data.CheckedLayer(c.layerIndex);
    // Transitions from Any State come first and may cut into a fade.
    const int leading = LeadingState();
    for (const auto& t : layer.anyState) {
        if (t.to == leading && !t.canTransitionToSelf) continue;
        if (c.parameters.HoldAll(t.conditions)) return &t;
    }
    if (IsInTransition()) return nullptr;
    for (const auto& t : layer.fromState[_current.state]) {
        if (t.hasExitTime && !IsExitTimeReached(c, t)) continue;
        if (c.parameters.HoldAll(t.conditions)) return &t;
    }
    return nullptr;
}

bool AnimatorLayer::IsExitTimeReached(const Context& c, const AnimatorControllerData::Transition& t) const {
    const AnimatorStateData& s = c.data.State(c.layerIndex, _current.state);
    // A state that plays once stays at its end, so a late condition still
    // leaves through the exit time; a looping state offers it once per loop
    // (or once, for exit times of a whole loop or more).
    if (!s.isLooping) return _current.time + kTimeSlack >= t.exitTime;
    const auto [first, last] = SweptMarks(_current.lastTime, _current.time, _current.wasFresh, t.exitTime, t.exitTime < 1);
    return first <= last;
}

void AnimatorLayer::Notify(Context& c, AnimatorNotice::Kind kind, const Playing& p) const {
    if (kind == AnimatorNotice::Kind::Update && !c.wantsUpdateNotices) return;
    AnimatorNotice n;
    n.kind = kind;
    n.layer = c.layerIndex;
    n.info = InfoOf(c.data, c.layerIndex, p);
    c.notices.push_back(std::move(n));
}

AnimatorStateInfo AnimatorLayer::InfoOf(const AnimatorControllerData& data, int layerIndex, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorStateData& s = data.State(layerIndex, p.state);
    info.name = s.name;
    info.normalizedTime = static_cast<float>(p.time);
    info.length = s.length;
    info.speed = s.speed;
    info.isLooping = s.isLooping;
    return info;
}

AnimatorStateInfo AnimatorLayer::CurrentInfo(const AnimatorControllerData& data, int layerIndex) const {
    return InfoOf(data, layerIndex, _current);
}

AnimatorStateInfo AnimatorLayer::NextInfo(const AnimatorControllerData& data, int layerIndex) const {
    return InfoOf(data, layerIndex, _next);
}

void AnimatorLayer::FillPose(const AnimatorControllerData& data, int layerIndex, AnimatorLayerPose& out) const {
    out.layerName = data.layers[layerIndex].name;
    out.layerWeight = _weight;
    out.currentState.clear();
    out.nextState.clear();
    out.currentTime = out.nextTime = out.blendWeight = 0;
    if (_current.state >= 0) {
        const AnimatorStateData& s = data.State(layerIndex, _current.state);
        out.currentState = s.name;
        out.currentTime = static_cast<float>(Phase(_current.time, s.isLooping));
    }
    if (_next.state >= 0) {
        const AnimatorStateData& s = data.State(layerIndex, _next.state);
        out.nextState = s.name;
        out.nextTime = static_cast<float>(Phase(_next.time, s.isLooping));
        out.blendWeight = NextWeight();
    }
}

}  // namespace engine
