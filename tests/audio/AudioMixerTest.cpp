/*
 * Feeds clips of one constant value through an AudioMixer and reads the mixed samples back. With a
 * flat input, an output sample is simply the clip value times the gains in force, so volume,
 * glide, clamping and the end of a voice can be read straight from the numbers. A changed bus
 * volume is reached gradually over kRampFrames, so tests of a settled level first pull that many
 * frames and discard them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceParams;

std::shared_ptr<const AudioClip> Constant(float value, int samples = 48000) {
    return std::make_shared<AudioClip>("constant", std::vector<float>(samples, value));
}

VoiceParams Looping() {
    VoiceParams p;
    p.isLooping = true;
    return p;
}

// The output is interleaved stereo, two floats a frame. The buffer starts at 99, outside the
// output range, so a sample Mix failed to write would stand out.
std::vector<float> Pull(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

// storedDecibels is what GetFloat reports afterwards. It differs from the input only for -200,
// which is held at the floor of -80.
struct DecibelCase {
    float decibels;
    float expectedGain;
    float storedDecibels;
};

TEST(AudioMixerTest, BusGainInDecibelsScalesTheMixedSamples) {
    // Gain is 10^(dB/20): -20 gives 0.1 and 6.0206 gives 2. At the floor of -80 the formula would
    // give 0.0001, but the bus must be fully silent.
    const DecibelCase cases[] = {
        {0, 1, 0},           {-6.0206f, 0.5f, -6.0206f}, {-20, 0.1f, -20},   {-12.0412f, 0.25f, -12.0412f},
        {-80, 0, -80},       {-200, 0, -80},             {6.0206f, 2, 6.0206f},
    };
    for (const DecibelCase& c : cases) {
        SCOPED_TRACE(c.decibels);
        for (const char* parameter : {"Sound_Volume", "Music_Volume", "Master_Volume"}) {
            SCOPED_TRACE(parameter);
            AudioMixer mixer;
            // For Master_Volume the voice plays on the Sound bus, so that case shows the master
            // gain acting on another bus.
            const AudioBus bus = std::string(parameter) == "Music_Volume" ? AudioBus::Music : AudioBus::Sound;
            ASSERT_NE(mixer.Play(Constant(0.2f), bus, Looping()), 0u);
            ASSERT_TRUE(mixer.SetFloat(parameter, c.decibels));
            float stored = 1234;
            ASSERT_TRUE(mixer.GetFloat(parameter, stored));
            EXPECT_NEAR(stored, c.storedDecibels, 1e-4);
            Pull(mixer, AudioMixer::kRampFrames);  // past the glide
            const std::vector<float> out = Pull(mixer, 256);
            // The loudest case is 0.2 * 2 = 0.4, well below the clamp at 1.
            for (float sample : out) ASSERT_NEAR(sample, 0.2f * c.expectedGain, 1e-5);
        }
    }
}

TEST(AudioMixerTest, SoundBusMutedLeavesMusicPlaying) {
    AudioMixer mixer;
    mixer.Play(Constant(0.25f), AudioBus::Sound, Looping());
    mixer.Play(Constant(0.125f), AudioBus::Music, Looping());
    EXPECT_NEAR(Pull(mixer, 16)[0], 0.375f, 1e-6);
    mixer.SetFloat("Sound_Volume", -80);
    Pull(mixer, AudioMixer::kRampFrames);
    for (float sample : Pull(mixer, 128)) ASSERT_NEAR(sample, 0.125f, 1e-6);
    // And the other way round.
    mixer.SetFloat("Sound_Volume", 0);
    mixer.SetFloat("Music_Volume", -80);
    Pull(mixer, AudioMixer::kRampFrames);
    for (float sample : Pull(mixer, 128)) ASSERT_NEAR(sample, 0.25f, 1e-6);
}

TEST(AudioMixerTest, GainChangeGlidesWithoutAClick) {
    AudioMixer mixer;
    mixer.Play(Constant(0.8f), AudioBus::Sound, Looping());
    Pull(mixer, 64);
    mixer.SetFloat("Sound_Volume", -80);
    // The extra 64 frames lie past the end of the glide, where the output must be exactly 0.
    const std::vector<float> out = Pull(mixer, AudioMixer::kRampFrames + 64);
    EXPECT_GT(out[0], 0.75f);
    float largestStep = 0;
    // Steps by two floats to compare left samples with left samples.
    for (size_t i = 2; i < out.size(); i += 2) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
    // An even glide from 0.8 to 0 moves 0.8 / kRampFrames a frame; a sudden cut would show as one
    // step of 0.8.
    EXPECT_LT(largestStep, 0.8f / AudioMixer::kRampFrames + 1e-4f);
    EXPECT_EQ(out.back(), 0.0f);
}

TEST(AudioMixerTest, RefusesUnknownParametersAndValuesThatAreNotNumbers) {
    engine::Log::ClearCapture();
    AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("Effects_Volume", -10));
    EXPECT_TRUE(engine::Log::Contains("Effects_Volume", engine::LogLevel::Error));
    // The refused NaN must leave the volume at 0 dB, as read back below.
    EXPECT_FALSE(mixer.SetFloat("Music_Volume", std::nanf("")));
    float value = 7;
    EXPECT_TRUE(mixer.GetFloat("Music_Volume", value));
    EXPECT_EQ(value, 0.0f);
    value = 7;
    EXPECT_FALSE(mixer.GetFloat("Effects_Volume", value));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(value, 7.0f);
}

TEST(AudioMixerTest, SumIsClampedToTheOutputRange) {
    AudioMixer mixer;
    mixer.Play(Constant(0.7f), AudioBus::Sound, Looping());
    mixer.Play(Constant(0.7f), AudioBus::Music, Looping());
    // The sum is 0.7 + 0.7 - 0.1 = 1.3, which must come out as 1.
    mixer.Play(Constant(-0.1f), AudioBus::Master, Looping());
    for (float sample : Pull(mixer, 64)) ASSERT_FLOAT_EQ(sample, 1.0f);
}

TEST(AudioMixerTest, OneShotEndsAndIsRemoved) {
    AudioMixer mixer;
    const engine::VoiceId id = mixer.Play(Constant(0.5f, 100), AudioBus::Sound, VoiceParams{});
    const std::vector<float> out = Pull(mixer, 150);
    // Frame 99 carries the clip's last sample and frame 100 is the first after it.
    EXPECT_NEAR(out[2 * 99], 0.5f, 1e-6);
    EXPECT_EQ(out[2 * 100], 0.0f);
    EXPECT_FALSE(mixer.IsVoiceAlive(id));
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(AudioMixerTest, PitchChangesHowFastTheClipPlays) {
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        AudioMixer mixer;
        VoiceParams p;
        p.pitch = pitch;
        const engine::VoiceId id = mixer.Play(Constant(0.5f, 4800), AudioBus::Sound, p);
        // At pitch 0.5 the 4800 samples last 9600 frames, at 2 they last 2400. The voice must live
        // two frames before that end and be gone two frames after it.
        const int expectedFrames = static_cast<int>(4800 / pitch);
        mixer.Mix(std::vector<float>(2 * (expectedFrames - 2)).data(), expectedFrames - 2);
        EXPECT_TRUE(mixer.IsVoiceAlive(id));
        mixer.Mix(std::vector<float>(2 * 4).data(), 4);
        EXPECT_FALSE(mixer.IsVoiceAlive(id));
    }
}

TEST(AudioMixerTest, AdvanceWithoutOutputMovesVoicesOn) {
    AudioMixer mixer;
    const engine::VoiceId oneShot = mixer.Play(Constant(0.5f, 1000), AudioBus::Sound, VoiceParams{});
    const engine::VoiceId loop = mixer.Play(Constant(0.5f, 1000), AudioBus::Music, Looping());
    // 1250 frames run past the one-shot's 1000 samples, while the loop wraps round to sample 250.
    mixer.Advance(1250);
    EXPECT_FALSE(mixer.IsVoiceAlive(oneShot));
    double seconds = -1;
    ASSERT_TRUE(mixer.VoiceTime(loop, seconds));
    EXPECT_NEAR(seconds * AudioMixer::kSampleRate, 250, 1e-6);
}

TEST(AudioMixerTest, FullMixerMakesRoomByDroppingTheOldestOneShotNeverALoop) {
    AudioMixer mixer;
    const engine::VoiceId music = mixer.Play(Constant(0.1f), AudioBus::Music, Looping());
    std::vector<engine::VoiceId> shots;
    // With the music there are kMaxVoices + 6 requests, so six one-shots must give way. Nothing is
    // mixed here, so no voice ends by itself.
    for (int i = 0; i < AudioMixer::kMaxVoices + 5; ++i)
        shots.push_back(mixer.Play(Constant(0.01f), AudioBus::Sound, VoiceParams{}));
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsVoiceAlive(music));
    EXPECT_FALSE(mixer.IsVoiceAlive(shots.front()));
    EXPECT_TRUE(mixer.IsVoiceAlive(shots.back()));
}

}  // namespace
