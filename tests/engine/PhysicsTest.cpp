#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::LayerMask;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr int KnightLayer = 8;
constexpr int EnemyLayer = 9;

// Writes "self>other" on enter, "self<other" on exit and, when asked, "self:Update"; runs the
// one-shot actions once, at the next enter or Update.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
    std::function<void(ContactLog&, Collider2D&)> onNextEnter;
    std::function<void()> onNextUpdate;
    bool logUpdates = false;

    void OnTriggerEnter2D(Collider2D& other) override {
        out_.push_back(gameObject().name + ">" + other.gameObject().name);
        if (auto action = std::exchange(onNextEnter, nullptr)) action(*this, other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        out_.push_back(gameObject().name + "<" + other.gameObject().name);
    }

protected:
    void Update() override {
        if (logUpdates) out_.push_back(gameObject().name + ":Update");
        if (auto action = std::exchange(onNextUpdate, nullptr)) action();
    }

private:
    std::vector<std::string>& out_;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.physics().DefineLayer(KnightLayer, "Knight");
        world.physics().DefineLayer(EnemyLayer, "Enemy");
    }
    void TearDown() override { engine::Log::ResetSink(); }

    GameObject* Unit(const std::string& name, int layer, Vec2 at) {
        GameObject* o = world.CreateObject(name);
        o->layer = layer;
        o->transform().localPosition = at;
        o->AddComponent<ContactLog>(log);
        return o;
    }
    GameObject* Box(const std::string& name, int layer, Vec2 at, Vec2 size = {1, 1}) {
        GameObject* o = Unit(name, layer, at);
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    GameObject* Circle(const std::string& name, int layer, Vec2 at, float radius = 0.5f) {
        GameObject* o = Unit(name, layer, at);
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return o;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // Steps one frame and returns what it delivered.
    std::vector<std::string> FrameLog() {
        log.clear();
        Frame();
        return log;
    }
    std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> names;
        for (Collider2D* c : found) names.push_back(c->gameObject().name);
        std::sort(names.begin(), names.end());
        return names;
    }

    World world;
    std::vector<std::string> log;
};

// An enemy walks through a knight, moved by code or by velocity: one enter and one exit on each
// side, delivered in the physics phase (before Update), on the frame the overlap is first seen.
TEST_F(PhysicsTest, EnterAndExitOncePerPassOnEachSide) {
    for (bool byVelocity : {false, true}) {
        SCOPED_TRACE(byVelocity ? "velocity" : "transform");
        log.clear();
        GameObject* knight = Box("knight", KnightLayer, {0, 0});
        GameObject* enemy = Circle("enemy", EnemyLayer, {-3, 0});
        knight->GetComponent<ContactLog>()->logUpdates = true;
        Rigidbody2D* body = byVelocity ? enemy->AddComponent<Rigidbody2D>() : nullptr;
        if (body) body->velocity = {6.0f, 0.0f};  // 0.1 per frame

        std::vector<int> enterFrames, exitFrames;
        std::vector<std::string> enemySide;
        for (int frame = 0; frame < 60; ++frame) {
            if (!body) enemy->transform().localPosition.x += 0.1f;
            for (const std::string& line : FrameLog()) {
                if (line == "knight>enemy") enterFrames.push_back(frame);
                if (line == "knight<enemy") exitFrames.push_back(frame);
                if (line.starts_with("enemy")) enemySide.push_back(line);
            }
        }
        EXPECT_THAT(enemySide, ElementsAre("enemy>knight", "enemy<knight"));
        ASSERT_EQ(enterFrames.size(), 1u);
        ASSERT_EQ(exitFrames.size(), 1u);
        // Shapes meet when the centres are 1.0 apart: x = -1.0 after 20 moves, apart again past
        // x = 1.0 after 40. A velocity move is seen by the step after the one that made it.
        const int late = byVelocity ? 1 : 0;
        EXPECT_GE(enterFrames[0], 19 + late);
        EXPECT_LE(enterFrames[0], 20 + late);
        EXPECT_GE(exitFrames[0], 39 + late);
        EXPECT_LE(exitFrames[0], 40 + late);
        if (body) {
            EXPECT_NEAR(enemy->transform().position().x, 3.0f, 1e-3f);  // written back
        }

        // Both sides hear, each once, and within one delivery the enter comes before Update.
        log.clear();
        enemy->transform().localPosition = {0, 0};
        if (body) body->velocity = {};
        EXPECT_THAT(FrameLog(),
                    ElementsAre(::testing::AnyOf("knight>enemy", "enemy>knight"),
                                ::testing::AnyOf("knight>enemy", "enemy>knight"), "knight:Update"));
        world.Destroy(knight);
        world.Destroy(enemy);
        Frame();
    }
}

