/*
 * Lays tweens and callbacks out in a list sorted by start time and plays that list as a single
 * tween. The building calls insert items and keep the duration equal to the timeline's end; they
 * are refused once play has begun, so the passes walk a list that no longer changes. In play,
 * Render turns loop progress into an eased timeline time and compares it with the last one to
 * choose a forward or a backward pass. Both passes share the items' done flags, which OnLoopBegin
 * resets through Rewind at the start of a loop that isn't a yoyo.
 */
#include "engine/world/tween/TweenSequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Slack for times that were rounded through float: an item ending at 0.3 already counts as played
// at 0.299995.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

TweenSequence::TweenSequence() : Tween(nullptr, 0, {}) {
    SetEase(Ease::Linear);
}

bool TweenSequence::CanEdit(const char* operation) const {
    if (IsStarted() || !IsActive()) {
        Log::Error(std::string("Tween sequence: ") + operation +
                   " refused, the sequence already started or ended");
        return false;
    }
    return true;
}

bool TweenSequence::Place(double start, const std::shared_ptr<Tween>& tween,
                          const char* operation) {
    if (!CanEdit(operation)) return false;
    const char* problem = nullptr;
    if (!tween) {
        problem = "there is no tween";
    } else if (tween.get() == this) {
        problem = "a sequence can't hold itself";
    } else if (tween->IsNested()) {
        problem = "the tween is already in a sequence";
    } else if (!tween->IsActive() || tween->IsStarted()) {
        problem = "the tween already started or ended";
    } else if (tween->IsInfinite()) {
        problem = "the tween loops forever";
    } else if (tween->IsSpeedBased()) {
        problem = "the tween is speed based, its length is unknown";
    }
    if (problem) {
        Log::Error(std::string("Tween sequence: ") + operation + " refused, " + problem);
        return false;
    }
    // Set only after every check has passed, so a refused tween is left as it was.
    tween->_parent = this;
    Item item;
    item.start = std::max(0.0, start);
    item.span = static_cast<double>(tween->Delay()) + tween->Duration(true);
    item.tween = tween;
    // The upper bound puts an item behind those with the same start: with starts 0, 1, 1, 2, a new
    // item at 1 lands just before the 2.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    _items.insert(at, std::move(item));
    _lastPlacedStart = std::max(0.0, start);
    // The end only grows here. A tween with delay 0.5 and length 2 placed at 1 needs an end of
    // 3.5, while a short one inserted early changes nothing.
    _timelineEnd = std::max(_timelineEnd, _lastPlacedStart + static_cast<double>(tween->Delay()) +
                                              tween->Duration(true));
    SetDuration(static_cast<float>(_timelineEnd));
    return true;
}

bool TweenSequence::Append(const std::shared_ptr<Tween>& tween) {
    return Place(_timelineEnd, tween, "Append");
}

bool TweenSequence::Join(const std::shared_ptr<Tween>& tween) {
    return Place(_lastPlacedStart, tween, "Join");
}

bool TweenSequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
    return Place(atTime, tween, "Insert");
}

bool TweenSequence::AppendInterval(float seconds) {
    if (!CanEdit("AppendInterval")) return false;
    _timelineEnd += std::max(0.0f, seconds);
    SetDuration(static_cast<float>(_timelineEnd));
    return true;
}

bool TweenSequence::PrependInterval(float seconds) {
    if (!CanEdit("PrependInterval")) return false;
    const double shift = std::max(0.0f, seconds);
    // The same shift for every item keeps the list sorted; _lastPlacedStart moves along, so a
    // later Join still lines up.
    for (Item& item : _items) item.start += shift;
    _timelineEnd += shift;
    _lastPlacedStart += shift;
    SetDuration(static_cast<float>(_timelineEnd));
    return true;
}

bool TweenSequence::AppendCallback(Callback callback) {
    return InsertCallback(static_cast<float>(_timelineEnd), std::move(callback));
}

