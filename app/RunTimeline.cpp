/*
 * Turns the frames of a run into a text file of JSON lines. Open makes the file before there is a
 * runtime to write about, and Install hands it to a service that owns it until it is destroyed.
 * Draw then runs on two clocks: the steady clock measures how long frames really take, while game
 * time decides when a line is due. WriteLine takes a fresh snapshot, adds the frame times gathered
 * since the last line and flushes.
 */
#include "app/RunTimeline.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/RunSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Value.h"
#include "engine/data/Json.h"

namespace app {

namespace {

// Keeps two decimals: 0.016667 s becomes 1666.7, rounds to 1667 and gives 16.67 ms.
double Milliseconds(double seconds) {
    return std::round(seconds * 100000.0) / 100.0;
}

}  // namespace

void RunTimeline::FileCloser::operator()(std::FILE* file) const {
    if (file) std::fclose(file);
}

RunTimeline::File RunTimeline::Open(const std::string& path, std::string& error) {
    File file(std::fopen(path.c_str(), "w"));
    if (!file) error = "--timeline " + path + " cannot be written (" + std::strerror(errno) + ")";
    return file;
}

RunTimeline& RunTimeline::Install(engine::Runtime& runtime, File file, std::string path) {
    return runtime.AddService<RunTimeline>(runtime, std::move(file), std::move(path));
}

RunTimeline::RunTimeline(engine::Runtime& runtime, File file, std::string path)
    : _runtime(runtime), _file(std::move(file)), _path(std::move(path)) {}

RunTimeline::~RunTimeline() {
    // Every line was flushed as written; only the close is left.
}

void RunTimeline::Draw() {
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier one to measure from, so it only sets the mark.
    if (_hasLastFrame) {
        const double seconds = std::chrono::duration<double>(now - _lastFrame).count();
        _frameSecondsSum += seconds;
        _frameSecondsMax = std::max(_frameSecondsMax, seconds);
        ++_framesMeasured;
    }
    // The mark is taken before any line is written, so the cost of writing counts towards the next
    // frame.
    _lastFrame = now;
    _hasLastFrame = true;
    const double time = _runtime.GetTime().time;
    // The first line is due at second 1, not 0. After a failure this returns for good, so the
    // error isn't logged again.
    if (time < _nextSecond || _isFailed || !_file) return;
    // A frame longer than a second (a large time scale) writes one line, at
    // the whole second it reached.
    const double second = std::floor(time);
    // At time 3.4 with second 1 due, this writes t 3 and makes 4 the next one; 1 and 2 get no
    // line.
    WriteLine(static_cast<int64_t>(second));
    _nextSecond = second + 1;
    _frameSecondsSum = _frameSecondsMax = 0;
    _framesMeasured = 0;
}

void RunTimeline::WriteLine(int64_t second) {
    using engine::Value;
    const RunSnapshot snapshot = RunSnapshot::Read(_runtime);
    Value line = Value::MakeObject();
    line.Add("t", Value(second));
    line.Add("frame", Value(_runtime.GetTime().frameCount));
    Value items = Value::MakeObject();
    for (const auto& [kind, count] : snapshot.items) items.Add(kind, Value(count));
    line.Add("items", std::move(items));
    if (snapshot.hasQuests) {
        line.Add("quest", Value(snapshot.questNo));
        line.Add("questTitle", Value(snapshot.questTitle));
        line.Add("questCompleted", Value(snapshot.isQuestCompleted));
    }
    line.Add("villagers", Value(snapshot.villagers));
    line.Add("enemies", Value(snapshot.enemiesAlive));
    line.Add("wave", Value(snapshot.waveNumber));
    line.Add("inWave", Value(snapshot.isInWave));
    // No frame is measured yet if the very first one already reaches a due second; the mean is
    // then 0 instead of a division by zero.
    const double mean = _framesMeasured > 0 ? _frameSecondsSum / _framesMeasured : 0;
    line.Add("frameMs", Value(Milliseconds(mean)));
    line.Add("frameMsMax", Value(Milliseconds(_frameSecondsMax)));
    const std::string text = engine::Json::Write(line) + '\n';
    // Flushed with every line, so a run stopped short keeps its seconds so far.
    if (std::fwrite(text.data(), 1, text.size(), _file.get()) != text.size() ||
        std::fflush(_file.get()) != 0) {
        // Logged once; the run goes on without its timeline.
        _isFailed = true;
        engine::Log::Error("The timeline couldn't be written to " + _path + " (" +
                           std::strerror(errno) + ")");
        return;
    }
    // Reached only once the line is written and flushed, so a failed line isn't counted.
    ++_lines;
}

}  // namespace app
