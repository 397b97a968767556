/*
 * Plays a dialogue as an index into a copied list of lines. Open copies the lines and starts at 0,
 * the next button and the answers move the index, and CheckDialogue either draws the line there
 * or, once the index is outside the list, runs the trigger's end actions and hides the screen.
 * Hide then opens the next queued dialogue. _isShowingDialogue is the gate: while it is set Show
 * queues instead of opening, and while it is clear clicks are ignored. The fade, the typing and
 * the black screen have a tween handle each, killed before a new tween replaces it.
 */
#include "game/dialogues/DialogueUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/Tweens.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(DialogueUI)

namespace {

// The screen of this runtime, for callers that run without the UI manager.
struct CurrentScreen {
    engine::Ref<DialogueUI> screen;
};

// Takes the text between the angle brackets. Whatever follows "color=" passes unchecked, the other
// tags must match exactly, so "color=red" is a tag while "i" is not.
bool IsKnownTag(std::string_view tag) {
    return tag.rfind("color=", 0) == 0 || tag == "/color" || tag == "b" || tag == "/b";
}

// Characters a reader sees (UTF-8 code points outside colour and bold tags).
// With visibleLimit >= 0, out receives the text up to that many of them, tags
// kept whole, so a half-typed line never shows half a tag.
size_t WalkVisible(const std::string& text, long visibleLimit, std::string* out) {
    size_t visible = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A '<' that is never closed, or that encloses an unknown word, falls through and
            // counts as an ordinary character: "a < b" has 5 visible characters.
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos &&
                IsKnownTag(std::string_view(text).substr(i + 1, close - i - 1))) {
                // Tags are copied before the limit is tested, so a closing tag right after the
                // last visible character still gets in: "<b>Hi</b>!" with limit 2 gives
                // "<b>Hi</b>".
                if (out) out->append(text, i, close + 1 - i);
                i = close + 1;
                continue;
            }
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. For "é" (C3 A9) C3
        // counts and A9 does not. As the limit is tested only at a lead byte, a character is never
        // cut in the middle.
        const bool isLeadByte = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (isLeadByte) {
            if (visibleLimit >= 0 && static_cast<long>(visible) >= visibleLimit) break;
            ++visible;
        }
        if (out) out->push_back(text[i]);
        ++i;
    }
    return visible;
}

}  // namespace

void DialogueUI::Reflect(engine::TypeBuilder& t) {
    t.Field("canvasGroup", &DialogueUI::canvasGroup)
        .Field("characterIconImage", &DialogueUI::characterIconImage)
        .Field("nameLabelText", &DialogueUI::nameLabelText)
        .Field("innerNameLabelText", &DialogueUI::innerNameLabelText)
        .Field("dialogueText", &DialogueUI::dialogueText)
        .Field("nextDialogueButtonObject", &DialogueUI::nextDialogueButtonObject)
        .Field("nextDialogueButtonIconObject", &DialogueUI::nextDialogueButtonIconObject)
        .Field("dialogueOptionUIElements", &DialogueUI::dialogueOptionUIElements)
        .Field("blackScreen", &DialogueUI::blackScreen);
}

// The UI manager's screen comes first. The one noted by Awake is used only when the manager, its
// play screen or that screen's reference is missing.
DialogueUI* DialogueUI::Current() {
    if (UIManager* ui = UIManager::Instance())
        if (UIGamePlay* play = ui->gamePlay.Get())
            if (DialogueUI* screen = play->DialogueUI.Get()) return screen;
    return engine::Runtime::Current().Local<CurrentScreen>().screen.Get();
}

void DialogueUI::Awake() {
    EnsureGroup();
    // With several screens the last one to wake is the one remembered.
    engine::Runtime::Current().Local<CurrentScreen>().screen = this;
    // Without a next button, or without a Button on it, nothing is bound here and the dialogue
    // advances only through answers or calls from code.
    if (engine::GameObject* next = nextDialogueButtonObject.Get())
        if (auto* button = next->GetComponent<engine::Button>())
            SubscribeWhileAlive(button->onClick, [this] { OnClickNextDialogueButton(); });
}

void DialogueUI::OnDestroy() {
    // The fade and black screen callbacks hold raw CanvasGroup pointers, so these tweens must not
    // run on after the screen is gone.
    _fadeTween.Kill();
    _blackScreenTween.Kill();
    _typingTween.Kill();
}

