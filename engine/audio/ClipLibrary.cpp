/*
 * Holds one clip per name and a single worker thread that makes queued clips one at a time. The
 * map is filled in the constructor and not changed afterwards, so lookups take no lock; the mutex
 * guards the queue and the two flags. _wake tells the worker of a new clip or of the end, and
 * _idle tells waiters that the queue has drained.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>

#include "engine/audio/ClipSynth.h"

namespace engine {

ClipLibrary::ClipLibrary() {
    for (const std::string& name : ClipSynth::Names())
        _clips.emplace(name, ClipSynth::Unmade(name));
}

ClipLibrary::~ClipLibrary() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        _isStopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    // Not joinable when no clip was ever queued. Otherwise the join must finish before the members
    // the worker uses are destroyed.
    if (_worker.joinable()) _worker.join();
}

const std::shared_ptr<ClipLibrary>& ClipLibrary::Shared() {
    static const std::shared_ptr<ClipLibrary> shared = std::make_shared<ClipLibrary>();
    return shared;
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) const {
    std::shared_ptr<const AudioClip> clip = Find(name);
    if (clip) clip->Make();
    return clip;
}

void ClipLibrary::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->IsReady()) return;
    {
        std::lock_guard lock(_mutex);
        // Catches only clips still waiting; the one being made has already left the queue.
        if (_isStopping || std::find(_queue.begin(), _queue.end(), clip) != _queue.end()) return;
        _queue.push_back(clip);
        // The thread starts with the first clip asked for: a run that never
        // hears a sound never starts it.
        if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
    }
    _wake.notify_one();
}

void ClipLibrary::PrepareAll() {
    for (bool isMusicPass : {false, true})
        for (const std::string& name : ClipSynth::Names())
            if (ClipSynth::IsMusic(name) == isMusicPass) Prepare(Find(name));
}

void ClipLibrary::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    // Both tests are needed: the queue is already empty while its last clip is still being made.
    _idle.wait(lock, [this] { return _queue.empty() && !_isBusy; });
}

int ClipLibrary::ReadyCount() const {
    return static_cast<int>(std::count_if(
        _clips.begin(), _clips.end(), [](const auto& entry) { return entry.second->IsReady(); }));
}

void ClipLibrary::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _isStopping || !_queue.empty(); });
        if (_isStopping) break;
        std::shared_ptr<const AudioClip> clip = std::move(_queue.front());
        _queue.pop_front();
        _isBusy = true;
        // Unlocked while the clip is made, so Prepare can queue more without waiting for
        // synthesis.
        lock.unlock();
        clip->Make();
        lock.lock();
        _isBusy = false;
        if (_queue.empty()) _idle.notify_all();
    }
    // On stopping, waiters are released too, as the destructor has emptied the queue.
    _isBusy = false;
    _idle.notify_all();
}

}  // namespace engine
