/*
 * Runs a second thread that mixes blocks without pause against a game loop that changes eight
 * sources over 300 frames, both on the mixer owned by one runtime's audio service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// The device thread mixes while the game thread starts, steers and stops
// sources; every sample stays in range and nothing is left playing.
TEST(AudioThreadingTest, GameThreadAndOutputThreadShareTheMixer) {
    engine::Runtime rt;
    engine::AudioService& service = engine::AudioService::Of(rt);
    std::shared_ptr<engine::AudioMixer> mixer = service.SharedMixer();
    mixer->AttachOutput();
    std::atomic<bool> isRunning{true};
    std::atomic<bool> isInRange{true};
    std::thread device([&] {
        std::vector<float> block(2 * 256);
        while (isRunning) {
            mixer->Mix(block.data(), 256);
            for (float s : block)
                if (s < -1 || s > 1) isInRange = false;
        }
    });
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto* s = rt.CreateObject("speaker")->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = i % 2 ? "music_calm" : "chop";
        s->loop = i % 2;
        sources.push_back(s);
    }
    for (int frame = 0; frame < 300; ++frame) {
        // Source frame % 8 has its turn; as 3, 5 and 7 share no factor with 8, each source meets
        // each call in time. Source 0, for one, is played at frames 0, 24 and 48.
        engine::AudioSource* s = sources[frame % sources.size()];
        if (frame % 3 == 0) s->Play();
        if (frame % 5 == 0) s->PlayOneShot("coin", 0.5f);
        if (frame % 7 == 0) s->Stop();
        s->volume = (frame % 10) / 10.0f;
        rt.Frame(0.016f);
    }
    // Looping voices don't end by their length, so they are stopped before the count below.
    for (engine::AudioSource* s : sources) s->Stop();
    isRunning = false;
    // The thread captures locals by reference, so it must end before they go out of scope.
    device.join();
    mixer->DetachOutput();
    EXPECT_TRUE(isInRange);
    EXPECT_EQ(mixer->VoiceCount(), 0);
}

}  // namespace
