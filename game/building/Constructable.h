#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/building/Construction.h"

namespace game {

class SpendArea;

// The constructions of a building, in order: construction i raises the
// building from level i to level i + 1. It names them after the building,
// titles their spend areas and passes every completion on.
class Constructable : public engine::Behaviour {
public:
    std::vector<engine::Ref<Construction>> constructions;
    // The spend areas' title.
    std::string title;
    // On a fresh save, constructions 0..defaultLevel are completed for free.
    int defaultLevel = -1;

    // Raised whenever one of its constructions completes, with its flag.
    engine::Event<bool> OnAConstructionCompleted;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("constructions", &Constructable::constructions)
            .Field("title", &Constructable::title)
            .Field("defaultLevel", &Constructable::defaultLevel);
    }

    static std::string ConstructionID(const std::string& constructableId, int index) {
        return constructableId + "_Construction" + std::to_string(index);
    }
    // The board title of the spend area at position `area` (of `areaCount`)
    // in construction `construction`: the first area names the level the
    // construction leads to ("T", "T Lv. 2", ...), the others count the
    // steps ("T (1/3)").
    static std::string SpendAreaTitle(const std::string& title, int construction, int area,
                                      int areaCount);

    // Names, binds and titles every construction. Only the first call counts.
    void Initialize(const std::string& targetID);
    // Completes constructions 0..defaultLevel (each as a live completion).
    void SetToDefaultLevel();
    // Clears the saved progress of every construction.
    void ResetSave();

    const std::string& ID() const { return _id; }
    const std::vector<engine::Ref<Construction>>& Constructions() const { return constructions; }
    bool IsInitialized() const { return _isInitialized; }

private:
    std::string _id;
    bool _isInitialized = false;
};

}  // namespace game
