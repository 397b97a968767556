/*
 * Looks for open screens that want an answer and returns the tap that answers the first one found.
 * A check returns nothing when its screen asks for nothing, which lets the next check run, or a
 * Stand when its screen is up but not ready, which holds back the later checks and the quest. No
 * state is kept between frames: each call reads the screens anew, so a tap that did not go through
 * is simply proposed again.
 */
#include "bot/ScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/dialogues/DialogueOptionUIElement.h"
#include "game/dialogues/DialogueUI.h"
#include "game/enemy_wave/EnemyWaveFailUI.h"
#include "game/enemy_wave/EnemyWaveSuccessUI.h"
#include "game/enemy_wave/EnemyWavesUIManager.h"
#include "game/enemy_wave/PlayerDeadUI.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"
#include "game/player_upgrades/PlayerUpgradeOptionUIElement.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"

namespace bot {

namespace {

// The button, when a player could press it now.
engine::Button* Pressable(engine::Button* button) {
    // A null button gives null, so callers can pass on the result of a lookup unchecked.
    return button && button->GetGameObject().IsActiveInHierarchy() && button->IsInteractable()
               ? button
               : nullptr;
}

}  // namespace

// The order is the priority when several screens are up: a dialogue is answered before a prize is
// claimed, and the sell screen is closed last.
std::optional<BotAction> ScreenHandler::NextAction() const {
    if (std::optional<BotAction> dialogue = Dialogue()) return dialogue;
    if (std::optional<BotAction> claim = PrizeClaim()) return claim;
    if (std::optional<BotAction> option = BuildingOptionConfirm()) return option;
    if (std::optional<BotAction> wave = WaveScreen()) return wave;
    if (std::optional<BotAction> pick = UpgradePick()) return pick;
    return MarketplaceClose();
}

// Takes two taps in separate frames: one selects an option, and once the screen reports a
// selection the next confirms it.
std::optional<BotAction> ScreenHandler::UpgradePick() {
    game::PlayerUpgradeOptionSelectUI* ui = game::PlayerUpgradeOptionSelectUI::Find();
    if (!ui || !ui->IsOpen()) return std::nullopt;
    if (!ui->SelectedOptionData()) {
        for (game::PlayerUpgradeOptionUIElement* view : ui->ShownViews())
            if (engine::Button* button = view ? Pressable(view->button.Get()) : nullptr)
                return BotAction::TapButton(*button, "picking the first upgrade offered");
    } else if (ui->IsConfirmUsable()) {
        if (engine::Button* button = Pressable(ui->confirmButton.Get()))
            return BotAction::TapButton(*button, "confirming the upgrade picked");
    }
    // Reached when no offered option can be pressed, or when the one selected cannot be confirmed.
    // Cancelling keeps the bot from waiting on a pick it cannot make.
    if (engine::Button* button = Pressable(ui->cancelButton.Get()))
        return BotAction::TapButton(*button, "leaving the upgrade pick");
    return BotAction::Stand("waiting for the upgrade pick");
}

// Answers with nothing instead of a Stand when no continue button can be pressed, so play goes on
// while these screens are closed.
std::optional<BotAction> ScreenHandler::WaveScreen() {
    game::EnemyWavesUIManager* ui = game::EnemyWavesUIManager::Instance();
    if (!ui) return std::nullopt;
    // The success screen's continue takes the wave's prize.
    if (game::EnemyWaveSuccessUI* success = ui->successUI.Get())
        if (engine::Button* button = Pressable(success->continueButton.Get()))
            return BotAction::TapButton(*button, "taking the wave's prize");
    if (game::EnemyWaveFailUI* fail = ui->failUI.Get())
        if (engine::Button* button = Pressable(fail->continueButton.Get()))
            return BotAction::TapButton(*button, "going on after the lost wave");
    if (game::PlayerDeadUI* dead = ui->playerDeadUI.Get())
        if (engine::Button* button = Pressable(dead->continueButton.Get()))
            return BotAction::TapButton(*button, "going on after the hero fell");
    return std::nullopt;
}

std::optional<BotAction> ScreenHandler::Dialogue() {
    game::DialogueUI* ui = game::DialogueUI::Current();
    if (!ui || !ui->IsShowingDialogue()) return std::nullopt;
    // Standing holds the quest's strategy back while the dialogue is on its way in.
    if (!ui->IsOpen()) return BotAction::Stand("waiting for the dialogue to open");
    // The first option that can be pressed is the answer given; inactive option elements are
    // skipped.
    for (const engine::Ref<game::DialogueOptionUIElement>& option : ui->dialogueOptionUIElements)
        if (option && option->GetGameObject().IsActiveInHierarchy())
            if (engine::Button* button = Pressable(option->button.Get()))
                return BotAction::TapButton(*button, "answering the dialogue with '" +
                                                         button->GetGameObject().Name() + "'");
    // The next button is tried only when no option could be pressed, so a choice on offer is not
    // passed over.
    if (engine::GameObject* next = ui->nextDialogueButtonObject.Get())
        if (engine::Button* button = Pressable(next->GetComponent<engine::Button>()))
            return BotAction::TapButton(*button, "tapping the dialogue's next button");
    return BotAction::Stand("reading the dialogue");
}

// Claims only for a completed current quest that has a prize. A quest found here implies the
// manager exists, so the later calls on it need no check of their own.
std::optional<BotAction> ScreenHandler::PrizeClaim() {
    game::QuestsManager* manager = game::QuestsManager::Instance();
    const game::Quest* quest = manager ? manager->CurrentQuest() : nullptr;
    if (!quest || !manager->IsCurrentQuestCompleted() || !quest->HasPrize()) return std::nullopt;
    game::QuestUI* ui = manager->UI();
    engine::Button* button = ui ? Pressable(ui->claimButton.Get()) : nullptr;
    // Until the claim button can be pressed the frame is left to the other screens and the quest,
    // not spent standing.
    if (!button) return std::nullopt;
    return BotAction::TapButton(*button,
                                "claiming the prize of quest " + std::to_string(quest->QuestNo()));
}

// Confirms whatever look the screen has selected; no option is chosen here. While the button
// cannot be pressed the bot stands, since the screen is still open.
std::optional<BotAction> ScreenHandler::BuildingOptionConfirm() {
    game::BuildingOptionSelectUI* ui = game::BuildingOptionSelectUI::Find();
    if (!ui || !ui->IsOpen()) return std::nullopt;
    engine::GameObject* confirm = ui->confirmButtonObject.Get();
    if (engine::Button* button = confirm ? Pressable(confirm->GetComponent<engine::Button>()) : nullptr)
        return BotAction::TapButton(*button, "confirming the building's look");
    return BotAction::Stand("waiting for the building option screen");
}

std::optional<BotAction> ScreenHandler::MarketplaceClose() {
    game::MarketplaceUI* ui = game::MarketplaceUI::Find();
    if (!ui || !ui->IsShowing()) return std::nullopt;
    engine::Button* button = Pressable(ui->CloseButton());
    if (!button) return std::nullopt;  // the marketplace quest is selling
    return BotAction::TapButton(*button, "closing the sell screen");
}

}  // namespace bot
