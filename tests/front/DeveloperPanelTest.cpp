#include <gtest/gtest.h>

#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/front/DeveloperPanel.h"

namespace {

using engine::Key;
using engine::front::DeveloperPanel;

// F1 is the panel's only key, and only where start-up allowed the panel: a
// build without it lets the key through to the game and stays closed.
TEST(DeveloperPanelTest, FOneTogglesThePanelOnlyWhereItIsAllowed) {
    engine::Runtime rt;
    DeveloperPanel& panel = DeveloperPanel::Instance();
    panel.SetOpen(false);
    EXPECT_FALSE(panel.HandleKey(rt, Key::F1));
    EXPECT_FALSE(panel.IsOpen()) << "not allowed: F1 does nothing";

    engine::DebugOptionsRegistry::Current().SetPanelAllowed(true);
    EXPECT_FALSE(panel.HandleKey(rt, Key::Space)) << "the game's keys stay the game's";
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_TRUE(panel.HandleKey(rt, Key::F1));
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.HandleKey(rt, Key::F1));
    EXPECT_FALSE(panel.IsOpen());
}

}  // namespace
