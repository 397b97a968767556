/*
 * Turns the first Initialize call into a single ready report, raised inside the call when there is
 * no delay, otherwise by a timed sequence.
 */
#include "engine/platform/PublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"

namespace engine {
namespace {

// The weak pointer expires with the SDK, so the this captured in report is not used after a wait
// that outlasted it.
Sequence ReportAfter(float seconds, std::weak_ptr<bool> lifetime, std::function<void()> report) {
    co_await WaitRealSeconds{seconds};
    if (!lifetime.expired()) report();
}

}  // namespace

void PublisherSdk::Initialize() {
    if (_isInitializeRequested) return;
    _isInitializeRequested = true;
    Log::Info("Publisher SDK initialising");
    if (readyDelaySeconds <= 0) {
        ReportReady();
        return;
    }
    // Not tied to a behaviour: the wait must outlive scene loads, as an SDK does.
    Runtime& runtime = Runtime::Current();
    runtime.Sequences().Start(nullptr, ReportAfter(readyDelaySeconds, _lifetime, [this] { ReportReady(); }),
                              runtime.GetTime());
}

void PublisherSdk::ReportReady() {
    if (_isReady) return;
    // Set before raising, so a listener that asks IsReady gets true.
    _isReady = true;
    Log::Info("Publisher SDK ready");
    OnReady.Raise();
}

}  // namespace engine
