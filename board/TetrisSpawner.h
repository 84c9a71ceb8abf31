#pragma once
// The board controller of a battle. One per stage scene (single instance); it owns the grid
// of landed blocks and runs the whole life of the board:
//
//   start      builds an empty grid, waits a second, has the army spawner register the
//              soldier kinds, and makes the first piece;
//   falling    each frame the gravity step shrinks a little (`dropInterval`), the falling
//              piece moves down one row per step, the player's commands move, turn (with wall
//              kicks) and fast-drop it; a piece that comes to rest gets a short grace time
//              (soft landing) before it locks;
//   landing    its blocks enter the grid and a row-clear sequence removes every full row from
//              the top down, one block per frame, releasing the soldiers on them; the rows
//              above sink, combos and the danger zone are signalled, and the next piece is made
//              one frame later. A piece that does not fit when it is made stops the board and
//              posts "GameOver".
//
// Board effects of bosses and power-ups come in through the public operations (row push,
// group freeze, blast, clear-all, the frozen-water column limit) and through notifications it
// observes while active. Cell (x, y) lies at world position (x, y): column x from the left,
// row y from the bottom; `grid[y][x]`. Everything runs on the main thread, in Update, in the
// command callbacks and in timed sequences owned by this component.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "board/BoardDefines.h"
#include "board/BoardLinks.h"
#include "board/Tetris.h"
#include "common/NotificationNames.h"
#include "common/Singleton.h"
#include "core/Multiplier.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace rg {

class Block;
class RiderSupplier;

class TetrisSpawner : public Singleton<TetrisSpawner> {
public:
    using Cell = std::pair<int, int>;  // (row, column)
    using Grid =
        std::array<std::array<engine::Handle<Block>, BoardDefines::ColCount>, BoardDefines::RowCount>;

    // Notification names observed or posted by the board.
    static constexpr const char* GameOverEvent = Notifications::GameOver;
    static constexpr const char* BaseDownNotification = Notifications::MyBaseDown;
    static constexpr const char* RemoveAllNotification = Notifications::Remove_All;
    static constexpr const char* ReviveNotification = Notifications::Revive;
    static constexpr const char* DestroyRowNotification = Notifications::apply_Destory_Row;
    static constexpr const char* ITetrisEasyNotification = Notifications::apply_I_Tetris_Easy;
    static constexpr const char* DropIntervalUpNotification = Notifications::ApplyDropIntervalUp;
    static constexpr const char* SoldierAmountUpNotification = Notifications::ApplyTetrisSoldierAmountUp;

    // What the stage scene (or a test) sets before the board starts. The controller reads the
    // numbers live, except `dropInterval`: that is the gravity step it starts from.
    struct Tuning {
        // The army spawner (a component that is also a `RiderSupplier`).
        engine::Handle<engine::Component> armySpawner;
        // The piece templates; entry 0 must be the I piece.
        std::vector<TetrisTemplate> tetrisTemplates = Tetris::StandardTemplates();
        // The landing preview; not used by the controller itself.
        engine::Handle<engine::Component> ghostTetris;
        float dropInterval = 1.0f;
        float minDropInterval = Defines::FastDropInterval;
        // How much the step shrinks per second of game time outside a fast drop.
        float dropIntervalAcceleration = 0.0015f;
        // The grace time of a piece that has come to rest before it locks.
        float softLandTime = 0.3f;
        // Soldiers per new piece when there is no save record to read them from.
        int defaultSoldierAmount = 1;
        // Sounds and the novice guide.
        BoardLinks links;
    };
    Tuning tuning;

    static inline engine::Event<> onDangerEvent;
    static inline engine::Event<> onDangerRemoveEvent;
    // A landing filled two rows or more; the argument is the number of full rows.
    static inline engine::Event<int> OnCombo;

