/*
 * Checks when a sound clip's samples are made and what can be known about it before. A clip starts
 * with a name and a length; its samples appear after Make, a library's Get or the background work
 * that PrepareAll queues. The mixer can play a clip that isn't made yet by counting time against
 * its length, and several tests compare samples with ones generated afresh. The fixture gives its
 * service a private library, so that counts of ready clips start from zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::ClipLibrary;
using engine::ClipSynth;

TEST(ClipLibraryTest, KnowsEveryLengthBeforeMakingAnything) {
    ClipLibrary library;
    EXPECT_EQ(library.ReadyCount(), 0);
    for (const std::string& name : ClipSynth::Names()) {
        SCOPED_TRACE(name);
        // Find hands out a clip that exists but has no samples yet, while the Generate call below
        // builds a separate one; that is why the ready count is still 0 after the loop.
        std::shared_ptr<const AudioClip> clip = library.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsReady());
        EXPECT_TRUE(clip->Samples().empty());
        EXPECT_EQ(clip->SampleCount(), ClipSynth::Generate(name)->SampleCount());
    }
    EXPECT_EQ(library.Find("no_such_clip"), nullptr);
    EXPECT_EQ(library.Get("no_such_clip"), nullptr);
    EXPECT_EQ(library.ReadyCount(), 0);
}

TEST(ClipLibraryTest, GetMakesOneClipAndTheBackgroundMakesTheRest) {
    ClipLibrary library;
    std::shared_ptr<const AudioClip> chop = library.Get("chop");
    ASSERT_TRUE(chop->IsReady());
    EXPECT_EQ(chop->Samples(), ClipSynth::Generate("chop")->Samples());
    // Pointers are compared here: a second Get returns the same object, not an equal copy.
    EXPECT_EQ(library.Get("chop"), chop);
    EXPECT_EQ(library.ReadyCount(), 1);

    library.PrepareAll();
    // The making goes on in another thread, so the count is exact only after this wait.
    library.WaitUntilIdle();
    EXPECT_EQ(library.ReadyCount(), static_cast<int>(ClipSynth::Names().size()));
    for (const std::string& name : ClipSynth::Names()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(library.Find(name)->Samples(), ClipSynth::Generate(name)->Samples());
    }
}

TEST(ClipLibraryTest, ClipsOutliveALibraryGoneWhileItWasMaking) {
    // The destructor drops the queue and joins its thread; a voice still
    // holding a clip can make it on its own afterwards.
    auto library = std::make_unique<ClipLibrary>();
    // This shared_ptr is taken before the reset and keeps the clip alive without its library.
    std::shared_ptr<const AudioClip> music = library->Find("music_fight");
    library->PrepareAll();
    library.reset();
    music->Make();
    ASSERT_TRUE(music->IsReady());
    EXPECT_EQ(music->Samples(), ClipSynth::Generate("music_fight")->Samples());
}

TEST(AudioClipTest, MadeOnceWhoeverAsksFirst) {
    // A static can be used in the maker without a capture; it is set back to zero so that a
    // repeated run in one process counts afresh.
    static std::atomic<int> calls{0};
    calls = 0;
    auto clip = std::make_shared<AudioClip>("ramp", 1000, [] {
        ++calls;
        std::vector<float> s(1000);
        for (int i = 0; i < 1000; ++i) s[i] = i / 1000.0f;
        return s;
    });
    // An unmade clip reads as 0; once made, index 500 gives 500 / 1000 = 0.5.
    EXPECT_EQ(clip->SampleAt(500, false), 0.0f);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back([&] { clip->Make(); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(calls.load(), 1);
    ASSERT_TRUE(clip->IsReady());
    EXPECT_FLOAT_EQ(clip->SampleAt(500, false), 0.5f);
    EXPECT_EQ(clip->SampleCount(), 1000);
}

TEST(AudioClipTest, MakerOfTheWrongLengthKeepsTheAnnouncedOne) {
    engine::Log::ClearCapture();
    auto clip =
        std::make_shared<AudioClip>("short", 100, [] { return std::vector<float>(40, 0.5f); });
    clip->Make();
    ASSERT_EQ(clip->Samples().size(), 100u);
    // Index 39 is the last sample the maker gave and 40 the first of the padding.
    EXPECT_EQ(clip->Samples()[39], 0.5f);
    EXPECT_EQ(clip->Samples()[40], 0.0f);
    EXPECT_TRUE(engine::Log::Contains("AudioClip 'short': made 40 samples, expected 100",
                                      engine::LogLevel::Error));
}

// A runtime whose service plays clips from a library of the test's own, so
// what it makes is seen whatever other tests made in the shared one.
class UnheardAudioTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so rt and library exist before the service is looked
    // up and given the library.
    UnheardAudioTest()
        : library(std::make_shared<ClipLibrary>()), service(engine::AudioService::Of(rt)) {
        service.UseClips(library);
    }

    AudioSource* MakeSource(const std::string& clip, bool isLooping) {
        auto* source = rt.CreateObject("speaker")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        source->loop = isLooping;
        return source;
    }

    engine::Runtime rt;
    std::shared_ptr<ClipLibrary> library;
    engine::AudioService& service;
};

TEST_F(UnheardAudioTest, NothingIsMadeWhileNoOutputListens) {
    AudioSource* music = MakeSource("music_calm", true);
    AudioSource* effects = MakeSource("", false);
    music->Play();
    effects->PlayOneShot("chop");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(service.Mixer().VoiceCount(), 2);
    // 0.5 s of frames: the one-shot ends by its length alone, the loop runs on.
    for (int i = 0; i < 30; ++i) rt.Frame(1.0f / 60);
    EXPECT_EQ(service.Mixer().VoiceCount(), 1);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->PlaybackTime(), 0.5f, 0.02f);
    EXPECT_EQ(library->ReadyCount(), 0);
}

TEST_F(UnheardAudioTest, AnOutputThatAttachesLaterGetsTheClipsMadeInTheBackground) {
    AudioSource* music = MakeSource("music_fight", true);
    music->Play();
    rt.Frame(1.0f / 60);
    EXPECT_EQ(library->ReadyCount(), 0);
    service.Mixer().AttachOutput();
    // A frame runs between the attach and the wait, so that clips wanted by playing voices are
    // queued before the wait begins.
    rt.Frame(1.0f / 60);
    library->WaitUntilIdle();
    EXPECT_TRUE(library->Find("music_fight")->IsReady());
    EXPECT_EQ(library->ReadyCount(), 1);
    service.Mixer().DetachOutput();
}

TEST_F(UnheardAudioTest, TestOutputRendersTheExactMixOfClipsNotMadeYet) {
    AudioSource* music = MakeSource("music_calm", true);
    music->Play();
    for (int i = 0; i < 6; ++i) rt.Frame(1.0f / 60);  // 0.1 s unheard
    engine::SilentAudioOutput output(service);
    // Channels are interleaved, so out[2 * k] is the first channel of frame k. No wait on the
    // library comes before the next check, so the clip must be ready when the pull returns.
    const std::vector<float>& out = output.Pull(512);
    ASSERT_TRUE(library->Find("music_calm")->IsReady());
    const std::vector<float>& clip = library->Find("music_calm")->Samples();
    // 0.1 s at 48000 samples per second is 4800.
    const int start = 4800;  // where 0.1 s of unheard frames left the voice
    float loudest = 0;
    for (int k = 0; k < 512; ++k) {
        ASSERT_NEAR(out[2 * k], clip[start + k], 1e-6) << k;
        loudest = std::max(loudest, std::abs(out[2 * k]));
    }
    // Two silent buffers would match too, so some sound is required.
    EXPECT_GT(loudest, 0.0f);
}

TEST(AudioMixerUnmadeTest, VoiceOnAClipNotMadeIsSilentButKeepsItsTime) {
    engine::AudioMixer mixer;
    auto clip =
        std::make_shared<AudioClip>("ones", 4800, [] { return std::vector<float>(4800, 0.25f); });
    const engine::VoiceId voice = mixer.Play(clip, engine::AudioBus::Sound, {});
    ASSERT_NE(voice, 0u);
    ASSERT_EQ(mixer.UnmadeClips().size(), 1u);
    // Filled with 1 so that the silence must be written by the mixer, not left over from the
    // vector.
    std::vector<float> out(2 * 1000, 1.0f);
    mixer.Mix(out.data(), 1000);
    for (float s : out) ASSERT_EQ(s, 0.0f);
    double seconds = 0;
    ASSERT_TRUE(mixer.VoiceTime(voice, seconds));
    EXPECT_NEAR(seconds, 1000.0 / 48000, 1e-9);
    clip->Make();
    EXPECT_TRUE(mixer.UnmadeClips().empty());
    mixer.Mix(out.data(), 1000);
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.25f);
    // It still ends where its length says.
    std::vector<float> rest(2 * 2900);
    // 2000 samples are already used, so 2900 more reach 4900, past the clip's 4800.
    mixer.Mix(rest.data(), 2900);
    EXPECT_FALSE(mixer.IsVoiceAlive(voice));
}

}  // namespace
