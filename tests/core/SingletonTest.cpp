#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::World;

class Spawner : public rg::Singleton<Spawner> {};

// A kind with creation work of its own, run only by the instance that is kept.
class Loader : public rg::Singleton<Loader> {
public:
    int ownSetups = 0;

protected:
    void Awake() override {
        Singleton::Awake();
        if (!IsInstance()) return;
        ++ownSetups;
    }
};

void Frame(World& w) { w.Step(1.0f / 60.0f); }

TEST(SingletonTest, SecondInstanceRemovesItsOwnObject) {
    World world;
    auto* first = world.CreateObject("a")->AddComponent<Spawner>();
    EXPECT_EQ(Spawner::Instance(), first);
    GameObject* second = world.CreateObject("b");
    second->AddComponent<Spawner>();
    Handle<GameObject> secondHandle(second);
    EXPECT_TRUE(second->IsBeingDestroyed());
    Frame(world);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(Spawner::Instance(), first);
}

TEST(SingletonTest, DestroyedInstanceClearsAndTheNextOneTakesOver) {
    World world;
    GameObject* a = world.CreateObject("stage manager");
    a->AddComponent<Spawner>();
    EXPECT_TRUE(Spawner::IsInitialized());
    world.Destroy(a);
    Frame(world);
    EXPECT_FALSE(Spawner::IsInitialized());
    EXPECT_EQ(Spawner::Instance(), nullptr);
    auto* next = world.CreateObject("next stage")->AddComponent<Spawner>();
    EXPECT_EQ(Spawner::Instance(), next);
}

// A stage scene unloading and the next one's manager made in the same frame: the one on its
// way out gives way, and its late destroy hook does not clear the newcomer.
TEST(SingletonTest, InstanceBeingDestroyedGivesWayToTheNewcomer) {
    World world;
    GameObject* old = world.CreateObject("old");
    old->AddComponent<Spawner>();
    world.Destroy(old);
    auto* fresh = world.CreateObject("fresh")->AddComponent<Spawner>();
    EXPECT_EQ(Spawner::Instance(), fresh);
    Frame(world);
    EXPECT_EQ(Spawner::Instance(), fresh);
}

TEST(SingletonTest, DerivedCreationWorkRunsOnlyForTheKeptInstance) {
    World world;
    auto* kept = world.CreateObject("a")->AddComponent<Loader>();
    auto* extra = world.CreateObject("b")->AddComponent<Loader>();
    EXPECT_EQ(kept->ownSetups, 1);
    EXPECT_EQ(extra->ownSetups, 0);
    // Kinds keep separate instances.
    EXPECT_EQ(Spawner::Instance(), nullptr);
}

}  // namespace