// Prefers a group already on this object to adding one. Open and Hide call it again because they
// use the group without a null check.
void DialogueUI::EnsureGroup() {
    if (canvasGroup) return;
    engine::CanvasGroup* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
}

// Reads the group and not _isShowingDialogue, so the two can differ: as a fade-out starts the
// alpha is still 1 although the dialogue is over.
bool DialogueUI::IsOpen() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->GetGameObject().IsActiveInHierarchy() && group->alpha >= kOpenAlpha;
}

// Nothing clamps the index; null is how CheckDialogue learns of the end. With 3 lines index 2 is
// the last and 3 gives null, as does a negative index. The pointer leads into _dialogues and is
// void once Open replaces the list.
const Dialogue* DialogueUI::CurrentDialogue() const {
    if (_dialogueNo < 0 || static_cast<size_t>(_dialogueNo) >= _dialogues.size()) return nullptr;
    return &_dialogues[static_cast<size_t>(_dialogueNo)];
}

void DialogueUI::Show(DialogueTrigger& trigger) {
    if (_isShowingDialogue) {
        // hasTrigger stays true after the reference has gone null, which lets ShowNextQueued tell
        // a lost trigger from lines that never had one.
        _queue.push_back({&trigger, trigger.Dialogues(), true});
        return;
    }
    Open(&trigger, trigger.Dialogues());
}

void DialogueUI::Show(const std::vector<Dialogue>& dialogues) {
    if (_isShowingDialogue) {
        // The entry owns a copy of the lines, so the caller's vector may go while it waits.
        _queue.push_back({nullptr, dialogues, false});
        return;
    }
    Open(nullptr, dialogues);
}

void DialogueUI::Open(DialogueTrigger* trigger, const std::vector<Dialogue>& dialogues) {
    EnsureGroup();
    _lastDialogueTrigger = trigger;
    _isShowingDialogue = true;
    SetQuestPanelShown(false);
    // The copy keeps the lines valid if the trigger goes while they are on screen.
    _dialogues = dialogues;
    _dialogueNo = 0;

    engine::CanvasGroup* group = canvasGroup.Get();
    group->GetGameObject().SetActive(true);
    // A fade-out left running by Hide would go on pulling the alpha to 0 and then switch the
    // object off. The new fade starts from the current alpha, so a half-faded screen turns back
    // without a jump.
    _fadeTween.Kill();
    _fadeTween =
        engine::Tweens::Float([group] { return group->alpha; },
                              [group](float a) { group->alpha = a; }, 1, kFadeDuration, group)
            .SetUnscaled();
    SetPlayerCanMove(false);
    SetScreenOpenButtonsShown(false);
    // An empty sequence ends at once, so its trigger's end actions still run.
    CheckDialogue();
}

void DialogueUI::Refresh() {
    const Dialogue* line = CurrentDialogue();
    if (!line) return;

    // The shot stays on when the next line comes; Hide switches off the shots of the whole
    // sequence.
    if (engine::VirtualCamera* shot = line->VirtualCamera.Get())
        shot->GetGameObject().SetActive(true);

    if (engine::Image* portrait = characterIconImage.Get()) {
        // A line without an icon hides the portrait, so the previous speaker's picture does not
        // stay.
        const bool hasIcon = !line->CharacterIcon.icon.empty();
        portrait->GetGameObject().SetActive(hasIcon);
        if (hasIcon) line->CharacterIcon.ApplyTo(*portrait);
    }
    const bool hasName = !line->CharacterName.empty();
    for (engine::Text* label : {nameLabelText.Get(), innerNameLabelText.Get()}) {
        if (!label) continue;
        label->GetGameObject().SetActive(hasName);
        label->SetText(line->CharacterName);
    }

    TypeText(line->DialogueText);

    // The next button and the answers exclude each other, so a line with answers is left by
    // choosing one.
    const bool hasOptions = !line->Options.empty();
    if (engine::GameObject* next = nextDialogueButtonObject.Get()) next->SetActive(!hasOptions);
    if (engine::GameObject* icon = nextDialogueButtonIconObject.Get()) icon->SetActive(!hasOptions);

    // All buttons go off first, or a line with two answers after one with four would keep two old
    // ones.
    for (const auto& ref : dialogueOptionUIElements)
        if (DialogueOptionUIElement* answer = ref.Get()) answer->GetGameObject().SetActive(false);
    for (size_t i = 0; i < line->Options.size(); ++i) {
        DialogueOptionUIElement* answer =
            i < dialogueOptionUIElements.size() ? dialogueOptionUIElements[i].Get() : nullptr;
        // The loop stops at the first missing or unset button: with 4 answers and 3 buttons the
        // first three are set up and the fourth is only logged.
        if (!answer) {
            engine::Log::Error(
                "DialogueUI '" + GetGameObject().Name() + "': line " + std::to_string(_dialogueNo) +
                " has " + std::to_string(line->Options.size()) + " answers but the screen has " +
                std::to_string(dialogueOptionUIElements.size()) + " answer buttons");
            break;
        }
        answer->Initialize(line->Options[i]);
    }

    RefreshBlackScreen(*line);
    SetPlayerDisplayShown(line->DoNotHidePlayerDisplay);
}

