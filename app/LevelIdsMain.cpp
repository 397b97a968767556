// tidehold-level-ids: lists the saved ids of every level prefab of a content
// folder. With --write it writes them as the committed lists
// (levels/<name>.ids.txt), as tools/make-levels.py --update-ids asks;
// without, it checks them against those lists as --check-content does.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "game/controllers/LevelContentCheck.h"

int main(int argc, char** argv) {
    std::filesystem::path content = TIDEHOLD_SOURCE_CONTENT;
    bool isWriting = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--write") {
            isWriting = true;
        } else if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else {
            std::cerr << "usage: tidehold-level-ids [--content DIR] [--write]\n";
            return 2;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(content, ec)) {
        std::cerr << "tidehold-level-ids: '" << content.string() << "' is not a folder\n";
        return 2;
    }
    engine::Resources::SetContentRoot(content);
    engine::Runtime runtime;
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    if (isWriting) {
        // Faults of the content itself are logged as they are met and left to
        // --check-content; the lists are written all the same.
        int levels = 0;
        const int written = game::LevelContentCheck::WriteLists(content, &levels);
        std::cout << "Wrote the id lists of " << written << " of " << levels
                  << (levels == 1 ? " level" : " levels") << '\n';
        return written == levels ? 0 : 1;
    } else {
        game::LevelContentCheck::Run(content);
    }
    return engine::Log::Count(engine::LogLevel::Error) == errorsBefore ? 0 : 1;
}
