#include "game/quests/QUnlockHex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/hex/Hex.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QUnlockHex)

void QUnlockHex::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("hex", &QUnlockHex::hex)
        .Field("onlyCanInteractWithThisHex", &QUnlockHex::onlyCanInteractWithThisHex)
        .Field("clearOnlyCanInteractListAfterThisQuest",
               &QUnlockHex::clearOnlyCanInteractListAfterThisQuest);
}

void QUnlockHex::OnQuestStarted() {
    Quest::OnQuestStarted();
    SetRestriction();
    Hex* target = hex.Get();
    if (!target) {
        engine::Log::Error("QUnlockHex '" + GetGameObject().Name() +
                           "' has no hex; it can never complete");
        return;
    }
    SubToAnAction(target->OnUnlocked, &QUnlockHex::OnHexUnlocked);
    CheckUnlocked();  // unlocked before the quest began
}

void QUnlockHex::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest() || !IsRestrictionLiftedAtEnd()) return;
    if (PlayerHexDetector* detector = QuestWorld::HexDetector())
        detector->SetOnlyCanUnlockTheseHexes({});
}

void QUnlockHex::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    // The restriction as this quest left it when it ended, so a relaunch
    // allows what was allowed before the quit.
    if (IsRestrictionLiftedAtEnd()) {
        if (PlayerHexDetector* detector = QuestWorld::HexDetector())
            detector->SetOnlyCanUnlockTheseHexes({});
        return;
    }
    SetRestriction();
}

bool QUnlockHex::IsRestrictionLiftedAtEnd() const {
    return onlyCanInteractWithThisHex && clearOnlyCanInteractListAfterThisQuest;
}

void QUnlockHex::SetRestriction() {
    PlayerHexDetector* detector = QuestWorld::HexDetector();
    if (!detector) return;
    std::vector<Hex*> only;
    if (onlyCanInteractWithThisHex && hex) only.push_back(hex.Get());
    detector->SetOnlyCanUnlockTheseHexes(only);
}

void QUnlockHex::OnHexUnlocked() {
    // A quest that is not current only lets go.
    if (!QuestWorld::IsCurrent(*this)) {
        UnsubFromAllActions();
        return;
    }
    CheckUnlocked();
}

void QUnlockHex::CheckUnlocked() {
    if (Hex* target = hex.Get(); target && target->IsUnlocked()) QuestWorld::Complete(*this);
}

}  // namespace game
