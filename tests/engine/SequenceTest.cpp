/*
 * Drives coroutine scripts through a World one frame at a time and checks on which frame each wait
 * lets them go on, and when their locals die. A component starts a sequence, whose body runs at
 * once up to its first wait; from then on world.Step ticks the scheduler, which resumes it when
 * its wait is over. The scripts write to variables of the test by reference: frame numbers, log
 * lines and a count of destroyed probes. SequenceTest holds a world, an owner and a list of logged
 * warnings, so a test can also count what was reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Sequence;
using engine::SequenceHandle;
using engine::Time;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;

struct Host : Component {};

// Counts its own destruction, to show that a sequence's locals die when it ends.
struct Probe {
    // Must outlive the sequence. The fixture's world is destroyed after the test's own variables,
    // so a sequence that counts into a local has to end before the test returns.
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

// Notes the frame on which each step of a script runs.
Sequence Steps(std::vector<long long>& frames, int& destroyed) {
    Probe probe{&destroyed};
    frames.push_back(Time::frameCount);
    co_await engine::NextFrame();
    frames.push_back(Time::frameCount);
    co_await engine::WaitSeconds(0.0f);
    frames.push_back(Time::frameCount);
    co_await engine::WaitSeconds(0.5f);
    frames.push_back(Time::frameCount);
    co_await engine::WaitRealSeconds(0.1f);
    frames.push_back(Time::frameCount);
}

// Ends only when stopped, so a count from its probe comes from a stop and not from a body that ran
// out.
Sequence Forever(int& destroyed) {
    Probe probe{&destroyed};
    co_await engine::WaitUntil([] { return false; });
}

// The wait comes by value and is kept in the coroutine's frame; the temporary the caller passes is
// gone before the wait is over. done is a reference and must outlive the sequence.
Sequence MarkAfter(engine::SecondsWait wait, bool& done) {
    co_await wait;
    done = true;
}

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Captures the fixture, so TearDown must take it out before the fixture is destroyed.
        // Levels below Warn are dropped, which lets the tests compare exact counts.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warn) logged.push_back(text);
        });
        object = world.CreateObject("runner");
        host = object->AddComponent<Host>();
    }
    void TearDown() override { engine::Log::ResetSink(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    World world;
    GameObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> logged;
};

TEST_F(SequenceTest, EachWaitEndsOnItsFrameAndTheFrameDiesWithTheEnd) {
    std::vector<long long> frames;
    int destroyed = 0;
    SequenceHandle h = host->StartSequence(Steps(frames, destroyed));
    // Start runs the body at once up to the first wait.
    EXPECT_EQ(frames, (std::vector<long long>{0}));
    EXPECT_TRUE(h.IsRunning());
    // Seven frames beyond the last step at 38, so a step run twice would be seen.
    Frames(45);
    // NextFrame: frame 1. A zero wait: the next Tick, frame 2. Half a second at 60 Hz: 30 frames
    // later. A tenth of a real second: 6 frames later.
    EXPECT_EQ(frames, (std::vector<long long>{0, 1, 2, 32, 38}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, SequenceStartedInUpdateResumesOnALaterFrame) {
    struct Starter : Component {
        std::vector<long long> frames;
        int destroyed = 0;
        void Update() override {
            if (Time::frameCount == 3) StartSequence(Steps(frames, destroyed));
        }
    };
    auto* starter = world.CreateObject("starter")->AddComponent<Starter>();
    Frames(5);
    // Started during frame 3's Update: the Tick of frame 3 must not resume it.
    EXPECT_EQ(starter->frames, (std::vector<long long>{3, 4, 5}));
}

TEST_F(SequenceTest, GameWaitsStandStillWhilePausedAndRealWaitsRun) {
    bool gameDone = false, realDone = false;
    host->StartSequence(MarkAfter(engine::WaitSeconds(0.25f), gameDone));
    host->StartSequence(MarkAfter(engine::WaitRealSeconds(0.25f), realDone));
    // Set after both starts but before the first step, so no game time passes at all, while 60
    // real frames cover a whole second, four times the real wait.
    Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    Time::timeScale = 0.5f;  // half speed: a quarter second of game time takes 30 frames
    Frames(29);
    EXPECT_FALSE(gameDone);
    Frames(1);
    EXPECT_TRUE(gameDone);
}

TEST_F(SequenceTest, OwnerLeavingStopsItsSequencesAndDestroysTheirLocals) {
    struct Case {
        const char* name;
        void (*leave)(World&, GameObject& parent, GameObject& owner, Host& host);
    };
    const Case cases[] = {
        {"deactivated", [](World&, GameObject&, GameObject& o, Host&) { o.SetActive(false); }},
        {"parent deactivated", [](World&, GameObject& p, GameObject&, Host&) { p.SetActive(false); }},
        {"component disabled", [](World&, GameObject&, GameObject&, Host& h) { h.SetEnabled(false); }},
        {"object destroyed", [](World& w, GameObject&, GameObject& o, Host&) { w.Destroy(&o); }},
        {"component destroyed", [](World& w, GameObject&, GameObject&, Host& h) { w.Destroy(&h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = world.CreateObject("parent");
        GameObject* o = world.CreateObject(c.name, parent);
        Host* h = o->AddComponent<Host>();
        int destroyed = 0;
        SequenceHandle a = h->StartSequence(Forever(destroyed));
        // Two on one owner, so a stop that ended only the first would leave the count at 1.
        SequenceHandle b = h->StartSequence(Forever(destroyed));
        Frames(2);
        ASSERT_TRUE(a.IsRunning());
        c.leave(world, *parent, *o, *h);
        EXPECT_EQ(destroyed, 2);  // at once, not at the end of the frame
        EXPECT_FALSE(a.IsRunning());
        EXPECT_FALSE(b.IsRunning());
        Frames(2);
        EXPECT_EQ(destroyed, 2);
        world.sequences().Stop(a);  // the owner may be gone by now
    }
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

// Stops itself through the handle it is given, then tries to go on.
Sequence StopSelf(Host& host, SequenceHandle& self, int& destroyed, int& stepsAfterStop) {
    Probe probe{&destroyed};
    // self is filled in only when StartSequence returns, which is after the body has reached this
    // wait. Without it the stop would get an empty handle.
    co_await engine::NextFrame();
    // Stops a coroutine whose code is running at this moment, so its frame has to last until it
    // suspends again; only then may the probe die.
    host.StopSequence(self);
    ++stepsAfterStop;  // the code up to the next wait still runs
    co_await engine::NextFrame();
    ++stepsAfterStop;  // never
}

// Stops another sequence when it resumes.
Sequence StopOther(Host& host, SequenceHandle& other) {
    co_await engine::NextFrame();
    host.StopSequence(other);
}

// A condition that stops the sequence waiting on it.
Sequence StoppedByOwnCondition(Host& host, SequenceHandle& self, int& destroyed) {
    Probe probe{&destroyed};
    // The stop comes while the scheduler is inside this condition, and the true that follows must
    // not resume the body.
    co_await engine::WaitUntil([&] {
        host.StopSequence(self);
        return true;
    });
    ++destroyed;  // never: the stop wins over the condition
}

TEST_F(SequenceTest, StoppingByHandleIsSafeAtAnyTime) {
    {
        SCOPED_TRACE("from inside itself");
        int destroyed = 0, after = 0;
        SequenceHandle self;
        self = host->StartSequence(StopSelf(*host, self, destroyed, after));
        // Frame 1 resumes the body and stops it; the two extra frames would run the second step if
        // the stop had been lost.
        Frames(3);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(destroyed, 1);
    }
    {
        SCOPED_TRACE("from its own wait condition");
        int destroyed = 0;
        SequenceHandle self;
        self = host->StartSequence(StoppedByOwnCondition(*host, self, destroyed));
        Frames(2);
        // One is the probe alone; a body that went on would add its own count and make 2.
        EXPECT_EQ(destroyed, 1);
    }
    {
        SCOPED_TRACE("from other sequences in the same Tick, before and after it in order");
        int destroyed = 0;
        SequenceHandle early, late;
        // late is still empty here; the script reads it through the reference in frame 1, by which
        // time it is set. This one stops a sequence that comes after it in order, the last one a
        // sequence that comes before it.
        host->StartSequence(StopOther(*host, late));
        early = host->StartSequence(Forever(destroyed));
        late = host->StartSequence(Forever(destroyed));
        host->StartSequence(StopOther(*host, early));
        Frames(2);
        EXPECT_EQ(destroyed, 2);
    }
    {
        SCOPED_TRACE("after it finished, twice, and through a stale copy");
        bool done = false;
        SequenceHandle h = host->StartSequence(MarkAfter(engine::WaitSeconds(0.0f), done));
        // Stop empties the handle it is given, so this copy is what still carries the old value.
        SequenceHandle copy = h;
        Frames(1);
        ASSERT_TRUE(done);
        world.sequences().Stop(h);
        world.sequences().Stop(h);
        EXPECT_EQ(h, SequenceHandle{});
        // The slot is reused by a new sequence; the stale copy must not stop it.
        int destroyed = 0;
        SequenceHandle fresh = host->StartSequence(Forever(destroyed));
        world.sequences().Stop(copy);
        EXPECT_TRUE(fresh.IsRunning());
        world.sequences().Stop(fresh);
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST(SequenceHandleTest, HandleOutlivingItsWorldReadsAsStopped) {
    SequenceHandle h;
    int destroyed = 0;
    {
        World world;
        h = world.CreateObject("o")->AddComponent<Host>()->StartSequence(Forever(destroyed));
        EXPECT_TRUE(h.IsRunning());
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(h.IsRunning());
    World next;  // a new scheduler must not answer for the old handle
    next.CreateObject("o")->AddComponent<Host>()->StartSequence(Forever(destroyed));
    EXPECT_FALSE(h.IsRunning());
}

// Whether it waits or not, the co_await in its body makes it a coroutine; with wait false it runs
// from start to end without suspending.
Sequence Child(std::vector<std::string>& log, int& destroyed, bool wait) {
    Probe probe{&destroyed};
    log.push_back("child start " + std::to_string(Time::frameCount));
    if (wait) co_await engine::WaitSeconds(2 * kFrame);
    log.push_back("child end " + std::to_string(Time::frameCount));
}

Sequence Parent(std::vector<std::string>& log, int& destroyed) {
    co_await engine::NextFrame();
    log.push_back("parent " + std::to_string(Time::frameCount));
    // Waits from frame 1 to frame 3, two frames of kFrame; the parent then goes on in frame 3 and
    // not one later.
    co_await Child(log, destroyed, true);
    log.push_back("parent after waiting child " + std::to_string(Time::frameCount));
    Sequence quick = Child(log, destroyed, false);
    co_await quick;
    log.push_back("parent after quick child " + std::to_string(Time::frameCount));
    co_await engine::NextFrame();
    log.push_back("parent end " + std::to_string(Time::frameCount));
}

TEST_F(SequenceTest, AwaitedChildRunsToItsEndThenTheParentGoesOnInTheSameFrame) {
    std::vector<std::string> log;
    int destroyed = 0;
    SequenceHandle h = host->StartSequence(Parent(log, destroyed));
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"parent 1", "child start 1", "child end 3",
                                             "parent after waiting child 3", "child start 3", "child end 3",
                                             "parent after quick child 3", "parent end 4"}));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(h.IsRunning());
}

Sequence Grandparent(int& destroyed) {
    Probe probe{&destroyed};
    // Three levels deep, each with its own probe: the outer body, this lambda and Forever. Only
    // Forever has a wait, so the whole chain hangs on it.
    co_await [](int& d) -> Sequence {
        Probe inner{&d};
        co_await Forever(d);
    }(destroyed);
}

TEST_F(SequenceTest, StoppingTheParentStopsTheChildrenItAwaits) {
    int destroyed = 0;
    SequenceHandle h = host->StartSequence(Grandparent(destroyed));
    Frames(3);
    EXPECT_EQ(destroyed, 0);
    // Awaited children count as part of the sequence that was started, not as ones of their own.
    EXPECT_EQ(world.sequences().RunningCount(), 1u);
    world.sequences().Stop(h);
    EXPECT_EQ(destroyed, 3);  // grandchild, child and parent locals
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

Sequence Thrower(int& destroyed) {
    Probe probe{&destroyed};
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

Sequence CatchesChild(int& destroyed, std::string& caught) {
    try {
        co_await Thrower(destroyed);
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    // Placed after the handler because a co_await is not allowed inside a catch block. Resuming
    // here shows the parent is still scheduled.
    co_await engine::NextFrame();
    caught += " and went on";
}

TEST_F(SequenceTest, ExceptionsEndOnlyTheSequenceTheyLeaveAndAreLogged) {
    int destroyed = 0;
    std::string caught;
    bool bystander = false;
    host->StartSequence(CatchesChild(destroyed, caught));
    SequenceHandle failing = host->StartSequence(Thrower(destroyed));
    host->StartSequence(MarkAfter(engine::WaitSeconds(3 * kFrame), bystander));
    Frames(4);
    EXPECT_EQ(caught, "boom and went on");
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(bystander);
    EXPECT_EQ(destroyed, 2);
    // Two throwers ran but one exception was caught by its parent, so a single line is left,
    // naming the error and the owner object.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    EXPECT_NE(logged[0].find("runner"), std::string::npos);
}

Sequence AwaitCondition(engine::ConditionWait wait, long long& resumedAt) {
    co_await wait;
    resumedAt = Time::frameCount;
}

TEST_F(SequenceTest, ConditionWaitsResumeOnTheFirstTickTheConditionAllows) {
    bool flag = false;
    int checks = 0;
    long long untilAt = -1, whileAt = -1, alreadyTrueAt = -1;
    host->StartSequence(AwaitCondition(engine::WaitUntil([&] {
                                           ++checks;
                                           return flag;
                                       }),
                                       untilAt));
    host->StartSequence(AwaitCondition(engine::WaitWhile([&] { return !flag; }), whileAt));
    host->StartSequence(AwaitCondition(engine::WaitUntil([] { return true; }), alreadyTrueAt));
    EXPECT_EQ(checks, 0);  // not checked at the await
    Frames(3);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(untilAt, -1);
    EXPECT_EQ(whileAt, -1);
    // True from the start, yet the wait still lasts until the first Tick.
    EXPECT_EQ(alreadyTrueAt, 1);
    // Set between frames, so the Tick of frame 4 is the first to see it; WaitWhile on !flag has to
    // let go in that same Tick.
    flag = true;
    Frames(1);
    EXPECT_EQ(untilAt, 4);
    EXPECT_EQ(whileAt, 4);
}

Sequence LoadThenNote(World& world, std::vector<std::string>& log) {
    // Asked for in frame 0, as the body runs inside StartSequence; the load is done in frame 1.
    auto op = world.scenes().LoadSceneAsync("Arena");
    co_await op;
    log.push_back("loaded " + std::to_string(Time::frameCount) + " " +
                  (world.Find("arenaRoot") ? "with root" : "without root"));
    co_await op;  // done already: goes on at once
    log.push_back("again " + std::to_string(Time::frameCount));
    co_await std::shared_ptr<engine::AsyncOperation>();  // an empty operation is logged, not awaited
    log.push_back("empty " + std::to_string(Time::frameCount));
}

TEST_F(SequenceTest, AwaitingASceneLoadResumesWhenItIsDone) {
    // Registered first, since the script asks for the scene as soon as it is started.
    world.scenes().Register("Arena", [](engine::Scene&, World& w) { w.CreateObject("arenaRoot"); });
    std::vector<std::string> log;
    host->StartSequence(LoadThenNote(world, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded 1 with root", "again 1", "empty 1"}));
    EXPECT_EQ(logged.size(), 1u);
}

Sequence Spawner(Host& host, std::vector<long long>& frames) {
    co_await engine::NextFrame();
    // The lambda object is gone once this statement ends, while its coroutine lives on. The list
    // therefore comes in as a parameter, which the frame keeps; a capture would dangle after the
    // wait.
    host.StartSequence([](std::vector<long long>& f) -> Sequence {
        f.push_back(Time::frameCount);
        co_await engine::NextFrame();
        f.push_back(Time::frameCount);
    }(frames));
}

TEST_F(SequenceTest, SequenceStartedDuringTickRunsToItsFirstWaitAndResumesNextFrame) {
    std::vector<long long> frames;
    host->StartSequence(Spawner(*host, frames));
    Frames(3);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

Sequence Blink(int& count) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame();
        ++count;
    }
}

TEST_F(SequenceTest, SteadyStartAndFinishTakesNoNewFrameBlocks) {
    int count = 0;
    auto round = [&] {
        for (int i = 0; i < 200; ++i) host->StartSequence(Blink(count));
        // Blink waits three times, so all 200 are finished before the next round and their blocks
        // can be used again.
        Frames(3);
    };
    round();  // warms the pool and the scheduler's lists
    const std::size_t blocks = Sequence::PooledFrameBlocks();
    for (int r = 0; r < 5; ++r) round();
    EXPECT_EQ(Sequence::PooledFrameBlocks(), blocks);
    EXPECT_EQ(count, 6 * 200 * 3);
}

TEST_F(SequenceTest, BadInputIsLoggedAndNeverCrashes) {
    SequenceHandle none = host->StartSequence(Sequence{});
    EXPECT_FALSE(none.IsRunning());

    bool negative = false, nan = false;
    host->StartSequence(MarkAfter(engine::WaitSeconds(-1.0f), negative));
    host->StartSequence(MarkAfter(engine::WaitRealSeconds(std::nanf("")), nan));
    long long emptyAt = -1;
    host->StartSequence(AwaitCondition(engine::WaitUntil(nullptr), emptyAt));
    Frames(1);
    EXPECT_TRUE(negative);
    EXPECT_TRUE(nan);
    EXPECT_EQ(emptyAt, 1);
    // One line each for the empty sequence, the negative wait, the NaN wait and the empty
    // condition. The three bad waits ended on the first Tick rather than hanging.
    EXPECT_EQ(logged.size(), 4u);
}

}  // namespace
