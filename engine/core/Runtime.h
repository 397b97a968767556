#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DependentType.h"
#include "engine/core/Event.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// The state of a scene loaded in the background.
struct SceneLoadOperation {
    std::string sceneName;
    // Rises to 0.9 while the scene is built; reaches 1 once it is activated.
    float progress = 0;
    // While false the built scene waits; set it to let the scene take over.
    bool allowSceneActivation = true;
    bool isDone = false;
    bool isFailed = false;
};

// One running game: its scenes, clocks, random source, timed sequences,
// services and per-runtime state. Constructing a runtime makes it the current
// one (the one static accessors such as Time and singletons read) until it is
// destroyed; a test builds a fresh runtime and never sees another test's state.
class Runtime {
public:
    explicit Runtime(uint64_t seed = 12345);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    TimeState& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    SequenceScheduler& Sequences() { return _sequences; }

    // Runs one frame: input, fixed steps, update, sequences, services, late
    // update, drawing, end-of-frame sequences, destroys, background loads.
    void Frame(float realDeltaSeconds);
    void RunFrames(int count, float realDeltaSeconds);

    // --- Scenes -------------------------------------------------------
    Scene& ActiveScene() { return *_activeScene; }
    // The scene of the objects kept across scene loads.
    Scene& PersistentScene() { return *_persistentScene; }
    void SetSceneLoader(std::unique_ptr<SceneLoader> loader) { _sceneLoader = std::move(loader); }
    SceneLoader* GetSceneLoader() const { return _sceneLoader.get(); }
    // Replaces the active scene with the named one: at once when called
    // between frames, else at the end of the current frame (a scene is never
    // taken down under the behaviour that asked). False (with an error line)
    // when the scene is unknown or, when loaded at once, fails to build.
    bool LoadScene(const std::string& name);
    // Builds the named scene over the coming frames; it replaces the active
    // scene at the end of the frame in which it is built and allowed to.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Rebuilds the active scene: every object except those kept across loads.
    bool ReloadActiveScene();
    // Keeps a root object (and its tree) across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Raised when a scene load has taken the old scene down (every hook of
    // its objects has run) and before the new scene's objects wake: the one
    // moment when nothing of either scene can read or write saved state.
    Event<> OnSceneTakenDown;
    // A scene that is not running, for prefab templates and the like.
    Scene& CreateStagingScene(std::string name);

    // --- Objects ------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deep copy of an object tree; references inside the tree point at the
    // copies, references outside it keep their targets.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // The object reads as null at once; hooks run and memory goes at the end
    // of the frame (or once the delay has passed).
    void Destroy(Object* target, float delaySeconds = 0);
    // The same for a scene object, for callers that only declare GameObject.
    void Destroy(GameObject* target, float delaySeconds = 0);
    // Destroys at once (for editors and tests; game code uses Destroy).
    void DestroyImmediate(Object* target);

    // The first component of type T in the loaded scenes, in hierarchy order
    // (what Scene::FindObjectOfType finds, scene after scene). The search
    // itself is in Runtime.cpp, so that the single instances' header, which
    // every manager includes, need not see the scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindFirstComponent(&CastComponent<T>, includeInactive));
    }
    // Scene is only declared here: this is resolved where it is used, in
    // files that include Scene.h.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        using SceneT = typename DependentType<Scene, T>::Type;
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            static_cast<SceneT*>(s)->template FindObjectsOfType<T>(out, includeInactive);
        return out;
    }
    std::vector<Scene*> LoadedScenes() const;

    // --- Services and per-runtime state ------------------------------
    template <class T, class... A>
    T& AddService(A&&... args) {
        auto service = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *service;
        _servicesByType[LocalKey<T>()] = service.get();
        _services.push_back(std::move(service));
        return ref;
    }
    template <class T>
    T* GetService() const {
        auto it = _servicesByType.find(LocalKey<T>());
        return it == _servicesByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Per-runtime state of type T (single instances, counters of the game),
    // made on first use and gone with the runtime.
    template <class T>
    T& Local() {
        auto it = _locals.find(LocalKey<T>());
        if (it == _locals.end()) it = _locals.emplace(LocalKey<T>(), std::make_shared<T>()).first;
        return *std::static_pointer_cast<T>(it->second);
    }

    // --- Application --------------------------------------------------
    // The application went to the background (true) or came back (false).
    void SetPaused(bool isPaused);
    bool IsPaused() const { return _isPaused; }
    // Raises the quit hooks of every behaviour; the caller then ends the loop.
    void Quit();
    void RequestQuit() { _isQuitRequested = true; }
    bool IsQuitRequested() const { return _isQuitRequested; }
    // Raised after the quit hooks of behaviours, e.g. to flush stores.
    Event<> OnQuitting;

    // --- Lifecycle, called by objects and behaviours -----------------
    void OnBehaviourAttached(Behaviour& b);
    void ActivateBehaviour(Behaviour& b);
    void DeactivateBehaviour(Behaviour& b);
    bool IsDestroying() const { return _destroyDepth > 0; }

private:
    // A key unique to each type. Not typeid: state structs in anonymous
    // namespaces of different files may share a name, and some standard
    // libraries compare type names by text.
    template <class T>
    static void* CastComponent(Component* c) {
        return ComponentCast::To<T>(c);
    }
    // The first live component for which cast gives non-null.
    void* FindFirstComponent(void* (*cast)(Component*), bool includeInactive) const;

    template <class T>
    static const void* LocalKey() {
        static const char key = 0;
        return &key;
    }

    struct DelayedDestroy {
        std::shared_ptr<ObjectHandle> handle;
        double dueTime;
    };

    void RunPendingStarts();
    void RunFixedSteps();
    void CallUpdate(std::vector<Behaviour*>& list, uint8_t skipBit, void (Behaviour::*call)());
    void AddToLists(Behaviour& b);
    void RemoveFromLists(Behaviour& b);
    void CompactLists();
    void ProcessDestroys();
    void TakeDownTree(GameObject& object);
    void TakeDownScene(Scene& scene);
    void MarkDestroyed(GameObject& object);
    void AdvanceBackgroundLoad();
    bool BuildNow(Scene& target, const std::string& name);
    bool LoadSceneNow(const std::string& name);
    void SwitchToScene(std::unique_ptr<Scene> scene);
    template <class F>
    void ForEachLiveBehaviour(F&& f);

    TimeState _time;
    Random _random;
    SequenceScheduler _sequences;
    double _fixedAccumulator = 0;

    std::unique_ptr<SceneLoader> _sceneLoader;
    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;
    std::vector<std::unique_ptr<Scene>> _stagingScenes;

    struct BackgroundLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuildJob> job;
    };
    std::unique_ptr<BackgroundLoad> _backgroundLoad;

    std::vector<Behaviour*> _updateList, _fixedList, _lateList;
    bool _hasListHoles = false;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Object*> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    int _destroyDepth = 0;

    std::vector<std::unique_ptr<RuntimeService>> _services;
    std::unordered_map<const void*, RuntimeService*> _servicesByType;
    std::unordered_map<const void*, std::shared_ptr<void>> _locals;

    std::string _pendingSceneLoad;
    int _frameDepth = 0;
    bool _isPaused = false;
    bool _isQuitRequested = false;
    bool _hasQuit = false;
    Runtime* _previous = nullptr;
};

}  // namespace engine
