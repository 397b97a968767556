#pragma once
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

// Runs the timed sequences of one runtime: resumes each when what it waits
// for has come, and ends them when stopped or when their owner goes.
class SequenceScheduler {
public:
    ~SequenceScheduler();

    // Runs the sequence at once up to its first wait.
    SequenceHandle Start(Behaviour* owner, Sequence sequence, const TimeState& time);
    void Stop(const SequenceHandle& handle);
    void StopAllOf(const Behaviour* owner);
    void StopAll();

    // The frame's sequence phase: waits on seconds, frames, conditions and
    // other sequences.
    void ResumeFrameWaiters(const TimeState& time);
    // After drawing: waits for the end of the frame.
    void ResumeEndOfFrameWaiters(const TimeState& time);
    size_t RunningCount() const;

    // The time of the frame being run, for the waits to read.
    const TimeState& CurrentTime() const { return *_time; }

private:
    bool IsDue(const SequenceWait& wait, const TimeState& time) const;
    void Resume(SequenceState& state);
    void Finish(SequenceState& state);
    void Compact();

    std::vector<std::shared_ptr<SequenceState>> _running;
    const TimeState* _time = nullptr;
    int _resumeDepth = 0;
};

}  // namespace engine
