/*
 * Runs the quest chain: one quest is current, progress is reported to it here, and reaching the
 * target completes it. Start-up prepares the quests from the saved position on, replays the
 * results of those before it, and then starts the set-up sequence that also runs after each quest.
 * A completed quest leads to ContinueToNextQuest after a timed wait or, when it has a prize,
 * through the claim. Quest number and progress are kept in the preferences, with _lastSavedQuestNo
 * mirroring the number for questions about finished quests.
 */
#include "game/quests/QuestsManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/render/LineRenderer.h"
#include "game/dialogues/DialogueUI.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/quests/QSkipToNextLevel.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestUI.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/npc/VillagerAssignUI.h"

namespace game {

ENGINE_REGISTER_TYPE(QuestsManager)

void QuestsManager::Reflect(engine::TypeBuilder& t) {
    t.Field("lineRenderer", &QuestsManager::lineRenderer)
        .Field("tutorialEndQuest", &QuestsManager::tutorialEndQuest);
}

namespace {

// Held by the runtime and not in a field of the manager, so the setting does not hang on one
// manager object.
struct ChainSwitch {
    bool isOff = false;
};

ChainSwitch& Switch() {
    return engine::Runtime::Current().Local<ChainSwitch>();
}

engine::PreferencesStore& Store() {
    return engine::Preferences::Current();
}

CameraManager* Camera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraManager.Get() : nullptr;
}

bool IsDialogueOpen() {
    const DialogueUI* dialogue = DialogueUI::Current();
    return dialogue && dialogue->IsOpen();
}

std::string QuestName(const Quest* quest) {
    if (!quest) return "none";
    return "#" + std::to_string(quest->QuestNo()) + " \"" + quest->GetGameObject().Name() + "\"";
}

}  // namespace

// --- Creation and start-up ----------------------------------------------------

void QuestsManager::SetIsChainSwitchedOff(bool isOff) {
    Switch().isOff = isOff;
}

bool QuestsManager::IsChainSwitchedOff() {
    return Switch().isOff;
}

void QuestsManager::Init() {
    // Comes first, since the numbers given here are what the rest of the chain works with. The
    // saved progress is loaded at the end of Init, the saved quest number only in StartUp.
    CollectQuests();
    _ui = engine::Runtime::Current().FindObjectOfType<QuestUI>(true);
    if (QuestUI* ui = _ui.Get()) ui->Initialize(this);
    GameManager* gm = GameManager::Instance();
    _player =
        gm && gm->Player ? gm->Player.Get() : engine::Runtime::Current().FindObjectOfType<Player>();
    SetLineShown(false);
    _currentProgression = LastSavedQuestProgression();
}

void QuestsManager::CollectQuests() {
    _quests.clear();
    // Only active objects: a quest switched off in the level is not met.
    const std::vector<Quest*> found = GetGameObject().GetComponentsInChildren<Quest>(false);
    for (Quest* quest : found) {
        // A quest's number is its index in _quests, and the saved position is such a number.
        // Adding, removing or switching off a quest shifts those after it, so an existing save
        // then points at another quest.
        quest->SetQuestNo(static_cast<int>(_quests.size()));
        _quests.emplace_back(quest);
    }
    // A number below zero is taken to mean that the loop above did not reach the quest, so this
    // check must follow it.
    if (tutorialEndQuest && tutorialEndQuest->QuestNo() < 0)
        engine::Log::Error(
            "QuestsManager: tutorialEndQuest \"" + tutorialEndQuest->GetGameObject().Name() +
            "\" is not part of the quest chain; the level counts as without tutorial");
}

void QuestsManager::Start() {
    StartSequence(StartUp());
}

// The phases are spread over frames: prepare, replay, set up, and only then ready. With a saved
// number of 2 and five quests, quests 2, 3 and 4 are prepared and quests 0 and 1 replay their
// results.
engine::Sequence QuestsManager::StartUp() {
    co_await engine::EndOfFrame{};
    if (IsChainSwitchedOff()) {
        // Everything stays as before the chain's first quest: nothing is
        // replayed, no quest is current, the saved position is untouched.
        _lastSavedQuestNo = 0;
        for (const engine::Ref<Quest>& ref : _quests)
            if (Quest* quest = ref.Get()) quest->Prepare();
        OnQuestsChanged.Raise();
        _isReady = true;
        co_return;
    }
    _lastSavedQuestNo = LastSavedQuestNo();
    // The lower bound of 0 matters: a negative number cast to size_t would become huge and skip
    // the whole loop.
    for (size_t i = static_cast<size_t>(std::max(0, _lastSavedQuestNo)); i < _quests.size(); ++i)
        if (Quest* quest = _quests[i].Get()) quest->Prepare();
    co_await engine::EndOfFrame{};
    for (const engine::Ref<Quest>& ref : _quests)
        if (Quest* quest = ref.Get(); quest && quest->QuestNo() < _lastSavedQuestNo)
            quest->ApplyResultsAfterGameLoad();
    co_await engine::EndOfFrame{};
    InitializeCurrentQuest();
    OnQuestsChanged.Raise();
    // Covers a quest that reached its target before the last quit but was not left, for example
    // with its prize unclaimed. It applies only if the set-up has already chosen the current
    // quest.
    if (Quest* quest = CurrentQuest(); quest && _currentProgression >= quest->TargetValue)
        quest->ApplyResultsAfterGameLoad();
    co_await engine::NextFrame{};
    // Comes after the notification: an object that starts later sees the manager ready and checks
    // its own state instead of waiting for an event.
    _isReady = true;
}

