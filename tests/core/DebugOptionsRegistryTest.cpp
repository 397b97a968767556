/*
 * Pins down how debug options are grouped, found and run by name, and where the scene-taken-down
 * notice falls in a reload. Options go into the registry of the runtime made last, which Current()
 * returns. The reload test has components and the event handler append to one shared list, so
 * their order can be compared directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/game/CodeSceneLoader.h"

namespace {

using engine::DebugOptionsRegistry;

TEST(DebugOptionsRegistryTest, CategoriesKeepTheOrderOfTheirFirstOptionAndActionsRunByName) {
    engine::Runtime rt;
    DebugOptionsRegistry& registry = DebugOptionsRegistry::Current();
    EXPECT_FALSE(registry.IsPanelAllowed()) << "a runtime starts without the panel";
    int runs = 0;
    float speed = 1;
    registry.AddAction("Levels", "Reload", [&] { ++runs; });
    registry.AddFloat(
        "Game", "Speed", [&] { return speed; }, [&](float v) { speed = v; }, 0, 4);
    // A second option in "Levels" must neither list that category twice nor move it behind "Game".
    registry.AddAction("Levels", "Fail", [] {});
    EXPECT_EQ(registry.Categories(), (std::vector<std::string>{"Levels", "Game"}));

    EXPECT_TRUE(registry.Run("Levels", "Reload"));
    EXPECT_EQ(runs, 1);
    engine::Log::ClearCapture();
    EXPECT_FALSE(registry.Run("Game", "Reload")) << "names belong to their category";
    EXPECT_FALSE(registry.Run("Game", "Speed")) << "a number is not an action";
    EXPECT_TRUE(
        engine::Log::Contains("no action 'Speed' in category 'Game'", engine::LogLevel::Error));
    EXPECT_EQ(runs, 1);

    registry.Find("Game", "Speed")->setFloat(2.5f);
    EXPECT_EQ(speed, 2.5f);
    // This becomes the current runtime while `rt` is still alive, so Current() is asked again:
    // `registry` still refers to the options of `rt`.
    engine::Runtime fresh;
    EXPECT_TRUE(DebugOptionsRegistry::Current().Options().empty())
        << "each runtime has its own options";
}

// Records the moments of its life in a shared list.
class Witness : public engine::Behaviour {
public:
    std::vector<std::string>* seen = nullptr;
    std::string name;

protected:
    void Awake() override { seen->push_back(name + " awake"); }
    void OnDestroy() override { seen->push_back(name + " destroyed"); }
};

TEST(DebugOptionsRegistryTest,
     TheSceneTakenDownNoticeFallsBetweenTheOldScenesHooksAndTheNewOnesWaking) {
    engine::Runtime rt;
    std::vector<std::string> seen;
    int loads = 0;
    auto loader = std::make_unique<testing_game::CodeSceneLoader>();
    loader->scenes["Play"] = [&](engine::Scene& s) {
        auto* witness = s.CreateObject("Witness")->AddComponent<Witness>();
        // Awake uses both fields, so this relies on a loading scene waking its objects only after
        // this function has filled them in.
        witness->seen = &seen;
        witness->name = "scene " + std::to_string(++loads);
    };
    rt.SetSceneLoader(std::move(loader));
    ASSERT_TRUE(rt.LoadScene("Play"));
    rt.OnSceneTakenDown.Subscribe([&] { seen.push_back("taken down"); });
    // Drops "scene 1 awake" from the first load, leaving only what the reload records.
    seen.clear();
    ASSERT_TRUE(rt.ReloadActiveScene());
    EXPECT_EQ(seen, (std::vector<std::string>{"scene 1 destroyed", "taken down", "scene 2 awake"}));
}

}  // namespace
