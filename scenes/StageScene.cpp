#include "scenes/StageScene.h"

#include <string>

#include "army/ArmySpawner.h"
#include "army/BaseSetup.h"
#include "army/DamageNumbers.h"
#include "army/DamageText.h"
#include "army/Knight.h"
#include "army/StatusEffects.h"
#include "board/BoardSetup.h"
#include "board/ComboUI.h"
#include "board/FrozenWater.h"
#include "board/GhostTetris.h"
#include "board/Ice.h"
#include "board/PlayerInput.h"
#include "board/TetrisSpawner.h"
#include "common/Defines.h"
#include "common/PhysicsLayers.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKillGold.h"
#include "enemies/EnemySetup.h"
#include "enemies/EnemySpawner.h"
#include "engine/base/Wiring.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/AudioManager.h"
#include "powerups/PowerUpSetup.h"
#include "scenes/LevelDisplays.h"
#include "ui/BattleGuide.h"
#include "ui/GameUI.h"
#include "ui/NoviceGuidePanel.h"
#include "units/Health.h"

namespace rg {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kBoardMidX = (Defines::ColCount - 1) * 0.5f;
constexpr int kHealthLabels = 48;

// The stage view, in pixels of the 720 x 1280 reference screen: the board's camera over the
// upper part, under the HUD's top bar, and the lane's own camera over the strip below it.
// The lane shows its whole length at once - from behind the tower to past the soldiers' last
// way point, where they leave - so its places are squeezed across, while its figures are drawn
// at half as big again as when board and lane shared one camera (49 pixels a unit then).
constexpr float kScreenW = engine::Camera::kReferenceWidth, kScreenH = engine::Camera::kReferenceHeight;
constexpr float kLaneStrip = 350.0f;           // the lane's height on screen
constexpr float kLaneFigureScale = 74.0f;      // pixels per world unit of the lane's pictures
constexpr float kLaneLeft = -3.75f;            // world x of the strip's left edge (behind the tower)
constexpr float kLaneRight = 15.0f;            // and of its right edge (past the last way point)
constexpr float kGroundFromStripTop = 205.0f;  // room above the ground line: the tower, its archer, bosses
constexpr float kBoardTop = 112.0f;            // the board's frame starts under the HUD's top bar
constexpr float kBoardGap = 6.0f;              // between the board's frame and the lane
// The board's frame reaches this far outside its cells.
constexpr float kFrameRim = 0.3f;
// World units of the lane per pixel across, and how much narrower a place span looks than a
// picture of the same width.
constexpr float kLaneUnitsAcross = kLaneRight - kLaneLeft;
constexpr float kLaneSqueeze = kScreenW / kLaneUnitsAcross / kLaneFigureScale;
// The road's band: how far its middle lies below the ground line (the figures' feet are about
// half their height under their centres) and how tall it is, in picture units.
constexpr float kRoadDrop = 0.5f;
constexpr float kRoadHeight = 1.2f;
// The cave mouth at the lane's far end: its lip right of the enemies' entry, where the clash
// often is, so that no fight hides behind it; drawn over the figures, under the arrows.
constexpr float kGateX = 14.4f;
constexpr float kGateLift = 0.55f;
constexpr Vec2 kGateSize{2.0f, 2.5f};
constexpr int kGateOrder = 28;

GameObject* Backdrop(engine::World& world, const char* name, const char* art, Vec2 at, Vec2 size, int order) {
    GameObject* o = world.CreateObject(name);
    o->transform().localPosition = at;
    o->AddComponent<engine::SpriteRenderer>(art, size)->sortingOrder = order;
    return o;
}

// Paper confetti over the board, for the two seconds of a won battle.
GameObject* Confetti(engine::World& world) {
    GameObject* o = world.CreateObject("confettiParticle");
    o->transform().localPosition = {kBoardMidX, Defines::RowCount + 0.5f};
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->tuning.looping = true;
    ps->tuning.rate = 90.0f;
    ps->tuning.bursts = {{0.0f, 60}};
    ps->tuning.emitRadius = 5.0f;
    ps->tuning.lifetimeMin = 1.6f;
    ps->tuning.lifetimeMax = 2.6f;
    ps->tuning.speedMin = 1.0f;
    ps->tuning.speedMax = 3.0f;
    ps->tuning.direction = -90.0f;
    ps->tuning.spread = 70.0f;
    ps->tuning.gravity = {0.0f, -3.0f};
    ps->tuning.drag = 0.4f;
    ps->tuning.angularVelocityMin = -360.0f;
    ps->tuning.angularVelocityMax = 360.0f;
    ps->tuning.shape = engine::ParticleShape::Square;
    ps->tuning.startSize = 0.28f;
    ps->tuning.endSize = 0.2f;
    ps->tuning.sizeVariance = 0.4f;
    ps->tuning.startColor = Color::Hex(0xFFD34E);
    ps->tuning.endColor = Color::Hex(0xFF6FA8, 0);
    ps->sortingOrder = 200;
    o->SetActive(false);
    return o;
}

}  // namespace

