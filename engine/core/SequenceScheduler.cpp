/*
 * Drives coroutines from frame to frame. Start runs one to its first suspension, and the two pass
 * methods walk the shared list and resume those whose stored wait has come. Ending one marks it
 * done and destroys its frame, while its list entry stays until Compact runs with no pass under
 * way. That delay keeps indices steady while resumed code starts or stops other sequences.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Behaviour* owner, Sequence sequence, const TimeState& time) {
    if (!sequence.IsValid()) return {};
    auto state = std::make_shared<SequenceState>();
    state->coroutine = sequence.Release();
    state->owner = owner;
    state->coroutine.promise().state = state.get();
    // Listed before the first resume, so that StopAllOf called from the sequence's own body finds
    // it.
    _running.push_back(state);
    // Start can be called from inside a pass or another sequence, so the clock in use is put back
    // afterwards; with none before, the given one stays.
    const TimeState* previous = _time;
    _time = &time;
    Resume(*state);
    _time = previous ? previous : &time;
    return SequenceHandle(state);
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (!handle.IsRunning()) return;
    SequenceState& s = *handle.State();
    if (s.isResuming) {
        // It is stopping itself: end it once it suspends.
        s.isStopRequested = true;
        return;
    }
    Finish(s);
}

void SequenceScheduler::StopAllOf(const Behaviour* owner) {
    for (size_t i = 0; i < _running.size(); ++i) {
        SequenceState& s = *_running[i];
        if (s.owner != owner || s.isDone) continue;
        if (s.isResuming)
            s.isStopRequested = true;
        else
            Finish(s);
    }
    if (_resumeDepth == 0) Compact();
}

void SequenceScheduler::StopAll() {
    for (size_t i = 0; i < _running.size(); ++i)
        if (!_running[i]->isDone && !_running[i]->isResuming) Finish(*_running[i]);
    Compact();
}

// A wait with sinceFrame 7 can come due from frame 8 on. End-of-frame waits are never due here;
// their own pass picks them out by kind.
bool SequenceScheduler::IsDue(const SequenceWait& w, const TimeState& time) const {
    using K = SequenceWait::Kind;
    // A wait never ends in the frame phase in which it began.
    if (w.kind != K::EndOfFrame && w.sinceFrame >= time.frameCount) return false;
    switch (w.kind) {
        case K::Seconds: return time.time >= w.until;
        case K::RealSeconds: return time.unscaledTime >= w.until;
        case K::NextFrame: return true;
        case K::Until: return !w.condition || w.condition();
        case K::While: return !w.condition || !w.condition();
        case K::Other: return !w.other || w.other->isDone;
        case K::None: return true;
        case K::EndOfFrame: return false;
    }
    return false;
}

void SequenceScheduler::ResumeFrameWaiters(const TimeState& time) {
    _time = &time;
    ++_resumeDepth;
    // Sequences started during this pass wait for a later frame anyway.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since code run by Resume may call Start, which can grow the list and move its
        // elements.
        std::shared_ptr<SequenceState> s = _running[i];
        if (s->isDone || s->isResuming) continue;
        const SequenceWait& w = s->coroutine.promise().wait;
        if (w.kind == SequenceWait::Kind::EndOfFrame) continue;
        if (IsDue(w, time)) Resume(*s);
    }
    --_resumeDepth;
    Compact();
}

void SequenceScheduler::ResumeEndOfFrameWaiters(const TimeState& time) {
    _time = &time;
    ++_resumeDepth;
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<SequenceState> s = _running[i];
        if (s->isDone || s->isResuming) continue;
        if (s->coroutine.promise().wait.kind == SequenceWait::Kind::EndOfFrame) Resume(*s);
    }
    --_resumeDepth;
    Compact();
}

size_t SequenceScheduler::RunningCount() const {
    return std::count_if(_running.begin(), _running.end(), [](const auto& s) { return !s->isDone; });
}

void SequenceScheduler::Resume(SequenceState& s) {
    s.isResuming = true;
    // Cleared before the body runs, so the wait found afterwards is one set during this resume and
    // not the old one.
    s.coroutine.promise().wait = SequenceWait{};
    s.coroutine.resume();
    s.isResuming = false;
    if (s.coroutine.done() || s.isStopRequested) Finish(s);
}

void SequenceScheduler::Finish(SequenceState& s) {
    if (s.isDone) return;
    // Set before the frame is destroyed, so that a local's destructor that calls StopAllOf does
    // not end the sequence twice.
    s.isDone = true;
    // Destroying the frame releases the coroutine's locals now, not later.
    Sequence::Handle h = s.coroutine;
    s.coroutine = {};
    if (h) h.destroy();
}

void SequenceScheduler::Compact() {
    if (_resumeDepth > 0) return;
    std::erase_if(_running, [](const auto& s) { return s->isDone; });
}

}  // namespace engine