bool TweenSequence::InsertCallback(float atTime, Callback callback) {
    if (!CanEdit("InsertCallback")) return false;
    Item item;
    item.start = std::max(0.0f, atTime);
    item.callback = std::move(callback);
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    _timelineEnd = std::max(_timelineEnd, item.start);
    _items.insert(at, std::move(item));
    SetDuration(static_cast<float>(_timelineEnd));
    return true;
}

bool TweenSequence::HasTarget(const ObjectHandle* target) const {
    if (Tween::HasTarget(target)) return true;
    for (const Item& item : _items)
        if (item.tween && item.tween->HasTarget(target)) return true;
    return false;
}

// --- Playing ---------------------------------------------------------------

void TweenSequence::Render(int loopIndex, double localTime) {
    const double linear = LinearProgress(loopIndex, localTime);
    const double time =
        EasedValue(static_cast<float>(linear)) * static_cast<double>(Duration(false));
    // An ease can make time fall within a single loop, so the direction comes from the playhead.
    // Equal times count as forward, which lets items at 0 run on the first step.
    if (time >= _playhead) {
        PlayForward(time);
    } else {
        PlayBackward(time);
    }
    _playhead = time;
}

void TweenSequence::DriveItem(Item& item, double time) {
    Tween& tween = *item.tween;
    if (!tween.IsActive()) return;
    // For an item at 1 with delay 0.5, sequence time 2 is 0.5 seconds into the tween.
    double played = time - item.start - tween.Delay();
    if (played < 0) {
        // A tween still in its delay is left untouched; one that had started is put back to its
        // beginning.
        if (!tween.IsStarted()) return;
        played = 0;
    }
    tween.GoTo(played);
}

void TweenSequence::PlayForward(double time) {
    // Items keep their order: the timeline can't change once playing.
    for (Item& item : _items) {
        if (!IsActive()) return;
        if (item.isDone || item.start > time + kTimeEpsilon) continue;
        if (!item.tween) {
            // Marked before the call, so a callback that moves this sequence again doesn't raise
            // itself twice.
            item.isDone = true;
            Raise(item.callback);
            continue;
        }
        DriveItem(item, time);
        // Checked after driving, so a step from 0.9 to 1.3 still drives an item at 1 that is only
        // 0.2 long.
        if (time - item.start >= item.span - kTimeEpsilon) item.isDone = true;
    }
}

void TweenSequence::PlayBackward(double time) {
    // Walks from the last item so that, where tweens share a property, the earlier one writes
    // last.
    for (size_t i = _items.size(); i-- > 0;) {
        if (!IsActive()) return;
        Item& item = _items[i];
        // Callbacks run going forward only; passing back over one re-arms it.
        if (!item.tween) {
            if (time < item.start + kTimeEpsilon) item.isDone = false;
            continue;
        }
        if (item.isDone && item.start + item.span <= time) continue;
        if (!item.tween->IsStarted()) continue;
        DriveItem(item, time);
        if (time - item.start < item.span - kTimeEpsilon) item.isDone = false;
    }
}

void TweenSequence::Rewind() {
    // Latest first, so that the earliest tween of a property sets its start.
    for (size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        item.isDone = false;
        if (item.tween && item.tween->IsStarted()) item.tween->GoTo(0);
        if (!IsActive()) return;
    }
    // The next Render then counts as forward; with the old playhead its small time would look like
    // a step back.
    _playhead = 0;
}

void TweenSequence::OnLoopBegin() {
    // Incremental loops of a sequence restart: its tweens have no common offset.
    if (GetLoopType() != LoopType::Yoyo) Rewind();
}

void TweenSequence::OnStopped(bool isSilent) {
    // The service passes over nested tweens, so the sequence has to end them itself.
    for (Item& item : _items) {
        if (!item.tween) continue;
        if (isSilent) {
            item.tween->KillSilently();
        } else {
            item.tween->Finish();
        }
    }
}

}  // namespace engine
