#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/VirtualCamera.h"
#include "game/ui/UIPicture.h"

namespace game {

// One answer of a dialogue line: its text and the line it leads to.
struct DialogueOption {
    // The line after the current one.
    static constexpr int kNextLine = -1;

    std::string OptionText;
    // Index into the trigger's lines; kNextLine for the line after this one.
    // An index past the end ends the dialogue.
    int NextDialogueIndex = kNextLine;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("OptionText", &DialogueOption::OptionText)
            .Field("NextDialogueIndex", &DialogueOption::NextDialogueIndex);
    }
};

// One line of a dialogue: who speaks (portrait and name), what they say, the
// camera view that shows it, and the answers the player may give.
struct Dialogue {
    // The speaker's portrait; hidden when its icon is empty.
    UIPicture CharacterIcon;
    // The name labels are hidden when empty.
    std::string CharacterName;
    std::string DialogueText;
    // A fixed camera view for this line; none keeps the current view.
    engine::Ref<engine::VirtualCamera> VirtualCamera;
    // Answers; with none the line shows the next button.
    std::vector<DialogueOption> Options;
    bool ShowBlackScreen = false;
    // The player's model stays shown during this line.
    bool DoNotHidePlayerDisplay = false;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("CharacterIcon", &Dialogue::CharacterIcon)
            .Field("CharacterName", &Dialogue::CharacterName)
            .Field("DialogueText", &Dialogue::DialogueText)
            .Field("VirtualCamera", &Dialogue::VirtualCamera)
            .Field("Options", &Dialogue::Options)
            .Field("ShowBlackScreen", &Dialogue::ShowBlackScreen)
            .Field("DoNotHidePlayerDisplay", &Dialogue::DoNotHidePlayerDisplay);
    }
};

}  // namespace game