    // Every block destroyed by a row clear, at its world position, just before it goes (effects).
    engine::Event<engine::Vec2, Block&> onBlockCleared;
    // A piece has landed on these cells, as (column, row) world positions (effects).
    engine::Event<const std::array<engine::Vec2, 4>&> onPieceLanded;

    bool IsGridFullOrBaseDown() const { return isGridFullOrBaseDown; }
    // The gravity step now, before the multiplier, in seconds.
    float DropInterval() const { return dropInterval; }
    // Whether a fast drop, a timed change of the step or a gust holds the step (it does not
    // shrink meanwhile); cleared by the next landing.
    bool IsDropping() const { return isDropping; }
    // Whether the frozen water closes columns; the pieces keep [ColMin(), ColMax()) then.
    bool IsWaterFrozen() const { return isWaterFrozen; }
    int ColMin() const { return colMin; }
    int ColMax() const { return colMax; }
    // Full rows of the landing being cleared; released soldiers read it for their bonus.
    int DestroyedRowCount_Once() const { return destroyedRowCount_Once; }
    // The falling piece, or null (also while a landed piece is being dissolved).
    Tetris* CurrentTetris() const;
    // The block in row y, column x, or null (also outside the grid).
    Block* GridAt(int y, int x) const;
    // The army spawner's supplier interface, or null.
    RiderSupplier* ArmySupplier() const;
    // The save record's soldiers per piece (`tuning.defaultSoldierAmount` without a record).
    int SoldierAmount() const;

    // ---- commands (the player's input raises these) ----
    void MoveLeft();
    void MoveRight();
    void Rotate();
    void Drop();

    // ---- falling ----
    // Whether the falling piece fits where it is now (no piece: false).
    bool Movable();
    // A timed change of the gravity step, for the caller to run on its own object; the step
    // comes back after `duration` seconds of game time.
    engine::Sequence ChangeDropInterval(float duration, float targetInterval);
    // A falling piece was destroyed by a laser: the next one is made a frame later.
    void OnReCreateTetris();
    // A gust of wind: for `duration` seconds of game time every piece falls with a step of
    // `fraction` of the step before any wind (the board owns the gust, so it ends on time even
    // when whoever raised it is gone). Gusts do not compound: one during another keeps the same
    // fast step and moves the end to `duration` from now. Landings keep the gust going; at its
    // end the step comes back, and a fast drop under way finishes as it is.
    void StartWind(float duration, float fraction);
    // Seconds of wind left, 0 when none blows.
    float WindSecondsLeft() const { return windSecondsLeft_; }

    // ---- board effects ----
    // Freezes the 3 x 3 group around a random cell next to the stack; false when the board has
    // no cell next to a block.
    bool Freeze();
    // Pushes the stack up one row and puts `rocks` (at least ColCount entries; entry k goes to
    // column k, null leaves a gap) in as the new bottom row, one frame from now.
    void IncreaseRow_RockBoss(const std::vector<Block*>& rocks);
    // Removes the blocks of the 3 x 3 area centred on row y, column x (the rows above stay).
    void RemoveGridsAround(int y, int x);
    // Removes one block without releasing its soldier and without experience.
    void RemoveGrid(int y, int x);
    // Empties the grid and lets a stopped board run again (revive, clear-all).
    void RemoveAllGrids();
    // The highest row holding a block, 0 for an empty grid.
    int FindTopBlock_Y() const;
    // An empty cell beside the stack in its lowest such row, as (row, column); (0, 0) if none.
    Cell FindBlankGrid();
    // The same cell, or nothing when no empty cell lies beside the stack.
    std::optional<Cell> TryFindBlankGrid();
    static bool InBorder(int y, int x) {
        return y >= 0 && y < BoardDefines::RowCount && x >= 0 && x < BoardDefines::ColCount;
    }
    // The frozen-water strip: startCol -1 opens every column, 7 closes columns 7 and up, 0 closes
    // columns below `freezeCols`; anything else changes nothing.
    void OnFreezeWater(int startCol, int freezeCols);

