// Cost of one frame of the tween service with 1,000 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"

namespace {

void BM_ThousandRunningTweens(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = rt.CreateObject("t");
        // Long yoyo loops keep every tween running for the whole measurement.
        engine::Tweens::Move(go->GetTransform(), {static_cast<float>(i), 1, 0}, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    rt.Frame(0.016f);
    auto& service = engine::TweenService::Current();
    for (auto _ : state) service.Update(0.016f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandRunningTweens);

}  // namespace
