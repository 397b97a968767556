/*
 * Plays a fixed list of tasks as if they were quests. Current describes the task the list stands
 * on as a quest target, while IsChainFinished moves the list forward past tasks that are done.
 * Whether a task is done is read from the game's state, except for taps, which are reported
 * through OnGoalDone. The object a task aims at is looked up by nearness to the task's point and
 * then kept until Next clears it, so the target and the check for its end refer to the same
 * object.
 */
#include "bot/TaskQuestSource.h"

#include <limits>

#include "bot/PathSteering.h"
#include "bot/PriceGatherer.h"
#include "bot/PaySpendAreaStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

namespace {

const game::Player* Hero() {
    game::GameManager* gm = game::GameManager::Instance();
    return gm ? gm->Player.Get() : nullptr;
}

// Hidden objects (a locked hex) are searched too; isWanted picks.
template <class T>
T* Nearest(const engine::Vector3& point, bool (*isWanted)(const T&)) {
    // Stays null when no candidate passes. The filter is a plain function pointer, so the lambdas
    // handed in can't capture anything.
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* candidate : engine::Runtime::Current().FindObjectsOfType<T>(true)) {
        if (!isWanted(*candidate)) continue;
        const float d = PathSteering::FlatDistance(point, candidate->GetTransform().Position());
        // The strict comparison keeps the first one found when two are equally near.
        if (d < bestDistance) best = candidate, bestDistance = d;
    }
    return best;
}

}  // namespace

// There is no bounds check here: callers must first make sure that the list has not run out.
const TaskQuestSource::Task& TaskQuestSource::CurrentTask() const {
    return _tasks[_current];
}

// The first match is kept, so an area that is disabled later, and would then fail the filter, can
// still be asked whether it was completed.
game::SpendArea* TaskQuestSource::Area() {
    if (!_area)
        _area = Nearest<game::SpendArea>(
            CurrentTask().point, [](const game::SpendArea& a) { return a.IsActiveAndEnabled(); });
    return _area.Get();
}

game::InteractableObject* TaskQuestSource::Interactable() {
    if (!_interactable)
        _interactable = Nearest<game::InteractableObject>(
            CurrentTask().point,
            [](const game::InteractableObject& o) { return o.IsActiveAndEnabled(); });
    return _interactable.Get();
}

// The filter matters only for the first lookup. The kept hex stays the target after it unlocks; a
// fresh search would move on to the next locked one.
game::Hex* TaskQuestSource::LockedHex() {
    if (!_hex)
        _hex = Nearest<game::Hex>(CurrentTask().point,
                                  [](const game::Hex& h) { return !h.IsUnlocked(); });
    return _hex.Get();
}

game::InteriorEntrance* TaskQuestSource::Entrance() {
    if (!_entrance)
        _entrance = Nearest<game::InteriorEntrance>(
            CurrentTask().point, [](const game::InteriorEntrance& e) {
                // An entrance without a target place is skipped: IsDone compares that place with
                // the current one, and two nulls would count as having entered.
                return e.IsActiveAndEnabled() && e.targetInteriorPlace.Get() != nullptr;
            });
    return _entrance.Get();
}

std::string TaskQuestSource::Describe(const Task& task) {
    switch (task.kind) {
        case Task::Kind::Reach:
            return "reach " + PointText(task.point);
        case Task::Kind::Gather:
            return "gather " + std::to_string(task.count) + " " + task.item;
        case Task::Kind::Pay:
            return "pay the spend area nearest " + PointText(task.point);
        case Task::Kind::Open:
            return "open the object nearest " + PointText(task.point);
        case Task::Kind::Unlock:
            return "unlock the locked hex nearest " + PointText(task.point);
        case Task::Kind::Enter:
            return "enter the interior behind the entrance nearest " + PointText(task.point);
        case Task::Kind::Tap: {
            std::string names;
            // Two buttons A and B read: tap 'A', 'B'.
            for (const std::string& name : task.buttons)
                names += (names.empty() ? "'" : ", '") + name + "'";
            return "tap " + names;
        }
    }
    return "";
}

// May be called after the last task, so the index is checked before the task is read.
void TaskQuestSource::OnGoalDone() {
    // Only taps leave no mark in the game to read back.
    if (_current < _tasks.size() && CurrentTask().kind == Task::Kind::Tap) _isGoalDone = true;
}

std::string TaskQuestSource::FinishedLine() const {
    std::string tasks;
    for (const Task& task : _tasks) tasks += (tasks.empty() ? "" : "; ") + Describe(task);
    return "Bot: the task is done (" + tasks + "); the run ends";
}

