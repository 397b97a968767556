#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "bot/ProgressWatch.h"

using bot::ProgressSample;
using bot::ProgressWatch;

namespace {

// Feeds one sample a second until the watch says stuck; the seconds it took.
int SecondsToStuck(ProgressWatch& watch, const std::function<ProgressSample(int)>& sampleAt,
                   int limit) {
    for (int s = 0; s < limit; ++s)
        if (watch.Observe(sampleAt(s), 1.0f)) return s;
    return -1;
}

}  // namespace

TEST(ProgressWatchTest, EachKindOfProgressHoldsTheStuckRuleOff) {
    struct Case {
        const char* name;
        std::function<ProgressSample(int)> sampleAt;
    };
    const Case cases[] = {
        {"quest number",
         [](int s) {
             return ProgressSample{s / 30, 0, 0, {}};
         }},
        {"quest progress",
         [](int s) {
             return ProgressSample{1, float(s / 30), 0, {}};
         }},
        {"inventory",
         [](int s) {
             return ProgressSample{1, 0, std::uint64_t(s / 30), {}};
         }},
        {"walking",
         [](int s) {
             return ProgressSample{1, 0, 0, {float(s / 30) * 1.5f, 0, 0}};
         }},
        {"a waited countdown ticking",
         [](int s) {
             return ProgressSample{1, 0, 0, {}, 300 - s};
         }},
    };
    for (const Case& c : cases) {
        ProgressWatch watch;
        EXPECT_EQ(SecondsToStuck(watch, c.sampleAt, 300), -1) << c.name;
    }
}

TEST(ProgressWatchTest, SixtySecondsOfNothingIsStuckAndStaysStuck) {
    ProgressWatch watch;
    const auto still = [](int) { return ProgressSample{2, 1, 7, {3, 0, 3}}; };
    EXPECT_EQ(SecondsToStuck(watch, still, 300), 60);
    EXPECT_TRUE(watch.Observe(ProgressSample{3, 0, 0, {}}, 1.0f)) << "a stuck run is over";
}

// The inventory changing for ever (a building eating what the hero
// gathers) or a countdown ticking on holds the rule off only so long: a
// quest that stands still for questStallSeconds is stuck all the same, and
// one that moves now and then is not.
TEST(ProgressWatchTest, AQuestStandingStillIsStuckWhateverElseChanges) {
    const std::function<ProgressSample(int)> busy[] = {
        [](int s) {
            return ProgressSample{4, 0, std::uint64_t(s), {}};
        },
        [](int s) {
            return ProgressSample{4, 0, 0, {}, 300 - s % 300};
        }};
    for (const auto& sampleAt : busy) {
        ProgressWatch watch;
        EXPECT_EQ(SecondsToStuck(watch, sampleAt, 2000), 900);
        EXPECT_TRUE(watch.IsQuestStalled());
    }
    ProgressWatch moving;
    EXPECT_EQ(SecondsToStuck(
                  moving,
                  [](int s) {
                      return ProgressSample{4, float(s / 600), std::uint64_t(s), {}};
                  },
                  3000),
              -1);
    EXPECT_FALSE(moving.IsQuestStalled());
}

// A countdown that has stopped, or none waited on, holds nothing off.
TEST(ProgressWatchTest, AStoppedOrUnwaitedCountdownIsNoProgress) {
    for (const int countdown : {120, -1}) {
        ProgressWatch watch;
        const auto still = [countdown](int) { return ProgressSample{2, 0, 0, {}, countdown}; };
        EXPECT_EQ(SecondsToStuck(watch, still, 300), 60) << countdown;
    }
}

TEST(ProgressWatchTest, SmallMovesCountFromWhereTheLastProgressWas) {
    // Pacing back and forth within a unit is no progress; creeping away in
    // steps of a tenth is, once the hero is more than a unit from the anchor.
    ProgressWatch pacing;
    const auto pace = [](int s) { return ProgressSample{0, 0, 0, {(s % 2) * 0.9f, 0, 0}}; };
    EXPECT_EQ(SecondsToStuck(pacing, pace, 300), 60);

    ProgressWatch creeping;
    const auto creep = [](int s) { return ProgressSample{0, 0, 0, {s * 0.1f, 0, 0}}; };
    EXPECT_EQ(SecondsToStuck(creeping, creep, 300), -1);
}

TEST(ProgressWatchTest, CirclingRoundASpotIsNoProgressOnceItsGroundIsWalked) {
    // Round a rock it cannot reach, 1.5 units out: every step is more than a
    // unit, but onto ground already walked, so the run is stuck within a
    // minute and a few seconds of first treading each square.
    ProgressWatch circling;
    const auto circle = [](int s) {
        const float a = static_cast<float>(s) * 2.4f;
        return ProgressSample{0, 0, 0, {1.5f * std::cos(a), 0, 1.5f * std::sin(a)}};
    };
    const int seconds = SecondsToStuck(circling, circle, 300);
    EXPECT_GE(seconds, 60);
    EXPECT_LT(seconds, 80);

    // The same circling with the inventory changing now and then is progress,
    // and each change lets the walked ground count again.
    ProgressWatch gathering;
    const auto gather = [&circle](int s) {
        ProgressSample sample = circle(s);
        sample.inventoryStamp = static_cast<std::uint64_t>(s / 40);
        return sample;
    };
    EXPECT_EQ(SecondsToStuck(gathering, gather, 300), -1);
}
