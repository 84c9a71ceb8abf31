// The base tower and its guards on a headless stage: fire at half health, the heal rules, the
// maximum-health power-up, the archer power-up, the fall and its one "MyBaseDown", and the
// guard's latest target.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "army/Archer.h"
#include "army/BaseGuard.h"
#include "army/BaseSetup.h"
#include "army/MyBasement.h"
#include "art/BaseArt.h"
#include "common/GameSaveData.h"
#include "config/CharacterStageInfo.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/army/MyBasementPeer.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"
#include "tests/support/ShotPixels.h"
#include "units/Health.h"

namespace {

using engine::Vec2;

// Gives each test its own world holding a switched-off game manager, a stage and a counter of
// base-down posts. `tower` and `guard` stay null until `Build` runs, so a test calls `Build`
// before touching either. The world owns the objects, and the raw pointers here only borrow them.
class BaseTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BaseTest() {
        engine::GameObject* managerObject = world.CreateObject("GameManager");
        manager = managerObject->AddComponent<rg::GameManager>();
        manager->SetEnabled(false);  // the record below is the whole of it
        manager->savedData = std::make_unique<rg::GameSaveData>();
        stage = world.CreateObject("StageManager")->AddComponent<rg::StageManager>();
        // `MakeEnemy` puts its objects on layer 9 by number, so this definition has to use the
        // same number for the guard's area to meet them as enemies.
        world.physics().DefineLayer(9, rg::Enemy::LayerName);
        // Registered before any tower exists, so `baseDownPosts` counts from zero over the whole
        // test and a repeated post shows up as 2.
        world.notifications().AddObserver(rg::MyBasement::baseDownEvent, nullptr,
                                          [this](engine::Object*, const std::any&) { ++baseDownPosts; });
    }

