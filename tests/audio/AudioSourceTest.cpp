/*
 * Plays AudioSource components in a runtime and compares the mix, sample by sample, with the clips
 * ClipSynth supplies. Two clocks are at work: Pull moves the voices on, while rt.Frame runs the
 * components, which pass on new positions, volumes and fades. With the silent output attached,
 * frames alone do not advance a voice, so a test can work out exactly which clip sample is due.
 * The last test has no output and shows the voices moving by frame time instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::AudioRolloff;
using engine::AudioSource;
using engine::ClipSynth;
using engine::Vector3;

// A runtime whose mix is pulled only by the test, through a silent output.
class AudioSourceTest : public ::testing::Test {
protected:
    // Clears the captured log, so the counts and searches in a test see only its own messages.
    AudioSourceTest() : service(engine::AudioService::Of(rt)), output(service) {
        engine::Log::ClearCapture();
    }

    // The object is active, so the source awakes as it is added, while it still has no clip to
    // play. Settings made afterwards take effect when the test calls Play.
    AudioSource* MakeSource(const std::string& clip, bool isLooping = false, const std::string& bus = "Sound") {
        auto* source = rt.CreateObject("speaker")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        source->loop = isLooping;
        source->bus = bus;
        return source;
    }

    engine::AudioListener* MakeListener(const Vector3& position, float yawDegrees = 0) {
        engine::GameObject* ears = rt.CreateObject("main camera");
        ears->GetTransform().SetPosition(position);
        ears->GetTransform().SetEulerAngles({0, yawDegrees, 0});
        return ears->AddComponent<engine::AudioListener>();
    }

    // Pulls in device-sized blocks, as a real output would.
    std::vector<float> Pull(int frames) {
        std::vector<float> all;
        while (frames > 0) {
            // Each block is appended before the next pull, so the result is one unbroken run of
            // interleaved stereo frames.
            const int block = std::min(frames, 1024);
            const std::vector<float>& part = output.Pull(block);
            all.insert(all.end(), part.begin(), part.end());
            frames -= block;
        }
        return all;
    }

    // Clips are mono: sample i is heard in frame i of a voice at pitch 1, at out[2 * i] and out[2
    // * i + 1]. The reference stays in use after the call, so the clip must stay alive in
    // ClipSynth.
    static const std::vector<float>& Samples(const std::string& clip) { return ClipSynth::Get(clip)->Samples(); }

    // Members are built in this order and destroyed in reverse: the service comes from the runtime
    // and the output from the service, so rt must stay first.
    engine::Runtime rt;
    engine::AudioService& service;
    engine::SilentAudioOutput output;
};

TEST_F(AudioSourceTest, OneShotsMixAtTheirVolumeAndEnd) {
    AudioSource* source = MakeSource("");
    source->volume = 0.8f;
    source->PlayOneShot("coin", 0.5f);
    source->PlayOneShot("ui_click", 1.0f);
    const std::vector<float>& coin = Samples("coin");
    const std::vector<float>& click = Samples("ui_click");
    const std::vector<float> out = Pull(static_cast<int>(coin.size()) + 100);
    for (size_t i = 0; i < coin.size(); ++i) {
        // The source's volume scales both shots on top of their own: 0.8 * 0.5 = 0.4 for the coin,
        // 0.8 for the click.
        const float expected = 0.8f * (0.5f * coin[i] + (i < click.size() ? click[i] : 0.0f));
        ASSERT_NEAR(out[2 * i], expected, 1e-5) << i;
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << i;
    }
    // Silence here also needs the click to be no longer than the coin.
    EXPECT_EQ(out[2 * coin.size()], 0.0f);
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceJoinsItsEndToItsStartSeamlessly) {
    AudioSource* source = MakeSource("music_calm", true, "Music");
    source->Play();
    const std::vector<float>& clip = Samples("music_calm");
    const int length = static_cast<int>(clip.size());
    const std::vector<float> out = Pull(length + 2000);
    // The window runs from 1000 frames before the join to 1000 after it. At k = 1000, output frame
    // length must equal clip sample 0.
    for (int k = 0; k < 2000; ++k) {
        ASSERT_NEAR(out[2 * (length - 1000 + k)], clip[(length - 1000 + k) % length], 1e-6) << k;
    }
    EXPECT_TRUE(source->IsPlaying());
    // The playback time wraps with the loop, so it shows the 2000 frames since the join and not
    // the whole time played.
    EXPECT_NEAR(source->PlaybackTime(), 2000.0f / 48000, 1e-6);
}

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsPlayingAtItsEnd) {
    AudioSource* source = MakeSource("hit");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // One frame more than the clip holds carries the voice past its last sample.
    Pull(ClipSynth::Get("hit")->SampleCount() + 1);
    rt.Frame(0.02f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopStartsOver) {
    AudioSource* source = MakeSource("music_fight", true, "Music");
    const std::vector<float>& clip = Samples("music_fight");
    source->Play();
    Pull(30000);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // These 4000 frames are silent and must not count: the place stays at 30000, and UnPause goes
    // on from that very sample.
    for (float sample : Pull(4000)) ASSERT_EQ(sample, 0.0f);
    EXPECT_NEAR(source->PlaybackTime(), 30000.0f / 48000, 1e-6);

    source->UnPause();
    std::vector<float> out = Pull(100);
    for (int k = 0; k < 100; ++k) ASSERT_NEAR(out[2 * k], clip[30000 + k], 1e-6);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
    for (float sample : Pull(256)) ASSERT_EQ(sample, 0.0f);

    source->Play();
    out = Pull(100);
    // After Stop the clip is heard from sample 0 again, not from where it was stopped.
    for (int k = 0; k < 100; ++k) ASSERT_NEAR(out[2 * k], clip[k], 1e-6);
}

// The expected values are the factors by which each ear hears the clip, with distance, blend and
// side all taken in.
struct SpatialCase {
    const char* name;
    Vector3 sourcePosition;
    float listenerYaw;
    AudioRolloff rolloff;
    float spatialBlend;
    float expectedLeft, expectedRight;
};

TEST_F(AudioSourceTest, SpatialFalloffByDistanceAndPanBySide) {
    // Listener at the origin; min distance 2, max distance 22.
    const SpatialCase cases[] = {
        {"inside min distance", {0, 0, 1.5f}, 0, AudioRolloff::Inverse, 1, 1, 1},
        {"inverse at 4", {0, 0, 4}, 0, AudioRolloff::Inverse, 1, 0.5f, 0.5f},
        {"inverse held past max", {0, 0, 100}, 0, AudioRolloff::Inverse, 1, 2.0f / 22, 2.0f / 22},
        {"linear halfway", {0, 0, 12}, 0, AudioRolloff::Linear, 1, 0.5f, 0.5f},
        {"linear past max", {0, 0, 30}, 0, AudioRolloff::Linear, 1, 0, 0},
        {"2D ignores distance", {0, 0, 30}, 0, AudioRolloff::Linear, 0, 1, 1},
        {"half blend", {0, 0, 30}, 0, AudioRolloff::Linear, 0.5f, 0.5f, 0.5f},
        {"right side", {2, 0, 0}, 0, AudioRolloff::Inverse, 1, 0, 1},
        {"left side", {-2, 0, 0}, 0, AudioRolloff::Inverse, 1, 1, 0},
        {"right of a listener turned round", {2, 0, 0}, 180, AudioRolloff::Inverse, 1, 1, 0},
        {"front right", {1.41421356f, 0, 1.41421356f}, 0, AudioRolloff::Inverse, 1, 0.29289322f, 1},
    };
    const std::vector<float>& clip = Samples("music_calm");
    for (const SpatialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own runtime, so no listener or voice of an earlier case, or of the
        // fixture, joins in.
        engine::Runtime local;
        engine::SilentAudioOutput localOutput(engine::AudioService::Of(local));
        engine::GameObject* ears = local.CreateObject("camera");
        ears->GetTransform().SetEulerAngles({0, c.listenerYaw, 0});
        ears->AddComponent<engine::AudioListener>();
        engine::GameObject* speaker = local.CreateObject("speaker");
        speaker->GetTransform().SetPosition(c.sourcePosition);
        auto* source = speaker->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = "music_calm";
        source->spatialBlend = c.spatialBlend;
        source->minDistance = 2;
        source->maxDistance = 22;
        source->rolloff = c.rolloff;
        source->Play();
        const std::vector<float>& out = localOutput.Pull(20000);
        // The voice starts with this pull, so frame i carries clip sample i. The clip must
        // therefore hold at least 20000 samples.
        for (int i = 10000; i < 20000; i += 7) {
            ASSERT_NEAR(out[2 * i], c.expectedLeft * clip[i], 1e-5) << i;
            ASSERT_NEAR(out[2 * i + 1], c.expectedRight * clip[i], 1e-5) << i;
        }
    }
}

TEST_F(AudioSourceTest, MovingSourceIsFollowedEachFrame) {
    MakeListener({0, 0, 0});
    AudioSource* source = MakeSource("music_calm", true);
    source->spatialBlend = 1;
    source->rolloff = AudioRolloff::Linear;
    source->minDistance = 1;
    source->maxDistance = 11;
    source->Play();
    const std::vector<float>& clip = Samples("music_calm");
    Pull(1000);
    // At distance 6 the linear gain is (11 - 6) / (11 - 1) = 0.5.
    source->GetTransform().SetPosition({0, 0, 6});
    // The frame passes the new position to the mixer; the pull after it lets the gain glide to its
    // new value before anything is compared.
    rt.Frame(0.02f);
    Pull(engine::AudioMixer::kRampFrames);
    const std::vector<float> out = Pull(500);
    // Only pulled frames count towards the clip position; the 0.02 s of rt.Frame adds nothing
    // while an output is attached.
    const int offset = 1000 + engine::AudioMixer::kRampFrames;
    for (int k = 0; k < 500; ++k) ASSERT_NEAR(out[2 * k], 0.5f * clip[offset + k], 1e-5);
}

TEST_F(AudioSourceTest, SoundBusMutedLeavesMusicPlaying) {
    AudioSource* music = MakeSource("music_calm", true, "Music");
    AudioSource* effects = MakeSource("music_fight", true, "Sound");
    music->Play();
    effects->Play();
    service.Mixer().SetFloat("Sound_Volume", -80);
    const int warmUp = engine::AudioMixer::kRampFrames;
    Pull(warmUp);
    const std::vector<float>& calm = Samples("music_calm");
    const std::vector<float> out = Pull(3000);
    // The music has moved on during the warm-up, so the comparison starts at that sample. The
    // muted effects keep playing unheard.
    for (int k = 0; k < 3000; ++k) ASSERT_NEAR(out[2 * k], calm[warmUp + k], 1e-6) << k;
    EXPECT_TRUE(effects->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedOrDisabledSourceStopsItsVoices) {
    AudioSource* music = MakeSource("music_calm", true, "Music");
    music->Play();
    music->PlayOneShot("coin");
    // The looping clip and the one-shot are separate voices of the same source, and destroying its
    // object must end both.
    EXPECT_EQ(service.Mixer().VoiceCount(), 2);
    rt.Destroy(&music->GetGameObject());
    rt.Frame(0.02f);
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
    // The service must also forget the source, not just its voices.
    EXPECT_EQ(service.SourceCount(), 0);
    for (float sample : Pull(512)) ASSERT_EQ(sample, 0.0f);

    AudioSource* loop = MakeSource("music_fight", true, "Music");
    loop->playOnAwake = true;
    loop->Play();
    // Deactivating stops the voice at once: no frame runs before the count is checked.
    loop->GetGameObject().SetActive(false);
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
    // Enabled again, a source that plays on awake starts over.
    loop->GetGameObject().SetActive(true);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_NEAR(loop->PlaybackTime(), 0.0f, 1e-6);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
    auto* source = rt.CreateObject("ambience")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->IsPlaying());  // no clip: nothing to play
    engine::GameObject* other = rt.CreateObject("waves");
    // The object is inactive before the component is added, so the clip can be set before the
    // source awakes. Activation then starts it, as playOnAwake is on by default.
    other->SetActive(false);
    auto* waves = other->AddComponent<AudioSource>();
    waves->clip = "music_calm";
    waves->loop = true;
    EXPECT_FALSE(waves->IsPlaying());
    other->SetActive(true);
    EXPECT_TRUE(waves->IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipIsReportedOnceAndPlaysNothing) {
    AudioSource* source = MakeSource("thunder");
    source->Play();
    source->Play();
    source->PlayOneShot("thunder");
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
    EXPECT_TRUE(engine::Log::Contains("AudioSource on 'speaker': unknown clip 'thunder'", engine::LogLevel::Error));
    // Three requests for the same missing clip, by Play and PlayOneShot alike, add up to one
    // error.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
    AudioSource* source = MakeSource("coin");
    source->SetEnabled(false);
    source->Play();
    // Both ways of playing are refused, so no voice of either kind appears.
    source->PlayOneShot("coin");
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
    EXPECT_TRUE(engine::Log::Contains("cannot play while disabled", engine::LogLevel::Warning));
}

TEST_F(AudioSourceTest, FadeMovesTheVolumeAndTheMix) {
    AudioSource* source = MakeSource("music_calm", true, "Music");
    source->volume = 1;
    source->Play();
    source->FadeTo(0, 1);
    // 25 frames of 0.02 s are 0.5 s, half of the one-second fade from 1 to 0.
    for (int i = 0; i < 25; ++i) rt.Frame(0.02f);
    EXPECT_NEAR(source->volume, 0.5f, 1e-4);
    EXPECT_TRUE(source->IsFading());
    // A new fade replaces the running one.
    source->FadeTo(1, 0.5f);
    for (int i = 0; i < 30; ++i) rt.Frame(0.02f);
    EXPECT_FLOAT_EQ(source->volume, 1);
    EXPECT_FALSE(source->IsFading());
    // A fade of zero length reaches its target by the next frame; the mixer still needs its ramp
    // before the output is silent.
    source->FadeTo(0, 0);
    rt.Frame(0.02f);
    Pull(engine::AudioMixer::kRampFrames);
    for (float sample : Pull(256)) ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(source->IsPlaying());  // faded out, not stopped
}

TEST_F(AudioSourceTest, InstantiatedSourceKeepsItsSettings) {
    AudioSource* source = MakeSource("music_fight", true, "Music");
    source->volume = 0.3f;
    source->pitch = 1.5f;
    source->spatialBlend = 0.7f;
    source->minDistance = 3;
    source->maxDistance = 9;
    source->rolloff = AudioRolloff::Linear;
    engine::GameObject* copy = rt.Instantiate(source->GetGameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip, "music_fight");
    EXPECT_EQ(c->bus, "Music");
    EXPECT_TRUE(c->loop);
    // MakeSource turned this off; a copy that lost the setting would start to play by itself.
    EXPECT_FALSE(c->playOnAwake);
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_FLOAT_EQ(c->pitch, 1.5f);
    EXPECT_FLOAT_EQ(c->spatialBlend, 0.7f);
    EXPECT_FLOAT_EQ(c->minDistance, 3);
    EXPECT_FLOAT_EQ(c->maxDistance, 9);
    EXPECT_EQ(c->rolloff, AudioRolloff::Linear);
}

// Without any output the voices still run on by real time, also while the
// game is paused by its time scale.
TEST(AudioWithoutOutputTest, OneShotsEndByRealTime) {
    engine::Runtime rt;
    auto* source = rt.CreateObject("speaker")->AddComponent<AudioSource>();
    engine::AudioService& service = engine::AudioService::Of(rt);
    // Game time stands still from here on, so only the real frame time can bring the coin to its
    // end.
    rt.GetTime().timeScale = 0;
    source->PlayOneShot("coin");
    EXPECT_EQ(service.Mixer().VoiceCount(), 1);
    const float length = ClipSynth::Get("coin")->Length();
    // The margins allow for rounding: a clip of 0.31 s gives 16 + 1 = 17 frames. After 14 of them,
    // 0.28 s, the voice must still live, and after 18, 0.36 s, it must be gone.
    const int frames = static_cast<int>(std::ceil(length / 0.02f)) + 1;
    for (int i = 0; i < frames - 3; ++i) rt.Frame(0.02f);
    EXPECT_EQ(service.Mixer().VoiceCount(), 1);
    for (int i = 0; i < 4; ++i) rt.Frame(0.02f);
    EXPECT_EQ(service.Mixer().VoiceCount(), 0);
}

}  // namespace