TEST_F(PhysicsTest, CollisionMatrixAndLayerChanges) {
    engine::Physics2D& physics = world.physics();
    physics.IgnoreLayerCollision(KnightLayer, KnightLayer);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(KnightLayer, KnightLayer));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(KnightLayer, EnemyLayer));

    Box("k1", KnightLayer, {0, 0});
    Box("k2", KnightLayer, {0.5f, 0});
    GameObject* enemy = Circle("e", EnemyLayer, {0, 0.5f});
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("k1>e", "e>k1", "k2>e", "e>k2"));

    // Ignoring a pair that touches ends its contacts at the next step; both ways are ignored.
    physics.IgnoreLayerCollision(EnemyLayer, KnightLayer);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(KnightLayer, EnemyLayer));
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("k1<e", "e<k1", "k2<e", "e<k2"));
    physics.IgnoreLayerCollision(EnemyLayer, KnightLayer, false);
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("k1>e", "e>k1", "k2>e", "e>k2"));

    // Moving the enemy onto the knights' layer while enabled: it no longer pairs with them.
    enemy->layer = KnightLayer;
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("k1<e", "e<k1", "k2<e", "e<k2"));
    EXPECT_THAT(FrameLog(), IsEmpty());
}

enum class Stop { DestroyObject, DisableCollider, DeactivateObject };
enum class Where { VictimsEnterHook, SurvivorsEnterHook, LaterUpdate };

struct StopCase {
    const char* name;
    Stop stop;
    Where where;
};

// A side that stops while touching hears nothing more; every side it touched hears one enter and
// one exit, also a bystander whose enter was still queued when the victim stopped.
TEST_F(PhysicsTest, StoppingOneSideWhileTouchingIsSafeAndTheOtherSideExits) {
    world.physics().IgnoreLayerCollision(KnightLayer, KnightLayer);
    const StopCase cases[] = {
        {"destroy in own enter", Stop::DestroyObject, Where::VictimsEnterHook},
        {"disable in own enter", Stop::DisableCollider, Where::VictimsEnterHook},
        {"deactivate in own enter", Stop::DeactivateObject, Where::VictimsEnterHook},
        {"destroy other in enter", Stop::DestroyObject, Where::SurvivorsEnterHook},
        {"disable other in enter", Stop::DisableCollider, Where::SurvivorsEnterHook},
        {"destroy in Update", Stop::DestroyObject, Where::LaterUpdate},
        {"disable in Update", Stop::DisableCollider, Where::LaterUpdate},
    };
    for (const StopCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* survivor = Box("s", KnightLayer, {0, 0});
        GameObject* victim = Circle("v", EnemyLayer, {0, 0});
        GameObject* bystander = Box("b", KnightLayer, {0.9f, 0});
        Handle<GameObject> victimHandle(victim);
        auto stopVictim = [&] {
            switch (tc.stop) {
                case Stop::DestroyObject:
                    world.Destroy(victim);
                    break;
                case Stop::DisableCollider:
                    victim->GetComponent<Collider2D>()->SetEnabled(false);
                    break;
                case Stop::DeactivateObject:
                    victim->SetActive(false);
                    break;
            }
        };
        auto inHook = [stopVictim](ContactLog&, Collider2D&) { stopVictim(); };
        if (tc.where == Where::VictimsEnterHook) victim->GetComponent<ContactLog>()->onNextEnter = inHook;
        if (tc.where == Where::SurvivorsEnterHook) survivor->GetComponent<ContactLog>()->onNextEnter = inHook;

        log.clear();
        Frame();
        if (tc.where == Where::LaterUpdate) {
            // Stopped after the step; a destroyed victim is freed before the next one.
            survivor->GetComponent<ContactLog>()->onNextUpdate = stopVictim;
            Frame();
        }
        Frame();
        std::vector<std::string> lines[3];  // survivor, bystander, victim
        for (const std::string& line : log)
            lines[line[0] == 's' ? 0 : line[0] == 'b' ? 1 : 2].push_back(line);
        EXPECT_THAT(lines[0], ElementsAre("s>v", "s<v"));
        EXPECT_THAT(lines[1], ElementsAre("b>v", "b<v"));
        // The victim only heard enters, and none after it stopped.
        EXPECT_THAT(lines[2], ::testing::Each(::testing::StartsWith("v>")));
        if (tc.where == Where::VictimsEnterHook) {
            EXPECT_EQ(lines[2].size(), 1u);
        }
        if (tc.where == Where::LaterUpdate) {
            EXPECT_EQ(lines[2].size(), 2u);
        }
        EXPECT_EQ(victimHandle.Get() == nullptr, tc.stop == Stop::DestroyObject);
        EXPECT_EQ(world.physics().bodyCount(), 2u);

        // A stopped collider that comes back meets the survivor again.
        if (victimHandle) {
            victim->SetActive(true);
            victim->GetComponent<Collider2D>()->SetEnabled(true);
            EXPECT_THAT(FrameLog(), UnorderedElementsAre("s>v", "v>s", "b>v", "v>b"));
            world.Destroy(victim);
        }
        world.Destroy(survivor);
        world.Destroy(bystander);
        Frame();
        EXPECT_EQ(world.physics().bodyCount(), 0u);
    }
}

