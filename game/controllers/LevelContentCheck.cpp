/*
 * Checks the shipped level prefabs against their id lists, and can write those lists anew. Both
 * entry points load the levels from disk and take the section index from the play scene, because
 * the index goes into the collected ids. Run then compares each level with its list and each pair
 * of levels for shared hexes, reporting through the error log alone. WriteLists builds its text
 * the same way, so the two must stay in step.
 */
#include "game/controllers/LevelContentCheck.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "game/controllers/LevelController.h"
#include "game/controllers/LevelIdList.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Level {
    std::string name;
    fs::path prefabFile;
    fs::path listFile;
    // Not owned here. LoadLevels keeps only levels whose root loaded, so the later steps use it
    // without a null test.
    const engine::GameObject* root = nullptr;
};

// What the play scene's level manager says: its section index (which
// prefixes interactable ids; 0 when it names none) and its level list.
struct PlayScene {
    int sectionIndex = 0;
    std::vector<const engine::Value*> levels;
    // Owns the nodes that levels points into, so it must live as long as those pointers are read.
    std::optional<engine::Value> document;
};

// Searches the scene depth first with its own stack and stops at the first object of type
// LevelManager that has a fields object. The node pushed last is visited first, so among siblings
// the later one wins. An unreadable scene, or one without a manager, gives index 0 and no levels.
PlayScene ReadPlayScene(const fs::path& contentRoot) {
    PlayScene scene;
    std::string error;
    scene.document = engine::Json::ParseFile(contentRoot / "scenes" / "Game Scene.json", error);
    if (!scene.document) return scene;  // the scene check has reported why
    std::vector<const engine::Value*> pending{&*scene.document};
    while (!pending.empty()) {
        const engine::Value* v = pending.back();
        pending.pop_back();
        if (v->IsObject()) {
            const engine::Value* type = v->Find("type");
            const engine::Value* fields = v->Find("fields");
            if (type && type->IsString() && type->AsString() == "LevelManager" && fields &&
                fields->IsObject()) {
                if (const engine::Value* index = fields->Find("sectionIndex");
                    index && index->IsNumber())
                    scene.sectionIndex = static_cast<int>(index->AsInt());
                if (const engine::Value* list = fields->Find("levels"); list && list->IsArray())
                    for (const engine::Value& entry : list->AsArray())
                        scene.levels.push_back(&entry);
                return scene;
            }
            for (const auto& member : v->AsObject()) pending.push_back(&member.second);
        } else if (v->IsArray()) {
            for (const engine::Value& item : v->AsArray()) pending.push_back(&item);
        }
    }
    return scene;
}

// Only the prefabs under prefabs/Levels have their ids pinned, so the play
// scene's list names nothing else.
void CheckLevelList(const fs::path& contentRoot, const PlayScene& scene) {
    const std::string file = (contentRoot / "scenes" / "Game Scene.json").string();
    const std::string folder = "prefabs/Levels/";
    for (const engine::Value* entry : scene.levels) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "prefabs/Levels/A" passes, "old/prefabs/Levels/A" does not.
        if (entry->IsString() && entry->AsString().rfind(folder, 0) == 0) continue;
        const std::string named =
            entry->IsString() ? "'" + entry->AsString() + "'" : "a level placed in the scene";
        engine::Log::Error(
            file + ": the level manager lists " + named +
            "; shipped levels are prefabs under prefabs/Levels, whose saved ids the check pins");
    }
}

std::vector<Level> LoadLevels(const fs::path& contentRoot) {
    std::vector<Level> levels;
    const fs::path folder = contentRoot / "prefabs" / "Levels";
    std::error_code ec;
    // A missing folder counts as no levels and is not reported.
    if (!fs::is_directory(folder, ec)) return levels;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of messages, and which level of an
    // overlapping pair is named first, the same on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        Level level;
        level.name = file.stem().string();
        level.prefabFile = file;
        // The prefab "prefabs/Levels/A.json" is thus paired with "levels/A.ids.txt", so renaming a
        // prefab means renaming its list too.
        level.listFile = contentRoot / "levels" / (level.name + ".ids.txt");
        level.root = engine::PrefabLibrary::Load("prefabs/Levels/" + level.name);
        if (!level.root) continue;  // the prefab check has reported why
        if (!level.root->GetComponent<LevelController>()) {
            engine::Log::Error(file.string() +
                               ": a level prefab needs a LevelController on its root object");
            continue;
        }
        levels.push_back(level);
    }
    return levels;
}