// Tweens a count from 0 to the number of visible characters and rebuilds the prefix at each step.
// The duration is the same for any length, so long lines type faster: 50 characters in 0.25 s are
// 200 a second.
void DialogueUI::TypeText(const std::string& text) {
    _typingTween.Kill();
    _typedText.clear();
    engine::Text* label = dialogueText.Get();
    if (label) label->SetText("");
    const size_t total = WalkVisible(text, -1, nullptr);
    engine::Ref<DialogueUI> self = this;
    // The text is captured by value because the line it came from lives in _dialogues, which the
    // next Open replaces.
    auto show = [self, text](float shown) {
        DialogueUI* ui = self.Get();
        if (!ui) return;
        std::string prefix;
        // The tween passes fractions, rounded to whole characters: 12.4 shows 12 and 12.5 shows
        // 13.
        WalkVisible(text, std::lround(shown), &prefix);
        ui->_typedText = std::move(prefix);
        if (engine::Text* l = ui->dialogueText.Get()) l->SetText(ui->_typedText);
    };
    _typingTween = engine::Tweens::Value(0, static_cast<float>(total), kTypeDuration, show, label)
                       .SetUnscaled()
                       .OnComplete([show, total] { show(static_cast<float>(total)); });
}

// A line that wants black gets it at once. One that does not fades a visible black screen out and
// then switches it off, or leaves it off if it already was.
void DialogueUI::RefreshBlackScreen(const Dialogue& line) {
    engine::CanvasGroup* black = blackScreen.Get();
    if (!black) return;
    engine::GameObject& object = black->GetGameObject();
    if (line.ShowBlackScreen || !object.IsActiveSelf()) {
        _blackScreenTween.Kill();
        // Opaque whenever it is switched on: an earlier fade-out left it transparent.
        if (line.ShowBlackScreen) black->alpha = 1;
        object.SetActive(line.ShowBlackScreen);
        return;
    }
    // A second line without black during the fade starts it again from the current alpha, with the
    // full duration.
    _blackScreenTween.Kill();
    engine::Ref<engine::GameObject> blackObject = &object;
    _blackScreenTween = engine::Tweens::Float([black] { return black->alpha; },
                                              [black](float a) { black->alpha = a; }, 0,
                                              kBlackScreenFadeDuration, black)
                            .SetUnscaled()
                            .OnComplete([blackObject] {
                                if (engine::GameObject* b = blackObject.Get()) b->SetActive(false);
                            });
}

void DialogueUI::OnClickNextDialogueButton() {
    if (!_isShowingDialogue) return;  // a late tap on a closing screen
    ++_dialogueNo;
    CheckDialogue();
}

void DialogueUI::OnClickOptionButton(const DialogueOption& option) {
    if (!_isShowingDialogue) return;
    _dialogueNo = option.NextDialogueIndex == DialogueOption::kNextLine ? _dialogueNo + 1
                                                                        : option.NextDialogueIndex;
    CheckDialogue();
}

void DialogueUI::CheckDialogue() {
    if (CurrentDialogue()) {
        Refresh();
        return;
    }
    // The dialogue is over. It still counts as showing while its end actions
    // run, so a dialogue they start waits in the queue instead of being closed
    // by the Hide below.
    engine::Ref<DialogueTrigger> trigger = _lastDialogueTrigger;
    // Cleared before the end actions run, so LastDialogueTrigger() is already null for code they
    // call.
    _lastDialogueTrigger = nullptr;
    if (DialogueTrigger* t = trigger.Get()) t->OnDialogueEnded();
    Hide();
}

