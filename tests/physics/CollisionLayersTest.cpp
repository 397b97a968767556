/*
 * Checks a table of 32 layers that maps names to numbers, builds bit masks from names and keeps a
 * matrix of which layers interact. The fixture names layers 3 and 8 and empties the captured log
 * before each test, since the refusal test counts error entries. Refused input has to leave the
 * table as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/world/physics/CollisionLayers.h"

namespace engine {
namespace {

class CollisionLayersTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        ASSERT_TRUE(_layers.SetLayerName(3, "Ground"));
        ASSERT_TRUE(_layers.SetLayerName(8, "Enemy"));
    }
    CollisionLayers _layers;
};

TEST_F(CollisionLayersTest, NamesAndMasks) {
    EXPECT_EQ(_layers.NameToLayer("Default"), 0);
    EXPECT_EQ(_layers.NameToLayer("Ground"), 3);
    EXPECT_EQ(_layers.NameToLayer("Nothing"), -1);
    EXPECT_EQ(_layers.NameToLayer(""), -1);
    EXPECT_EQ(_layers.LayerToName(8), "Enemy");
    EXPECT_EQ(_layers.LayerToName(40), "");
    EXPECT_EQ(_layers.GetMask("Ground", "Enemy"), (1u << 3) | (1u << 8));
    EXPECT_EQ(_layers.GetMask("Enemy"), 1u << 8);
}

TEST_F(CollisionLayersTest, BadInputIsRefusedAndLogged) {
    // The unknown name is skipped with a warning while the known one still gives bit 3. The three
    // errors counted at the end come from the refused names below.
    EXPECT_EQ(_layers.GetMask("Ground", "Lava"), 1u << 3);
    EXPECT_TRUE(Log::Contains("Lava", LogLevel::Warning));
    EXPECT_FALSE(_layers.SetLayerName(32, "Water"));
    EXPECT_FALSE(_layers.SetLayerName(-1, "Water"));
    EXPECT_FALSE(_layers.SetLayerName(4, "Ground"));  // name already taken
    EXPECT_EQ(_layers.LayerToName(4), "");
    EXPECT_EQ(_layers.NameToLayer("Ground"), 3);
    EXPECT_EQ(Log::Count(LogLevel::Error), 3u);
}

TEST_F(CollisionLayersTest, MatrixIsSymmetricAndDefaultsToAll) {
    EXPECT_TRUE(_layers.IsInteracting(3, 8));
    EXPECT_EQ(_layers.InteractionMask(5), kAllLayers);
    _layers.SetLayersInteract(3, 8, false);
    EXPECT_FALSE(_layers.IsInteracting(3, 8));
    EXPECT_FALSE(_layers.IsInteracting(8, 3));
    EXPECT_TRUE(_layers.IsInteracting(3, 3));
    EXPECT_EQ(_layers.InteractionMask(8) & (1u << 3), 0u);
    // Setting the pair in reverse order undoes the earlier change, as both orders address one
    // setting.
    _layers.SetLayersInteract(8, 3, true);
    EXPECT_TRUE(_layers.IsInteracting(3, 8));
}

}  // namespace
}  // namespace engine
