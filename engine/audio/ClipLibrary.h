#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// The synthesised clips of a process (or of a test), one per name. Creating
// the library makes nothing: each clip knows its length at once and is made
// on first need, either by a caller that waits for it (Get) or by the
// library's own background thread (Prepare), so the frame never waits on
// synthesis. The audio service hands these clips to voices; a run that has no
// output to hear them never makes one.
class ClipLibrary {
public:
    ClipLibrary();
    // Stops the background thread once the clip it is making is done.
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The library the game's runtimes share, made on first use.
    static const std::shared_ptr<ClipLibrary>& Shared();

    // The named clip, made or not. Null for an unknown name.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // The named clip, made now (waiting if the background is making it).
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    // Queues a clip for the background thread, unless it is made already.
    void Prepare(const std::shared_ptr<const AudioClip>& clip);
    // Queues every clip: effects first (short, wanted soonest), then music.
    void PrepareAll();
    // Waits until the background thread has nothing left to make.
    void WaitUntilIdle();
    // How many of the library's clips are made.
    int ReadyCount() const;

private:
    void Work();

    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::shared_ptr<const AudioClip>> _queue;
    bool _isBusy = false;
    bool _isStopping = false;
    std::thread _worker;
};

}  // namespace engine