// The text WriteLists stores. CheckList makes its side of the comparison with the same two calls,
// so a change to one belongs in the other.
std::string ListOf(const Level& level, int sectionIndex) {
    return LevelIdList::ToText(LevelIdList::Collect(*level.root, sectionIndex));
}

void CheckList(const Level& level, int sectionIndex) {
    const std::vector<LevelIdList::Entry> entries = LevelIdList::Collect(*level.root, sectionIndex);
    // A repeated id does not end the check; the comparison with the list still follows.
    for (const std::string& twice : LevelIdList::Duplicates(entries))
        engine::Log::Error(level.prefabFile.string() + ": the saved id " + twice);
    // Read as binary, just as WriteLists writes, so no platform translates the line endings on one
    // side only.
    std::ifstream in(level.listFile, std::ios::binary);
    if (!in) {
        engine::Log::Error(
            level.listFile.string() + ": missing; the level '" + level.name +
            "' needs its committed id list (tools/make-levels.py --update-ids writes it)");
        return;
    }
    std::stringstream committed;
    committed << in.rdbuf();
    const LevelIdList::Difference d =
        LevelIdList::Compare(committed.str(), LevelIdList::ToText(entries));
    if (d.line == 0) return;
    // An empty text on either side means that list ran out before the other.
    const std::string was = d.committed.empty() ? "(end of list)" : "'" + d.committed + "'";
    const std::string is = d.current.empty() ? "(end of list)" : "'" + d.current + "'";
    engine::Log::Error(
        level.listFile.string() + ":" + std::to_string(d.line) + ": the ids of level '" +
        level.name + "' changed: the list has " + was + ", the level gives " + is +
        (d.isOnlyAddition ? " (new ids only; pin them with tools/make-levels.py --update-ids)"
                          : " (saved progress would move to other objects; add new objects at the "
                            "end of their parent)"));
}

}  // namespace

void LevelContentCheck::Run(const fs::path& contentRoot) {
    const std::vector<Level> levels = LoadLevels(contentRoot);
    const PlayScene scene = ReadPlayScene(contentRoot);
    const int sectionIndex = scene.sectionIndex;
    CheckLevelList(contentRoot, scene);
    std::vector<LevelIdList::HexRange> ranges;
    for (const Level& level : levels) {
        CheckList(level, sectionIndex);
        // Pushed once for each level with no skipping, so ranges and levels share their indices in
        // the loops below.
        ranges.push_back(LevelIdList::HexRangeOf(*level.root));
    }
    // Starting b after a tests each pair once and never a level against itself: three levels give
    // 0-1, 0-2 and 1-2.
    for (size_t a = 0; a < levels.size(); ++a)
        for (size_t b = a + 1; b < levels.size(); ++b)
            if (ranges[a].Overlaps(ranges[b]))
                engine::Log::Error(
                    levels[b].prefabFile.string() + ": the hexes of level '" + levels[b].name +
                    "' (" + ranges[b].ToText() + ") overlap those of level '" + levels[a].name +
                    "' (" + ranges[a].ToText() +
                    "); hex ids carry no level, so the two would share saved unlocks");
}

int LevelContentCheck::WriteLists(const fs::path& contentRoot, int* levelCount) {
    const std::vector<Level> levels = LoadLevels(contentRoot);
    // Counts the levels that loaded, before any writing, so a caller can compare it with the
    // returned number to notice failed writes.
    if (levelCount) *levelCount = static_cast<int>(levels.size());
    const int sectionIndex = ReadPlayScene(contentRoot).sectionIndex;
    int written = 0;
    for (const Level& level : levels) {
        std::error_code ec;
        // The error code is not examined: if the folder could not be made, opening the file fails
        // and the test after closing reports it.
        fs::create_directories(level.listFile.parent_path(), ec);
        std::ofstream out(level.listFile, std::ios::binary | std::ios::trunc);
        out << ListOf(level, sectionIndex);
        // Closing flushes the buffered text, so a write that fails only at that point still shows
        // in the stream state tested next.
        out.close();
        if (!out) {
            engine::Log::Error(level.listFile.string() + ": could not be written");
            continue;
        }
        ++written;
    }
    return written;
}

}  // namespace game