// Hooks that create and move colliders mid-delivery: the changes are seen by the next step.
TEST_F(PhysicsTest, HooksMayCreateAndMoveColliders) {
    world.physics().IgnoreLayerCollision(EnemyLayer, EnemyLayer);
    GameObject* a = Box("a", KnightLayer, {0, 0});
    Circle("b", EnemyLayer, {0, 0});
    a->GetComponent<ContactLog>()->onNextEnter = [&](ContactLog& self, Collider2D&) {
        Circle("c", EnemyLayer, {5.2f, 0});
        self.transform().localPosition = {5.0f, 0};
    };
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("a>b", "b>a"));
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("a<b", "b<a", "a>c", "c>a"));
}

// The query tests exact shapes against the circle: corners of bounding boxes do not count.
TEST_F(PhysicsTest, OverlapCircleFindsExactShapesOnMaskedLayers) {
    Circle("near circle", EnemyLayer, {1.4f, 0});       // 1.4 < 1 + 0.5
    Circle("far circle", EnemyLayer, {1.6f, 0});        // 1.6 > 1 + 0.5
    Box("box edge in", EnemyLayer, {1.45f, 0});         // left edge at 0.95
    Box("box corner out", EnemyLayer, {1.25f, 1.25f});  // corner (0.75, 0.75) is 1.06 away; bounds meet
    GameObject* bar = Box("turned bar in", EnemyLayer, {1.35f, 0}, {0.2f, 2.0f});
    bar->transform().localRotation = 90.0f;  // lying down it reaches x = 0.35
    Box("standing bar out", EnemyLayer, {1.35f, 0}, {0.2f, 2.0f});
    GameObject* grown = Circle("scaled circle", EnemyLayer, {2.4f, 0}, 0.5f);
    grown->transform().localScale = {3.0f, 1.0f};  // radius 1.5 reaches x = 0.9
    Box("knight in", KnightLayer, {0, 0});
    GameObject* off = Box("disabled", EnemyLayer, {0, 0});
    off->GetComponent<Collider2D>()->SetEnabled(false);
    Frame();

    engine::Physics2D& physics = world.physics();
    std::vector<Collider2D*> found;
    const int enemies = LayerMask::GetMask({"Enemy"});
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 1.0f, enemies, found), 4);
    EXPECT_THAT(Names(found), ElementsAre("box edge in", "near circle", "scaled circle", "turned bar in"));
    physics.OverlapCircleAll({0, 0}, 1.0f, LayerMask::Everything, found);
    EXPECT_THAT(Names(found),
                ElementsAre("box edge in", "knight in", "near circle", "scaled circle", "turned bar in"));
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 1.0f, LayerMask::GetMask({"Knight"}), found), 1);

    // A move made by code since the last step is seen at once.
    world.Find("far circle")->transform().localPosition = {1.2f, 0};
    physics.OverlapCircleAll({0, 0}, 1.0f, enemies, found);
    EXPECT_THAT(Names(found),
                ElementsAre("box edge in", "far circle", "near circle", "scaled circle", "turned bar in"));

    Collider2D* first = physics.OverlapCircle({0, 0}, 1.0f, enemies);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().layer, EnemyLayer);
    EXPECT_EQ(physics.OverlapCircle({10, 10}, 1.0f, LayerMask::Everything), nullptr);

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel, const std::string& text) { errors.push_back(text); });
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, -1.0f, enemies, found), 0);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, std::nanf(""), enemies), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

