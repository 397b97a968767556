#include "bot/TaskQuestSource.h"

#include <limits>

#include "bot/PathSteering.h"
#include "bot/PaySpendAreaStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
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

int HeldCount(const std::string& itemId) {
    game::InventoryManager* inventory = game::InventoryManager::Instance();
    return inventory ? inventory->GetTotalCountByDataID(itemId) : 0;
}

template <class T>
T* Nearest(const engine::Vector3& point, bool (*isWanted)(const T&) = nullptr) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Locked hexes are hidden: inactive objects are searched too.
    for (T* candidate : engine::Runtime::Current().FindObjectsOfType<T>(true)) {
        if (isWanted && !isWanted(*candidate)) continue;
        const float d = PathSteering::FlatDistance(point, candidate->GetTransform().Position());
        if (d < bestDistance) best = candidate, bestDistance = d;
    }
    return best;
}

}  // namespace

game::SpendArea* TaskQuestSource::Area() {
    if (!_area)
        _area = Nearest<game::SpendArea>(
            _task.point, [](const game::SpendArea& a) { return a.IsActiveAndEnabled(); });
    return _area.Get();
}

game::InteractableObject* TaskQuestSource::Interactable() {
    if (!_interactable)
        _interactable = Nearest<game::InteractableObject>(
            _task.point, [](const game::InteractableObject& o) { return o.IsActiveAndEnabled(); });
    return _interactable.Get();
}

game::Hex* TaskQuestSource::LockedHex() {
    if (!_hex)
        _hex = Nearest<game::Hex>(_task.point, [](const game::Hex& h) { return !h.IsUnlocked(); });
    return _hex.Get();
}

std::string TaskQuestSource::Describe() const {
    switch (_task.kind) {
        case Task::Kind::Reach:
            return "reach " + PointText(_task.point);
        case Task::Kind::Gather:
            return "gather " + std::to_string(_task.count) + " " + _task.item;
        case Task::Kind::Pay:
            return "pay the spend area nearest " + PointText(_task.point);
        case Task::Kind::Open:
            return "open the object nearest " + PointText(_task.point);
        case Task::Kind::Unlock:
            return "unlock the locked hex nearest " + PointText(_task.point);
        case Task::Kind::Tap: {
            std::string names;
            for (const std::string& name : _task.buttons)
                names += (names.empty() ? "'" : ", '") + name + "'";
            return "tap " + names;
        }
    }
    return "";
}

void TaskQuestSource::OnGoalDone() {
    // Only taps leave no mark in the game to read back.
    if (_task.kind == Task::Kind::Tap) _isGoalDone = true;
}

std::string TaskQuestSource::FinishedLine() const {
    return "Bot: the task is done (" + Describe() + "); the run ends";
}

bool TaskQuestSource::IsChainFinished() {
    const game::Player* hero = Hero();
    if (!hero) return false;
    switch (_task.kind) {
        case Task::Kind::Reach:
            return PathSteering::FlatDistance(hero->GetTransform().Position(), _task.point) <=
                   kReachRadius;
        case Task::Kind::Gather:
            return HeldCount(_task.item) >= _task.count;
        case Task::Kind::Pay: {
            const game::SpendArea* area = Area();
            return area && (area->IsCompleted() ||
                            (area->IsBound() && PaySpendAreaStrategy::OwedTotal(*area) == 0));
        }
        case Task::Kind::Open: {
            const game::InteractableObject* target = Interactable();
            return target && target->IsInteracted();
        }
        case Task::Kind::Unlock:
            return _hex && _hex->IsUnlocked();
        case Task::Kind::Tap:
            return _isGoalDone;
    }
    return false;
}

std::optional<QuestTarget> TaskQuestSource::Current() {
    QuestTarget quest;
    quest.questNo = 0;
    quest.targetValue = 1;
    engine::Vector3 point = _task.point;
    if (const game::Player* hero = Hero()) point.y = hero->GetTransform().Position().y;
    quest.point = point;
    switch (_task.kind) {
        case Task::Kind::Reach:
            quest.typeName = "QReachTargetPoint";
            break;
        case Task::Kind::Gather:
            quest.typeName = "QCollectItem";
            quest.itemId = _task.item;
            quest.targetValue = _task.count;
            quest.progress = static_cast<float>(HeldCount(_task.item));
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
            if (game::Hex* hex = LockedHex()) quest.object = &hex->GetGameObject();
            break;
        case Task::Kind::Tap:
            quest.typeName = kTapTypeName;
            quest.buttons = _task.buttons;
            break;
    }
    return quest;
}

}  // namespace bot
