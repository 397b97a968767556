#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/dialogues/Dialogue.h"
#include "game/dialogues/DialogueOptionUIElement.h"

namespace game {

class DialogueTrigger;

// The dialogue screen: one line at a time with the speaker's portrait and
// name, the text typed out, the line's camera view, and either the next
// button or the line's answers. While it is open the player cannot move, the
// quest panel and the inventory and upgrade buttons are hidden. A dialogue
// asked for while another is open waits in a queue and opens once the first
// has ended, so every trigger's end actions run.
class DialogueUI : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.25f;
    static constexpr float kTypeDuration = 0.25f;
    static constexpr float kBlackScreenFadeDuration = 0.5f;
    // The opacity at which the screen counts as open.
    static constexpr float kOpenAlpha = 0.99f;

    // The screen's fade; its object is the screen switched on and off. When
    // unset, a group is added to this object.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> characterIconImage;
    engine::Ref<engine::Text> nameLabelText;
    engine::Ref<engine::Text> innerNameLabelText;
    engine::Ref<engine::Text> dialogueText;
    // The next button ("Dialogue Next"); its Button is bound at creation.
    engine::Ref<engine::GameObject> nextDialogueButtonObject;
    engine::Ref<engine::GameObject> nextDialogueButtonIconObject;
    // The answer buttons, at least as many as the longest option list.
    std::vector<engine::Ref<DialogueOptionUIElement>> dialogueOptionUIElements;
    // A full-screen black group behind the lines that want it.
    engine::Ref<engine::CanvasGroup> blackScreen;

    static void Reflect(engine::TypeBuilder& t);

    // The screen of the running game (through the play screen), or null.
    static DialogueUI* Current();

    // Remembers the trigger and shows its lines; queued while a dialogue is open.
    void Show(DialogueTrigger& trigger);
    // Shows lines that belong to no trigger; queued while a dialogue is open.
    void Show(const std::vector<Dialogue>& dialogues);
    // Shows the current line.
    void Refresh();
    // Closes the screen and gives the player and the hidden panels back.
    void Hide();
    void OnClickNextDialogueButton();
    void OnClickOptionButton(const DialogueOption& option);
    // Shows the line at the current index, or ends the dialogue when there is none.
    void CheckDialogue();

    // The screen is switched on and has faded in completely.
    bool IsOpen() const;
    // A dialogue is showing, whether still fading in or open.
    bool IsShowingDialogue() const { return _isShowingDialogue; }
    // The shown line, or null when the index is outside the sequence.
    const Dialogue* CurrentDialogue() const;
    int DialogueNo() const { return _dialogueNo; }
    DialogueTrigger* LastDialogueTrigger() const { return _lastDialogueTrigger.Get(); }
    // Dialogues waiting for the open one to end.
    size_t QueuedCount() const { return _queue.size(); }
    // The typed text as far as it has been typed.
    const std::string& TypedText() const { return _typedText; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Queued {
        engine::Ref<DialogueTrigger> trigger;
        std::vector<Dialogue> dialogues;
        bool hasTrigger = false;
    };

    void Open(DialogueTrigger* trigger, const std::vector<Dialogue>& dialogues);
    void EnsureGroup();
    void ShowNextQueued();
    void RefreshBlackScreen(const Dialogue& line);
    void SetPlayerDisplayShown(bool isShown);
    void SetPlayerCanMove(bool isCanMove);
    void SetQuestPanelShown(bool isShown);
    void SetScreenOpenButtonsShown(bool isShown);
    void DeactivateCameraViews();
    void TypeText(const std::string& text);

    std::vector<Dialogue> _dialogues;
    int _dialogueNo = 0;
    engine::Ref<DialogueTrigger> _lastDialogueTrigger;
    std::deque<Queued> _queue;
    bool _isShowingDialogue = false;
    std::string _typedText;
    engine::TweenHandle _fadeTween;
    engine::TweenHandle _blackScreenTween;
    engine::TweenHandle _typingTween;
    // The inventory's open button was showing when a dialogue hid it.
    bool _wasInventoryButtonShown = false;
};

}  // namespace game