// A long thin box meets a circle only when turned towards it; growing it while it touches keeps
// the contact (no exit and enter again), shrinking it away ends it.
TEST_F(PhysicsTest, RotatedAndRescaledBox) {
    GameObject* bar = Box("bar", KnightLayer, {0, 0}, {4.0f, 0.2f});
    Circle("ball", EnemyLayer, {0, 1.5f}, 0.2f);
    EXPECT_THAT(FrameLog(), IsEmpty());
    bar->transform().localRotation = 90.0f;
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("bar>ball", "ball>bar"));
    bar->transform().localRotation = 80.0f;  // the tip at (0.35, 1.97) still covers the ball
    EXPECT_THAT(FrameLog(), IsEmpty());
    bar->transform().localScale = {1.5f, 1.0f};
    EXPECT_THAT(FrameLog(), IsEmpty());
    bar->transform().localScale = {0.5f, 1.0f};  // now 2 long: reaches 1.0 up
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("bar<ball", "ball<bar"));
    // The box follows a rotated parent too.
    GameObject* pivot = world.CreateObject("pivot");
    bar->transform().localScale = {1.0f, 1.0f};
    bar->transform().localRotation = 0.0f;
    bar->SetParent(pivot);
    pivot->transform().localRotation = -90.0f;
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("bar>ball", "ball>bar"));
}

// While game time is frozen nothing moves and no contact begins; bodies still follow their
// transforms, so queries are right, and the contact shows once time runs again.
TEST_F(PhysicsTest, PausedStepMovesNothing) {
    Box("k", KnightLayer, {0, 0});
    GameObject* e = Circle("e", EnemyLayer, {-3, 0});
    auto* body = e->AddComponent<Rigidbody2D>();
    body->velocity = {60, 0};
    engine::Time::timeScale = 0.0f;
    Frame();
    EXPECT_EQ(e->transform().position().x, -3.0f);
    e->transform().localPosition = {0, 0};
    EXPECT_THAT(FrameLog(), IsEmpty());
    EXPECT_NE(world.physics().OverlapCircle({0, 0}, 0.1f, LayerMask::GetMask({"Enemy"})), nullptr);
    body->velocity = {};
    engine::Time::timeScale = 1.0f;
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("k>e", "e>k"));
}

TEST_F(PhysicsTest, LayerTableAndItsErrors) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    engine::Physics2D& physics = world.physics();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), EnemyLayer);
    EXPECT_EQ(LayerMask::LayerToName(KnightLayer), "Knight");
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Knight"}), (1 << EnemyLayer) | (1 << KnightLayer));
    EXPECT_TRUE(physics.DefineLayer(31, "Top"));
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask({"Top"})), 1u << 31);
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Top"})).Contains(31));
    ASSERT_TRUE(errors.empty());

    EXPECT_FALSE(physics.DefineLayer(32, "TooFar"));
    EXPECT_FALSE(physics.DefineLayer(-1, "Negative"));
    EXPECT_FALSE(physics.DefineLayer(10, ""));
    EXPECT_FALSE(physics.DefineLayer(10, "Enemy"));  // already layer 9
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Nope"}), 1 << EnemyLayer);
    physics.IgnoreLayerCollision(3, 32);
    EXPECT_EQ(errors.size(), 6u);  // the four bad definitions, the unknown mask name, the bad pair

    // An object on a layer outside the table is reported and acts on layer 0.
    errors.clear();
    Box("a", 0, {0, 0});
    Box("odd", 77, {0, 0});
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("a>odd", "odd>a"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PhysicsTest, BadShapesAreReportedNotFatal) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    GameObject* flat = Box("flat", KnightLayer, {0, 0}, {0.0f, 1.0f});
    GameObject* ball = Circle("ball", EnemyLayer, {0, 0}, -1.0f);
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("flat>ball", "ball>flat"));  // slivers still meet
    EXPECT_EQ(errors.size(), 2u);
    ball->transform().localPosition = {std::nanf(""), 0};
    Frame();
    Frame();
    EXPECT_EQ(errors.size(), 3u);  // once, not every step
    ball->GetComponent<CircleCollider2D>()->radius = 0.5f;
    ball->transform().localPosition = {3, 0};
    flat->GetComponent<BoxCollider2D>()->size = {0.2f, 1.0f};
    flat->transform().localScale = {0, 0};  // scaled to nothing: quietly a sliver
    EXPECT_THAT(FrameLog(), UnorderedElementsAre("flat<ball", "ball<flat"));
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
