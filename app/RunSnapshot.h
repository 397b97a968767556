#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

// The counts of a running game that the run report and the timeline both
// show, read the same way for both: what the hero holds, where the chain
// stands, the villagers, the waves and the enemies standing.
struct RunSnapshot {
    // Units held by item kind (entries of one kind added up).
    std::map<std::string, int64_t> items;
    bool hasQuests = false;
    // The current quest's number, or the chain's position past its last quest.
    int questNo = 0;
    int questProgress = 0;
    int questTarget = 0;
    bool isQuestCompleted = false;
    int questCount = 0;
    std::string questTitle;
    // Villagers with health, those with a building, and those working.
    int64_t villagers = 0;
    int64_t villagersHoused = 0;
    int64_t villagersWorking = 0;
    // The saved number of the next wave; the waves won and lost in this run.
    int64_t waveNumber = 0;
    int64_t wavesWon = 0;
    int64_t wavesLost = 0;
    bool isInWave = false;
    // Enemies standing in the loaded scenes: waves, camps and landing parties.
    int64_t enemiesAlive = 0;

    static RunSnapshot Read(engine::Runtime& runtime);
};

}  // namespace app
