#pragma once
#include <memory>

#include "engine/core/Runtime.h"

namespace benchsupport {

// The shipped game as a headless run sees it: content from the source tree,
// an in-memory store (nothing saved is read or written) that starts the
// chain past the hut's steps, the boot scene and the first island after it, stepped at the headless frame length. With a
// scenery factor above 1 the island is made heavier as soon as it is loaded
// (see HeavyIsland).
class IslandRun {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;
    // The saved chain position the run starts from: the first step outdoors.
    static constexpr int kFirstQuestOutdoors = 2;

    explicit IslandRun(int sceneryFactor = 1);
    ~IslandRun();
    IslandRun(const IslandRun&) = delete;
    IslandRun& operator=(const IslandRun&) = delete;

    // False (with the reason logged) when the boot scene cannot be loaded.
    bool IsBooted() const { return _isBooted; }
    // Runs frames until the run has made `frame` frames in all.
    void RunUntilFrame(int frame);
    void Frame();
    int FrameCount() const { return _frames; }
    // Whether the first island has taken over (and been made heavier).
    bool IsOnIsland() const { return _isPopulated; }
    // What the heavier island added (0 with a factor of 1, or when the level
    // it looks for is missing).
    int AddedObjects() const { return _addedObjects; }
    engine::Runtime& GetRuntime() { return *_runtime; }

private:
    std::unique_ptr<engine::Runtime> _runtime;
    int _sceneryFactor;
    int _frames = 0;
    bool _isBooted = false;
    bool _isPopulated = false;
    int _addedObjects = 0;
};

}  // namespace benchsupport