void LinkHudToBattle(GameUI& hud) {
    hud.tuning.followBattle = [](GameUI& h, engine::SubscriptionBag& into) {
        into += TetrisSpawner::onDangerEvent.Subscribe([&h] { h.ShowLowHealthGlow(); });
        into += TetrisSpawner::onDangerRemoveEvent.Subscribe([&h] { h.HideLowHealthGlow(); });
        into +=
            EnemySpawner::OnCurrentWaveIncrease.Subscribe([&h](int wave, int amount, bool strong, bool boss) {
                h.OnRefreshCurrentWaveText(wave, amount, strong, boss);
            });
        into +=
            Enemy::OnDie.Subscribe([&h](Vec2 position, int maxHp) { h.OnEnemyDieAddCoin(position, maxHp); });
        // A battle that starts at double speed says so once the loading cover has lifted.
        into += LevelLoader::AfterSceneLoadEvent.Subscribe([&h](int) { h.SayDoubleSpeed(); });
    };
    hud.tuning.battleGold = [] {
        const StageManager* stage = StageManager::Instance();
        return stage ? stage->CurrentGold() : 0;
    };
    hud.tuning.playSound = [](SoundName sound) { AudioManager::PlaySoundEffect(sound); };
    hud.tuning.nextWave = []() -> std::optional<NextWaveView> {
        const EnemySpawner* spawner = EnemySpawner::Instance();
        const std::optional<WavePreview> next = spawner ? spawner->NextWave() : std::nullopt;
        if (!next) return std::nullopt;
        return NextWaveView{next->count, next->artId, next->isBoss, next->secondsUntilStart};
    };
    hud.Follow();
}

