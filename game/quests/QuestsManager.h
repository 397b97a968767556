#pragma once
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/tools/MonoSingleton.h"

namespace engine {
class LineRenderer;
}

namespace game {

class Player;
class Quest;
class QuestUI;

// Leads the game through one linear chain of quests: the active quests under
// its object, in hierarchy order. Exactly one quest is current; the chain
// position and the current quest's progress are saved on every change, and
// after a launch every finished quest re-applies its lasting results. It draws
// a guide line from the player to the current quest's target.
class QuestsManager : public MonoSingleton<QuestsManager> {
public:
    static constexpr const char* LastSavedQuestNoKey = "LastSavedQuestNo";
    static constexpr const char* LastSavedQuestProgressionKey = "LastSavedQuestProgression";
    // Pause before the quest after a claimed prize is set up.
    static constexpr float kWaitAfterPrize = 0.5f;
    // Pause after a quest start that sends the camera to its enter point.
    static constexpr float kWaitAfterEnterCamera = 1.0f;
    // Count of prize icons flown to the counter on a claim.
    static constexpr int kPrizeEffectCount = 5;
    // Height of the guide line's ends above the points they join.
    static constexpr float kLineHeight = 0.1f;

    // The guide line (two points); hidden whenever it may not be drawn.
    engine::Ref<engine::LineRenderer> lineRenderer;
    // The last quest of the tutorial; none means the level has no tutorial.
    engine::Ref<Quest> tutorialEndQuest;

    // Raised whenever a current quest has been set up or the chain has ended.
    engine::Event<> OnQuestsChanged;
    // Raised when the tutorial's last quest completes; IsTutorialCompleted
    // already reads true then.
    engine::Event<> OnTutorialCompleted;

    static void Reflect(engine::TypeBuilder& t);

    // For testers who play mechanics from the level's start: while switched
    // off (per runtime, before the level loads) the manager prepares its
    // quests, so what they hide stays hidden, but sets none up.
    static void SetIsChainSwitchedOff(bool isOff);
    static bool IsChainSwitchedOff();

    // --- Progress ---------------------------------------------------------
    // Sets the current quest's progress (it may go down); ignored while the
    // quest is completed or with no current quest. Completes at the target.
    void SetQuestProgression(int value);
    // Adds to the progress, rounding the sum up to a whole number.
    void IncreaseQuestProgression(float value);
    // Clears the completed flag and the progress, saved at once.
    void ResetQuestProgression();
    // Completes the current quest; ignored when it already is.
    void CurrentQuestCompleted();
    // The claim button: accepted only for the current, completed quest that
    // has a prize; any other claim is refused with an error line.
    void CurrentQuestPrizeClaimed();
    // Advances the chain by one.
    void ContinueToNextQuest();
    // Starts setting up the quest at the saved position.
    void InitializeCurrentQuest();
    // The binocular button: a camera visit to the hint point, else the enter
    // point, of the current quest.
    void ShowCurrentQuestCameraHint();

    // --- Questions --------------------------------------------------------
    // True when the quest is finished (before the chain position).
    bool IsTargetQuestCompleted(const Quest* quest) const;
    // True without a tutorial end quest, or once it is finished; also true
    // from the moment the tutorial's last quest completes.
    bool IsTutorialCompleted() const;

    // --- State ------------------------------------------------------------
    Quest* CurrentQuest() const { return _currentQuest.Get(); }
    int CurrentProgression() const { return _currentProgression; }
    bool IsCurrentQuestCompleted() const { return _isCurrentQuestCompleted; }
    int LastSavedQuestNo() const;
    int LastSavedQuestProgression() const;
    // The in-memory chain position (read from the store at start-up).
    int ChainPosition() const { return _lastSavedQuestNo; }
    bool IsReady() const { return _isReady; }
    bool IsReadyToShowLineRenderer() const { return _isReadyToShowLineRenderer; }
    bool IsFirstQuestShowedForThisSession() const { return _isFirstQuestShowedForThisSession; }
    const std::vector<engine::Ref<Quest>>& Quests() const { return _quests; }
    Quest* LastQuest() const { return _lastQuest.Get(); }
    QuestUI* UI() const { return _ui.Get(); }
    const std::array<engine::Vector3, 2>& LineRendererPositions() const;
    // True while the guide line is drawn.
    bool IsLineRendererShown() const;

protected:
    void Init() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

private:
    engine::Sequence StartUp();
    engine::Sequence SetUpCurrentQuest();
    engine::Sequence ContinueAfter(float seconds);
    // True while a screen or a camera blend holds the set-up back.
    bool IsSetUpHeldBack() const;
    // True while the guide line must stay hidden this frame.
    bool IsLineHeldBack() const;
    void SetLineShown(bool isShown);
    void SaveProgression() const;
    void CollectQuests();

    engine::Ref<Player> _player;
    engine::Ref<QuestUI> _ui;
    std::vector<engine::Ref<Quest>> _quests;
    bool _isCurrentQuestCompleted = false;
    engine::Ref<Quest> _currentQuest;
    int _currentProgression = 0;
    engine::Ref<Quest> _lastQuest;
    int _lastSavedQuestNo = 0;
    bool _isReadyToShowLineRenderer = false;
    std::array<engine::Vector3, 2> _lineRendererPositions{};
    bool _isReady = false;
    bool _isFirstQuestShowedForThisSession = false;
    // Marked at the tutorial's end quest's completion, before the notification.
    bool _isTutorialEndReached = false;
    bool _isLineShown = false;
    // Counts set-ups, so a set-up replaced while it runs stops at once.
    int _setUpGeneration = 0;
    engine::SequenceHandle _setUp;
    engine::SequenceHandle _continueAfter;
};

}  // namespace game
