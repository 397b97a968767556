#pragma once
#include <filesystem>

namespace game {

// The content check's part for levels: every level prefab under
// prefabs/Levels must hand out exactly the ids of its committed list
// (levels/<name>.ids.txt), give no id twice, and cover hex coordinates no
// other level covers (hex ids carry no level, so two levels sharing a
// coordinate would share its saved unlock). Each fault is one error line
// naming the file.
class LevelContentCheck {
public:
    static void Run(const std::filesystem::path& contentRoot);
    // Writes each level's current list; returns how many it wrote, and the
    // number of levels found through levelCount.
    static int WriteLists(const std::filesystem::path& contentRoot, int* levelCount = nullptr);
};

}  // namespace game
