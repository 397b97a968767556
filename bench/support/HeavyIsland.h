#pragma once

namespace engine {
class Runtime;
}

namespace benchsupport {

// Makes the loaded first island heavier: `factor` times its trees and rocks
// (new instances of the shipped Tree and Rock prefabs) and `factor` times its
// collectables (copies of the island's own ready-at-start ones), spread over
// the island's tiles in a fixed pattern, so every run builds the same scene.
class HeavyIsland {
public:
    // Returns the number of objects added (0 when the island's "Level 0"
    // with its Tiles, Scenery and Collectables is not found).
    static int Populate(engine::Runtime& runtime, int factor);
};

}  // namespace benchsupport