void QuestsManager::InitializeCurrentQuest() {
    // Only one set-up may run, so a waiting one is stopped before the next starts.
    StopSequence(_setUp);
    _setUp = StartSequence(SetUpCurrentQuest());
}

// --- Set-up -------------------------------------------------------------------

bool QuestsManager::IsSetUpHeldBack() const {
    // A screen or camera that does not exist holds nothing back. The set-up asks again each frame
    // until no condition is left.
    if (IsDialogueOpen()) return true;
    if (const BuildingOptionSelectUI* options = BuildingOptionSelectUI::Find(); options && options->IsOpen())
        return true;
    if (const VillagerAssignUI* villagers = VillagerAssignUI::Find(); villagers && villagers->IsShowing())
        return true;
    if (const MarketplaceUI* market = MarketplaceUI::Find(); market && market->IsShowing()) return true;
    // seam: the inventory screen, once it exists
    const CameraManager* camera = Camera();
    return camera && camera->IsCameraBlending();
}

engine::Sequence QuestsManager::SetUpCurrentQuest() {
    // Quest code called below can move the chain on and start another set-up. This run then finds
    // a different generation and leaves before it overwrites the newer run's fields.
    const int generation = ++_setUpGeneration;
    if (QuestUI* ui = UI()) ui->HideLabel();
    while (IsSetUpHeldBack()) co_await engine::NextFrame{};
    // _lastQuest is written near the end of a set-up, so here it still names an earlier quest, and
    // the pause follows that quest's prize.
    if (Quest* last = LastQuest(); last && last->HasPrize())
        co_await engine::WaitSeconds{kWaitAfterPrize};

    // Read again after the waits. With five quests the valid numbers are 0 to 4; 5 means the chain
    // is finished and leaves no current quest.
    _lastSavedQuestNo = LastSavedQuestNo();
    const bool isInChain =
        _lastSavedQuestNo >= 0 && _lastSavedQuestNo < static_cast<int>(_quests.size());
    _currentQuest = isInChain ? _quests[static_cast<size_t>(_lastSavedQuestNo)].Get() : nullptr;
    if (QuestUI* ui = UI()) {
        ui->ShowLabel();
        ui->OnCurrentQuestChanged();
    }
    Quest* quest = CurrentQuest();
    if (!quest) {
        OnQuestsChanged.Raise();
        co_return;
    }
    // Must follow ShowLabel above, or the label of a quest that wants no display would come back.
    if (quest->HideDisplay)
        if (QuestUI* ui = UI()) ui->HideLabel();
    // Only the session's first quest places the player, as when a saved game is resumed; later
    // quests leave the player where they stand.
    if (!_isFirstQuestShowedForThisSession && quest->PlayerStartPoint())
        if (Player* player = _player.Get())
            player->SetPositionAndRotation(quest->PlayerStartPoint());
    _isFirstQuestShowedForThisSession = true;

    // Progress loaded at or above the target means the quest was completed earlier. It is not
    // started again but completed again, which brings back the claim label or the timed wait.
    if (_currentProgression < quest->TargetValue) {
        quest->OnQuestStarted();
        if (generation != _setUpGeneration) co_return;
        if (quest->EnterCameraPoint()) co_await engine::WaitSeconds{kWaitAfterEnterCamera};
    } else {
        CurrentQuestCompleted();
    }
    if (generation != _setUpGeneration) co_return;
    _lastQuest = quest;
    co_await engine::NextFrame{};
    _isReadyToShowLineRenderer = true;
    OnQuestsChanged.Raise();
}

// --- Progress -----------------------------------------------------------------

void QuestsManager::SetQuestProgression(int value) {
    // Late reports after completion are dropped, so they can neither lower the saved progress nor
    // complete the quest twice.
    if (_isCurrentQuestCompleted) return;
    Quest* quest = CurrentQuest();
    if (!quest) return;
    _currentProgression = value;
    // Saved before completion is handled, so a quit during the claim or the wait resumes with the
    // target already met.
    SaveProgression();
    if (QuestUI* ui = UI()) ui->OnCurrentQuestProgressed();
    if (_currentProgression >= quest->TargetValue) CurrentQuestCompleted();
}

