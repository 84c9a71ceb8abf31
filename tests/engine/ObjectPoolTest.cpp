/*
 * Checks how the engine's object pool hands out, takes back and replaces prebuilt objects. Each
 * test registers a template under a tag, asks for instances by that tag, and compares the answers
 * with the pool's instance count and with the number of template calls. The fixture shares one
 * world, its pool, a log capture and that build counter among its helpers. Destroyed objects and
 * scene changes take effect only when the world steps, so tests that destroy or unload run frames
 * before they look at the pool.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::World;

class Label : public engine::Component {
public:
    // Counts activations, so a test can tell that an instance was not enabled while it was being
    // built.
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink writes into this fixture's vector, so TearDown has to reset it before the
        // members are destroyed. Levels below Info are dropped to keep the counts of logged lines
        // meaningful.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Info) logged.push_back(text);
        });
    }
    void TearDown() override { engine::Log::ResetSink(); }

    World world;
    // Bound to the world's own pool, so `world` must stay declared above it.
    engine::ObjectPool& pool = world.pool();
    std::vector<std::string> logged;
    int built = 0;

    // Builds one inactive label object, as a template does.
    engine::PoolTemplate LabelTemplate() {
        return [this](World& w) {
            ++built;
            GameObject* o = w.CreateObject("HealthText");
            // Deactivated before the label is added, so building does not run OnEnable; the growth
            // test relies on this when it expects exactly one enable.
            o->SetActive(false);
            o->AddComponent<Label>();
            return o;
        };
    }
    void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(ObjectPoolTest, RegisteringMakesInactiveInstancesUnderThePoolRoot) {
    pool.Register("HealthText", LabelTemplate(), 3, false);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool.InstanceCount("HealthText"), 3);
    GameObject* root = pool.Root();
    ASSERT_EQ(root->children().size(), 3u);
    for (GameObject* c : root->children()) EXPECT_FALSE(c->activeSelf());
    // Fewer than two is raised to two, with a note in the log.
    pool.Register("Ice", LabelTemplate(), 1, false);
    EXPECT_EQ(pool.InstanceCount("Ice"), 2);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(ObjectPoolTest, HandsOutDistinctInstancesAndRefusesWhenFullWithoutGrowth) {
    pool.Register("FireFX", LabelTemplate(), 2, false);
    GameObject* a = pool.Get("FireFX");
    GameObject* b = pool.Get("FireFX");  // `a` not activated yet: still reserved for its caller
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->activeSelf());
    a->SetActive(true);
    b->SetActive(true);
    // Both instances are active and growth is off, so the request gets null and the template is
    // not called a third time.
    EXPECT_EQ(pool.Get("FireFX"), nullptr);
    EXPECT_EQ(built, 2);
    // Returned, it is the one handed out next, inactive and back under the root.
    a->SetParent(world.CreateObject("block"));
    pool.Return(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool.RootOf(a));
    EXPECT_EQ(pool.Get("FireFX"), a);
}

TEST_F(ObjectPoolTest, InstanceDeactivatedByItsOwnCodeIsFreeAndComesHome) {
    pool.Register("ExplosionFX", LabelTemplate(), 2, false);
    GameObject* a = pool.Get("ExplosionFX");
    GameObject* b = pool.Get("ExplosionFX");
    a->SetActive(true);
    b->SetActive(true);
    GameObject* block = world.CreateObject("block");
    b->SetParent(block);
    b->SetActive(false);  // the effect ends itself
    // `a` is still active and growth is off, so `b` is the only possible answer, although nobody
    // returned it.
    EXPECT_EQ(pool.Get("ExplosionFX"), b);
    EXPECT_EQ(b->parent(), pool.RootOf(b));
}

TEST_F(ObjectPoolTest, GrowsWhenAllowed) {
    pool.Register("Knight", LabelTemplate(), 2, true);
    std::set<GameObject*> seen;
    // Two instances exist at the start, so the last three rounds each need a new one: 2 + 3 = 5.
    for (int i = 0; i < 5; ++i) {
        GameObject* o = pool.Get("Knight");
        ASSERT_NE(o, nullptr);
        o->SetActive(true);
        seen.insert(o);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(pool.InstanceCount("Knight"), 5);
    for (GameObject* o : seen) EXPECT_EQ(o->GetComponent<Label>()->enables, 1);
    auto* label = pool.Get<Label>("Knight");  // handed out by its component
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, BadRequestsAreLoggedAndAnswerNull) {
    EXPECT_EQ(pool.Get("NoSuchTag"), nullptr);
    pool.Register(
        "Broken", [](World&) -> GameObject* { return nullptr; }, 2, true);
    EXPECT_EQ(pool.Get("Broken"), nullptr);
    pool.Register("", LabelTemplate(), 2, true);
    pool.Register("NoTemplate", engine::PoolTemplate{}, 2, true);
    EXPECT_FALSE(pool.IsRegistered("NoTemplate"));
    pool.Return(nullptr);
    GameObject* stranger = world.CreateObject("stranger");
    pool.Return(stranger);  // not ours: only deactivated
    EXPECT_FALSE(stranger->activeSelf());
    EXPECT_EQ(stranger->parent(), nullptr);
    // A lower bound, because a single bad request may log more than one line.
    EXPECT_GE(logged.size(), 6u);
}

// The pool's instances live in the scene that registered them; unloading it takes them, and
// the pool makes fresh ones on demand, even without growth.
TEST_F(ObjectPoolTest, InstancesFreedWithTheirSceneAreReplaced) {
    // Registering from the scene's loader places the pool root in that scene, which ties the
    // instances to its lifetime.
    world.scenes().Register(
        "Stage", [this](engine::Scene&, World&) { pool.Register("Arrow_Boss", LabelTemplate(), 2, false); });
    world.scenes().LoadSceneAsync("Stage");
    Frame();
    engine::Scene* stage = world.scenes().GetSceneByName("Stage");
    ASSERT_NE(stage, nullptr);
    GameObject* old = pool.Get("Arrow_Boss");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(pool.RootOf(old)->scene(), stage);
    // After the unload `old` dangles; the handle can still be asked whether the object exists.
    Handle<GameObject> oldHandle(old);

    world.scenes().UnloadSceneAsync("Stage");
    Frame();
    Frame();
    ASSERT_EQ(world.scenes().GetSceneByName("Stage"), nullptr);
    EXPECT_FALSE(oldHandle);
    // The count falls to zero but the tag stays registered, so the requests below can rebuild up
    // to two.
    EXPECT_EQ(pool.InstanceCount("Arrow_Boss"), 0);

    GameObject* a = pool.Get("Arrow_Boss");
    GameObject* b = pool.Get("Arrow_Boss");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Get("Arrow_Boss"), nullptr);  // still no growth past two
    EXPECT_NE(pool.RootOf(a)->scene(), nullptr);
    EXPECT_FALSE(pool.RootOf(a)->IsBeingDestroyed());
}

TEST_F(ObjectPoolTest, InstanceDestroyedByOtherCodeIsForgotten) {
    pool.Register("Ice", LabelTemplate(), 2, false);
    GameObject* a = pool.Get("Ice");
    a->SetActive(true);
    world.Destroy(a);
    Frame();
    EXPECT_EQ(pool.InstanceCount("Ice"), 1);
    pool.Get("Ice")->SetActive(true);
    EXPECT_NE(pool.Get("Ice"), nullptr);  // a new one replaces the destroyed one
    // Two built at registration plus one replacement; the survivor was active, so the last request
    // could not reuse it.
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, RegisteringAgainKeepsInstancesAndTopsUp) {
    pool.Register("Knight", LabelTemplate(), 2, false);
    GameObject* kept = pool.Get("Knight");
    kept->SetActive(true);
    pool.Register("Knight", LabelTemplate(), 3, false);
    EXPECT_EQ(pool.InstanceCount("Knight"), 3);
    // The second size is a total, not an addition: two kept plus one new makes three, not five.
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(kept->activeSelf());
}

}  // namespace
