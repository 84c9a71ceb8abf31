#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"

namespace {

using engine::Animator;
using engine::World;

// A unit-like graph: Idle <-> Run on the "Run" flag, "Attack" trigger from anywhere into a
// one-shot Attack that returns to Idle at its end, "Die" flag from anywhere.
class AnimatorTest : public ::testing::Test {
protected:
    World world;
    Animator* anim = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        anim = world.CreateObject("unit")->AddComponent<Animator>();
        anim->AddClip("Idle", 1.0f, 10.0f, true);
        anim->AddClip("Run", 0.5f, 10.0f, true);
        anim->AddClip("Attack", 0.8f, 10.0f, false);
        anim->AddClip("Die", 0.6f, 10.0f, false);
        anim->AddBoolTransition("Idle", "Run", "Run", true);
        anim->AddBoolTransition("Run", "Idle", "Run", false);
        anim->AddTriggerTransition("", "Attack", "Attack");
        anim->AddTransition({.from = "Attack", .to = "Idle", .conditions = {}, .hasExitTime = true});
        anim->AddBoolTransition("", "Die", "Die", true);
    }
    void Frame(float seconds = 0.1f) { world.Step(seconds); }
};

TEST_F(AnimatorTest, TriggersAndFlagsDriveTheGraph) {
    EXPECT_EQ(anim->currentClipName(), "Idle");
    anim->SetBool("Run", true);
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Run");
    EXPECT_TRUE(anim->GetBool("Run"));

    anim->SetTrigger("Attack");
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Attack");
    EXPECT_FALSE(anim->IsTriggerSet("Attack")) << "a fired transition consumes its trigger";
    Frame(0.3f);
    EXPECT_EQ(anim->currentClipName(), "Attack") << "no restart while the trigger is not set again";

    // At its end Attack goes to Idle, and Idle at once on to Run because the flag still holds.
    Frame(0.5f);
    EXPECT_EQ(anim->currentClipName(), "Run");
    anim->SetBool("Run", false);
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Idle");

    // A trigger waits until consumed; ResetTrigger withdraws it.
    anim->SetBool("Die", false);
    anim->SetTrigger("Attack");
    anim->ResetTrigger("Attack");
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Idle");

    anim->SetBool("Die", true);
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Die");
    Frame();
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Die") << "a flag transition from any clip does not restart itself";
    EXPECT_GT(anim->normalizedTime(), 0.3f);
}

// Events fire once per pass whatever the frame size: the same total time in big or small steps
// gives the same counts.
TEST(AnimatorEvents, FireOncePerPassForAnyStepSize) {
    for (float step : {0.1f, 0.3f, 3.3f}) {
        SCOPED_TRACE(step);
        World w;
        auto* a = w.CreateObject("u")->AddComponent<Animator>();
        a->AddClip("Walk", 1.0f, 10.0f, true);
        std::map<std::string, int> count;
        a->AddEvent("Walk", 0.5f, [&] { ++count["mid"]; });
        a->AddEvent("Walk", 0.0f, [&] { ++count["start"]; });
        a->AddEvent("Walk", 1.0f, [&] { ++count["end"]; });
        int frames = static_cast<int>(std::lround(3.3f / step));
        for (int i = 0; i < frames; ++i) w.Step(step);
        EXPECT_EQ(count["start"], 4);  // passes starting at 0, 1, 2, 3
        EXPECT_EQ(count["mid"], 3);
        EXPECT_EQ(count["end"], 3);
        EXPECT_EQ(a->loopCount(), 3);
        EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-3f);
    }
}

// One big step plays the graph through: the attack's hit fires once, the exit-time transition
// leads on, and the rest of the step is spent in the next clip with its events.
TEST_F(AnimatorTest, BigStepWalksThroughTransitions) {
    int hits = 0, idleTicks = 0;
    ASSERT_TRUE(anim->AddEventAtFrame("Attack", 4, [&] { ++hits; }));
    anim->AddEvent("Idle", 0.25f, [&] { ++idleTicks; });
    anim->SetTrigger("Attack");
    Frame(0.8f + 2.5f);  // all of Attack, then 2.5 passes of Idle
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(idleTicks, 3);
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);

    // An event may drive the graph: the hit at 0.4 s asks for Run, which follows once the
    // attack has ended and Idle has had its moment.
    int runStarts = 0;
    anim->AddEvent("Attack", 0.4f, [&] { anim->SetBool("Run", true); });
    anim->AddEvent("Run", 0.0f, [&] { ++runStarts; });
    anim->SetTrigger("Attack");
    Frame(1.0f);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(anim->currentClipName(), "Run");
    Frame();
    EXPECT_EQ(runStarts, 1);
}

TEST_F(AnimatorTest, GameTimeFreezesWhilePausedUnlessUnscaled) {
    int ticks = 0;
    anim->AddEvent("Idle", 0.05f, [&] { ++ticks; });
    engine::Time::timeScale = 0.0f;
    anim->SetTrigger("Attack");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_FLOAT_EQ(anim->clipTime(), 0.0f);

    anim->useUnscaledTime = true;
    anim->ResetTrigger("Attack");
    Frame(0.55f);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(anim->clipTime(), 0.55f, 1e-4f);

    anim->useUnscaledTime = false;
    engine::Time::timeScale = 1.0f;
    anim->speed = 2.0f;
    Frame(0.3f);  // 0.6 s of clip: wraps past the end into the next pass
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(anim->clipTime(), 0.15f, 1e-4f);
}

TEST_F(AnimatorTest, ReactivationStartsOver) {
    anim->SetBool("Die", true);
    Frame();
    ASSERT_EQ(anim->currentClipName(), "Die");
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(anim->currentClipName(), "Idle");
    EXPECT_FALSE(anim->GetBool("Die"));
    EXPECT_FLOAT_EQ(anim->clipTime(), 0.0f);
}

TEST_F(AnimatorTest, BadSetUpIsRefusedAndUnknownNamesAreHarmless) {
    EXPECT_THROW(anim->AddClip("Zero", 0.0f), std::invalid_argument);
    EXPECT_THROW(anim->AddClip("", 1.0f), std::invalid_argument);
    EXPECT_THROW(anim->AddClip("Fps", 1.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(anim->AddTriggerTransition("Idle", "Nowhere", "Go"), std::invalid_argument);
    EXPECT_THROW(anim->AddBoolTransition("Idle", "Run", "Attack", true), std::invalid_argument)
        << "Attack is a trigger, not a flag";

    EXPECT_FALSE(anim->AddEvent("Nowhere", 0.1f, [] {}));
    anim->SetBool("Nope", true);
    anim->SetTrigger("Run");  // a flag, not a trigger
    anim->Play("Nowhere");
    EXPECT_FALSE(anim->GetBool("Nope"));
    Frame();
    EXPECT_EQ(anim->currentClipName(), "Idle");

    anim->Play("Run", 0.5f);
    EXPECT_EQ(anim->currentClipName(), "Run");
    EXPECT_NEAR(anim->clipTime(), 0.25f, 1e-5f);
}

}  // namespace