void QuestsManager::IncreaseQuestProgression(float value) {
    if (_isCurrentQuestCompleted || !CurrentQuest()) return;
    // Progress is a whole number and is rounded up: 3 plus 0.2 becomes 4, so even a small positive
    // share counts as a full step.
    SetQuestProgression(
        static_cast<int>(std::ceil(static_cast<double>(_currentProgression) + value)));
}

void QuestsManager::ResetQuestProgression() {
    // Clearing the flag reopens SetQuestProgression, which would otherwise refuse the next quest's
    // reports.
    _isCurrentQuestCompleted = false;
    _currentProgression = 0;
    SaveProgression();
    if (QuestUI* ui = UI()) ui->OnCurrentQuestProgressed();
}

void QuestsManager::SaveProgression() const {
    Store().SetInt(LastSavedQuestProgressionKey, _currentProgression);
}

// --- Completion, claim, continuation -------------------------------------------

void QuestsManager::CurrentQuestCompleted() {
    if (_isCurrentQuestCompleted) return;
    // Set before OnQuestEnded, so progress reported from the quest's ending code is refused and
    // cannot lead back in here.
    _isCurrentQuestCompleted = true;
    SetLineShown(false);
    if (QuestUI* ui = UI()) ui->ShowCompleteGroup();
    Quest* quest = CurrentQuest();
    if (!quest) return;
    // The ending code may do anything to the quest, so its number is copied first and the
    // reference is tested again afterwards.
    const engine::Ref<Quest> completed(quest);
    const int questNo = quest->QuestNo();
    quest->OnQuestEnded();
    // A quest with a prize starts no timer; the chain then waits for CurrentQuestPrizeClaimed.
    if (completed && !completed->HasPrize()) {
        StopSequence(_continueAfter);
        _continueAfter = StartSequence(ContinueAfter(completed->CompleteWaitDurationWithoutPrize));
    }
    if (tutorialEndQuest && tutorialEndQuest.Get() == completed.Get()) {
        // Marked first: listeners ask IsTutorialCompleted from the notification.
        _isTutorialEndReached = true;
        OnTutorialCompleted.Raise();
    }
    AnalyticsManager::OnProgress("Quest:Complete:" + std::to_string(questNo));
}

engine::Sequence QuestsManager::ContinueAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Let go first, because ContinueToNextQuest stops _continueAfter, which would be the very
    // sequence running here.
    _continueAfter.Reset();
    ContinueToNextQuest();
}

void QuestsManager::CurrentQuestPrizeClaimed() {
    Quest* quest = CurrentQuest();
    // Completion is required as well as a prize, so a second click after the chain has moved on
    // cannot claim the next quest's prize early.
    if (!quest || !_isCurrentQuestCompleted || !quest->HasPrize()) {
        const char* why = !quest                      ? "there is no current quest"
                          : !_isCurrentQuestCompleted ? "the current quest is not completed"
                                                      : "the current quest has no prize";
        engine::Log::Error(std::string("QuestsManager: prize claim refused: ") + why + " (quest " +
                           QuestName(quest) + ")");
        return;
    }
    const ItemData& prize = *quest->PrizeItemData;
    // The prize and the chain moving past its quest are one saved step: a
    // quit between them would give the prize again on the next launch.
    engine::SaveGroup step;
    InventoryItemPtr item;
    if (InventoryManager* inventory = InventoryManager::Instance())
        item = inventory->AddItemToInventory(prize, quest->PrizeValue, false);
    else
        engine::Log::Error("QuestsManager: no inventory for the prize of quest " +
                           QuestName(quest));
    UIManager* uiManager = UIManager::Instance();
    // The effect is optional and needs an added item, an overlay and the panel for its start
    // position; the chain moves on without it.
    if (item && uiManager && uiManager->overlay && UI())
        uiManager->overlay->ShowUIEffectForAnItemCollected(item, prize, UI()->PrizeEffectSpawnPos(),
                                                           kPrizeEffectCount);
    ContinueToNextQuest();
}

