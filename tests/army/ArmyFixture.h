#pragma once
// A headless stage for the army suites: a camera over the board and lane, a stage manager with
// its hit-point canvas and the soldiers' path, the "HealthText" labels in the pool, a game
// manager holding a save record (held still: its start-up never runs), and a small set of army
// cards with one soldier kind each, handed to an army spawner.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "army/ArmySpawner.h"
#include "army/Knight.h"
#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/ArmyDataSO.h"
#include "config/ArmyStageDataSO.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "units/Health.h"

namespace armytest {

class ArmyTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ArmyTest() {
        engine::GameObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 13.0f;
        cameraObject->transform().localPosition = {4.5f, 6.0f};

        engine::GameObject* managerObject = world.CreateObject("GameManager");
        manager = managerObject->AddComponent<rg::GameManager>();
        manager->SetEnabled(false);  // the record below is the whole of it
        manager->savedData = std::make_unique<rg::GameSaveData>();

        stage = world.CreateObject("StageManager")->AddComponent<rg::StageManager>();
        canvasObject = engine::RectTransform::CreateObject(world, "HealthCanvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        stage->healthCanvas = canvasObject;
        rg::Health::RegisterHealthTextPool(world, 2);

        MakeCards();
        spawner = world.CreateObject("ArmySpawner")->AddComponent<rg::ArmySpawner>();
        spawner->armyStageDataSO = &kinds;
        spawner->armyDataSOList = &cards;
    }

    rg::GameSaveData& Save() { return *manager->savedData; }
    void SetLevel(int armyId, int level) {
        auto entry = std::make_shared<rg::ArmyLevelSystem>(level);
        Save().armyLevelDict[armyId] = entry;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }

    // A path point of the soldiers at (x, y).
    void AddWayPoint(engine::Vec2 at) {
        engine::GameObject* point = world.CreateObject("WayPoint");
        point->transform().localPosition = at;
        stage->soldierWayPoints.emplace_back(point);
    }

    // An active soldier of card `armyId`, made as the pool makes them, standing at `at`.
    rg::Knight* MakeSoldier(int armyId, engine::Vec2 at = {3.0f, 5.0f}) {
        const rg::CharacterStageInfo* kind = kinds.Find(armyId);
        engine::GameObject* o = rg::ArmySpawner::CreateSoldier(world, *kind, FindCard(armyId));
        o->transform().localPosition = at;
        o->SetActive(true);
        return o->GetComponent<rg::Knight>();
    }

    const rg::ArmyDataSO* FindCard(int armyId) const {
        for (const auto& c : cards)
            if (c->armyId == armyId) return c.get();
        return nullptr;
    }
    template <class T>
    T& Card(int armyId) {
        return *dynamic_cast<T*>(const_cast<rg::ArmyDataSO*>(FindCard(armyId)));
    }

    static constexpr int kPawn = 1001, kSheep = 1002, kBarrel = 1003, kTorch = 1004, kWarrior = 1005,
                         kIce = 1006;

    engine::World world;
    rg::GameManager* manager = nullptr;
    rg::StageManager* stage = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    rg::ArmySpawner* spawner = nullptr;
    std::vector<std::unique_ptr<rg::ArmyDataSO>> cards;
    rg::ArmyStageDataSO kinds;

private:
    void AddKind(int id, const char* kind) {
        rg::CharacterStageInfo info;
        info.id = id;
        info.opTag = std::string("Soldier_") + kind;
        info.unitTemplate.kind = kind;
        info.unitTemplate.artId = std::string("unit_") + kind;
        info.unitTemplate.clips = rg::UnitTemplate::DefaultClips();
        kinds.armyDataList.push_back(info);
    }
    template <class T>
    T& AddCard(int id, int baseHealth, int flat) {
        auto card = std::make_unique<T>();
        card->armyId = id;
        card->baseHealthAmount = baseHealth;
        card->healthFlatBonus = flat;
        T& ref = *card;
        cards.push_back(std::move(card));
        return ref;
    }
    // Every kind has level entries at 1, 3 and 5, so a card level picks out a known subset.
    void MakeCards() {
        auto& pawn = AddCard<rg::PawnDataSO>(kPawn, 40, 5);
        pawn.levelBindingSpecialList = {{1, 2}, {3, 4}, {5, 8}};
        auto& sheep = AddCard<rg::SheepDataSO>(kSheep, 30, 4);
        sheep.levelBindingSpecialList = {{1, 0.5f, 0.05f}, {3, 1.0f, 0.1f}, {5, 2.0f, 0.2f}};
        auto& barrel = AddCard<rg::BarrelDataSO>(kBarrel, 40, 5);
        barrel.levelBindingSpecialList = {{1, 3, 0.5f}, {3, 4, 0.25f}, {5, 10, 1.0f}};
        auto& torch = AddCard<rg::TorchDataSO>(kTorch, 35, 3);
        torch.baseBurnChance = 0.1f;
        torch.baseDamageCount = 2;
        torch.levelBindingSpecialList = {{1, 1, 0.05f}, {3, 2, 0.1f}, {5, 4, 0.2f}};
        auto& warrior = AddCard<rg::WarriorDataSO>(kWarrior, 50, 6);
        warrior.baseCriticalChance = 0.1f;
        warrior.basettackCriticalAmount = 5;
        warrior.levelBindingSpecialList = {{1, 0.05f, 2}, {3, 0.1f, 3}, {5, 0.2f, 10}};
        auto& ice = AddCard<rg::PawnIceDataSO>(kIce, 30, 2);
        ice.baseFreezeChance = 0.15f;
        ice.baseDuration = 1.5f;
        ice.levelBindingSpecialList = {{1, 1, 0.05f}, {3, 1, 0.1f}, {5, 2, 0.2f}};
        AddKind(kPawn, "Pawn");
        AddKind(kSheep, "Sheep");
        AddKind(kBarrel, "Barrel");
        AddKind(kTorch, "Torch");
        AddKind(kWarrior, "Warrior");
        AddKind(kIce, "Pawn_Ice");
    }
};

}  // namespace armytest