    // The tower and one guard, after their first frame.
    void Build(int basementHealth = 500, float reviveShare = 0.0f) {
        // Both values go into the saved record before `BuildBase` and the first frame, so they are
        // in place whenever the tower and guards read them.
        manager->savedData->basementHealth = basementHealth;
        manager->savedData->baseMentReviveHealthPercentage = reviveShare;
        base = rg::BuildBase(world, stage);
        tower = base.tower;
        guard = base.guards.at(0);
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Rounds up, so a wait is never cut short by a part frame: 0.01 s is 0.6 of a frame and still
    // steps one.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }
    // A new wave starts.
    static void Wave() { rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(1, 3, false, false); }
    // `std::any` keeps the exact type it is given, so callers must pass what the receiver expects:
    // a float share is written 0.05f, not 0.05, and a health amount is an int.
    void Post(const char* name, const std::any& argument) {
        world.notifications().PostNotification(name, nullptr, argument);
    }

    int ActiveFires() const {
        int n = 0;
        // An empty slot counts as zero, because the null test comes before the call to
        // `activeSelf`.
        for (const auto& fire : Peer(tower).fireFxList()) n += fire && fire->activeSelf();
        return n;
    }

    // An enemy standing at `at` with `hp` hit points, not walking anywhere.
    rg::Enemy* MakeEnemy(Vec2 at, int hp = 100) {
        rg::UnitTemplate unit;
        unit.kind = "Enemy";
        unit.artId = "enemy_slime";
        engine::GameObject* o = rg::CharacterBase::CreateUnitObject(world, "Enemy", unit);
        o->tag = rg::Enemy::Tag;
        o->layer = 9;
        o->transform().localPosition = at;
        auto* enemy = o->AddComponent<rg::Enemy>();
        // The maximum is written before the object is activated, so the enemy enters play with
        // `hp` as its full health.
        o->GetComponent<rg::Health>()->_maxHP = hp;
        o->SetActive(true);
        return enemy;
    }

    engine::World world;
    rg::GameManager* manager = nullptr;
    rg::StageManager* stage = nullptr;
    rg::BaseObjects base;
    rg::MyBasement* tower = nullptr;
    rg::BaseGuard* guard = nullptr;
    int baseDownPosts = 0;
};

// The same value, 250 of 500, both lights and puts out the fires, and the direction of the change
// decides which. 251 is not yet burning, 250 reached from above burns, 249 on the way up still
// burns, and 250 reached from below is out.
TEST_F(BaseTest, FiresBurnAtHalfHealthAndGoOutBackAtHalf) {
    Build(500);
    ASSERT_EQ(tower->health->HP(), 500);
    tower->health->HPChange(-249);
    EXPECT_FALSE(tower->IsBurning());
    tower->health->HPChange(-1);  // 250: half
    EXPECT_TRUE(tower->IsBurning());
    EXPECT_EQ(ActiveFires(), 3);
    EXPECT_EQ(Peer(tower).spriteRenderer()->pose, "burning");

    tower->health->HPChange(-10);  // 240, still burning
    tower->health->HPChange(9);    // 249
    EXPECT_TRUE(tower->IsBurning());
    tower->health->HPChange(1);  // back to 250 from below
    EXPECT_FALSE(tower->IsBurning());
    EXPECT_EQ(ActiveFires(), 0);

    // From exactly half down (no half event) the fire catches by the next frame, reusing the
    // fires made the first time.
    tower->health->HPChange(-100);
    // The drop from 250 to 150 starts at half and never crosses it, so it takes a frame for the
    // tower to notice its health and light up.
    Frames(1);
    EXPECT_TRUE(tower->IsBurning());
    // Three entries rather than six show that the second fire switched the old objects back on
    // instead of adding new ones.
    EXPECT_EQ(Peer(tower).fireFxList().size(), 3u);
    EXPECT_EQ(ActiveFires(), 3);
}

// The share is taken of the maximum, not of the current health: 0.05 of 500 is 25 a wave, so two
// waves lift 300 to 350.
TEST_F(BaseTest, HealsAtEveryWaveByTheStoredShare) {
    Build(500);
    tower->health->HPChange(-200);
    Wave();  // no share yet: nothing
    EXPECT_EQ(tower->health->HP(), 300);
    Post(rg::MyBasement::HealByEnemyComeEvent, 0.05f);
    Wave();
    Wave();
    EXPECT_EQ(tower->health->HP(), 350);
    // Capped at the maximum.
    Post(rg::MyBasement::HealByEnemyComeEvent, 0.5f);
    // A share of 0.5 is worth 250, which would take 350 to 600, so the cap at 500 is what shows.
    Wave();
    EXPECT_EQ(tower->health->HP(), 500);
}

// Here p is the power-up's share, 0.1, and s the saved revive share, 0.02. Every level-up first
// adds s to the tower's stored share and then heals by the result, while a guard heals by s alone.
// From 100 the tower gains 0.12 of 500, or 60, and then 0.14, or 70; the guard gains 10 each time.
TEST_F(BaseTest, LevelUpHealGrowsByTheSkillShareAndGuardsHealOnlyTheSkillShare) {
    Build(500, 0.02f);
    tower->health->HPChange(-400);
    guard->health->HPChange(-400);
    Post(rg::MyBasement::HealByLevelUpEvent, 0.1f);
    stage->levelSystem.AddExp(1000);  // p + s = 0.12
    EXPECT_EQ(tower->health->HP(), 160);
    EXPECT_EQ(guard->health->HP(), 110);
    // Asking for exactly the missing experience gives one more level. Several levels at once would
    // heal several times and upset the sums below.
    stage->levelSystem.AddExp(stage->levelSystem.GetExpRequiredForNextLevel());  // p + 2s = 0.14
    EXPECT_EQ(tower->health->HP(), 230);
    EXPECT_EQ(guard->health->HP(), 120);
    // Taking the power-up again resets the stored share to its own.
    Post(rg::MyBasement::HealByLevelUpEvent, 0.1f);
    // Two level-ups had raised the stored share to 0.14, so reading 0.1 shows that the post
    // replaces the share and does not add to it.
    EXPECT_FLOAT_EQ(Peer(tower).RevivePercentByBattleLevelUp(), 0.1f);
}

// The amount is added to current and maximum health alike, so the tower goes from 300 of 500 to
// 400 of 600 and stays 200 short, while the undamaged guard stays full at 600.
TEST_F(BaseTest, MaximumHealthPowerUpRaisesTowerAndGuards) {
    Build(500);
    tower->health->HPChange(-200);
    Post(rg::MyBasement::MaxHealthUpEvent, 100);
    EXPECT_EQ(tower->health->HP(), 400);
    EXPECT_EQ(tower->health->MaxHP(), 600);
    EXPECT_EQ(guard->health->MaxHP(), 600);
    EXPECT_EQ(guard->health->HP(), 600);
    // A post without an amount changes nothing.
    Post(rg::MyBasement::MaxHealthUpEvent, std::string("lots"));
    EXPECT_EQ(tower->health->MaxHP(), 600);
}

// The first post creates the archer, and the second only rewrites its numbers, from 2 arrows of
// damage 5 to 4 of damage 12. Both the pointer and the count in the world are compared, so a
// replacement or a stray extra archer would fail.
TEST_F(BaseTest, ArcherPowerUpTwiceKeepsOneArcherWithTheLatestNumbers) {
    Build();
    Post(rg::MyBasement::CallArcherHeroEvent, rg::ArcherAttackProperty{2, 5});
    rg::Archer* first = Peer(tower).archerHero();
    ASSERT_NE(first, nullptr);
    Post(rg::MyBasement::CallArcherHeroEvent, rg::ArcherAttackProperty{4, 12});
    EXPECT_EQ(Peer(tower).archerHero(), first);
    EXPECT_EQ(world.FindObjectsOfType<rg::Archer>().size(), 1u);
    EXPECT_EQ(first->arrowCount, 4);
    EXPECT_EQ(first->arrowDamage, 12);
    EXPECT_EQ(first->pointA.Get(), tower->tuning.archerAttackAreaA.Get());
    EXPECT_EQ(first->gameObject().parent(), &tower->gameObject());
}

TEST_F(BaseTest, FallPostsBaseDownOnceTwoSecondsLaterAndStaysARuin) {
    engine::GameObject* canvasObject = engine::RectTransform::CreateObject(world, "HealthCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    // The canvas and the label pool are set up before `Build`, because the tower needs both to
    // show its number. The other tests do without them and so have no labels to check.
    stage->healthCanvas = canvasObject;
    rg::Health::RegisterHealthTextPool(world, 3);
    Build();
    Post(rg::MyBasement::CallArcherHeroEvent, rg::ArcherAttackProperty{1, 1});
    // Leaves 200 of 500, below half, so the fall that follows also has to put out fires that are
    // really burning.
    tower->health->HPChange(-300);  // burning first
    ASSERT_TRUE(tower->health->healthHeadInfo) << "a standing tower shows its number";
    tower->health->HPChange(-200);
    EXPECT_FALSE(tower->health->healthHeadInfo) << "a ruin shows no number";
    EXPECT_TRUE(tower->IsFallen());
    EXPECT_FALSE(Peer(tower).col()->enabled());
    EXPECT_EQ(ActiveFires(), 0);
    EXPECT_EQ(Peer(tower).spriteRenderer()->artId, tower->tuning.destroyedSprite);
    // The archer is looked for only after a frame has run, while the collider, the fires and the
    // ruin picture are checked straight after the fatal hit.
    Frames(1);
    EXPECT_FALSE(Peer(tower).archerHero());
    EXPECT_EQ(rg::DescribeBase(world)["fallen"], true);

    // Together with the frame above this stops just short of two seconds after the fall. The next
    // 0.2 s crosses that mark, and the three seconds after it would reveal a second post.
    Seconds(1.9f);
    EXPECT_EQ(baseDownPosts, 0);
    Seconds(0.2f);
    EXPECT_EQ(baseDownPosts, 1);
    Seconds(3.0f);
    EXPECT_EQ(baseDownPosts, 1);

    // Healing and power-ups do not bring a ruin back.
    Post(rg::MyBasement::HealByEnemyComeEvent, 0.5f);
    Wave();
    Post(rg::MyBasement::MaxHealthUpEvent, 100);
    // Raises the level-up event directly, without going through experience, to reach the tower's
    // level-up heal while it lies in ruins.
    stage->levelSystem.LevelUpEvent.Invoke(2);
    EXPECT_EQ(tower->health->HP(), 0);
    EXPECT_EQ(baseDownPosts, 1);
    Frames(1);
    EXPECT_FALSE(tower->health->healthHeadInfo) << "nor does it after heals and power-ups";
}

// The hit of 1000 is twice the guard's health and simply kills it. The post and the switching off
// of the guard both fall between 0.9 and 1.1 seconds after death.
TEST_F(BaseTest, GuardDeathPostsBaseDownAfterASecond) {
    Build();
    guard->health->HPChange(-1000);
    Seconds(0.9f);
    EXPECT_EQ(baseDownPosts, 0);
    EXPECT_TRUE(guard->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(baseDownPosts, 1);
    EXPECT_FALSE(guard->gameObject().activeSelf());
}

// Both enemies stand on the same spot inside the area, so position cannot decide who is hit. The
// later arrival replaces the earlier one as target and alone loses 10 hit points. Once the swing
// clears the target, enemies that merely remain in the area do not set it again.
TEST_F(BaseTest, GuardSwingHitsOnlyTheLatestEnemyInItsArea) {
    Build();
    // Two enemies walk into the guard's area on successive frames.
    const Vec2 area = guard->transform().position() + Vec2{0.8f, 0.0f};
    rg::Enemy* first = MakeEnemy(area);
    Frames(2);
    EXPECT_EQ(guard->target.Get(), first);
    rg::Enemy* second = MakeEnemy(area);
    Frames(2);
    EXPECT_EQ(guard->target.Get(), second);
    Seconds(1.0f);  // the swing lands and the target is forgotten
    EXPECT_EQ(first->health->HP(), 100);
    EXPECT_EQ(second->health->HP(), 90);
    EXPECT_FALSE(guard->target);
    Seconds(1.0f);  // no second swing without a new report
    EXPECT_EQ(second->health->HP(), 90);
}

}  // namespace

// The base's pictures as a player sees them, drawn through SDL's offscreen driver on the lane's
// grass: tower intact, burning and ruined, the guard and the archer in their poses, the arrows,
// a fire and an explosion. The sheet is saved as a PNG (in ROWGUARD_SHOT_DIR when set) and each
// picture is checked to have drawn something.
TEST(BaseLookTest, EveryBasePictureIsDrawn) {
    std::string error;
    auto backend = looktest::OffscreenBackend(540, 960, error);
    if (!backend) GTEST_SKIP() << error;
    rg::art::RegisterBaseArt();
    // Also the camera's background, so a pixel that differs from this colour must have been
    // painted by a picture.
    const engine::Color grass = engine::Color::Hex(0x7BC65A);

    struct Picture {
        const char* art;
        const char* pose;
        int frame;
        Vec2 at;
        Vec2 size;
    };
    const Vec2 tower{1.7f, 3.0f}, guard{1.4f, 1.4f}, archer{1.3f, 1.3f}, arrow{0.8f, 0.2f};
    // Laid out in three columns, at x 1.0, 2.6 and 4.2, with the camera centred on the middle one.
    // A new row needs a place of its own, or a neighbour's pixels could count as its drawing.
    const Picture pictures[] = {
        {"base_tower", "", 0, {1.0f, 6.8f}, tower},
        {"base_tower", "burning", 0, {2.6f, 6.8f}, tower},
        {"base_tower_ruin", "", 0, {4.2f, 6.8f}, tower},
        {"base_guard", "idle", 0, {1.0f, 4.4f}, guard},
        {"base_guard", "attack", 1, {2.6f, 4.4f}, guard},
        {"base_guard", "die", 2, {4.2f, 4.4f}, guard},
        {"base_archer", "idle", 0, {1.0f, 2.6f}, archer},
        {"base_archer", "attack", 1, {2.6f, 2.6f}, archer},
        {"arrow", "", 0, {4.2f, 2.6f}, arrow},
        {"arrow_broken", "", 0, {1.0f, 0.8f}, arrow},
        {"base_fire", "", 0, {2.6f, 0.8f}, {0.8f, 1.0f}},
        {"base_explosion", "", 0, {4.2f, 0.8f}, {1.5f, 1.5f}},
    };
    auto world = std::make_unique<engine::World>();
    engine::GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = grass;
    cam->transform().localPosition = {2.6f, 4.0f};
    for (const Picture& p : pictures) {
        engine::GameObject* o = world->CreateObject(p.art);
        o->transform().localPosition = p.at;
        auto* sprite = o->AddComponent<engine::SpriteRenderer>(p.art, p.size);
        sprite->pose = p.pose;
        sprite->frame = p.frame;
    }
    // Declared after the backend and the world, so it is destroyed before both, and the backend it
    // draws with outlives it.
    engine::Renderer renderer(*backend);
    world->Step(0.3f);
    renderer.Render(*world);
    looktest::ShotPixels shot;
    // Stops the test here if the picture cannot be read back, since the pixel checks below would
    // have nothing to look at.
    ASSERT_TRUE(shot.Take(renderer, "base.png", &error)) << error;
    for (const Picture& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.art << " " << p.pose);
        const Vec2 centre = camera->WorldToScreen(p.at);
        int drawn = 0;
        // Looks at a square of 25 by 25 pixels, 625 in all, around the picture's centre. More than
        // 40 of them must differ from the grass, so a few stray pixels are not enough.
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
                // Points outside the image are skipped and so count as not drawn, which makes a
                // picture placed off screen fail.
                if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
                const engine::Color px = shot.At(x, y);
                drawn += px.r != grass.r || px.g != grass.g || px.b != grass.b;
            }
        EXPECT_GT(drawn, 40) << "nothing drawn";
    }
}