void DialogueUI::Hide() {
    // Must be cleared before ShowNextQueued, which opens nothing while it is set.
    _isShowingDialogue = false;
    _typingTween.Kill();
    if (GameManager* gm = GameManager::Instance())
        if (Player* player = gm->Player.Get(); player && !player->IsInShip) player->ShowDisplay();
    SetQuestPanelShown(true);

    EnsureGroup();
    engine::CanvasGroup* group = canvasGroup.Get();
    _fadeTween.Kill();
    engine::Ref<engine::GameObject> root = &group->GetGameObject();
    _fadeTween =
        engine::Tweens::Float([group] { return group->alpha; },
                              [group](float a) { group->alpha = a; }, 0, kFadeDuration, group)
            .SetUnscaled()
            .OnComplete([root] {
                if (engine::GameObject* r = root.Get()) r->SetActive(false);
            });
    // Needs the lines of the dialogue that just ended, so it has to run before a queued one
    // replaces them.
    DeactivateCameraViews();
    SetPlayerCanMove(true);
    SetScreenOpenButtonsShown(true);
    // Comes last because Open locks the player and hides the panels again; the releases above
    // would undo that if they ran after it.
    ShowNextQueued();
}

void DialogueUI::ShowNextQueued() {
    // Runs until an entry opens: with a lost trigger, A and B waiting, the first is dropped, A
    // opens and sets the flag, and B stays queued.
    while (!_queue.empty() && !_isShowingDialogue) {
        // Taken off the queue before Open, which comes back here through Hide when the sequence is
        // empty.
        Queued next = std::move(_queue.front());
        _queue.pop_front();
        // A trigger gone since (its level was unloaded) takes its dialogue along.
        if (next.hasTrigger && !next.trigger) continue;
        // A trigger's lines are read afresh, so changes made while it waited are shown; the queued
        // copy serves only lines without a trigger.
        Open(next.trigger.Get(), next.hasTrigger ? next.trigger->Dialogues() : next.dialogues);
    }
}

// Goes through all lines, since answers can jump about and leave the shot of an earlier or later
// line on.
void DialogueUI::DeactivateCameraViews() {
    for (const Dialogue& line : _dialogues)
        if (engine::VirtualCamera* shot = line.VirtualCamera.Get())
            shot->GetGameObject().SetActive(false);
}

void DialogueUI::SetPlayerDisplayShown(bool isShown) {
    GameManager* gm = GameManager::Instance();
    Player* player = gm ? gm->Player.Get() : nullptr;
    if (!player) return;
    if (isShown)
        player->ShowDisplay();
    else
        player->HideDisplay();
}

void DialogueUI::SetPlayerCanMove(bool isCanMove) {
    if (GameManager* gm = GameManager::Instance())
        if (Player* player = gm->Player.Get()) player->SetIsCanMove(isCanMove);
}

void DialogueUI::SetQuestPanelShown(bool isShown) {
    QuestsManager* quests = QuestsManager::Instance();
    QuestUI* panel = quests ? quests->UI() : nullptr;
    if (!panel) return;
    if (isShown)
        panel->Show();
    else
        panel->Hide();
}

void DialogueUI::SetScreenOpenButtonsShown(bool isShown) {
    // The open buttons hide while a dialogue is open; one that was hidden
    // before (not shown by its quest yet) stays hidden after.
    if (InventoryUIManager* inventory = InventoryUIManager::Instance())
        if (engine::GameObject* button = inventory->openButtonObject.Get()) {
            if (!isShown) {
                // Has to be read before the button is switched off. Between chained dialogues Hide
                // restores the button first, so the next Open again reads its real state.
                _wasInventoryButtonShown = button->IsActiveSelf();
                button->SetActive(false);
            } else if (_wasInventoryButtonShown) {
                button->SetActive(true);
            }
        }
    if (PlayerUpgradesUIManager* upgrades = PlayerUpgradesUIManager::Find())
        upgrades->SetOpenButtonHeldBack(!isShown);
}

}  // namespace game
