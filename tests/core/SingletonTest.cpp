#include <gtest/gtest.h>

#include <string>

#include "army/ArmySpawner.h"
#include "army/BurnSystem.h"
#include "army/FreezeSystem.h"
#include "board/TetrisSpawner.h"
#include "common/Singleton.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/World.h"
#include "platform/AdManager.h"
#include "platform/AudioManager.h"
#include "platform/PlatFormModule.h"
#include "powerups/PowerUpGenerator.h"
#include "progression/SaveManager.h"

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

// Every single-instance kind of the game, and a bare one: a second instance made while the
// first lives removes its own whole object at creation, the first stays `Instance`, and
// destroying the first clears it.
template <class T>
class SecondInstanceTest : public ::testing::Test {};

using SingleInstanceKinds =
    ::testing::Types<Spawner, rg::GameManager, rg::SaveManager, rg::PlatFormModule, rg::AudioManager,
                     rg::AdManager, rg::StageManager, rg::TetrisSpawner, rg::ArmySpawner, rg::EnemySpawner,
                     rg::PowerUpGenerator, rg::BurnSystem, rg::FreezeSystem>;

// Each kind's name in the test names.
template <class T>
const char* const kKindName = "";
template <>
const char* const kKindName<Spawner> = "BareSingleton";
template <>
const char* const kKindName<rg::GameManager> = "GameManager";
template <>
const char* const kKindName<rg::SaveManager> = "SaveManager";
template <>
const char* const kKindName<rg::PlatFormModule> = "PlatFormModule";
template <>
const char* const kKindName<rg::AudioManager> = "AudioManager";
template <>
const char* const kKindName<rg::AdManager> = "AdManager";
template <>
const char* const kKindName<rg::StageManager> = "StageManager";
template <>
const char* const kKindName<rg::TetrisSpawner> = "TetrisSpawner";
template <>
const char* const kKindName<rg::ArmySpawner> = "ArmySpawner";
template <>
const char* const kKindName<rg::EnemySpawner> = "EnemySpawner";
template <>
const char* const kKindName<rg::PowerUpGenerator> = "PowerUpGenerator";
template <>
const char* const kKindName<rg::BurnSystem> = "BurnSystem";
template <>
const char* const kKindName<rg::FreezeSystem> = "FreezeSystem";

struct KindName {
    template <class T>
    static std::string GetName(int) {
        return kKindName<T>;
    }
};

TYPED_TEST_SUITE(SecondInstanceTest, SingleInstanceKinds, KindName);

TYPED_TEST(SecondInstanceTest, RemovesItsOwnObjectAndTheFirstStaysInCharge) {
    World world;
    GameObject* firstObject = world.CreateObject("first");
    auto* first = firstObject->AddComponent<TypeParam>();
    ASSERT_EQ(TypeParam::Instance(), first);

    GameObject* second = world.CreateObject("second");
    second->AddComponent<TypeParam>();
    Handle<GameObject> secondHandle(second);
    EXPECT_TRUE(second->IsBeingDestroyed()) << "removed at creation";
    Frame(world);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(TypeParam::Instance(), first);

    world.Destroy(firstObject);
    Frame(world);
    EXPECT_EQ(TypeParam::Instance(), nullptr);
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