    // ---- power-up hooks (the notifications call these with the power-up's number) ----
    void ApplyITetrisEasy(int tetrisCount);
    void ApplyDropIntervalUp(float dropIntervalBonus);
    void ApplyTetrisSoldierAmountUp(int tetrisIndex);
    void ApplyDestroyRow(int rowCount);

    // The kick offset (dx, dy) of test `test` (0 ... 4) for a piece of `type` turning into
    // `newRotationState`.
    static engine::Vec2 WallKickOffset(TetrisType type, int newRotationState, int test);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    friend struct TetrisSpawnerTestPeer;

    engine::Sequence StartUp();
    engine::Sequence CreateTetris();
    engine::Sequence ClearFullRow();
    engine::Sequence DestroyAndDecrease(int y);
    // The row a push puts in, one entry per column (a fixed array: a push takes no heap memory).
    using PushedRow = std::array<engine::Handle<Block>, BoardDefines::ColCount>;
    engine::Sequence PushRow(PushedRow rocks);
    static engine::Sequence ChangeDropIntervalOf(engine::Handle<TetrisSpawner> self, float duration,
                                                 float targetInterval);

    void MoveDown();
    void Land();
    // A landing, a laser hit or a soft landing over a gap ends a fast drop: the step comes back
    // (to the wind's step while a gust blows).
    void RestoreDropInterval();
    // Counts the gust down; at its end the step comes back.
    void UpdateWind(float dt);
    // Ends the run of pieces: nothing falls or moves until the grid is cleared.
    void StopBoard();
    // Moves the falling piece by whole cells.
    void Shift(Tetris& piece, engine::Vec2 delta);
    // Turns the falling piece a quarter turn about its pivot: -1 clockwise, +1 back.
    void Turn(Tetris& piece, int quarterTurns);
    void MoveSideways(int dx, const char* guideEvent);
    int ChooseTemplateIndex();
    void DecreaseRow(int row);
    bool RowIsFull(int y) const;
    void FindCellWithBlocksAround();
    void FindBlocksAround(int y, int x);
    // Destroys a block object and empties its cell (no release, no experience).
    void DestroyBlockAt(int y, int x);
    void PlaySound(BoardSound sound) const;
    void GuideStep(const char* eventName) const;
    void UpdateDanger();

    // The falling piece, or empty.
    engine::Handle<Tetris> currentTetris;
    // The gravity step now; `tuning.dropInterval` at the start.
    float dropInterval = 1.0f;
    Multiplier dropIntervalMultiPlier;
    // Seconds until the falling piece moves down a row.
    float timer = 0.0f;
    Grid grid{};

    bool isGridFullOrBaseDown = false;
    engine::SequenceHandle ClearRowSequence;
    int colMin = 0;
    int colMax = 0;
    bool isWaterFrozen = false;
    float softLandTimer = 0.0f;
    bool isSoftLand = false;
    // The step a fast drop, a timed change or a gust comes back to.
    float currentDropInterval = 1.0f;
    bool isDropping = false;
    int topGridY = 0;
    int destroyedRowCount_Once = 0;
    engine::SequenceHandle DestroyAndDecreaseSequence;
    engine::SequenceHandle IncreaseRowSequence;
    int I_tetrisCount_Interval = 0;
    int count_Interval = 0;
    int destroyedRowCount_Interval = 0;
    int count_DestoryedRow_Interval = 0;
    std::vector<int> indexListSoliderAmountUp;
    engine::SequenceHandle CreateTetrisSequence;
    std::vector<Cell> Cells;
    std::vector<Cell> emptyCells;
    std::vector<Block*> blocks;

    std::vector<engine::NotificationToken> observed_;
    engine::SubscriptionBag subscriptions_;
    engine::SequenceHandle startUp_;
    float windSecondsLeft_ = 0.0f;
    float windInterval_ = 0.0f;  // the gust's step
};

}  // namespace rg
