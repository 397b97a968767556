// Per-frame cost of behaviours against a plain virtual loop, instantiation of
// a prefab-sized tree, and loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Resources.h"

namespace bench {

// Update only adds one to a counter, so a frame's time is nearly all the engine's own dispatch.
// The scene file written in BM_LoadScene5000Objects names this type as "Counter".
class Counter : public engine::Behaviour {
public:
    int ticks = 0;
    float rate = 1;
    engine::Ref<engine::Transform> link;
    // These two names are the keys the generated scene puts under "fields", so renaming one here
    // means changing that text too. ticks is left unregistered.
    static void Reflect(engine::TypeBuilder& t) { t.Field("rate", &Counter::rate).Field("link", &Counter::link); }

protected:
    void Update() override { ++ticks; }
};
ENGINE_REGISTER_TYPE(Counter)

// The baseline: the same work through a bare virtual call.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainCounter : PlainBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

constexpr int kBehaviours = 10000;

void BM_FrameWith10kBehaviours(benchmark::State& state) {
    engine::Runtime rt;
    for (int i = 0; i < kBehaviours; ++i) rt.CreateObject("b")->AddComponent<Counter>();
    rt.Frame(0.02f);  // starts
    for (auto _ : state) rt.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameWith10kBehaviours);

void BM_PlainVirtualLoop10k(benchmark::State& state) {
    // Allocated one by one, as behaviours are, so memory layout is alike.
    std::vector<std::unique_ptr<PlainBase>> owned;
    // The loop walks raw pointers; owned keeps the objects alive and frees them afterwards.
    std::vector<PlainBase*> list;
    for (int i = 0; i < kBehaviours; ++i) {
        owned.push_back(std::make_unique<PlainCounter>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (PlainBase* p : list) p->Update();
        // Makes the compiler treat the counters as read from outside, so it can't drop the
        // increments or fold them across iterations.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// The same virtual loop over objects with the memory footprint of a scene
// object and its behaviour, so that the comparison shows the engine's own
// overhead rather than the cache misses of larger objects.
struct PaddedCounter : PlainBase {
    int ticks = 0;
    char footprint[sizeof(Counter) + sizeof(engine::GameObject)] = {};
    void Update() override { ++ticks; }
};

void BM_PlainVirtualLoop10kSameFootprint(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> owned;
    std::vector<PlainBase*> list;
    for (int i = 0; i < kBehaviours; ++i) {
        owned.push_back(std::make_unique<PaddedCounter>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (PlainBase* p : list) p->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop10kSameFootprint);

void BM_Instantiate50ObjectPrefab(benchmark::State& state) {
    engine::Runtime rt;
    engine::Scene& templates = rt.CreateStagingScene("templates");
    engine::GameObject* root = templates.CreateObject("root");
    root->AddComponent<Counter>();
    engine::Transform* last = &root->GetTransform();
    for (int i = 1; i < 50; ++i) {
        // Every fifth part hangs from the root and the others from the part before. Parts 1 to 4
        // form one chain, 5 to 9 the next, up to 45 to 49: ten chains, and 50 objects with the
        // root.
        engine::GameObject* go = templates.CreateObject("part", i % 5 == 0 ? &root->GetTransform() : last);
        // link follows creation order, not parentage: part 5 has the root as parent but links to
        // part 4. Every link stays inside the tree being copied.
        go->AddComponent<Counter>()->link = last;
        last = &go->GetTransform();
    }
    for (auto _ : state) {
        engine::GameObject* copy = rt.Instantiate(*root);
        // Destroying the copy here keeps objects from piling up over the iterations; its cost is
        // part of the measured time.
        rt.DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Instantiate50ObjectPrefab);

void BM_LoadScene5000Objects(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "tidehold-bench-content";
    fs::create_directories(root / "scenes");
    {
        std::ofstream out(root / "scenes" / "Big.json");
        out << "{\"objects\":[";
        for (int i = 0; i < 5000; ++i) {
            // Object i has id 2i+1 and its component 2i+2, so no id repeats. link names the object
            // before: object 3 has id 7, component 8 and link 5, which is object 2. Object 0 has
            // none before it and links to itself, id 1.
            out << (i ? "," : "") << "{\"id\":" << (2 * i + 1) << ",\"name\":\"o" << i << "\",\"position\":[" << i
                << ",0,0],\"components\":[{\"type\":\"Counter\",\"id\":" << (2 * i + 2)
                << ",\"fields\":{\"rate\":2,\"link\":" << (i ? 2 * i - 1 : 1) << "}}]}";
        }
        out << "]}";
    }
    engine::Resources::SetContentRoot(root);
    engine::Runtime rt;
    rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(root));
    for (auto _ : state) rt.LoadScene("Big");
    state.SetItemsProcessed(state.iterations() * 5000);
    fs::remove_all(root);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace bench
