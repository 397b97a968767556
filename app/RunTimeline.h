#pragma once
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/RuntimeService.h"

namespace engine {
class Runtime;
}

namespace app {

// Writes one JSON line per second of game time (--timeline FILE): what the
// hero holds by item, the quest, villagers, enemies standing, the wave and
// the frame time of that second (docs/run-timeline.md). Per frame it only
// reads the clock; the game is read and the line built once a second.
class RunTimeline : public engine::RuntimeService {
public:
    struct FileCloser {
        void operator()(std::FILE* file) const;
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    // Creates (or empties) the file; null with error set to one line naming
    // it when it cannot be written.
    static File Open(const std::string& path, std::string& error);
    // Adds the timeline to the runtime's frame; it writes to file from then on.
    static RunTimeline& Install(engine::Runtime& runtime, File file, std::string path);

    RunTimeline(engine::Runtime& runtime, File file, std::string path);
    ~RunTimeline() override;

    // After every other phase of the frame's logic, so the line shows the
    // frame's outcome.
    void Draw() override;
    // Lines written so far.
    int64_t Lines() const { return _lines; }
    // A line could not be written (its error is logged): the run should not
    // end as a success.
    bool IsFailed() const { return _isFailed; }

private:
    void WriteLine(int64_t second);

    engine::Runtime& _runtime;
    File _file;
    std::string _path;
    double _nextSecond = 1;
    int64_t _lines = 0;
    bool _isFailed = false;
    // The frames of the second being measured.
    std::chrono::steady_clock::time_point _lastFrame{};
    bool _hasLastFrame = false;
    double _frameSecondsSum = 0;
    double _frameSecondsMax = 0;
    int _framesMeasured = 0;
};

}  // namespace app
