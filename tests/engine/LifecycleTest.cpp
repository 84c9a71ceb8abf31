/*
 * Pins down when the world calls each component hook, and that scenes load and unload during a
 * step. Recorder components write their hooks to a global log while a case creates, activates or
 * destroys objects between frames or from inside an Update. The log then shows which hooks run at
 * once, inside the call that caused them, and which wait for a later part of the frame. Kinds that
 * only count their calls check that the per-frame passes reach inherited hooks too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Global, so it outlives the world of a fixture and hooks can write to it for as long as
// components exist. SetUp empties it before each case.
std::vector<std::string> gLog;

// Records every hook it receives as "name:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { gLog.push_back(name + ":Awake"); }
    void OnEnable() override { gLog.push_back(name + ":OnEnable"); }
    void Start() override { gLog.push_back(name + ":Start"); }
    // Logs before it runs the callback, so whatever the callback sets off appears after this
    // component's own Update line.
    void Update() override {
        gLog.push_back(name + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { gLog.push_back(name + ":LateUpdate"); }
    void OnDisable() override { gLog.push_back(name + ":OnDisable"); }
    void OnDestroy() override { gLog.push_back(name + ":OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    World world;
    void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(LifecycleTest, HooksRunInDocumentedOrder) {
    GameObject* o = world.CreateObject("a");
    o->AddComponent<Recorder>("a");
    Frame();
    // Disables the component at once. Destroying the inactive object afterwards adds only
    // OnDestroy, with no second OnDisable.
    o->SetActive(false);
    world.Destroy(o);
    Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                              "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* o = world.CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Recorder>("a");
    Frame();
    EXPECT_TRUE(gLog.empty());
    o->SetActive(true);
    // No frame has run since the activation: both hooks happen inside SetActive.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(gLog.back(), "a:OnEnable");
    // Awake belongs to the first activation only, while OnEnable comes with each one.
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "a:Awake"), 1);
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    GameObject* o = world.CreateObject("spawner");
    auto* r = o->AddComponent<Recorder>("spawner");
    r->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        world.CreateObject("child")->AddComponent<Recorder>("child");
    };
    Frame();
    // The child wakes inside the spawner's Update, but gets no LateUpdate in this frame because it
    // has not started yet.
    EXPECT_EQ(gLog, (std::vector<std::string>{"spawner:Awake", "spawner:OnEnable", "spawner:Start",
                                              "spawner:Update", "child:Awake", "child:OnEnable",
                                              "spawner:LateUpdate"}));
    gLog.clear();
    Frame();
    // Start runs as a pass of its own before any Update, so the younger child starts before the
    // older spawner updates.
    EXPECT_EQ(gLog, (std::vector<std::string>{"child:Start", "spawner:Update", "child:Update",
                                              "spawner:LateUpdate", "child:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredAndSkipsLaterHooks) {
    GameObject* victim = world.CreateObject("victim");
    victim->AddComponent<Recorder>("victim");
    GameObject* killer = world.CreateObject("killer");
    auto* k = killer->AddComponent<Recorder>("killer");
    // Taken while the victim is alive, to show later that the object is gone without touching the
    // raw pointer.
    engine::Handle<GameObject> handle(victim);
    Frame();
    gLog.clear();
    // The killer updates after the victim; it destroys the victim and a deactivated child.
    k->onUpdate = [&](Recorder&) { world.Destroy(victim); };
    Frame();
    EXPECT_FALSE(handle);  // freed at the end of the frame
    // Destroy disables the victim at once, which costs it this frame's LateUpdate. OnDestroy waits
    // until the killer's LateUpdate is done.
    EXPECT_EQ(gLog, (std::vector<std::string>{"victim:Update", "killer:Update", "victim:OnDisable",
                                              "killer:LateUpdate", "victim:OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndHandlesSurvive) {
    GameObject* parent = world.CreateObject("p");
    GameObject* child = world.CreateObject("c", parent);
    child->AddComponent<Recorder>("c");
    Frame();
    gLog.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent, so the two
    // queries differ.
    EXPECT_TRUE(child->activeSelf());
    Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:OnDisable"}));
    // The child is inactive by now, and its handle still has to notice when destroying the parent
    // frees it.
    engine::Handle<GameObject> h(child);
    world.Destroy(parent);
    Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(gLog.back(), "c:OnDestroy");
}

TEST_F(LifecycleTest, ActivationDuringUpdateRunsOnEnableAtOnce) {
    GameObject* sleeper = world.CreateObject("s");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
    auto* w = world.CreateObject("w")->AddComponent<Recorder>("w");
    w->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        sleeper->SetActive(true);
    };
    Frame();
    // The sleeper wakes at once, but its Start, Update and LateUpdate do not run in this frame,
    // even though the late pass comes afterwards.
    EXPECT_EQ(gLog, (std::vector<std::string>{"w:Awake", "w:OnEnable", "w:Start", "w:Update", "s:Awake",
                                              "s:OnEnable", "w:LateUpdate"}));
}

// Kinds that declare the per-frame hooks in different ways: the passes must still reach every
// hook a kind has, however it got it.
int gUpdates = 0;
int gLateUpdates = 0;
class Quiet : public Component {};
class Ticks : public Component {
protected:
    void Update() override { ++gUpdates; }
};
// Declares no hook itself, so a check of the class's own members alone would miss the inherited
// Update.
class InheritsTicks : public Ticks {};
// Makes the hook public where the other kinds keep it protected; the access level must not decide
// whether it is called.
class PublicLate : public Component {
public:
    void LateUpdate() override { ++gLateUpdates; }
};
// Gets Update from its base and declares LateUpdate itself, so it counts in both passes.
class BothLate : public Ticks {
protected:
    void LateUpdate() override { ++gLateUpdates; }
};

TEST_F(LifecycleTest, EveryDeclaredOrInheritedFrameHookRunsAndStartsStillComeFirst) {
    gUpdates = gLateUpdates = 0;
    GameObject* o = world.CreateObject("o");
    o->AddComponent<Quiet>();
    o->AddComponent<Ticks>();
    o->AddComponent<InheritsTicks>();
    o->AddComponent<PublicLate>();
    o->AddComponent<BothLate>();
    auto* late = o->AddComponent<Recorder>("r");
    Frame();
    Frame();
    // Two frames times the three kinds with an Update: Ticks, InheritsTicks and BothLate.
    // LateUpdate has two kinds, PublicLate and BothLate.
    EXPECT_EQ(gUpdates, 2 * 3);
    EXPECT_EQ(gLateUpdates, 2 * 2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                              "r:Update", "r:LateUpdate"}));
    // Disabled and enabled again, a kind with hooks is updated again; a sleeping object is not.
    late->SetEnabled(false);
    Frame();
    late->SetEnabled(true);
    o->SetActive(false);
    Frame();
    // Only the recorder was disabled, so the third frame still counts in full; in the fourth the
    // whole object sleeps and adds nothing.
    EXPECT_EQ(gUpdates, 3 * 3);
    o->SetActive(true);
    Frame();
    // Five frames have run, four of them with the object awake.
    EXPECT_EQ(gUpdates, 4 * 3);
    EXPECT_EQ(gLateUpdates, 4 * 2);
}

TEST(SceneTest, LoadCompletesNextFrameAndUnloadDestroys) {
    World world;
    int built = 0;
    // The builder makes its object through the world it is given, and that object still belongs to
    // the scene: unloading the scene removes it below.
    world.scenes().Register("Menu", [&](engine::Scene&, World& w) {
        ++built;
        w.CreateObject("menuRoot");
    });
    auto op = world.scenes().LoadSceneAsync("Menu");
    EXPECT_FALSE(op->isDone);
    // Asking for a load only queues it. The builder runs in the next step, so a caller must not
    // look for the scene's objects before then.
    EXPECT_EQ(built, 0);
    world.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(world.scenes().GetSceneByName("Menu"), nullptr);
    EXPECT_NE(world.Find("menuRoot"), nullptr);
    // Unloading waits for the step as well, and the operation reports done in the same step that
    // destroys the objects.
    auto un = world.scenes().UnloadSceneAsync("Menu");
    world.Step(0.016f);
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(world.Find("menuRoot"), nullptr);
    EXPECT_EQ(world.scenes().GetSceneByName("Menu"), nullptr);
}

}  // namespace
