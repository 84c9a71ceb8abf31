// The real board, army spawner and soldiers together in a battle of the shipped data: a row
// clear releases the soldiers on the cleared blocks, and each drops to the ground line with the
// hit points of its card level, the skill bonus and, for a landing that filled several rows,
// the combo bonus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "army/ArmySpawner.h"
#include "army/Knight.h"
#include "board/Block.h"
#include "board/BoardConsole.h"
#include "board/Tetris.h"
#include "board/TetrisSpawner.h"
#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "scenes/ManagerScene.h"
#include "tests/board/TetrisSpawnerPeer.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/LevelSelectionScrollPage.h"
#include "units/Health.h"

namespace {

class SoldierReleaseFlowTest : public flowtest::GameFlowTest {
public:
    // What one released soldier looked like when it was let go and when it landed.
    struct Seen {
        int maxHPAtRelease = 0;
        int hpAtRelease = 0;
        float x = 0.0f;
        bool landed = false;
        float landedY = 0.0f;
        int hpAtLanding = 0;
    };

protected:
    // A returning player (guides done, skill bonus of 5 hit points, the starter card at level 1
    // on stage) who picks stage 1 in the menu.
    void EnterStageOne() {
        ASSERT_TRUE(load) << load.Error();
        WriteSave([](rg::GameSaveData& d) {
            d.currentStageIndex = 1;
            d.isMenuUIGuideFinished = true;
            d.isStageHandleInputGuideFinished = true;
            d.skillAddedHealth = 5;
            d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
            d.armyOnStageIDList = {1001};
        });
        rg::ManagerSceneSettings settings;
        settings.gameData = load.data.get();
        Launch(settings);
        ASSERT_EQ(State(), rg::CurrentGameState::Menu);
        rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(1);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(State(), rg::CurrentGameState::Battle);
        board = rg::TetrisSpawner::Instance();
        army = rg::ArmySpawner::Instance();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(army, nullptr);
        // Only O pieces from here on, so that a landing fills exactly the gap left for it. A
        // piece already falling is taken away as a laser takes one (its soldiers go back to the
        // pool) and the board makes the next.
        board->tuning.tetrisTemplates = {
            rg::Tetris::StandardTemplates()[static_cast<std::size_t>(rg::TetrisType::O)]};
        if (rg::Tetris* first = board->CurrentTetris(); first && first->type != rg::TetrisType::O) {
            for (const auto& b : first->blocks)
                if (rg::Block* block = b.Get()) block->RecycleObjectPoolerItem();
            world->Destroy(&first->gameObject());
            board->OnReCreateTetris();
        }
    }

    // Waits for the next piece and holds its gravity; returns the two columns it covers.
    std::pair<int, int> NextPieceColumns() {
        EXPECT_TRUE(RunUntil([this] { return board->CurrentTetris() != nullptr; }, 600)) << "no piece came";
        Peer(board).timer() = 1000.0f;
        std::set<int> columns;
        const nlohmann::json state = rg::DescribeBoard(*board);
        for (const auto& cell : state["piece"]["cells"]) columns.insert(cell[0].get<int>());
        EXPECT_EQ(columns.size(), 2u);
        return {*columns.begin(), *columns.rbegin()};
    }

    // Lays a landed block with a soldier of the army at (x, y), the board's own way; returns
    // the soldier.
    rg::Knight* LaySoldierBlock(int x, int y) {
        rg::Block* b = rg::Block::CreateBlock(*world, "Landed", "block_T");
        b->transform().SetPosition({static_cast<float>(x), static_cast<float>(y)});
        Peer(board).SetGrid(y, x, b);
        b->CreateKnight();
        return dynamic_cast<rg::Knight*>(b->knightObj.Get());
    }

    // Fills rows 0 .. rows - 1 with soldier blocks except in the piece's columns.
    std::map<rg::Knight*, int> LayRowsAround(std::pair<int, int> gap, int rows) {
        std::map<rg::Knight*, int> columnOf;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < rg::BoardDefines::ColCount; ++x) {
                if (x == gap.first || x == gap.second) continue;
                rg::Knight* k = LaySoldierBlock(x, y);
                EXPECT_NE(k, nullptr) << "no soldier for (" << x << ", " << y << ")";
                if (k) columnOf[k] = x;
            }
        return columnOf;
    }

