/*
 * Checks a tutorial overlay whose hole in a dark image moves and scales to frame a point on the
 * screen, with a hand or a hint beside it. The fixture wires the overlay while it is switched off
 * and then activates it, which is when the saved tutorial flag decides whether it stays on. The
 * tests call the show and hide methods and step frames, separating what changes within the call
 * from what is animated afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "CanvasFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/DataManager.h"
#include "game/ui/UITutorialHighlight.h"

using namespace game;

namespace {

constexpr float kFrame = 0.02f;

// The overlay as the screens lay it out: a dark full-screen image whose hole
// is the cutout's image, the hand and the hint.
class TutorialHighlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // A width of 1080 puts the middle at x 540, the value the hide test expects for the hole.
        engine::Canvas::SetScreenSize({1080, 1920});
    }

    // The overlay is activated last, once its cutout, hand and hint are assigned. The hole's icon
    // is set before that as well, since the same shape is expected back from CircleDefault.
    UITutorialHighlight* Make() {
        engine::Scene& scene = rt.ActiveScene();
        engine::GameObject* canvas = testing_game::MakeRect(scene, "Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = testing_game::MakeRect(scene, "Tutorial Highlight", canvas);
        object->SetActive(false);
        auto* overlay = object->AddComponent<UITutorialHighlight>();
        dark = object->AddComponent<engine::Image>();
        engine::GameObject* hole = testing_game::MakeRect(scene, "Cutout", object);
        auto* holeImage = hole->AddComponent<engine::Image>();
        holeImage->icon = "circle";
        dark->cutout = holeImage;
        overlay->cutout = hole->GetComponent<engine::RectTransform>();
        engine::GameObject* hand = testing_game::MakeRect(scene, "Hand", object);
        hand->AddComponent<engine::Image>();
        overlay->hand = hand->GetComponent<engine::RectTransform>();
        overlay->hintText =
            testing_game::MakeRect(scene, "Hint", object)->AddComponent<engine::Text>();
        object->SetActive(true);
        return overlay;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. A quotient of 29.99 for 0.6 s would
        // otherwise be cut to 29 frames instead of 30.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    engine::Runtime rt;
    engine::Image* dark = nullptr;
};

TEST_F(TutorialHighlightTest, OverlayIsOffWhenTheSavedTutorialFlagIsOff) {
    for (bool isTutorial : {true, false}) {
        SCOPED_TRACE(isTutorial ? "tutorial on" : "tutorial off");
        // The flag is written before Make, because activation inside Make acts on it.
        DataManager::SetIsTutorial(isTutorial);
        UITutorialHighlight* overlay = Make();
        EXPECT_EQ(overlay->GetGameObject().IsActiveSelf(), isTutorial);
        EXPECT_EQ(overlay->CircleDefault(), "circle");
    }
}

TEST_F(TutorialHighlightTest, ShowFramesThePointAndHideOpensTheHoleToTheScreen) {
    UITutorialHighlight* overlay = Make();
    overlay->ShowUI({200, 300, 0}, 2, true);
    Run(0.6f);
    const engine::Transform& hole = overlay->cutout->GetTransform();
    EXPECT_NEAR(hole.Position().x, 200, 1e-3);
    EXPECT_NEAR(hole.Position().y, 300, 1e-3);
    EXPECT_NEAR(hole.LocalScale().x, 2, 1e-3);
    EXPECT_TRUE(overlay->hand->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(overlay->hand->GetTransform().Position().x, 200, 1e-3);
    EXPECT_FALSE(overlay->hintText->GetGameObject().IsActiveSelf());

    // The first pass leaves the overlay on with the hole wide open, so the second also checks that
    // hiding an already hidden overlay can still switch it off.
    for (bool disableAfter : {false, true}) {
        SCOPED_TRACE(disableAfter ? "disable after" : "stay on");
        overlay->Hide(disableAfter);
        EXPECT_FALSE(overlay->hand->GetGameObject().IsActiveSelf()) << "the hand goes at once";
        Run(0.6f);
        EXPECT_NEAR(hole.LocalScale().x, UITutorialHighlight::kHiddenScale, 1e-3);
        EXPECT_NEAR(hole.Position().x, 540, 1e-3) << "the middle of the screen";
        EXPECT_EQ(overlay->GetGameObject().IsActiveSelf(), !disableAfter);
    }
}

TEST_F(TutorialHighlightTest, ShowWithAShapeAndHintHidesTheHandAndFadesTheHintInLate) {
    UITutorialHighlight* overlay = Make();
    overlay->ShowUI({500, 900, 0}, "roundedBox", "Tap to build", 1.5f);
    EXPECT_EQ(overlay->CutoutImage()->icon, "roundedBox");
    EXPECT_FALSE(overlay->hand->GetGameObject().IsActiveSelf());
    engine::Text* hint = overlay->hintText.Get();
    EXPECT_TRUE(hint->GetGameObject().IsActiveSelf());
    EXPECT_EQ(hint->text, "Tap to build");
    EXPECT_NEAR(hint->GetTransform().Position().y, 900 - UITutorialHighlight::kHintOffset, 1e-3);
    EXPECT_FLOAT_EQ(hint->color.w, 0);
    // The two runs end 0.4 s and 0.8 s after the call. The first falls inside the half-second
    // wait, and the second leaves the fade about 0.3 s to finish.
    Run(0.4f);
    EXPECT_FLOAT_EQ(hint->color.w, 0) << "waits half a second";
    Run(0.4f);
    EXPECT_FLOAT_EQ(hint->color.w, 1);

    // This form names no shape and no hint, so it has to undo both left by the call before: the
    // box goes back to the default circle and the hint is switched off.
    overlay->ShowUI({100, 100, 0}, 1, false);
    EXPECT_EQ(overlay->CutoutImage()->icon, "circle") << "the round hole comes back";
    EXPECT_FALSE(hint->GetGameObject().IsActiveSelf());
}

}  // namespace
