// The recorded-input reader on any text. A text it accepts holds entries in
// time order with finite times and axes in range, and plays to its end into
// an input service; a text it refuses plays nothing.
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputService.h"
#include "fuzz/FuzzSupport.h"

namespace {

void CheckEntries(const engine::InputReplay& replay, const std::string& text) {
    double last = 0;
    for (const engine::InputReplay::Entry& e : replay.Entries()) {
        fuzz::Expect(std::isfinite(e.time) && e.time >= last, "entries out of time order", text);
        fuzz::Expect(std::isfinite(e.value.x) && std::isfinite(e.value.y) &&
                         std::fabs(e.value.x) <= 1 && std::fabs(e.value.y) <= 1,
                     "an axis out of range", text);
        last = e.time;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    engine::InputReplay replay;
    if (!replay.LoadText(text, "fuzz")) {
        fuzz::Expect(replay.Entries().empty(), "a refused text keeps entries", text);
        return 0;
    }
    CheckEntries(replay, text);
    engine::Runtime runtime;
    engine::InputService& input = runtime.AddService<engine::InputService>();
    // Frames long enough to reach the last entry within a few hundred steps,
    // then two more so the last tap lifts.
    const double end = replay.Entries().empty() ? 0 : replay.Entries().back().time;
    const double frame = std::fmax(1.0 / 60.0, end / 200.0);
    for (int i = 0; i < 400 && !replay.IsFinished(); ++i) {
        input.BeginFrame();
        replay.Advance(input, frame);
    }
    fuzz::Expect(replay.IsFinished(), "the replay does not reach its end", text);
    return 0;
}
