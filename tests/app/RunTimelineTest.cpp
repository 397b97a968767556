/*
 * Runs a RunTimeline inside a real runtime and reads back the JSON lines it leaves on disk. SetUp
 * opens the file first, then hands it to Install, and the tests drive time with RunFrames. Lines()
 * then parses the file from its start, so what is checked is what reached the disk, not what the
 * timeline holds in memory. A last test covers the refusal to open a bad path and needs no
 * runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/RunTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Json.h"
#include "game/inventory/InventoryManager.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Sixty of these steps make one game second while timeScale is 1.
constexpr float kFrame = 1.0f / 60;

// A runtime with an inventory, and a timeline written to a fresh file.
class RunTimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(TIDEHOLD_BINARY_DIR) / "run-timeline-test" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Each test has a folder of its own, named after it, and empties it first, so lines from
        // an earlier run cannot enter the counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "timeline.jsonl").string();
        inventory = rt.CreateObject("Inventory")->AddComponent<game::InventoryManager>();
        std::string error;
        RunTimeline::File opened = RunTimeline::Open(file, error);
        ASSERT_TRUE(opened) << error;
        timeline = &RunTimeline::Install(rt, std::move(opened), file);
    }

    // Each line of the file, parsed.
    std::vector<engine::Value> Lines() const {
        // A line that does not parse fails the test but is left out, so the result may be shorter
        // than the file.
        std::vector<engine::Value> out;
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);) {
            std::string error;
            std::optional<engine::Value> line = engine::Json::Parse(text, error);
            EXPECT_TRUE(line) << error << " in: " << text;
            if (line) out.push_back(std::move(*line));
        }
        return out;
    }

    // A missing key is a non-fatal failure and gives -1, so the test runs on without touching a
    // null pointer.
    static int64_t Int(const engine::Value& line, const char* key) {
        const engine::Value* v = line.Find(key);
        EXPECT_TRUE(v) << key;
        return v ? v->AsInt() : -1;
    }

    engine::Runtime rt;
    fs::path folder;
    std::string file;
    game::InventoryManager* inventory = nullptr;
    RunTimeline* timeline = nullptr;
};

TEST_F(RunTimelineTest, WritesOneLinePerGameSecondWithWhatTheHeroHolds) {
    inventory->AddItemToInventory("Wood", 3, true, false);
    // 90 frames are 1.5 s: the line for second 1 is written before the stone arrives, which is why
    // it must hold 3 wood and no stone.
    rt.RunFrames(90, kFrame);
    inventory->AddItemToInventory("Stone", 2, true, false);
    inventory->AddItemToInventory("Wood", 1, true, false);
    // 90 + 95 = 185 frames, about 3.08 s. The five frames beyond 180 keep rounding in the summed
    // time from losing the third line.
    rt.RunFrames(95, kFrame);  // just past three seconds
    const std::vector<engine::Value> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(timeline->Lines(), 3);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Int(lines[i], "t"), static_cast<int64_t>(i + 1));
        EXPECT_EQ(Int(lines[i], "villagers"), 0);
        EXPECT_EQ(Int(lines[i], "enemies"), 0);
        EXPECT_EQ(Int(lines[i], "wave"), 0);
        ASSERT_TRUE(lines[i].Find("frameMs"));
        EXPECT_GE(lines[i].Find("frameMs")->AsNumber(), 0);
        EXPECT_GE(lines[i].Find("frameMsMax")->AsNumber(), lines[i].Find("frameMs")->AsNumber());
        // Without a quest chain there is no quest to show.
        EXPECT_FALSE(lines[i].Find("quest"));
    }
    const engine::Value* first = lines[0].Find("items");
    ASSERT_TRUE(first && first->IsObject());
    EXPECT_EQ(Int(*first, "Wood"), 3);
    EXPECT_FALSE(first->Find("Stone"));
    const engine::Value* last = lines[2].Find("items");
    EXPECT_EQ(Int(*last, "Wood"), 4);
    EXPECT_EQ(Int(*last, "Stone"), 2);
    // The line of second 1 is written on the frame that reaches it.
    EXPECT_EQ(Int(lines[0], "frame"), 60);
}

TEST_F(RunTimelineTest, AFrameLongerThanASecondWritesOneLineAtTheSecondReached) {
    // Time reaches about 1.67, 3.33 and 5 s, so seconds are skipped: three frames give three
    // lines, not five.
    rt.GetTime().timeScale = 100;  // each frame of 1/60 s covers 1.7 s of game time
    rt.RunFrames(3, kFrame);
    const std::vector<engine::Value> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LT(Int(lines[0], "t"), Int(lines[1], "t"));
    EXPECT_LT(Int(lines[1], "t"), Int(lines[2], "t"));
    // Compared with the clock itself, since the summed time may land just under or over 5.
    EXPECT_EQ(Int(lines[2], "t"), static_cast<int64_t>(rt.GetTime().time));
}

TEST(RunTimelineOpenTest, AnUnwritablePathIsRefusedWithOneLineNamingIt) {
    const std::string path = "/nonexistent-folder-of-the-timeline-test/timeline.jsonl";
    std::string error;
    EXPECT_FALSE(RunTimeline::Open(path, error));
    EXPECT_NE(error.find("--timeline " + path + " cannot be written"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace app
