/*
 * Drives the tween manager and the Catmull-Rom curve through a real World, stepped by hand at a
 * fixed 60 Hz, so a duration in seconds turns into an exact frame count. A test builds tweens
 * through the chained handle calls, steps some frames, then checks the animated value, the
 * callback counts and whether the handle is still active. The fixture also collects warnings and
 * errors from the engine log, which lets tests check how bad input and throwing callbacks are
 * reported. The easing and curve tests at the two ends call their functions directly and need no
 * world.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/CatmullRom.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"

namespace {

using engine::CatmullRom;
using engine::CatmullRomType;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Time;
using engine::TweenHandle;
using engine::UpdateType;
using engine::Vec2;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;

// Both the end-point test and the completion test loop over this list, so an ease left out of it
// gets neither check.
const Ease kAllEases[] = {
    Ease::Linear,     Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
    Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InBack,  Ease::OutBack,
    Ease::InOutBack,  Ease::OutBounce, Ease::OutElastic, Ease::InExpo,    Ease::OutExpo};

// GoogleTest builds a new fixture for each test, so the world, its tweens and the collected log
// lines start out empty every time.
class TweenTest : public ::testing::Test {
protected:
    // The sink captures this fixture by pointer while the log itself is global. TearDown therefore
    // has to reset it, or a later message would write into a destroyed vector.
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            // Messages below Warn are dropped, so tests can compare the exact number of entries
            // without counting informational lines.
            if (level >= engine::LogLevel::Warn) logged.push_back(text);
        });
    }
    void TearDown() override { engine::Log::ResetSink(); }
    // Runs n separate steps, not one long one, so per-frame updates and callbacks happen n times.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    engine::TweenManager& tweens() { return world.tweens(); }

    World world;
    std::vector<std::string> logged;
};

TEST(EaseTest, CurvesStartAndLandExactlyAndHaveTheirShape) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(engine::EaseName(e));
        // Exact comparison on purpose: the ends have to be 0 and 1 to the last bit, not merely
        // close. The inputs -3 and 7 check that time outside 0..1 is held at the nearer end.
        EXPECT_EQ(engine::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(engine::Evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(e, 7.0f), 1.0f);
        // NaN fails every ordered comparison, so a plain range clamp could let it through. The
        // expected answer is the start of the curve.
        EXPECT_EQ(engine::Evaluate(e, std::nanf("")), 0.0f);
    }
    struct Mid {
        Ease ease;
        float atHalf;
    };
    // Values at t = 0.5 worked out by formula: InQuad is 0.5 squared = 0.25 and OutQuad its
    // mirror, 1 - 0.25 = 0.75; InSine is 1 - cos(45 degrees) = 0.292893; InExpo is 2 to the power
    // -5 = 0.03125. InBack, OutBack and OutElastic are absent here and are checked by their
    // overshoot below.
    const Mid mids[] = {{Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
                        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
                        {Ease::InOutCubic, 0.5f}, {Ease::InSine, 0.292893f}, {Ease::OutSine, 0.707107f},
                        {Ease::InOutSine, 0.5f},  {Ease::InOutBack, 0.5f},   {Ease::OutBounce, 0.765625f},
                        {Ease::InExpo, 0.03125f}, {Ease::OutExpo, 0.96875f}};
    for (const Mid& m : mids)
        EXPECT_NEAR(engine::Evaluate(m.ease, 0.5f), m.atHalf, 1e-5f) << engine::EaseName(m.ease);
    // The overshooting curves leave 0..1 on the side they are named for.
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(engine::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

// Runs the same half-second tween for each ease in turn in one world, so anything left over from
// one pass would show up in the final active count.
TEST_F(TweenTest, CompletionLandsExactlyOnTheEndValueAndCallsOnCompleteOnce) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(engine::EaseName(e));
        float value = 0.1f;
        int completed = 0, updates = 0;
        // The getter supplies the start value, 0.1 here, and the setter receives each new one. The
        // lambdas hold references to locals of this loop pass, so the tween has to finish before
        // the pass ends.
        TweenHandle h = tweens()
                            .To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.5f)
                            .SetEase(e)
                            .OnUpdate([&] { ++updates; })
                            .OnComplete([&] { ++completed; });
        // 29 frames are about 0.483 s, one frame short of the end, so neither the end value nor
        // the completion may have arrived.
        Frames(29);
        EXPECT_NE(value, 0.7f);
        EXPECT_EQ(completed, 0);
        Frames(1);  // half a second at 60 Hz
        // Compared exactly: the last step has to deliver the end value itself, not a
        // start-plus-difference sum that may be off by a rounding error.
        EXPECT_EQ(value, 0.7f);
        EXPECT_EQ(completed, 1);
        // One update for each of the 30 frames, the finishing frame included.
        EXPECT_EQ(updates, 30);
        EXPECT_FALSE(h.IsActive());
        // Extra frames after the end would expose a completion callback that fires again.
        Frames(3);
        EXPECT_EQ(completed, 1);
    }
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TransformHelpersReachTheirEnds) {
    GameObject* parent = world.CreateObject("parent");
    // The offset parent separates world from local space: for the mover to stand at world (13, 4),
    // its local position has to become (3, 4).
    parent->transform().localPosition = {10, 0};
    GameObject* o = world.CreateObject("mover", parent);
    auto& t = o->transform();
    tweens().DoMove(t, {13, 4}, 0.25f);
    tweens().DoScale(t, 2.0f, 0.25f);
    tweens().DoRotate(t, 1800.0f, 0.25f);
    // Eight of the fifteen frames. A linear turn would be at 1800 * 8 / 15 = 960 degrees; asking
    // only for more than 360 leaves room for another ease.
    Frames(8);
    EXPECT_GT(t.rotation(), 360.0f);  // no wrapping on the way
    Frames(7);
    EXPECT_EQ(t.position(), (Vec2{13, 4}));
    EXPECT_EQ(t.localScale, (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(t.rotation(), 1800.0f);
    // A zero duration is legal and lands on its end in the first step. This helper sets the local
    // position, so the parent's offset does not enter.
    tweens().DoLocalMove(t, {-1, -1}, 0.0f);
    Frames(1);
    EXPECT_EQ(t.localPosition, (Vec2{-1, -1}));
}

// Checks three moments of each looped tween: a quarter into the second play, the frame before the
// end, and the end itself.
TEST_F(TweenTest, LoopsRestartOrRunBackAndCountTheirPlays) {
    struct Case {
        int plays;
        LoopType type;
        float atOneAndAQuarter;  // seconds into a one-second linear tween from 0 to 1
        float last;
    };
    // At 1.25 s the second play is a quarter done: Restart shows 0.25, while Yoyo is running back
    // and shows 1 - 0.25 = 0.75. Three yoyo plays go up, down, up and end on 1; two end back on 0.
    const Case cases[] = {
        {3, LoopType::Restart, 0.25f, 1.0f},
        {3, LoopType::Yoyo, 0.75f, 1.0f},
        {2, LoopType::Yoyo, 0.75f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plays << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float value = -1.0f;
        int completed = 0;
        TweenHandle h = tweens()
                            .DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                            .SetEase(Ease::Linear)
                            .SetLoops(c.plays, c.type)
                            .OnComplete([&] { ++completed; });
        Frames(75);
        EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-4f);
        // Together with the 75 frames above this makes 60 * plays - 1, one short of the end. For
        // three plays: 104 more frames, 179 in all, and the single step after it is the 180th.
        Frames(60 * c.plays - 76);
        EXPECT_TRUE(h.IsActive());
        Frames(1);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(value, c.last);
        EXPECT_EQ(completed, 1);
    }
    {
        SCOPED_TRACE("forever, and several plays inside one long frame");
        float value = 0.0f;
        int completed = 0;
        // A loop count of -1 repeats without end. The tween outlives this block while its lambdas
        // refer to the block's locals, so no frame may be stepped after the closing brace.
        TweenHandle h = tweens()
                            .DoFloat(0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete([&] { ++completed; });
        world.Step(0.35f);  // three and a half plays: the fourth runs back, half way
        EXPECT_NEAR(value, 0.5f, 1e-4f);
        // Ten seconds, or a hundred plays, with neither an end nor a completion callback.
        Frames(600);
        EXPECT_TRUE(h.IsActive());
        EXPECT_EQ(completed, 0);
    }
}

// Compares a plain Kill, which leaves the value where it was, with Kill(true), which jumps to the
// end value and calls OnComplete.
TEST_F(TweenTest, KillStopsWhereItIsOrCompletesOnRequest) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int aDone = 0, bDone = 0, cDone = 0;
    TweenHandle ha = tweens().DoFloat(0, 10, 1, [&](float v) { a = v; }).OnComplete([&] { ++aDone; });
    TweenHandle hb = tweens().DoFloat(0, 10, 1, [&](float v) { b = v; }).OnComplete([&] { ++bDone; });
    // Still in its delay: completing it must still land on the end of its last play.
    TweenHandle hc = tweens()
                         .DoFloat(3, 10, 1, [&](float v) { c = v; })
                         .SetDelay(5)
                         .SetLoops(4, LoopType::Yoyo)
                         .OnComplete([&] { ++cDone; });
    // A sixth of a second: the first two tweens are under way, while the third is still far inside
    // its five-second delay.
    Frames(10);
    const float aAtKill = a;
    ha.Kill();
    hb.Kill(true);
    hc.Kill(true);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(c, 3.0f);  // four plays of a yoyo end where they began
    EXPECT_EQ((std::vector<int>{aDone, bDone, cDone}), (std::vector<int>{0, 1, 1}));
    ha.Kill(true);  // gone already: nothing happens
    hb.Kill(true);
    // A full second, long enough for the tweens to have finished had they survived, so a value
    // that still changed would show here.
    Frames(60);
    EXPECT_EQ(a, aAtKill);
    EXPECT_EQ((std::vector<int>{aDone, bDone, cDone}), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhilePausedAndGameTimeTweensWait) {
    float game = 0.0f, real = 0.0f;
    tweens().DoFloat(0, 1, 0.5f, [&](float v) { game = v; });
    TweenHandle r = tweens().DoFloat(0, 1, 0.5f, [&](float v) { real = v; }).SetUpdate(UpdateType::Real);
    // The time scale is static and outlives this world. Setting it back to 1 below lets the
    // waiting tween run and also keeps the tests that follow at normal speed.
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(game, 0.0f);
    Time::timeScale = 1.0f;
    // The game-time tween needs its whole half second from here, which shows that the 30 paused
    // frames did not count towards it.
    Frames(30);
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItStarts) {
    float value = 0.0f;
    TweenHandle h = tweens()
                        .To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.5f);
    // 20 of the 30 delay frames. The setter has not changed the value yet, but the handle already
    // reports that it is playing.
    Frames(20);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(h.IsPlaying());
    value = 6.0f;  // moved by something else during the delay
    Frames(25);    // 15 frames into the tween: half way from 6 to 10
    // 20 + 25 frames less the 30 of the delay leave 15, half the tween: 6 + (10 - 6) * 0.5 = 8. A
    // start read at creation would give 5 instead.
    EXPECT_NEAR(value, 8.0f, 1e-3f);
    h.Pause();
    Frames(10);
    EXPECT_NEAR(value, 8.0f, 1e-3f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    // The ten paused frames are not made up for: the remaining 15 of the tween's 30 frames are
    // still needed to reach 10.
    Frames(15);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, FreedTargetKillsTheTweenWithoutCallbacks) {
    GameObject* mover = world.CreateObject("mover");
    GameObject* watched = world.CreateObject("watched");
    int calls = 0;
    // DoMove is tied to the object whose transform it moves; the plain float tween below knows its
    // object only through SetTarget.
    TweenHandle move = tweens().DoMove(mover->transform(), {5, 5}, 1.0f).OnComplete([&] { ++calls; });
    TweenHandle fade =
        tweens().DoFloat(0, 1, 1.0f, [&](float) { ++calls; }).SetTarget(watched).OnComplete([&] { ++calls; });
    Frames(10);
    // The fade's setter has already counted the frames before this point, so the counter restarts
    // here.
    calls = 0;
    world.Destroy(mover);
    world.Destroy(watched);
    Frames(1);  // freed at the end of this frame
    Frames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(calls, 1);  // only the fade's update of the frame the object was still alive in
    EXPECT_EQ(tweens().ActiveCount(), 0u);

    GameObject* other = world.CreateObject("other");
    tweens().DoScale(other->transform(), 3.0f, 1.0f);
    tweens().DoFloat(0, 1, 1.0f, [](float) {}).SetTarget(other);
    tweens().DoFloat(0, 1, 1.0f, [](float) {});
    // The scale tween and the float tween with a target both belong to the object and make 2. The
    // last float tween has no target and is the one left.
    EXPECT_EQ(tweens().KillTweensOf(other), 2);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
}

// Has callbacks change the tween list while the manager is walking it, then checks the order of
// the log entries and that nothing stays active.
TEST_F(TweenTest, CallbacksMayKillCreateAndDestroySafely) {
    GameObject* box = world.CreateObject("box");
    std::vector<std::string> log;
    TweenHandle self;
    TweenHandle chained;
    // Kills itself from its own update, then replaces its own callback on the way out.
    self = tweens().DoFloat(0, 1, 1, [](float) {}).OnUpdate([&] {
        log.push_back("self update");
        // The callback replaces itself while it is running, so the running one must stay alive
        // until it returns. The replacement is not expected in the log, because the next line ends
        // the tween.
        self.OnUpdate([&] { log.push_back("replacement"); });
        self.Kill(true);
    });
    self.OnComplete([&] { log.push_back("self complete"); });
    // Starts another tween and destroys the object it moved when it ends.
    tweens().DoMove(box->transform(), {1, 0}, 2 * kFrame).OnComplete([&] {
        log.push_back("move complete");
        world.Destroy(box);
        // Created from inside another tween's completion. It lasts a single frame, so it logs one
        // value, its end.
        chained =
            tweens().DoFloat(0, 1, kFrame, [&](float v) { log.push_back("chained " + std::to_string(v)); });
    });
    // A setter big enough to live on the heap that kills its own tween and then reads its captures.
    TweenHandle bySetter;
    std::array<char, 64> pad{};
    pad[0] = 'x';
    // The handle is captured by reference because it is assigned only after the lambda exists. The
    // array is copied into the closure, and pad[0] is read after Kill, so killing may not free the
    // closure that is still running.
    bySetter = tweens().DoFloat(0, 1, 1, [&bySetter, &log, pad](float) {
        bySetter.Kill();
        log.push_back(std::string("setter ") + pad[0]);
    });
    // Throws: logged, killed, the others go on.
    TweenHandle bad = tweens().DoFloat(0, 1, 1, [](float) { throw std::runtime_error("bad setter"); });
    // The self-killing and setter tweens log in the first frame, the two-frame move ends in the
    // second, and the chained tween follows it.
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"self update", "self complete", "setter x", "move complete",
                                             "chained 1.000000"}));
    EXPECT_FALSE(bySetter.IsActive());
    EXPECT_FALSE(bad.IsActive());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad setter"), std::string::npos);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, PathStartsHereFollowsTheCurveAtEvenSpeedAndEndsOnTheLastPoint) {
    GameObject* arrow = world.CreateObject("arrow");
    // The start is not in the list of points: the path begins wherever the object stands when the
    // tween runs.
    arrow->transform().SetPosition({0, 0});
    const std::vector<Vec2> points{{2, 3}, {6, 0}};
    int completed = 0;
    tweens().DoPath(arrow->transform(), points, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    std::vector<float> steps;
    Vec2 last = arrow->transform().position();
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const Vec2 p = arrow->transform().position();
        // The straight distance moved in one frame. With a linear ease these should be nearly
        // equal, whatever the spacing of the points.
        steps.push_back(Vec2::Distance(last, p));
        highest = std::max(highest, p.y);
        last = p;
    }
    EXPECT_EQ(last, (Vec2{6, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(highest, 3.0f, 0.05f);  // through the middle point, not over it
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*hi / *lo, 1.15f);  // constant speed within the sampling of the length table

    tweens().DoPath(arrow->transform(), {}, 0.1f);  // nothing to follow: stays, logged
    Frames(10);
    EXPECT_EQ(arrow->transform().position(), (Vec2{6, 0}));
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(TweenTest, BadSetUpIsLoggedAndHandlesOutliveTheirManager) {
    // A missing getter or setter gives back a handle that is already inactive, so a caller may go
    // on chaining on it.
    EXPECT_FALSE(tweens()
                     .To(
                         nullptr, [](float) {}, 1, 1)
                     .IsActive());
    EXPECT_FALSE(tweens().DoFloat(0, 1, 1, nullptr).IsActive());
    float v = 0.0f;
    TweenHandle odd =
        tweens().DoFloat(0, 1, -2.0f, [&](float x) { v = x; }).SetLoops(0).SetDelay(std::nanf(""));
    Frames(1);
    EXPECT_EQ(v, 1.0f);  // a bad duration becomes 0: done on the first step
    EXPECT_FALSE(odd.IsActive());
    // One entry each for the null getter, the null setter, the negative duration, the loop count
    // of 0 and the NaN delay.
    EXPECT_EQ(logged.size(), 5u);

    // A handle that was not given a tween accepts every call in the chain and does nothing.
    TweenHandle empty;
    empty.SetEase(Ease::InQuad).SetLoops(2).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty.IsPlaying());

    // The handle outlives the world that owned its tween. It must then report inactive, and
    // further calls on it must not touch the destroyed manager.
    TweenHandle survivor;
    {
        World inner;
        survivor = inner.tweens().DoFloat(0, 1, 1, [](float) {});
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    survivor.SetEase(Ease::Linear).Kill(true);
}

TEST(CatmullRomTest, CurvePassesThroughItsPointsAndWalksByLength) {
    const std::vector<Vec2> points{{0, 0}, {1, 2}, {1, 2}, {4, 2}, {10, -1}};  // one duplicate, uneven gaps
    for (CatmullRomType type : {CatmullRomType::Centripetal, CatmullRomType::Uniform}) {
        SCOPED_TRACE(type == CatmullRomType::Centripetal ? "centripetal" : "uniform");
        CatmullRom curve(points, type, 32);
        // The constructor drops the repeated point, so five points go in and four remain.
        ASSERT_EQ(curve.points().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // The parameter runs evenly by point index, not by distance: with four points, point i
            // sits at i / 3 even though the gaps differ.
            const float t = static_cast<float>(i) / 3.0f;
            const Vec2 p = curve.Evaluate(t);
            EXPECT_NEAR(p.x, curve.points()[i].x, 1e-5f) << i;
            EXPECT_NEAR(p.y, curve.points()[i].y, 1e-5f) << i;
            // The static version takes the list as it is, duplicate included, so five points put
            // point i at i / 4. Both 0.25 and 0.5 give (1, 2), and the zero-length span between
            // them must not produce NaN.
            const Vec2 q = CatmullRom::Evaluate(points, static_cast<float>(i) / 4.0f, type);
            EXPECT_NEAR(q.x, points[i].x, 1e-5f) << i;
        }
        EXPECT_EQ(curve.EvaluateByLength(0.0f), (Vec2{0, 0}));
        EXPECT_EQ(curve.EvaluateByLength(1.0f), (Vec2{10, -1}));
        // Equal shares of length are equal steps along the curve.
        float lo = 1e9f, hi = 0.0f;
        // Walks the curve in 100 equal shares of its length and keeps the shortest and longest
        // step; their ratio tells how even the speed is.
        Vec2 prev = curve.EvaluateByLength(0.0f);
        for (int i = 1; i <= 100; ++i) {
            const Vec2 p = curve.EvaluateByLength(static_cast<float>(i) / 100.0f);
            lo = std::min(lo, Vec2::Distance(prev, p));
            hi = std::max(hi, Vec2::Distance(prev, p));
            prev = p;
        }
        EXPECT_LT(hi / lo, 1.05f);
        // A curve that bends has to be longer than the straight line between its ends, about 10.05
        // here.
        EXPECT_GT(curve.Length(), Vec2::Distance({0, 0}, {10, -1}));
    }
    // Degenerate curves: without points the result is the zero vector, and a single point is
    // returned for any parameter.
    EXPECT_EQ(CatmullRom().Evaluate(0.5f), (Vec2{}));
    EXPECT_EQ(CatmullRom(std::vector<Vec2>{{3, 4}}).EvaluateByLength(0.5f), (Vec2{3, 4}));
}

}  // namespace