    // Drops the piece, then steps until every soldier it released has landed and the next
    // piece is there; returns what each released soldier looked like.
    std::map<rg::Knight*, Seen> DropAndWatch() {
        std::map<rg::Knight*, Seen> seen;
        std::set<rg::Knight*> earlier;  // released by an earlier landing, still in the battle
        for (rg::Knight* k : army->ReleasedSoldiers()) earlier.insert(k);
        board->Drop();
        auto watch = [&] {
            for (rg::Knight* k : army->ReleasedSoldiers()) {
                if (earlier.count(k)) continue;
                auto [it, fresh] = seen.try_emplace(k);
                Seen& s = it->second;
                if (fresh) {
                    s.maxHPAtRelease = k->health->MaxHP();
                    s.hpAtRelease = k->health->HP();
                    s.x = k->transform().position().x;
                }
                if (!s.landed && k->_isActive()) {
                    s.landed = true;
                    s.landedY = k->transform().position().y;
                    s.hpAtLanding = k->health->HP();
                }
            }
            bool allLanded = !seen.empty();
            for (const auto& [k, s] : seen) allLanded = allLanded && s.landed;
            return allLanded && board->CurrentTetris() != nullptr;
        };
        EXPECT_TRUE(RunUntil(watch, 600)) << "the released soldiers never all landed";
        return seen;
    }

    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown
    rg::TetrisSpawner* board = nullptr;
    rg::ArmySpawner* army = nullptr;
};

using testing::Each;
using testing::FloatEq;

// One value of every soldier seen, in the map's order.
template <class T>
std::vector<T> Field(const std::map<rg::Knight*, SoldierReleaseFlowTest::Seen>& seen,
                     T SoldierReleaseFlowTest::Seen::*member) {
    std::vector<T> out;
    for (const auto& entry : seen) out.push_back(entry.second.*member);
    return out;
}

TEST_F(SoldierReleaseFlowTest, ClearedSoldiersLandOnTheGroundWithTheirHitPointsAndTheComboBonus) {
    EnterStageOne();
    if (HasFatalFailure()) return;

    // Two rows of soldier blocks with a two-column gap that the O piece fills: a combo of two.
    std::pair<int, int> gap = NextPieceColumns();
    std::map<rg::Knight*, int> laid = LayRowsAround(gap, 2);
    ASSERT_EQ(laid.size(), 16u);
    std::map<rg::Knight*, Seen> seen = DropAndWatch();
    // The sixteen laid soldiers and the one the piece carried (one soldier a piece).
    EXPECT_EQ(seen.size(), 17u);
    // Pawn card level 1: 20 + 3 x 1 = 23, skill +5, combo of two rows +3 x 2 = 6.
    EXPECT_THAT(Field(seen, &Seen::maxHPAtRelease), Each(34));
    EXPECT_THAT(Field(seen, &Seen::hpAtRelease), Each(34));
    EXPECT_THAT(Field(seen, &Seen::hpAtLanding), Each(34));
    EXPECT_THAT(Field(seen, &Seen::landedY), Each(FloatEq(rg::Knight::GroundY)));
    for (const auto& [knight, column] : laid) {
        ASSERT_TRUE(seen.count(knight)) << "the soldier of column " << column << " was not released";
        EXPECT_FLOAT_EQ(seen.at(knight).x, static_cast<float>(column)) << "it drops straight down";
    }

    // One row with the gap: the O fills it and half of the row above, so one row clears and
    // its soldiers get no combo bonus.
    gap = NextPieceColumns();
    laid = LayRowsAround(gap, 1);
    ASSERT_EQ(laid.size(), 8u);
    seen = DropAndWatch();
    EXPECT_GE(seen.size(), 8u);
    EXPECT_LE(seen.size(), 9u);  // and the piece's soldier when it rode a lower block
    EXPECT_THAT(Field(seen, &Seen::maxHPAtRelease), Each(28));  // 23 + 5, no combo
    EXPECT_THAT(Field(seen, &Seen::hpAtLanding), Each(28));
    EXPECT_THAT(Field(seen, &Seen::landedY), Each(FloatEq(rg::Knight::GroundY)));
    for (const auto& [knight, column] : laid) EXPECT_TRUE(seen.count(knight)) << column;
}

}  // namespace