// Without a player nothing counts as done, not even a reported tap, so the list waits until there
// is one.
bool TaskQuestSource::IsDone(const Task& task) {
    const game::Player* hero = Hero();
    if (!hero) return false;
    switch (task.kind) {
        case Task::Kind::Reach:
            return PathSteering::FlatDistance(hero->GetTransform().Position(), task.point) <=
                   kReachRadius;
        case Task::Kind::Gather:
            // Counts what is held now, so items the hero already had count towards the task.
            return PriceGatherer::HeldCount(task.item) >= task.count;
        case Task::Kind::Pay: {
            const game::SpendArea* area = Area();
            // An owed total of zero is believed only from a bound area; an unbound one has to
            // report itself completed.
            return area && (area->IsCompleted() ||
                            (area->IsBound() && PaySpendAreaStrategy::OwedTotal(*area) == 0));
        }
        case Task::Kind::Open: {
            const game::InteractableObject* target = Interactable();
            return target && target->IsInteracted();
        }
        case Task::Kind::Unlock:
            // Reads the kept hex without searching, so this can turn true only after Current has
            // picked a locked hex and that same hex has been unlocked.
            return _hex && _hex->IsUnlocked();
        case Task::Kind::Enter: {
            const game::InteriorEntrance* entrance = Entrance();
            const game::InteriorManager* interiors = game::InteriorManager::Instance();
            return entrance && interiors &&
                   interiors->CurrentInteriorPlace() == entrance->targetInteriorPlace.Get();
        }
        case Task::Kind::Tap:
            return _isGoalDone;
    }
    return false;
}

// The kept objects belong to one task. Left in place, a second Pay task would reuse the area found
// near the first one's point, and a second Tap task would pass at once.
void TaskQuestSource::Next() {
    ++_current;
    _area = nullptr;
    _interactable = nullptr;
    _hex = nullptr;
    _entrance = nullptr;
    _isGoalDone = false;
}

// One call can pass several tasks: holding 10 of an item finishes both a gather of 10 and a
// following gather of 5. Passed tasks are not checked again, so spending the items later doesn't
// reopen them. An empty list is finished at once.
bool TaskQuestSource::IsChainFinished() {
    while (_current < _tasks.size() && IsDone(CurrentTask())) Next();
    return _current >= _tasks.size();
}

// Doesn't advance the list: until IsChainFinished is called, a task that is already done is still
// returned.
std::optional<QuestTarget> TaskQuestSource::Current() {
    if (_current >= _tasks.size()) return std::nullopt;
    const Task& task = CurrentTask();
    QuestTarget quest;
    // The index serves as the quest number, so two tasks of the same kind in a row still differ.
    quest.questNo = static_cast<int>(_current);
    quest.targetValue = 1;
    engine::Vector3 point = task.point;
    // The task's own height is replaced by the hero's when there is one.
    if (const game::Player* hero = Hero()) point.y = hero->GetTransform().Position().y;
    quest.point = point;
    switch (task.kind) {
        case Task::Kind::Reach:
            quest.typeName = "QReachTargetPoint";
            break;
        case Task::Kind::Gather:
            quest.typeName = "QCollectItem";
            quest.itemId = task.item;
            // Gather is the kind that replaces the target value of 1, so progress and target are
            // both item counts, such as 3 of 10.
            quest.targetValue = task.count;
            quest.progress = static_cast<float>(PriceGatherer::HeldCount(task.item));
            break;
        case Task::Kind::Pay:
            quest.typeName = "QCompleteSpendArea";
            if (game::SpendArea* area = Area()) quest.object = &area->GetGameObject();
            break;
        case Task::Kind::Open:
            quest.typeName = "QInteractWithObject";
            if (game::InteractableObject* target = Interactable())
                quest.object = &target->GetGameObject();
            break;
        case Task::Kind::Unlock:
            quest.typeName = "QUnlockHex";
            // This lookup also sets the hex that IsDone checks. When no locked hex is found, the
            // target carries only the point.
            if (game::Hex* hex = LockedHex()) quest.object = &hex->GetGameObject();
            break;
        case Task::Kind::Enter:
            quest.typeName = "QTriggerInteriorEntrance";
            if (game::InteriorEntrance* entrance = Entrance()) {
                quest.object = &entrance->GetGameObject();
                // The task's point only has to be near the entrance, so the entrance's exact
                // position, height included, replaces it.
                quest.point = entrance->GetTransform().Position();
            }
            break;
        case Task::Kind::Tap:
            quest.typeName = kTapTypeName;
            quest.buttons = task.buttons;
            break;
    }
    return quest;
}

}  // namespace bot
