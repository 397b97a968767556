// Controller assets: checking what content says, and the shipped character.
#include <filesystem>
#include <fstream>
#include <functional>

#include "AnimatorFixture.h"
#include "engine/data/Resources.h"

namespace engine::animtest {
namespace {

namespace fs = std::filesystem;

using ControllerDataTest = AnimatorFixture;

// One way to break the fixture's sound controller, and the text that its error line must contain.
struct FaultCase {
    const char* label;
    std::function<void(AnimatorControllerData&)> spoil;
    const char* expected;  // in the one error line, after the asset name
};

// Runs each fault alone against a fresh controller and expects exactly one error, so a fault that
// also set off a second message would fail here. The indices in the cases follow the order in
// which the fixture lists its states and transitions: transition 4, for example, is Any State ->
// Die on the bool IsDead.
TEST_F(ControllerDataTest, EachFaultGivesOneLineNamingTheAssetAndTheItem) {
    const FaultCase cases[] = {
        {"condition on an unknown parameter",
         [](auto& d) { d.layers[0].transitions[0].conditions[0].parameter = "Sped"; },
         "transition 0 (Idle -> Run): unknown parameter 'Sped'"},
        {"mode that does not fit the parameter",
         [](auto& d) { d.layers[0].transitions[4].conditions[0].mode = "Greater"; },
         "mode 'Greater' does not apply to bool parameter 'IsDead'"},
        {"unknown mode", [](auto& d) { d.layers[0].transitions[0].conditions[0].mode = "Above"; },
         "unknown condition mode 'Above' on 'Speed'"},
        {"unknown target state", [](auto& d) { d.layers[0].transitions[2].to = "Jump"; },
         "transition 2 (Idle -> Jump): unknown state 'Jump'"},
        {"unknown source state", [](auto& d) { d.layers[0].transitions[1].from = "Walk"; },
         "transition 1 (Walk -> Idle): unknown state 'Walk'"},
        {"transition that would fire every frame", [](auto& d) { d.layers[0].transitions[0].conditions.clear(); },
         "has neither conditions nor an exit time"},
        {"unknown parameter type", [](auto& d) { d.parameters[0].type = "double"; },
         "parameter 0 'Speed': unknown type 'double'"},
        {"unknown default state", [](auto& d) { d.layers[0].defaultState = "Walk"; },
         "layer 'Base': unknown default state 'Walk'"},
        {"repeated state", [](auto& d) { d.layers[1].states[1].name = "null"; },
         "layer 'Upper', state 'null': repeats a state name"},
        {"event outside the state", [](auto& d) { d.layers[0].states[2].events[0].normalizedTime = 1.5f; },
         "state 'Attack', event 0 'Hit': normalizedTime must be within 0..1"},
        {"empty state", [](auto& d) { d.layers[0].states[1].length = 0; },
         "state 'Run': length must be above 0"},
        {"speed parameter that is no float", [](auto& d) { d.layers[0].states[1].speedParameter = "IsDead"; },
         "state 'Run': speedParameter 'IsDead' is not a float parameter"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Called again for every case: it rebuilds the data and clears the captured log, so
        // neither the previous fault nor its error line carries over.
        SetUp();
        c.spoil(data);
        data.OnLoaded();
        const auto lines = Log::Captured();
        // A failed assertion here ends the whole test, so the remaining cases do not run. It also
        // guards the back() below against an empty log.
        ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
        const std::string& line = lines.back().text;
        EXPECT_NE(line.find("Animator controller 'Animators/Test Hero': "), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
}

// Puts three faults into one controller and checks that each is handled on its own while the
// untouched Attack transition still works.
TEST_F(ControllerDataTest, FaultyPartsAreLeftOutAndTheRestPlays) {
    Base().transitions[0].conditions[0].parameter = "Sped";  // Idle -> Run
    Base().defaultState = "Walk";
    Base().states[1].length = -2;
    Bind();
    EXPECT_EQ(Current(), "Idle") << "an unknown default state falls back to the first";
    anim->SetFloat("Speed", 1);
    // Speed 1 is above the 0.5 threshold, so a working Idle -> Run would have fired within these
    // five frames.
    Run(5);
    EXPECT_EQ(Current(), "Idle") << "the faulty transition is never taken";
    anim->SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(Current(), "Attack");
    anim->Play("Run");
    // 10 frames of 0.02 s are 0.2 s, which is 0.2 of a state that lasts 1 s.
    Run(10);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-4f) << "a bad length reads as 1 s";
}

// Loads controllers from files rather than from the fixture's data. The content root and the cache
// are static, so TearDown puts the root back and empties the cache for the tests that follow.
class ControllerFileTest : public AnimatorFixture {
protected:
    void TearDown() override {
        Resources::SetContentRoot("content");
        Resources::ClearCache();
    }
    // The cache is emptied after the root changes, so an asset loaded earlier under the same path
    // cannot be returned in place of the file below the new root.
    AnimatorControllerData* LoadFrom(const fs::path& root, const std::string& path) {
        Resources::SetContentRoot(root);
        Resources::ClearCache();
        return Resources::Load<AnimatorControllerData>(path);
    }
};

// Writes a controller with one bad and one good transition, both leaving A on the same trigger,
// and checks that loading reports the first and that playback takes the second.
TEST_F(ControllerFileTest, UnknownStateInAFileIsReportedWithTheAssetName) {
    const fs::path root = fs::path(TIDEHOLD_BINARY_DIR) / "animation-test-content";
    // Removes what an earlier run left behind, so only the file written here is found.
    fs::remove_all(root);
    fs::create_directories(root / "Resources/Animators");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "Resources/Animators/Broken.json") << R"({
      "type": "AnimatorControllerData",
      "fields": {
        "parameters": [ { "name": "Go", "type": "trigger", "default": true },
                        { "name": "IsReady", "type": "bool", "default": true } ],
        "layers": [ { "name": "Base", "states": [ { "name": "A" }, { "name": "B", "isLooping": true } ],
          "transitions": [
            { "from": "A", "to": "Jump", "conditions": [ { "parameter": "Go", "mode": "If" } ] },
            { "from": "A", "to": "B", "duration": 0, "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] } ]
      }
    })";
    AnimatorControllerData* loaded = LoadFrom(root, "Animators/Broken");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("Animator controller 'Animators/Broken': layer 'Base', transition 0 (A -> Jump): "
                              "unknown state 'Jump'",
                              LogLevel::Error));
    // Assigned directly, without Bind, because loading has already run the checks.
    anim->controller = loaded;
    EXPECT_TRUE(anim->GetBool("IsReady")) << "a flag's default may be written as true";
    EXPECT_FALSE(anim->GetBool("Go")) << "triggers always start unset";
    // Go meets the conditions of both transitions. The one to Jump is left out, and the one to B
    // has duration 0, so a single frame completes it.
    anim->SetTrigger("Go");
    Run(1);
    EXPECT_EQ(Current(), "B") << "the sound transition still plays";
}

// Plays the real character asset through run, attack, idle and death. The frame counts depend on
// its fade and state lengths, so retiming the asset may mean changing them.
TEST_F(ControllerFileTest, ShippedCharacterPlaysItsCycle) {
    AnimatorControllerData* character = LoadFrom(fs::path(TIDEHOLD_SOURCE_DIR) / "content", "Animators/Character");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    anim->controller = character;
    int hits = 0;
    anim->AddEventHandler("Hit", [&](const AnimationEvent&) { ++hits; });
    EXPECT_EQ(Current(), "Idle");

    anim->SetFloat("Speed", 1);
    // 10 frames are 0.2 s, enough for the fade to finish.
    Run(10);  // a 0.15 s fade
    EXPECT_EQ(Current(), "Run");
    anim->SetTrigger("Attack");
    // After one frame the fade into Attack is still running, so Attack shows up as the next state,
    // not the current one.
    Run(1);
    EXPECT_EQ(anim->GetNextStateInfo(0).name, "Attack");
    // 25 frames are 0.5 s, while the mark at half of the swing comes at 0.4 s, which leaves 0.1 s
    // to spare.
    Run(25);  // 0.5 of the 0.8 s swing
    EXPECT_EQ(hits, 1);
    // Speed goes to 0 so that the character settles in Idle instead of running again. The 0.8 s
    // that follow cover the rest of the swing and the way back, and the hit must not repeat.
    anim->SetFloat("Speed", 0);
    Run(40);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(hits, 1);

    anim->SetBool("IsDead", true);
    Run(10);
    EXPECT_EQ(Current(), "Die");
    anim->SetTrigger("Attack");
    // 1.2 s, long enough for the attack to show if any transition led out of Die.
    Run(60);
    EXPECT_EQ(Current(), "Die") << "nothing leads out of death";
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine::animtest
