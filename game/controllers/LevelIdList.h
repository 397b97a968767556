#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"

namespace game {

// The saved ids a level hands out, each with the hierarchy path of the object
// that holds it: buildings, enemy banners and villagers are numbered by their
// place in the hierarchy, interactables, unlockable areas and upgradeables
// carry configured ids, hexes are named by their coordinate. Saved progress
// follows these ids, so an object inserted in the middle of a level moves it
// to another object; the content check compares each level's list with the
// committed one to catch that.
class LevelIdList {
public:
    struct Entry {
        std::string id;
        std::string path;  // names from the level root down, "/" between
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The hex coordinates a level covers, as a rectangle.
    struct HexRange {
        bool isEmpty = true;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;

        void Add(int x, int y);
        bool Overlaps(const HexRange& other) const;
        std::string ToText() const;  // "x -4..4, y -3..8"
    };

    // Where two list texts first differ; line 0 when they are equal.
    struct Difference {
        size_t line = 0;
        std::string committed;  // that line of each text, empty past its end
        std::string current;
        bool isOnlyAddition = false;  // every committed line is still there, in order
    };

    // The level's ids in hierarchy order (depth-first, inactive objects
    // included); sectionIndex prefixes interactable ids as the game does.
    static std::vector<Entry> Collect(const engine::GameObject& level, int sectionIndex);
    static HexRange HexRangeOf(const engine::GameObject& level);
    // One "id<TAB>path" line per entry.
    static std::string ToText(const std::vector<Entry>& entries);
    static Difference Compare(const std::string& committed, const std::string& current);
    // Ids given to more than one object, each once with its two paths.
    static std::vector<std::string> Duplicates(const std::vector<Entry>& entries);
};

}  // namespace game
