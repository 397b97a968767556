/*
 * Checks the synthesised clips by their samples: level, start and end, length, repeatability and,
 * for music, the seam of the loop. Get is the cached way to a clip and Generate builds a new one,
 * so comparing the two shows that synthesis gives the same samples again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/ClipSynth.h"

namespace {

using engine::ClipSynth;

TEST(ClipSynthTest, EveryClipIsAudibleFiniteAndWithinRange) {
    ASSERT_GE(ClipSynth::Names().size(), 12u);
    for (const std::string& name : ClipSynth::Names()) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        ASSERT_GT(clip->SampleCount(), 0);
        float peak = 0;
        for (float s : clip->Samples()) {
            ASSERT_TRUE(std::isfinite(s));
            ASSERT_LE(std::abs(s), 1.0f);
            peak = std::max(peak, std::abs(s));
        }
        // The peak must pass 0.2, so a clip that is near silent throughout fails even though it is
        // in range.
        EXPECT_GT(peak, 0.2f);
        // Clips start and end near silence, so playing one never clicks.
        EXPECT_LT(std::abs(clip->Samples().front()), 0.02f);
        EXPECT_LT(std::abs(clip->Samples().back()), 0.02f);
    }
}

TEST(ClipSynthTest, ClipsAreTheSameEveryTimeAndMadeOnce) {
    for (const std::string& name : ClipSynth::Names()) {
        SCOPED_TRACE(name);
        auto fresh = ClipSynth::Generate(name);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->Samples(), ClipSynth::Get(name)->Samples());
        // Equal pointers show that the second call returns the stored clip.
        EXPECT_EQ(ClipSynth::Get(name), ClipSynth::Get(name));
    }
    for (const char* name :
         {"footstep", "chop", "pick", "pickup", "coin", "spend", "error", "hit", "hurt", "ui_click"}) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_LT(clip->Length(), 1.0f);
    }
    EXPECT_EQ(ClipSynth::Get("no_such_clip"), nullptr);
    EXPECT_EQ(ClipSynth::Generate("no_such_clip"), nullptr);
}

TEST(ClipSynthTest, MusicLoopsAreSeveralSecondsAndJoinWithoutAJump) {
    for (const char* name : {"music_calm", "music_fight"}) {
        SCOPED_TRACE(name);
        auto clip = ClipSynth::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 3.0f);
        EXPECT_LE(clip->Length(), 15.0f);
        const auto& s = clip->Samples();
        float largestStep = 0, sum = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            // Steps between neighbours inside the loop set the limit for the seam, so the limit
            // follows the music's own slope rather than a fixed number.
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            // The sum of squares gives the root mean square level, which one loud peak in a long
            // silence can't raise much.
            sum += s[i] * s[i];
        }
        // The join from the last sample to the first is no bigger than a step
        // inside the loop.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        // Music, not a blip: sound across the whole loop.
        EXPECT_GT(std::sqrt(sum / s.size()), 0.05f);
    }
    EXPECT_NE(ClipSynth::Get("music_calm")->Samples(), ClipSynth::Get("music_fight")->Samples());
}

}  // namespace
