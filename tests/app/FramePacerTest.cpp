/*
 * Checks how real frame time turns into fixed steps at normal and double speed. One test sums the
 * steps a pacer returns over equal frames, then stalls it; the other checks which state lets
 * double speed through.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FramePacer.h"

namespace {

using rg::FramePacer;

constexpr double kStep = 1.0 / 60.0;

// Steps run over `frames` frames of `frameSeconds` each.
int StepsOver(FramePacer& pacer, int frames, double frameSeconds, int speed) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) steps += pacer.Advance(frameSeconds, speed);
    return steps;
}

TEST(FramePacerTest, DoubleSpeedRunsTwiceTheStepsOfTheSameRealTimeAndCatchesUpByTwiceAsMuch) {
    struct Case {
        const char* name;
        int frames;
        double frameSeconds;
        int speed;
        int steps;
    };
    // At 144 Hz doubled, a frame is worth 2 * 60 / 144 = 0.83 of a step, so the fraction must
    // carry over between frames to reach 120.
    const Case cases[] = {
        {"one second at 60 Hz", 60, kStep, 1, 60},
        {"one second at 60 Hz, doubled", 60, kStep, 2, 120},
        {"one second at 50 Hz", 50, 1.0 / 50.0, 1, 60},
        {"one second at 50 Hz, doubled", 50, 1.0 / 50.0, 2, 120},
        {"one second at 144 Hz, doubled", 144, 1.0 / 144.0, 2, 120},
        {"a tenth-second stall is cut to five steps", 1, 0.1, 1, 5},
        {"doubled, to ten", 1, 0.1, 2, 10},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kStep, 5);
        // Within one step: the accumulator may hold a part of a step at the end.
        EXPECT_NEAR(StepsOver(pacer, c.frames, c.frameSeconds, c.speed), c.steps, 1) << c.name;
    }

    // A stall is dropped, not replayed later.
    FramePacer pacer(kStep, 5);
    EXPECT_EQ(pacer.Advance(2.0, 2), 10);
    // The extra 1% keeps rounding from losing a step: doubled, this is 2.02 steps, and time kept
    // from the stall would push the count above 2.
    EXPECT_EQ(pacer.Advance(kStep * 1.01, 2), 2);
}

TEST(FramePacerTest, OnlyARunningBattleIsSpedUp) {
    for (const char* state : {"Menu", "Pause", "PowerUp", "Revive", "Success", "Fail", "None"}) {
        EXPECT_EQ(FramePacer::Speed(true, state), 1) << state;
    }
    EXPECT_EQ(FramePacer::Speed(true, "Battle"), 2);
    EXPECT_EQ(FramePacer::Speed(false, "Battle"), 1);
}

}  // namespace
