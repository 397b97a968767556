#pragma once
#include <memory>
#include <vector>

#include "engine/world/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline and played as one tween: the
// sequence has its own delay, loops, ease over the whole timeline, kill and
// complete. A tween placed in a sequence plays at its place in the timeline
// (after its own delay) and stops being driven on its own. The timeline is
// built before the sequence starts; callbacks run when play passes their time
// going forward (again on every loop).
class TweenSequence final : public Tween {
public:
    TweenSequence();

    // Each returns false, with an error line, when the sequence already
    // started, or the tween cannot be placed (inactive, started, already in a
    // sequence, looping forever, speed based, or this sequence itself).
    bool Append(const std::shared_ptr<Tween>& tween);
    // At the start time of the item placed last.
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(float atTime, const std::shared_ptr<Tween>& tween);
    bool AppendInterval(float seconds);
    // Shifts everything placed so far later by seconds.
    bool PrependInterval(float seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(float atTime, Callback callback);

    bool HasTarget(const ObjectHandle* target) const override;

protected:
    void Render(int loopIndex, double localTime) override;
    void OnLoopBegin() override;
    void OnStopped(bool isSilent) override;

private:
    struct Item {
        double start = 0;
        double span = 0;               // the tween's delay and all its loops
        std::shared_ptr<Tween> tween;  // null for a callback
        Callback callback;
        bool isDone = false;  // played to its end in the current pass
    };

    bool CanEdit(const char* operation) const;
    bool Place(double start, const std::shared_ptr<Tween>& tween, const char* operation);
    void PlayForward(double time);
    void PlayBackward(double time);
    void Rewind();
    // Runs one item at sequence time; the tween's own delay comes first.
    static void DriveItem(Item& item, double time);

    std::vector<Item> _items;  // ordered by start time, then by placement
    double _timelineEnd = 0;
    double _lastPlacedStart = 0;
    double _playhead = 0;
};

}  // namespace engine
