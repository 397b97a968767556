/*
 * Drives the game frame by frame: time, pending starts, fixed steps, updates, sequences and
 * services run in a fixed order, and destroys and scene loads wait for the end. A behaviour passes
 * through Awake and OnEnable, waits for Start, and then joins the update lists until it is
 * disabled. Destroying marks a tree dead at once, while hooks and freeing follow in
 * ProcessDestroys. The lists hold raw pointers, and each behaviour knows its own slots in them, so
 * both sides must change together.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// One per thread, so a runtime is current only on the thread that runs it.
thread_local Runtime* currentRuntime = nullptr;

// Runs one call into game code; no exception may cross the frame loop.
template <class F>
void CallSafely(const Behaviour& b, const char* what, F&& f) {
    // A hook that throws is logged and counts as done; the caller goes on with its next step.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of '" + (b.HasGameObject() ? b.Name() : "?") +
                   "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of '" + (b.HasGameObject() ? b.Name() : "?") + "' threw");
    }
}

// The first live component of the tree for which cast gives non-null, as
// GameObject::GetComponentInChildren searches.
void* FindInTree(const GameObject& object, void* (*cast)(Component*), bool includeInactive) {
    // An inactive object hides its whole subtree, since its children are inactive with it.
    if (!includeInactive && !object.IsActiveInHierarchy()) return nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        if (void* t = cast(c)) return t;
    }
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        if (void* t = FindInTree(transform.GetChild(i)->GetGameObject(), cast, includeInactive))
            return t;
    return nullptr;
}

}  // namespace
Runtime::Runtime(uint64_t seed) : _random(seed) {
    // Remembered so that runtimes can nest. They must go in the reverse order of their creation,
    // or the wrong one becomes current again.
    _previous = currentRuntime;
    currentRuntime = this;
    _persistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad", true);
    _activeScene = std::make_unique<Scene>(*this, "Untitled", true);
}

Runtime::~Runtime() {
    // Quit hooks need live objects, so they run before any scene is taken down.
    Quit();
    // Every object's destroy hooks run before the runtime goes.
    _backgroundLoad.reset();
    TakeDownScene(*_activeScene);
    TakeDownScene(*_persistentScene);
    // Destroy hooks may have queued more objects. The queue holds raw pointers, so it must be
    // empty before the scenes free what they own.
    ProcessDestroys();
    _sequences.StopAll();
    _activeScene.reset();
    _persistentScene.reset();
    _stagingScenes.clear();
    // Services go after the scenes, as taking a scene down still calls them.
    _services.clear();
    _locals.clear();
    currentRuntime = _previous;
}

Runtime& Runtime::Current() {
    // The check exists in debug builds only, so code that may run without a runtime asks
    // HasCurrent first.
    assert(currentRuntime && "no runtime is running");
    return *currentRuntime;
}

bool Runtime::HasCurrent() { return currentRuntime != nullptr; }

// --- Frame -------------------------------------------------------------

void Runtime::Frame(float realDeltaSeconds) {
    // Saved and put back at the end, so several runtimes can take turns on one thread.
    Runtime* outer = currentRuntime;
    currentRuntime = this;
    // While this is above zero, LoadScene only notes the name, because switching now would free
    // objects whose code is still running.
    ++_frameDepth;
    TimeState& t = _time;
    t.unscaledDeltaTime = std::max(0.0f, realDeltaSeconds);
    // With a maximum of 0.1 and a scale of 0.5, a hitch of 2 seconds moves the game by 0.05, while
    // the unscaled time gets the full 2. The cap also bounds the number of fixed steps in a frame.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    ++t.frameCount;

    // Service loops go by index, so one that adds a service does not invalidate the loop.
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->BeginFrame();
    RunPendingStarts();
    RunFixedSteps();
    // Fixed steps may have created or enabled behaviours, and their Start must come before their
    // first Update.
    RunPendingStarts();
    CallUpdate(_updateList, Behaviour::kSkipUpdate, &Behaviour::Update);
    _sequences.ResumeFrameWaiters(t);
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->Update(t.deltaTime);
    CallUpdate(_lateList, Behaviour::kSkipLateUpdate, &Behaviour::LateUpdate);
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->LateUpdate(t.deltaTime);
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->Draw();
    _sequences.ResumeEndOfFrameWaiters(t);
    // Objects destroyed during the frame stay in memory up to here, unless DestroyImmediate was
    // called.
    ProcessDestroys();
    AdvanceBackgroundLoad();
    // Entries change their slots here, so this must stay outside every pass over the lists. Coming
    // after the destroys and the scene switch, it closes their holes too.
    CompactLists();
    --_frameDepth;
    if (!_pendingSceneLoad.empty()) {
        // Taken out before loading, so a load requested while the new scene starts is kept for the
        // next frame instead of being cleared.
        const std::string name = std::move(_pendingSceneLoad);
        _pendingSceneLoad.clear();
        LoadSceneNow(name);
    }
    currentRuntime = outer;
}

void Runtime::RunFrames(int count, float realDeltaSeconds) {
    for (int i = 0; i < count; ++i) Frame(realDeltaSeconds);
}

void Runtime::RunFixedSteps() {
    // Time left over carries into the next frame: 0.05 with a step of 0.02 runs two steps and
    // keeps 0.01.
    _fixedAccumulator += _time.deltaTime;
    const float dt = _time.fixedDeltaTime;
    // A little slack keeps float noise from skipping a step at exact multiples.
    while (_fixedAccumulator + 1e-7 >= dt) {
        _fixedAccumulator -= dt;
        _time.fixedTime += dt;
        _time.isInFixedStep = true;
        CallUpdate(_fixedList, Behaviour::kSkipFixedUpdate, &Behaviour::FixedUpdate);
        // Services step after all FixedUpdate calls, so they see what behaviours set in this same
        // step.
        for (size_t i = 0; i < _services.size(); ++i) _services[i]->FixedStep(dt);
        _time.isInFixedStep = false;
    }
}

void Runtime::CallUpdate(std::vector<Behaviour*>& list, uint8_t skipBit, void (Behaviour::*call)()) {
    // Behaviours added during the pass wait for the next frame.
    const size_t count = list.size();
    // Kept outside the try block: after a throw it still points at the behaviour that failed,
    // which is skipped before the loop goes on. One try thus covers many calls.
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                Behaviour* b = list[i];
                // A behaviour disabled or destroyed during the pass leaves a null, because closing
                // the gap would shift entries under this loop.
                if (!b) continue;
                (b->*call)();
                // AddToLists leaves out behaviours with this bit, so finding it here means it was
                // set after they joined. Later activations then skip the list as well.
                if (b->_skipMask & skipBit) {
                    // It does not override this call: take it off the list.
                    if (list[i] == b) {
                        list[i] = nullptr;
                        _hasListHoles = true;
                    }
                    // Only the list's address tells which slot field belongs to it.
                    int32_t& slot = &list == &_updateList ? b->_updateSlot
                                    : &list == &_fixedList ? b->_fixedSlot
                                                           : b->_lateSlot;
                    slot = -1;
                }
            }
        } catch (const std::exception& e) {
            // The entry is null if the behaviour left the list before it threw.
            Log::Error(std::string("Frame call of '") + (list[i] ? list[i]->Name() : "?") + "' threw: " + e.what());
            ++i;
        } catch (...) {
            Log::Error(std::string("Frame call of '") + (list[i] ? list[i]->Name() : "?") + "' threw");
            ++i;
        }
    }
}

void Runtime::RunPendingStarts() {
    // Starts may create objects whose own starts run in the same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        // The queue holds weak references, so a behaviour destroyed while waiting reads as null.
        Behaviour* b = _pendingStarts[i].Get();
        if (!b || !b->_isStartPending) continue;
        b->_isStartPending = false;
        // Disabled while it waited. The pending flag is already cleared, so the next activation
        // can queue it again.
        if (!b->_isLive || b->_isStarted) continue;
        // Set before the call: if Start disables and enables its own behaviour, that goes to the
        // lists and not back into this queue.
        b->_isStarted = true;
        CallSafely(*b, "Start", [b] { b->Start(); });
        // Start may have disabled or destroyed it.
        if (b->_isLive && b->IsAlive()) AddToLists(*b);
    }
    _pendingStarts.clear();
}

void Runtime::AddToLists(Behaviour& b) {
    auto add = [](std::vector<Behaviour*>& list, int32_t& slot, Behaviour* bp) {
        // A slot of -1 means not on the list, and this test makes adding twice harmless.
        if (slot >= 0) return;
        slot = static_cast<int32_t>(list.size());
        list.push_back(bp);
    };
    if (!(b._skipMask & Behaviour::kSkipUpdate)) add(_updateList, b._updateSlot, &b);
    if (!(b._skipMask & Behaviour::kSkipFixedUpdate)) add(_fixedList, b._fixedSlot, &b);
    if (!(b._skipMask & Behaviour::kSkipLateUpdate)) add(_lateList, b._lateSlot, &b);
}

void Runtime::RemoveFromLists(Behaviour& b) {
    auto remove = [this](std::vector<Behaviour*>& list, int32_t& slot) {
        if (slot < 0) return;
        if (static_cast<size_t>(slot) < list.size() && list[slot]) {
            // Leaves a hole, which costs the same at any length and keeps the other slots valid.
            // CompactLists closes it at the end of the frame.
            list[slot] = nullptr;
            _hasListHoles = true;
        }
        slot = -1;
    };
    remove(_updateList, b._updateSlot);
    remove(_fixedList, b._fixedSlot);
    remove(_lateList, b._lateSlot);
}

void Runtime::CompactLists() {
    if (!_hasListHoles) return;
    _hasListHoles = false;
    auto compact = [](std::vector<Behaviour*>& list, int32_t Behaviour::*slot) {
        size_t out = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            b->*slot = static_cast<int32_t>(out);
            // Writing in place is possible because out never passes the read position. The order
            // is kept, so behaviours go on updating in the order they joined.
            list[out++] = b;
        }
        list.resize(out);
    };
    compact(_updateList, &Behaviour::_updateSlot);
    compact(_fixedList, &Behaviour::_fixedSlot);
    compact(_lateList, &Behaviour::_lateSlot);
}

// --- Lifecycle ---------------------------------------------------------

void Runtime::OnBehaviourAttached(Behaviour& b) {
    // On an inactive object nothing happens yet; even Awake waits until the object becomes active.
    if (b.GetGameObject().IsActiveInHierarchy()) ActivateBehaviour(b);
}

void Runtime::ActivateBehaviour(Behaviour& b) {
    GameObject& object = b.GetGameObject();
    if (!object.IsActiveInHierarchy() || !b.IsAlive()) return;
    if (!b._isAwoken) {
        // Set first, so a nested activation cannot call Awake twice. Awake comes before the test
        // for enabled, so a disabled behaviour on an active object still gets it.
        b._isAwoken = true;
        CallSafely(b, "Awake", [&b] { b.Awake(); });
        // Awake may have deactivated or destroyed the object.
        if (!object.IsActiveInHierarchy() || !b.IsAlive()) return;
    }
    if (!b._isEnabled || b._isLive) return;
    b._isLive = true;
    CallSafely(b, "OnEnable", [&b] { b.OnEnable(); });
    // The same holds for OnEnable: a behaviour that turned itself off must not be queued.
    if (!b._isLive || !b.IsAlive()) return;
    // Start runs once in a lifetime. A behaviour enabled again goes straight to the lists, while a
    // new one waits for RunPendingStarts.
    if (b._isStarted) {
        AddToLists(b);
    } else if (!b._isStartPending) {
        b._isStartPending = true;
        _pendingStarts.emplace_back(&b);
    }
}

void Runtime::DeactivateBehaviour(Behaviour& b) {
    // Frame calls and sequences end before OnDisable, and also for a behaviour that is not live,
    // which gets no hook.
    RemoveFromLists(b);
    _sequences.StopAllOf(&b);
    if (!b._isLive) return;
    // Cleared before the hook, so a nested call cannot run OnDisable twice.
    b._isLive = false;
    CallSafely(b, "OnDisable", [&b] { b.OnDisable(); });
}

template <class F>
void Runtime::ForEachLiveBehaviour(F&& f) {
    // Collected first, because f may create or destroy objects. The check before each call leaves
    // out those that died or were disabled meanwhile.
    std::vector<Behaviour*> all;
    for (Scene* s : LoadedScenes()) s->FindObjectsOfType<Behaviour>(all);
    for (Behaviour* b : all)
        if (b->IsAlive() && b->_isLive) f(*b);
}

// --- Objects -----------------------------------------------------------

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    // A child belongs to its parent's scene, even when that is not the active one.
    Scene& scene = parent ? parent->GetGameObject().GetScene() : *_activeScene;
    return scene.CreateObject(std::move(name), parent);
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : *_activeScene;
    return ObjectCloner::Clone(original, scene, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Runtime::Instantiate(const GameObject& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    Scene& scene = parent ? parent->GetGameObject().GetScene() : *_activeScene;
    // Clone uses the given pose first, so the true has no effect here.
    return ObjectCloner::Clone(original, scene, parent, true, &position, &rotation);
}

void Runtime::MarkDestroyed(GameObject& object) {
    // The whole tree goes in one step: references to any part of it read null, and its behaviours
    // get no more frame calls. Nothing is freed and no hook runs here.
    object.Invalidate();
    object.GetTransform().Invalidate();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (auto* b = ComponentCast::To<Behaviour>(c)) {
            RemoveFromLists(*b);
            _sequences.StopAllOf(b);
        }
        c->Invalidate();
    }
    for (size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        MarkDestroyed(object.GetTransform().GetChild(i)->GetGameObject());
}

void Runtime::Destroy(GameObject* target, float delaySeconds) {
    // Without the cast this overload would call itself.
    Destroy(static_cast<Object*>(target), delaySeconds);
}

void Runtime::Destroy(Object* target, float delaySeconds) {
    if (!target || !target->IsAlive()) return;
    if (delaySeconds > 0) {
        // Keeps the handle, so a target that dies earlier is simply dropped. The due time is in
        // scaled game time, so a timeScale of 0 holds it back.
        _delayedDestroys.push_back({target->Handle(), _time.time + delaySeconds});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        if (object->_isDestroyQueued) return;
        // ProcessDestroys reads this flag to find objects that lie under another queued one.
        object->_isDestroyQueued = true;
        MarkDestroyed(*object);
    } else if (auto* b = dynamic_cast<Behaviour*>(target)) {
        RemoveFromLists(*b);
        _sequences.StopAllOf(b);
        b->Invalidate();
    } else {
        target->Invalidate();
    }
    // The raw pointer stays usable because the object is still owned by its parent, scene or game
    // object until the queue is processed.
    _destroyQueue.push_back(target);
}

void Runtime::DestroyImmediate(Object* target) {
    Destroy(target);
    // Works off the whole queue, including delayed destroys that are due, not just this target.
    ProcessDestroys();
}

void Runtime::TakeDownTree(GameObject& object) {
    // Disable and destroy hooks, parent first, for an object that goes.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* b = ComponentCast::To<Behaviour>(object.GetComponentAt(i));
        if (!b) continue;
        // OnDisable comes before OnDestroy. A behaviour that never woke gets neither.
        DeactivateBehaviour(*b);
        b->Invalidate();
        if (b->_isAwoken) {
            b->_isAwoken = false;  // once only
            CallSafely(*b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
    // Written directly, since the hooks have run. ActivateBehaviour refuses inactive objects, so
    // nothing here can wake again.
    object._isActiveInHierarchy = false;
    for (size_t i = 0; i < object.GetTransform().ChildCount(); ++i)
        TakeDownTree(object.GetTransform().GetChild(i)->GetGameObject());
}

void Runtime::TakeDownScene(Scene& scene) {
    // Services hear of it first, while the scene's objects are still alive and referable.
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->OnSceneUnloading(scene);
    ++_destroyDepth;
    // The count is read anew each round, so roots added by hooks are taken down too. Nothing is
    // freed here; the objects go with their scene.
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        GameObject& root = *scene.GetRoot(i);
        MarkDestroyed(root);
        TakeDownTree(root);
    }
    --_destroyDepth;
}

void Runtime::ProcessDestroys() {
    // Delayed destroys whose time has come join this frame's queue.
    for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
        // The target died by another route while it waited.
        if (!it->handle->target) {
            it = _delayedDestroys.erase(it);
        } else if (_time.time >= it->dueTime) {
            Object* target = it->handle->target;
            it = _delayedDestroys.erase(it);
            // Without a delay this only adds to the queue and leaves _delayedDestroys alone, so
            // the iterator stays valid.
            Destroy(target);
        } else {
            ++it;
        }
    }
    ++_destroyDepth;
    // Hooks may destroy more objects: repeat until the queue stays empty.
    while (!_destroyQueue.empty()) {
        std::vector<Object*> batch;
        // Hooks then queue into a fresh list and cannot disturb the loops over this batch.
        batch.swap(_destroyQueue);
        // Objects under another queued object go with it; drop them first,
        // while every pointer in the batch is still valid.
        std::vector<Object*> roots;
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                bool isUnderQueued = false;
                // The walk starts at the parent, as the object's own flag is set. If A and its
                // child B are both queued, only A is kept; B would be a dangling pointer once A is
                // freed.
                for (Transform* p = go->GetTransform().Parent(); p; p = p->Parent())
                    if (p->GetGameObject()._isDestroyQueued) isUnderQueued = true;
                if (!isUnderQueued) roots.push_back(o);
            } else {
                auto* c = static_cast<Component*>(o);
                bool isUnderQueued = false;
                // For a component the walk starts at its own object, which may itself be queued.
                for (Transform* p = &c->GetTransform(); p; p = p->Parent())
                    if (p->GetGameObject()._isDestroyQueued) isUnderQueued = true;
                if (!isUnderQueued) roots.push_back(o);
            }
        }
        for (Object* o : roots) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // Hooks run while the object is still attached, so they can reach its parent and
                // scene.
                TakeDownTree(*go);
                Transform* parent = go->GetTransform().Parent();
                std::unique_ptr<GameObject> owned =
                    parent ? parent->DetachChild(*go) : go->GetScene().DetachRoot(*go);
                // Frees the object together with its components and children.
                owned.reset();
            } else {
                auto* c = static_cast<Component*>(o);
                if (auto* b = ComponentCast::To<Behaviour>(c)) {
                    // A component destroyed alone follows the same order: disable, OnDestroy, then
                    // detach and free.
                    DeactivateBehaviour(*b);
                    if (b->_isAwoken) CallSafely(*b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                c->GetGameObject().DetachComponent(*c).reset();
            }
        }
    }
    --_destroyDepth;
}

// --- Scenes ------------------------------------------------------------

std::vector<Scene*> Runtime::LoadedScenes() const {
    // The order matters to FindFirstComponent: a match in the active scene wins over one in the
    // persistent scene. Staging scenes and a scene still loading are not searched.
    return {_activeScene.get(), _persistentScene.get()};
}

void* Runtime::FindFirstComponent(void* (*cast)(Component*), bool includeInactive) const {
    for (Scene* s : LoadedScenes())
        for (size_t i = 0; i < s->RootCount(); ++i) {
            const GameObject* root = s->GetRoot(i);
            // A destroyed root stays in its scene until the queue is processed.
            if (!root->IsAlive()) continue;
            if (void* t = FindInTree(*root, cast, includeInactive)) return t;
        }
    return nullptr;
}

Scene& Runtime::CreateStagingScene(std::string name) {
    // Kept until the runtime goes. The scene is on the heap, so the returned reference stays valid
    // as the list grows.
    _stagingScenes.push_back(std::make_unique<Scene>(*this, std::move(name), false));
    return *_stagingScenes.back();
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (object.GetTransform().Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object.Name() + "'");
        return;
    }
    // Already persistent, so a second call changes nothing.
    if (&object.GetScene() == _persistentScene.get()) return;
    auto owned = object.GetScene().DetachRoot(object);
    if (owned) _persistentScene->AdoptRoot(std::move(owned));
}

bool Runtime::BuildNow(Scene& target, const std::string& name) {
    if (!_sceneLoader || !_sceneLoader->Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the content");
        return false;
    }
    auto job = _sceneLoader->StartBuild(target, name);
    // Steps the job back to back until it reports 1 or fails, so the caller blocks;
    // AdvanceBackgroundLoad takes one step a frame instead.
    while (!job->IsFailed() && job->Step() < 1.0f) {
    }
    return !job->IsFailed();
}

void Runtime::SwitchToScene(std::unique_ptr<Scene> scene) {
    // The old scene's objects get their disable and destroy hooks first.
    TakeDownScene(*_activeScene);
    // The queue may point into the old scene, so it is emptied before that scene is freed below.
    ProcessDestroys();
    OnSceneTakenDown.Raise();
    _activeScene = std::move(scene);
    // Started only once it is the active scene, so objects that wake find and create things in the
    // right place.
    _activeScene->StartRunning();
}

bool Runtime::LoadScene(const std::string& name) {
    // Inside a frame or a scene's start the load is put off, and true then means accepted, not
    // loaded. A later request replaces a waiting one.
    if (_frameDepth > 0 || _activeScene->IsStarting()) {
        if (!_sceneLoader || !_sceneLoader->Exists(name)) {
            Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the content");
            return false;
        }
        _pendingSceneLoad = name;
        return true;
    }
    return LoadSceneNow(name);
}

bool Runtime::LoadSceneNow(const std::string& name) {
    Runtime* outer = currentRuntime;
    currentRuntime = this;
    auto scene = std::make_unique<Scene>(*this, name, false);
    const bool isBuilt = BuildNow(*scene, name);
    // A failed build drops the new scene and leaves the running one untouched.
    if (isBuilt) SwitchToScene(std::move(scene));
    currentRuntime = outer;
    return isBuilt;
}

bool Runtime::ReloadActiveScene() { return LoadScene(_activeScene->Name()); }

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name) {
    // Returned in every case: a refused load comes back as an operation already done and failed,
    // so callers need no null check.
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    if (_backgroundLoad) {
        Log::Error("Scene '" + name + "' couldn't be loaded: another scene is loading");
        op->isFailed = op->isDone = true;
        return op;
    }
    if (!_sceneLoader || !_sceneLoader->Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not in the content");
        op->isFailed = op->isDone = true;
        return op;
    }
    auto load = std::make_unique<BackgroundLoad>();
    load->operation = op;
    load->scene = std::make_unique<Scene>(*this, name, false);
    // The job builds into the scene on the heap, whose address survives the move of load below.
    load->job = _sceneLoader->StartBuild(*load->scene, name);
    _backgroundLoad = std::move(load);
    return op;
}

void Runtime::AdvanceBackgroundLoad() {
    if (!_backgroundLoad) return;
    BackgroundLoad& load = *_backgroundLoad;
    SceneLoadOperation& op = *load.operation;
    if (load.job) {
        const float built = load.job->Step();
        if (load.job->IsFailed()) {
            // Set before the reset, which may free the operation if nobody else holds it.
            op.isFailed = op.isDone = true;
            _backgroundLoad.reset();
            return;
        }
        // Building fills the first 0.9, so half built reads 0.45. Progress resting at 0.9 means
        // the scene is ready and waits for allowSceneActivation.
        op.progress = 0.9f * std::clamp(built, 0.0f, 1.0f);
        if (built < 1.0f) return;
        // Without a job, later frames go straight to the activation test.
        load.job.reset();
    }
    if (!op.allowSceneActivation) return;
    // Taken out before the switch, so a script waking in the new scene can start another
    // background load. It also keeps the operation alive for the lines below.
    std::unique_ptr<BackgroundLoad> finished = std::move(_backgroundLoad);
    SwitchToScene(std::move(finished->scene));
    op.progress = 1.0f;
    op.isDone = true;
}

// --- Application -------------------------------------------------------

void Runtime::SetPaused(bool isPaused) {
    // The hook runs only on a change, not on repeated calls.
    if (_isPaused == isPaused) return;
    _isPaused = isPaused;
    ForEachLiveBehaviour([isPaused](Behaviour& b) {
        CallSafely(b, "OnApplicationPause", [&b, isPaused] { b.OnApplicationPause(isPaused); });
    });
}

void Runtime::Quit() {
    // Quit also runs from the destructor, and this keeps the hooks to one round.
    if (_hasQuit) return;
    _hasQuit = true;
    _isQuitRequested = true;
    Runtime* outer = currentRuntime;
    currentRuntime = this;
    ForEachLiveBehaviour([](Behaviour& b) { CallSafely(b, "OnApplicationQuit", [&b] { b.OnApplicationQuit(); }); });
    // Listeners hear of it after the behaviours have had their own hook.
    OnQuitting.Raise();
    currentRuntime = outer;
}

}  // namespace engine