void BuildStageScene(engine::Scene&, engine::World& world, const GameData* data,
                     const PowerUpPoolProfile* powerUps) {
    // The layers and their matrix before the first collider is made.
    SetUpPhysicsLayers(world.physics());
    // The board's camera: the board's frame fitted between the HUD's top bar and the lane. It is
    // the main camera, the one fingers are read through.
    const float boardPixels = kScreenH - kLaneStrip;
    const float boardUnits = Defines::RowCount + 2.0f * kFrameRim;
    const float boardScale = (boardPixels - kBoardTop - kBoardGap) / boardUnits;
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->viewportRect = {0.0f, 0.0f, 1.0f, boardPixels / kScreenH};
    camera->orthographicSize = boardPixels * 0.5f / boardScale;
    camera->backgroundColor = Color::Hex(0x1F4F7E);
    // The frame's lower rim sits kBoardGap above the viewport's bottom edge.
    const float boardBottom = -0.5f - kFrameRim;
    cameraObject->transform().localPosition = {kBoardMidX,
                                               boardBottom + (boardPixels * 0.5f - kBoardGap) / boardScale};
    // What stands below the board's frame belongs to the lane, what stands above to the board.
    constexpr float kFar = 1000.0f;
    camera->cullRect = {-kFar, boardBottom, 2.0f * kFar, kFar};

    // The lane's camera, over the strip under the board: the whole lane across, the ground line
    // kGroundFromStripTop under the strip's top edge.
    GameObject* laneCameraObject = world.CreateObject("LaneCamera");
    auto* laneCamera = laneCameraObject->AddComponent<engine::Camera>();
    laneCamera->viewportRect = {0.0f, boardPixels / kScreenH, 1.0f, kLaneStrip / kScreenH};
    laneCamera->orthographicSize = kLaneStrip * 0.5f / kLaneFigureScale;
    laneCamera->orthographicWidth = kLaneUnitsAcross;
    laneCamera->depth = 1.0f;
    laneCamera->backgroundColor = Color::Hex(0x6DBE4B);
    const Vec2 laneCentre{(kLaneLeft + kLaneRight) * 0.5f,
                          Knight::GroundY - (kLaneStrip * 0.5f - kGroundFromStripTop) / kLaneFigureScale};
    laneCameraObject->transform().localPosition = laneCentre;
    laneCamera->cullRect = {-kFar, boardBottom - kFar, 2.0f * kFar, kFar};

    Backdrop(world, "BoardWater", "bg_board_water", {kBoardMidX, (Defines::RowCount - 1) * 0.5f},
             {Defines::ColCount + 0.5f, static_cast<float>(Defines::RowCount)}, -100);
    // Grass over the whole strip, and the dirt road along the lane from behind the tower to past
    // the enemies' entry, under the figures' feet. Pictures in the lane keep their shape, so a
    // span of places is drawn kLaneSqueeze as wide as its length in world units.
    Backdrop(world, "LaneGrass", "bg_grass", laneCentre,
             {kScreenW / kLaneFigureScale + 0.2f, kLaneStrip / kLaneFigureScale + 0.2f}, -90);
    constexpr float kRoadLeft = EnemyTowerX - 1.0f, kRoadRight = kLaneRight + 0.5f;
    Backdrop(world, "LanePath", "lane_path", {(kRoadLeft + kRoadRight) * 0.5f, Knight::GroundY - kRoadDrop},
             {(kRoadRight - kRoadLeft) * kLaneSqueeze, kRoadHeight}, -80);
    // The lane's far end, where the enemies come out and the soldiers who walk past the last way
    // point go in: a cave mouth at the strip's right edge, in front of the figures.
    Backdrop(world, "LaneGate", "lane_gate", {kGateX, Knight::GroundY + kGateLift}, kGateSize, kGateOrder);

    GameObject* stageObject = world.CreateObject("StageManager");
    auto* stage = stageObject->AddComponent<StageManager>();
    stageObject->AddComponent<EnemyKillGold>();  // kills pay the battle's gold through it
    stageObject->AddComponent<DamageNumbers>();  // every hit pops its number

    GameObject* healthCanvas = engine::RectTransform::CreateObject(world, "HealthCanvas");
    healthCanvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    stage->healthCanvas = healthCanvas;
    // Hit-point labels for every unit of a thick fight, made before the first one.
    Health::RegisterHealthTextPool(world, kHealthLabels);
    DamageText::RegisterPool(world);

    // Released soldiers land on the lane under their column and march along it, away from the
    // tower, to meet what comes.
    for (int i = 0; i < 2; ++i) {
        GameObject* point = world.CreateObject("SoldierWayPoint" + std::to_string(i));
        point->transform().localPosition = i == 0 ? Vec2{Defines::ColCount + 1.5f, Knight::GroundY}
                                                  : Vec2{Defines::ColCount + 4.0f, Knight::GroundY};
        stage->soldierWayPoints.push_back(point);
    }

    // Bosses pace to and fro on the lane between the enemies' entry and the clash under the
    // board, clear of the board and in view.
    for (int i = 0; i < 2; ++i) {
        GameObject* point = world.CreateObject("BossWanderPoint" + std::to_string(i));
        point->transform().localPosition = {i == 0 ? BossWanderFarX : BossWanderNearX, EnemyLaneY};
        stage->bossWanderPoints.push_back(point);
    }

    // The board and the soldiers riding on its pieces.
    BoardSetupOptions boardOptions;
    boardOptions.water = false;  // the stage draws its own water
    TetrisSpawner* board = BuildBoard(world, boardOptions);
    GameObject* armyObject = world.CreateObject("ArmySpawner");
    auto* army = armyObject->AddComponent<ArmySpawner>();
    army->op = &world.pool();
    if (data) {
        army->armyStageDataSO = &data->armyStageDataSO;
        army->armyDataSOList = &data->armyDataSOList;
    }
    if (board) {
        board->tuning.armySpawner = army;
        board->tuning.links.playSound = [](BoardSound sound) {
            AudioManager::PlaySoundEffect(static_cast<SoundName>(sound));
        };
        board->tuning.links.guideNextStep = [](const char* eventName) {
            if (auto* guide = dynamic_cast<NoviceGuidePanel*>(StageManager::NoviceGuide()))
                guide->NextStep(eventName);
        };
    }
    army->links.playFarmerSFX = [] { AudioManager::PlayFarmerSFX(); };
    army->links.playSound = [](SoundName sound) { AudioManager::PlaySoundEffect(sound); };

    // The water strip the frozen-water boss turns to ice, the landing preview, the ice overlays
    // of frozen blocks, and the player's fingers and keys.
    FrozenWater::Build(world);
    GhostTetris* ghost = GhostTetris::Build(world);
    if (board) board->tuning.ghostTetris = ghost;
    // Ice overlays for half the board: the ice boss's freezes never wait for new ones.
    Ice::RegisterPool(world, Defines::RowCount * Defines::ColCount / 2);
    world.CreateObject("PlayerInput")->AddComponent<PlayerInput>();

    // The fight: burn and freeze, the base tower with its guards, and the enemy waves.
    BuildStatusEffects(world, [](SoundName sound) { AudioManager::PlaySoundEffect(sound); });
    BuildBase(world, stage);
    if (data) BuildEnemies(world, *stage, data);  // without data (flow tests) the lane stays empty

    GameObject* confetti = Confetti(world);

    GameObject* hudCanvas = engine::RectTransform::CreateObject(world, "HUDCanvas");
    hudCanvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    GameUI* hud = GameUI::Build(hudCanvas);
    if (hud) LinkHudToBattle(*hud);
    if (hud) {
        hud->tuning.confettiParticle = confetti;
        // The battle tour over the board, in the HUD's panel layer.
        engine::GameObject* panels = hud->gameObject().FindDescendant("Panels");
        const engine::Rect boardRect{-0.5f, -0.5f, static_cast<float>(Defines::ColCount),
                                     static_cast<float>(Defines::RowCount)};
        if (NoviceGuidePanel* guide = BuildBattleGuide(panels ? panels : &hud->gameObject(), boardRect)) {
            hud->tuning.NoviceGuide = guide;
            guide->bindings += guide->onFinshGuide.Subscribe([] {
                if (StageManager* stageManager = StageManager::Instance()) stageManager->OnFinishGameGuide();
            });
        }
    }
    // The combo banner among the battle's banners, behind the panels (the offer first).
    engine::GameObject* banners = hud ? hud->tuning.bannerLayer.Get() : nullptr;
    ComboUI::Build(banners ? banners : hudCanvas);
    BuildBattleLevelBar(hudCanvas, *stage);
    // The level-up offer: this battle's pool and the menu in front of the HUD.
    if (powerUps) BuildPowerUpOffer(world, hud, *powerUps, GameManager::Instance());
    // The HUD's hidden panels (the offer, the result, the revive, the pause) drawn once while
    // the stage loads, so that the first look at any of them in the battle costs no stall.
    // Their pictures go onto pages of the art cache of their own.
    if (engine::Renderer* renderer = engine::Renderer::Current()) {
        const engine::Canvas* canvas = hudCanvas->GetComponent<engine::Canvas>();
        renderer->Prepare(
            [canvas](engine::DrawList& list) { canvas->DrawHidden(canvas->gameObject(), list); });
    }

    // What a battle cannot play without: said loudly, never left to a quiet fallback.
    ROWGUARD_REQUIRE_WIRING(board, "the stage scene has no board");
    ROWGUARD_REQUIRE_WIRING(board && board->ArmySupplier(), "the stage's board has no army spawner");
    ROWGUARD_REQUIRE_WIRING(StageManager::Instance() == stage,
                            "the stage scene's stage manager is not the live one");
    ROWGUARD_REQUIRE_WIRING(camera && laneCamera, "the stage scene has no board or lane camera");
    ROWGUARD_REQUIRE_WIRING(hud, "the stage scene has no battle HUD");
}

}  // namespace rg