void QuestsManager::ContinueToNextQuest() {
    // Drops a pending timed continuation, which would otherwise move the chain a second time.
    StopSequence(_continueAfter);
    {
        // Leaving a level skip moves the saved level on in the same saved step as the chain
        // position: a quit between the two would replay the skip in the next level.
        engine::SaveGroup step;
        // Has to be asked while the finished quest is still current; the pointer is cleared just
        // below.
        if (dynamic_cast<QSkipToNextLevel*>(CurrentQuest())) QSkipToNextLevel::SaveNextLevelIndex();
        ResetQuestProgression();
        _currentQuest = nullptr;
        Store().SetInt(LastSavedQuestNoKey, LastSavedQuestNo() + 1);
        // The mirror rises with the stored number: going from 3 to 4 makes quest 3 count as
        // finished at once, though the next set-up may still be waiting.
        ++_lastSavedQuestNo;
    }
    _isReadyToShowLineRenderer = false;
    SetLineShown(false);
    InitializeCurrentQuest();
    // A set-up that had to wait (a screen, the pause after a prize) sends none.
    if (Quest* quest = CurrentQuest())
        AnalyticsManager::OnProgress("Quest:Start:" + std::to_string(quest->QuestNo()));
}

// --- Questions ----------------------------------------------------------------

bool QuestsManager::IsTargetQuestCompleted(const Quest* quest) const {
    // With a position of 3, quests 0 to 2 are finished and 3 is not, even if its target is met,
    // until the chain moves on. Quests outside the chain are never finished.
    return quest && quest->QuestNo() >= 0 && quest->QuestNo() < _lastSavedQuestNo;
}

bool QuestsManager::IsTutorialCompleted() const {
    const Quest* end = tutorialEndQuest.Get();
    // Without an end quest in the chain there is no tutorial to wait for, so it counts as done.
    if (!end || end->QuestNo() < 0) return true;
    // The flag covers the time between completing the end quest and leaving it, when its number is
    // not yet below the position.
    return _isTutorialEndReached || end->QuestNo() < _lastSavedQuestNo;
}

int QuestsManager::LastSavedQuestNo() const {
    // A store without an entry gives 0, the first quest.
    return Store().GetInt(LastSavedQuestNoKey, 0);
}
int QuestsManager::LastSavedQuestProgression() const {
    return Store().GetInt(LastSavedQuestProgressionKey, 0);
}

// --- Camera hint and guide line -------------------------------------------------

void QuestsManager::ShowCurrentQuestCameraHint() {
    const Quest* quest = CurrentQuest();
    if (!quest) return;
    // The hint point is preferred, and the entry point stands in when there is none.
    engine::Transform* point =
        quest->HintCameraPoint() ? quest->HintCameraPoint() : quest->EnterCameraPoint();
    if (!point) return;
    if (CameraManager* camera = Camera()) camera->AddCameraTarget(point, {}, 0);
}

const std::array<engine::Vector3, 2>& QuestsManager::LineRendererPositions() const {
    return _lineRendererPositions;
}

bool QuestsManager::IsLineRendererShown() const {
    return _isLineShown;
}

void QuestsManager::SetLineShown(bool isShown) {
    // Kept apart from the renderer, so IsLineRendererShown also answers when no renderer is set.
    _isLineShown = isShown;
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(isShown);
}

bool QuestsManager::IsLineHeldBack() const {
    if (IsDialogueOpen()) return true;
    const CameraManager* camera = Camera();
    return camera && (camera->IsHaveWaitingTransitions() || camera->IsCameraBlending());
}

void QuestsManager::Update() {
    Quest* quest = CurrentQuest();
    if (!quest) return;
    quest->ManualUpdate();
    // Asked again because ManualUpdate can complete the quest or move the chain, leaving the
    // earlier pointer out of date.
    quest = CurrentQuest();
    if (!quest || !quest->IsNeedsToShowTheLineRenderer() || !_isReadyToShowLineRenderer) return;
    // Only visibility depends on this; the end points are updated even while the line is held
    // back, so it reappears in the right place.
    const bool isShown = !_isCurrentQuestCompleted && !IsLineHeldBack();
    const engine::Vector3 up(0, kLineHeight, 0);
    const Player* player = _player.Get();
    _lineRendererPositions[0] =
        (player ? player->GetTransform().Position() : engine::Vector3(0)) + up;
    _lineRendererPositions[1] = quest->LineRendererPoint() + up;
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // Both points are world positions, so the line must not be moved along with its own
        // object.
        line->useWorldSpace = true;
        // Point by point, so the line's list is reused and a frame allocates nothing.
        if (line->PositionCount() != 2) line->SetPositionCount(2);
        line->SetPosition(0, _lineRendererPositions[0]);
        line->SetPosition(1, _lineRendererPositions[1]);
    }
    SetLineShown(isShown);
}

void QuestsManager::OnApplicationPause(bool isPaused) {
    // Writes the progress alone; the quest number is stored when the chain moves.
    if (isPaused) SaveProgression();
}

void QuestsManager::OnApplicationQuit() {
    SaveProgression();
    MonoSingleton<QuestsManager>::OnApplicationQuit();
}

}  // namespace game
