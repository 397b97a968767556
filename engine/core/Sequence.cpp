/*
 * Implements the suspending side of timed sequences. Awaiting one of the wait types writes a
 * SequenceWait into the promise of the suspended coroutine, stamped with the current runtime's
 * clock and frame, so a current runtime must exist. Sequence itself owns its coroutine frame until
 * it is moved from or released.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

const TimeState& Now() { return Runtime::Current().GetTime(); }

void SetWait(Sequence::Handle h, SequenceWait::Kind kind, double until = 0) {
    SequenceWait& w = h.promise().wait;
    // Drops the condition and the other sequence's state left from the previous wait, so callers
    // must fill those fields after this call.
    w = SequenceWait{};
    w.kind = kind;
    w.until = until;
    w.sinceFrame = Now().frameCount;
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
    // No exception may cross the frame loop: the sequence ends with an error line.
    std::string what = "unknown exception";
    try {
        // Rethrows the exception in flight to learn its type; one not derived from std::exception
        // keeps the default text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string owner = state && state->owner ? state->owner->Name() : "?";
    Log::Error("Timed sequence of '" + owner + "' ended by an exception: " + what);
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        // Emptied so that the frame has one owner and is destroyed once.
        o._handle = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (_handle) _handle.destroy();
}

// Gives the child to the scheduler under the awaiting sequence's owner, or none if that has no
// state. Returning false resumes the awaiting coroutine without suspending it; true leaves it
// suspended, with the child's shared state held in its wait.
bool Sequence::await_suspend(Handle awaiting) {
    Behaviour* owner = awaiting.promise().state ? awaiting.promise().state->owner : nullptr;
    SequenceHandle child = Runtime::Current().Sequences().Start(owner, std::move(*this), Now());
    if (!child.IsRunning()) return false;  // finished without waiting: go on at once
    SetWait(awaiting, SequenceWait::Kind::Other);
    awaiting.promise().wait.other = child.State();
    return true;
}

void SequenceHandle::await_suspend(Sequence::Handle awaiting) const {
    SetWait(awaiting, SequenceWait::Kind::Other);
    // Not null here: await_ready skips suspension for an empty or finished handle.
    awaiting.promise().wait.other = _state;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    // An absolute end on the scaled clock: 1.5 seconds awaited at time 10 gives 11.5.
    SetWait(h, SequenceWait::Kind::Seconds, Now().time + seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    SetWait(h, SequenceWait::Kind::RealSeconds, Now().unscaledTime + seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const { SetWait(h, SequenceWait::Kind::NextFrame); }

void EndOfFrame::await_suspend(Sequence::Handle h) const { SetWait(h, SequenceWait::Kind::EndOfFrame); }

void WaitUntil::await_suspend(Sequence::Handle h) {
    SetWait(h, SequenceWait::Kind::Until);
    // Moved out of the awaiter, and after SetWait, which would otherwise clear it.
    h.promise().wait.condition = std::move(condition);
}

void WaitWhile::await_suspend(Sequence::Handle h) {
    SetWait(h, SequenceWait::Kind::While);
    h.promise().wait.condition = std::move(condition);
}

}  // namespace engine
