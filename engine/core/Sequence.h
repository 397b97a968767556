#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct SequenceState;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Other };
    Kind kind = Kind::None;
    double until = 0;          // game or real time at which the wait ends
    int64_t sinceFrame = 0;    // frame in which the wait began
    std::function<bool()> condition;
    std::shared_ptr<SequenceState> other;
};

// A timed sequence: a C++20 coroutine that a behaviour starts with
// StartSequence. Write it as a function returning Sequence and co_await one of
// the waits below.
class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        SequenceWait wait;
        SequenceState* state = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }
    bool IsValid() const { return static_cast<bool>(_handle); }

    // Awaiting a sequence starts it under the same owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle _handle;
};

// Shared between the scheduler and every handle to one running sequence.
struct SequenceState {
    Sequence::Handle coroutine;
    Behaviour* owner = nullptr;
    bool isDone = false;
    bool isResuming = false;
    bool isStopRequested = false;
};

// Names one started sequence; stop it through its owner or the runtime.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceState> s) : _state(std::move(s)) {}
    bool IsRunning() const { return _state && !_state->isDone; }
    const std::shared_ptr<SequenceState>& State() const { return _state; }
    void Reset() { _state.reset(); }
    explicit operator bool() const { return IsRunning(); }

    // Awaiting a handle waits until that sequence ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Sequence::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<SequenceState> _state;
};

// Waits a number of seconds of game time (scaled by the time scale).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of real time, unaffected by the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's sequence phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame from the next one.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits while the condition holds, checked once per frame from the next one.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
