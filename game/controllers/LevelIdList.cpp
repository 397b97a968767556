/*
 * Lists the ids a level gives its objects and compares such lists as text, so that an id that
 * moved to another object shows up. Collect sets up a Walk with the level's prefixes and map, and
 * the Walk goes through the hierarchy once, handing out running numbers as it meets each kind.
 * ToText turns the entries into lines, Compare finds the first line where two such texts part, and
 * Duplicates checks the entries themselves. HexRangeOf separately reduces a level's hexes to a
 * rectangle that can be tested against another level's.
 */
#include "game/controllers/LevelIdList.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "game/building/Building.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/EnemyBannerInteractable.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/interactable/InteractableObject.h"
#include "game/npc/Villager.h"
#include "game/unlockable_areas/UnlockableArea.h"
#include "game/upgradeables/Upgradeable.h"

namespace game {
namespace {

// One pass over one level: the counters start at 0 and run on across the whole hierarchy, so a
// Walk must not be reused for a second level.
struct Walk {
    std::string levelPrefix;
    std::string interactablePrefix;
    const HexMap* map = nullptr;
    int buildings = 0;
    int banners = 0;
    int villagers = 0;
    std::vector<LevelIdList::Entry> entries;

    // An object's own components come before its children, and children go in sibling order. That
    // order decides the numbers, so a building inserted ahead of 0_Building1 takes that id and
    // pushes the later ones up by one.
    void Visit(const engine::GameObject& object, const std::string& path) {
        for (size_t i = 0; i < object.ComponentCount(); ++i)
            AddIdOf(*object.GetComponentAt(i), path);
        const engine::Transform& t = object.GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            const engine::GameObject& child = t.GetChild(i)->GetGameObject();
            Visit(child, path.empty() ? child.Name() : path + "/" + child.Name());
        }
    }

    // The same kinds, in the same order, as the level controller numbers them.
    void AddIdOf(engine::Component& c, const std::string& path) {
        const std::string& where = path.empty() ? std::string(".") : path;
        // The first kind that matches wins and the rest are not tried, so a component yields at
        // most one id.
        if (engine::ComponentCast::To<Building>(&c)) {
            Add(levelPrefix + "_Building" + std::to_string(buildings++), where);
        } else if (engine::ComponentCast::To<EnemyBannerInteractable>(&c)) {
            Add(levelPrefix + "_EnemyBanner" + std::to_string(banners++), where);
        } else if (engine::ComponentCast::To<Villager>(&c)) {
            Add("Villager" + std::to_string(villagers++), where);
        } else if (auto* interactable = engine::ComponentCast::To<InteractableObject>(&c)) {
            // With section 1 and level index 2 the id door becomes 1_2_door; an empty id gets no
            // entry.
            if (!interactable->id.empty()) Add(interactablePrefix + interactable->id, where);
        } else if (auto* area = engine::ComponentCast::To<UnlockableArea>(&c)) {
            Add(area->id + UnlockableArea::IdSuffix, where);
        } else if (auto* upgradeable = engine::ComponentCast::To<Upgradeable>(&c)) {
            Add(upgradeable->id, where);
        } else if (engine::ComponentCast::To<Hex>(&c) && map) {
            Add("Hex" + map->GetHexCoordinates(c.GetTransform().Position()).ToText(), where);
        }
    }

    void Add(std::string id, const std::string& path) { entries.push_back({std::move(id), path}); }
};

const HexMap* MapOf(const engine::GameObject& level) {
    const LevelController* controller = level.GetComponent<LevelController>();
    return controller ? controller->hexMap.Get() : nullptr;
}

// The newline at the end of the text adds no empty last line, so texts that differ only in it
// compare as equal.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<LevelIdList::Entry> LevelIdList::Collect(const engine::GameObject& level,
                                                     int sectionIndex) {
    Walk walk;
    const LevelController* controller = level.GetComponent<LevelController>();
    const int index = controller ? controller->IndexInSection() : 0;
    walk.levelPrefix = std::to_string(index);
    walk.interactablePrefix = std::to_string(sectionIndex) + "_" + std::to_string(index) + "_";
    walk.map = MapOf(level);
    walk.Visit(level, "");
    return std::move(walk.entries);
}

void LevelIdList::HexRange::Add(int x, int y) {
    // The first hex replaces the zeros outright; taking the minimum with them would stretch a lone
    // hex at x 5 to 0..5.
    if (isEmpty) {
        minX = maxX = x;
        minY = maxY = y;
        isEmpty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

bool LevelIdList::HexRange::Overlaps(const HexRange& other) const {
    if (isEmpty || other.isEmpty) return false;
    // The bounds are inclusive: x 0..4 and 4..8 overlap when y does too, 0..4 and 5..8 do not.
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
}

std::string LevelIdList::HexRange::ToText() const {
    if (isEmpty) return "no hexes";
    return "x " + std::to_string(minX) + ".." + std::to_string(maxX) + ", y " +
           std::to_string(minY) + ".." + std::to_string(maxY);
}

LevelIdList::HexRange LevelIdList::HexRangeOf(const engine::GameObject& level) {
    HexRange range;
    const HexMap* map = MapOf(level);
    if (!map) return range;
    for (const Hex* hex : level.GetComponentsInChildren<Hex>(true)) {
        const HexCoordinate c = map->GetHexCoordinates(hex->GetTransform().Position());
        range.Add(c.x, c.y);
    }
    return range;
}

std::string LevelIdList::ToText(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) text += e.id + "\t" + e.path + "\n";
    return text;
}

LevelIdList::Difference LevelIdList::Compare(const std::string& committed,
                                             const std::string& current) {
    const std::vector<std::string> was = Lines(committed);
    const std::vector<std::string> is = Lines(current);
    Difference d;
    const size_t common = std::min(was.size(), is.size());
    size_t n = 0;
    while (n < common && was[n] == is[n]) ++n;
    if (n == common && was.size() == is.size()) return d;
    d.line = n + 1;
    if (n < was.size()) d.committed = was[n];
    if (n < is.size()) d.current = is[n];
    // Additions only: the committed lines appear in the current list in order.
    size_t k = 0;
    for (size_t i = 0; i < is.size() && k < was.size(); ++i)
        if (is[i] == was[k]) ++k;
    d.isOnlyAddition = k == was.size();
    return d;
}

std::vector<std::string> LevelIdList::Duplicates(const std::vector<Entry>& entries) {
    std::map<std::string, const Entry*> first;
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        // emplace keeps the first holder of an id, so a third holder adds a second message, again
        // paired with the first path.
        auto [it, isNew] = first.emplace(e.id, &e);
        if (!isNew)
            out.push_back("'" + e.id + "' is given to both '" + it->second->path + "' and '" +
                          e.path + "'");
    }
    return out;
}

}  // namespace game
