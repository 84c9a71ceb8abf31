#include "board/TetrisSpawner.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <optional>

#include "board/Block.h"
#include "board/FrozenWater.h"
#include "board/PlayerInput.h"
#include "board/RiderSupplier.h"
#include "common/Defines.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Shuffle.h"
#include "engine/base/Time.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "platform/PlatFormModule.h"

namespace rg {

using engine::Vec2;

namespace {

constexpr int kRows = BoardDefines::RowCount;
constexpr int kCols = BoardDefines::ColCount;

// The eight neighbours of a cell as (row, column) offsets, in the order the blast and the
// freeze visit them after the centre.
constexpr int kAround[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, -1}, {-1, 1}, {0, 1}, {0, -1}};

// `v` turned counter-clockwise by `quarters` quarter turns, exactly (no trigonometry, so the
// half and whole numbers of the piece layouts stay exact).
Vec2 QuarterTurn(Vec2 v, int quarters) {
    // C++ keeps the sign in a remainder, so 4 is added before the second one: -1 gives -1, then 3,
    // which is a clockwise quarter and turns (1, 0) into (0, -1).
    switch (((quarters % 4) + 4) % 4) {
        case 1:
            return {-v.y, v.x};
        case 2:
            return {-v.x, -v.y};
        case 3:
            return {v.y, -v.x};
        default:
            return v;
    }
}

// The number a power-up sends with its notification (an int or a float), if any.
std::optional<float> NumberArgument(const std::any& argument) {
    if (const int* i = engine::ArgumentAs<int>(argument)) return static_cast<float>(*i);
    if (const float* f = engine::ArgumentAs<float>(argument)) return *f;
    if (const double* d = engine::ArgumentAs<double>(argument)) return static_cast<float>(*d);
    return std::nullopt;
}

}  // namespace

// ---- reading the board ---------------------------------------------------------------------

Tetris* TetrisSpawner::CurrentTetris() const {
    // A piece already marked for destruction counts as no piece, so nothing steers or lands it
    // during the rest of its last frame.
    Tetris* t = currentTetris.Get();
    return t && !t->IsBeingDestroyed() ? t : nullptr;
}

// Cells outside the board and blocks under destruction both read as empty. Callers rely on this to
// probe neighbours such as y + 1 or x - 1 without checking the border themselves. Code that
// indexes `grid` directly has no such cover.
Block* TetrisSpawner::GridAt(int y, int x) const {
    if (!InBorder(y, x)) return nullptr;
    Block* b = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Get();
    return b && !b->IsBeingDestroyed() ? b : nullptr;
}

RiderSupplier* TetrisSpawner::ArmySupplier() const {
    engine::Component* c = tuning.armySpawner.Get();
    return c ? dynamic_cast<RiderSupplier*>(c) : nullptr;
}

int TetrisSpawner::SoldierAmount() const {
    const GameSaveData* save = GameManager::CurrentSave();
    return save ? save->soldierCount : tuning.defaultSoldierAmount;
}

// The tables are indexed by the state being turned into, not the one being left, and each entry is
// an (x, y) shift in cells. A bad index is logged and yields a zero shift instead of reading past
// the table.
engine::Vec2 TetrisSpawner::WallKickOffset(TetrisType type, int newRotationState, int test) {
    if (newRotationState < 0 || newRotationState > 3 || test < 0 || test >= BoardDefines::KickTestCount) {
        engine::Log::Error("WallKickOffset: no kick test {} for rotation state {}", test, newRotationState);
        return {};
    }
    const auto& table = type == TetrisType::I ? BoardDefines::wallKickDataI : BoardDefines::wallKickData;
    return {static_cast<float>(table[newRotationState][test][0]),
            static_cast<float>(table[newRotationState][test][1])};
}

// ---- lifecycle -----------------------------------------------------------------------------

void TetrisSpawner::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    dropInterval = tuning.dropInterval;
    currentDropInterval = dropInterval;
}

// A component that is not the singleton instance leaves here without listening to anything;
// otherwise two boards would answer the same key press. Whatever is registered below must be
// undone in `OnDisable`, or enabling again would make each event act twice.
void TetrisSpawner::OnEnable() {
    if (!IsInstance()) return;
    subscriptions_ += Tetris::OnDestroyByLazer.Subscribe([this] { OnReCreateTetris(); });
    subscriptions_ += PlayerInput::onMoveLeft.Subscribe([this] { MoveLeft(); });
    subscriptions_ += PlayerInput::onMoveRight.Subscribe([this] { MoveRight(); });
    subscriptions_ += PlayerInput::onDrop.Subscribe([this] { Drop(); });
    subscriptions_ += PlayerInput::onRotate.Subscribe([this] { Rotate(); });
    subscriptions_ += FrozenWater::OnSetFreezePos.Subscribe(
        [this](int startCol, int freezeCols) { OnFreezeWater(startCol, freezeCols); });

    engine::NotificationCenter& center = world().notifications();
    auto observe = [&](const char* name, auto handler) {
        // The handler keeps `name` as a bare pointer, so the names passed in must outlive the
        // observer. The tokens are stored because `OnDisable` needs them to unregister.
        observed_.push_back(
            center.AddObserver(name, static_cast<engine::Object*>(this),
                               [this, name, handler](engine::Object*, const std::any& argument) {
                                   handler(this, name, argument);
                               }));
    };
    // Power-ups send their number as the argument; a post without one is a mistake of the sender.
    auto withNumber = [](auto apply) {
        // Wraps a handler that needs a number. The number always travels as a float, and the row,
        // piece and soldier handlers cut it to an int, so 2.9 counts as 2.
        return [apply](TetrisSpawner* self, const char* name, const std::any& argument) {
            if (std::optional<float> n = NumberArgument(argument)) {
                apply(self, *n);
            } else {
                engine::Log::Warn("Board: \"{}\" came without a number; ignored", name);
            }
        };
    };
    // Only halts the board. Unlike `StopBoard` it posts no `GameOverEvent`.
    observe(BaseDownNotification,
            [](TetrisSpawner* self, const char*, const std::any&) { self->isGridFullOrBaseDown = true; });
    observe(RemoveAllNotification,
            [](TetrisSpawner* self, const char*, const std::any&) { self->RemoveAllGrids(); });
    // A revive empties the grid and lifts the halt but leaves the current piece alone, so a piece
    // that could not fit before goes on falling from where it is.
    observe(ReviveNotification,
            [](TetrisSpawner* self, const char*, const std::any&) { self->RemoveAllGrids(); });
    observe(DestroyRowNotification,
            withNumber([](TetrisSpawner* self, float n) { self->ApplyDestroyRow(static_cast<int>(n)); }));
    observe(ITetrisEasyNotification,
            withNumber([](TetrisSpawner* self, float n) { self->ApplyITetrisEasy(static_cast<int>(n)); }));
    observe(DropIntervalUpNotification,
            withNumber([](TetrisSpawner* self, float n) { self->ApplyDropIntervalUp(n); }));
    observe(SoldierAmountUpNotification, withNumber([](TetrisSpawner* self, float n) {
                self->ApplyTetrisSoldierAmountUp(static_cast<int>(n));
            }));
}

void TetrisSpawner::OnDisable() {
    for (engine::NotificationToken token : observed_) world().notifications().RemoveObserver(token);
    observed_.clear();
    subscriptions_.Clear();
}

void TetrisSpawner::Start() {
    if (!IsInstance()) return;
    // Values set on the controller after it was made count as its starting values (a fast drop
    // asked for before the start keeps its step).
    if (!isDropping) dropInterval = tuning.dropInterval;
    currentDropInterval = dropInterval;
    startUp_ = StartSequence(StartUp());
}

// The order matters: the army is registered before the first `CreateTetris`, because `InitBlock`
// seats soldiers as soon as a piece exists. The reserve covers every cell of the board plus the
// four blocks of the falling piece.
engine::Sequence TetrisSpawner::StartUp() {
    for (auto& row : grid)
        for (auto& cell : row) cell.Reset();
    co_await engine::WaitSeconds(1.0f);
    if (RiderSupplier* supplier = ArmySupplier()) supplier->RegisterArmyInPool();
    // Room for a full board and the falling piece, so pieces landing and rows clearing run on
    // recycled memory from the first piece on.
    Block::Reserve(world(), kRows * kCols + 4);
    StopSequence(CreateTetrisSequence);
    CreateTetrisSequence = StartSequence(CreateTetris());
    co_await engine::WaitWhile([this] { return CreateTetrisSequence.IsRunning(); });
}

void TetrisSpawner::Update() {
    UpdateWind(engine::Time::deltaTime);
    if (dropInterval < tuning.minDropInterval) {
        dropInterval = tuning.minDropInterval;
    } else if (!isDropping) {
        dropInterval -= tuning.dropIntervalAcceleration * engine::Time::deltaTime;
        currentDropInterval = dropInterval;
    }
    MoveDown();
}

// ---- pieces --------------------------------------------------------------------------------

int TetrisSpawner::ChooseTemplateIndex() {
    const int n = static_cast<int>(tuning.tetrisTemplates.size());
    engine::Random& random = world().random();
    if (I_tetrisCount_Interval == 0) return random.Range(0, n);
    if (count_Interval < I_tetrisCount_Interval) {
        ++count_Interval;
        return random.Range(0, n);
    }
    count_Interval = 0;
    return 0;
}

engine::Sequence TetrisSpawner::CreateTetris() {
    co_await engine::NextFrame();
    if (tuning.tetrisTemplates.empty()) {
        engine::Log::Error("Board: no piece templates; no piece can be made");
        co_return;
    }
    const int index = ChooseTemplateIndex();
    Tetris* piece = Tetris::Create(world(), tuning.tetrisTemplates[static_cast<std::size_t>(index)],
                                   transform().position());
    currentTetris = piece;
    const bool bonus = std::find(indexListSoliderAmountUp.begin(), indexListSoliderAmountUp.end(), index) !=
                       indexListSoliderAmountUp.end();
    piece->InitBlock(SoldierAmount() + (bonus ? 1 : 0));
    if (!Movable()) StopBoard();
}

// The halt is set before the post, so a listener that empties the board while handling the event
// is not overruled afterwards.
void TetrisSpawner::StopBoard() {
    isGridFullOrBaseDown = true;
    world().notifications().PostNotification(GameOverEvent, this);
}

// Tells whether the piece is legal where it stands now; it does not try a move. Callers shift or
// turn first, then ask, then undo. The columns allowed are `colMin` up to but not including
// `colMax`, and without frozen water they are reset here to the full width, which is why a thaw
// need only clear the flag.
bool TetrisSpawner::Movable() {
    if (!isWaterFrozen) {
        colMin = 0;
        colMax = kCols;
    }
    Tetris* piece = CurrentTetris();
    if (!piece) return false;
    for (const auto& handle : piece->blocks) {
        const Block* block = handle.Get();
        if (!block) continue;
        const Vec2 p = block->transform().position();
        // Rounding to the nearest cell takes off float noise left by turns, so 3.9999 is column 4
        // rather than 3.
        const int x = engine::Mathf::RoundToInt(p.x);
        const int y = engine::Mathf::RoundToInt(p.y);
        if (x < colMin || y < 0 || x >= colMax || y >= kRows) return false;
        if (GridAt(y, x)) return false;
    }
    return true;
}

void TetrisSpawner::Shift(Tetris& piece, Vec2 delta) { piece.transform().localPosition += delta; }

void TetrisSpawner::Turn(Tetris& piece, int quarterTurns) {
    engine::Transform& root = piece.transform();
    const int quarters = engine::Mathf::RoundToInt(root.localRotation / 90.0f);
    const Vec2 pivotLocal = piece.pivotTransform ? piece.pivotTransform->transform().localPosition : Vec2{};
    const Vec2 position = root.localPosition;
    const Vec2 pivot = position + QuarterTurn(pivotLocal, quarters);
    root.localPosition = pivot + QuarterTurn(position - pivot, quarterTurns);
    root.localRotation = 90.0f * static_cast<float>((((quarters + quarterTurns) % 4) + 4) % 4);
}

void TetrisSpawner::MoveDown() {
    Tetris* piece = CurrentTetris();
    if (!piece || isGridFullOrBaseDown) return;
    const float dt = engine::Time::deltaTime;
    if (isSoftLand) {
        softLandTimer += dt;
        if (softLandTimer <= tuning.softLandTime) return;
        softLandTimer = 0.0f;
        isSoftLand = false;
        const Vec2 rested = piece->transform().localPosition;
        Shift(*piece, {0.0f, -1.0f});
        if (Movable()) {
            // Moved over a gap during the grace time: it falls on, and a fast drop ends.
            RestoreDropInterval();
            return;
        }
        // Lift it to the first row where it fits. Once every block is above the top row nothing
        // can fit any more (rows pushed in under it): that ends the run like a piece that does
        // not fit, with the piece back where it rested so that a revive lets it fall again.
        for (int lifts = 0; lifts <= kRows + 4; ++lifts) {
            Shift(*piece, {0.0f, 1.0f});
            if (Movable()) {
                Land();
                return;
            }
        }
        piece->transform().localPosition = rested;
        StopBoard();
        return;
    }
    timer -= dt;
    if (timer > 0.0f) return;
    timer = dropInterval * dropIntervalMultiPlier.value();
    Shift(*piece, {0.0f, -1.0f});
    if (!Movable()) {
        Shift(*piece, {0.0f, 1.0f});
        isSoftLand = true;
    }
}

// The guide is told before the move is tried, so a press against a wall counts as a step of the
// guide too; the sound is kept for moves that succeed.
void TetrisSpawner::MoveSideways(int dx, const char* guideEvent) {
    Tetris* piece = CurrentTetris();
    if (!piece || isGridFullOrBaseDown) return;
    GuideStep(guideEvent);
    Shift(*piece, {static_cast<float>(dx), 0.0f});
    if (Movable()) {
        PlaySound(BoardSound::MoveTetris);
    } else {
        Shift(*piece, {static_cast<float>(-dx), 0.0f});
    }
}

void TetrisSpawner::MoveLeft() { MoveSideways(-1, Defines::moveLeft); }
void TetrisSpawner::MoveRight() { MoveSideways(1, Defines::moveRight); }

void TetrisSpawner::Rotate() {
    Tetris* piece = CurrentTetris();
    if (!piece || isGridFullOrBaseDown) return;
    GuideStep(Defines::rotate);
    engine::Transform& root = piece->transform();
    const int oldState = piece->rotationState;
    const Vec2 oldPosition = root.localPosition;
    const float oldRotation = root.localRotation;
    // States count clockwise while `Turn` counts counter-clockwise, hence +1 here and -1 in the
    // call below.
    piece->rotationState = (oldState + 1) % 4;
    Turn(*piece, -1);
    piece->KeepKnightRotation();
    if (Movable()) {
        PlaySound(BoardSound::MoveTetris);
        return;
    }
    // Kicks are taken from where the root stood before the turn.
    for (int test = 0; test < BoardDefines::KickTestCount; ++test) {
        // Each test changes only the position; the rotation and the riders were set by the turn
        // above and stay valid. The first shift that fits wins, so the order of the table decides
        // where the piece ends up.
        root.localPosition = oldPosition + WallKickOffset(piece->type, piece->rotationState, test);
        if (Movable()) {
            PlaySound(BoardSound::MoveTetris);
            return;
        }
    }
    // Nothing fits: back exactly as it was. (Turning back about the pivot from the old root
    // cell would shift the I and O pieces, whose pivots lie off their roots.)
    root.localPosition = oldPosition;
    root.localRotation = oldRotation;
    piece->rotationState = oldState;
    piece->KeepKnightRotation();
}

void TetrisSpawner::Drop() {
    // Saved only when no temporary step is active. A second press during a drop would otherwise
    // store the fast step as the normal one, and landing would no longer slow the fall.
    if (!isDropping) currentDropInterval = dropInterval;
    GuideStep(Defines::drop);
    isDropping = true;
    dropInterval = Defines::FastDropInterval;
    PlaySound(BoardSound::DropTetris);
    // An empty timer makes the next `MoveDown` step at once instead of waiting out the old
    // interval.
    timer = 0.0f;
}

// Turns the piece into loose blocks on the grid. The blocks have to be entered before
// `RemoveSelfByLand`, which detaches them and destroys the root that holds `piece`.
void TetrisSpawner::Land() {
    Tetris* piece = CurrentTetris();
    if (!piece) return;
    std::array<Vec2, 4> cells{};
    std::size_t n = 0;
    for (const auto& handle : piece->blocks) {
        Block* block = handle.Get();
        if (!block) continue;
        const Vec2 p = block->transform().position();
        const int x = engine::Mathf::RoundToInt(p.x);
        const int y = engine::Mathf::RoundToInt(p.y);
        if (!InBorder(y, x)) {
            engine::Log::Error("Board: a block landed outside the board at ({}, {})", x, y);
            continue;
        }
        grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = block;
        if (n < cells.size()) cells[n++] = {static_cast<float>(x), static_cast<float>(y)};
    }
    RestoreDropInterval();
    piece->RemoveSelfByLand();
    currentTetris.Reset();
    PlatFormModule::VibrateShort();
    // The array always has four entries; if the piece had fewer blocks to enter, the rest remain
    // (0, 0).
    onPieceLanded.Invoke(cells);
    StopSequence(ClearRowSequence);
    // The next piece comes from the end of this sequence, so the board has no falling piece while
    // rows are being cleared.
    ClearRowSequence = StartSequence(ClearFullRow());
}

engine::Sequence TetrisSpawner::ChangeDropInterval(float duration, float targetInterval) {
    return ChangeDropIntervalOf(engine::Handle<TetrisSpawner>(this), duration, targetInterval);
}

// Static and given a handle rather than `this`, so a wait that outlasts the controller finds
// nothing and ends quietly. The handle is looked up again after the wait for that reason.
engine::Sequence TetrisSpawner::ChangeDropIntervalOf(engine::Handle<TetrisSpawner> self, float duration,
                                                     float targetInterval) {
    if (TetrisSpawner* s = self.Get()) {
        if (!s->isDropping) s->currentDropInterval = s->dropInterval;
        s->isDropping = true;
        s->dropInterval = targetInterval;
    }
    co_await engine::WaitSeconds(duration);
    // `isDropping` stays set until the next landing, so the step does not shrink meanwhile.
    if (TetrisSpawner* s = self.Get()) s->dropInterval = s->currentDropInterval;
}

// Ends a fast drop or other timed step. With a normal step of 0.8 s and a gust at 0.4 s, landing
// after a fast drop returns to 0.4 s, and 0.8 s stays saved for when the gust is over.
void TetrisSpawner::RestoreDropInterval() {
    isDropping = false;
    dropInterval = currentDropInterval;
    if (windSecondsLeft_ > 0.0f) {
        // The gust goes on for the next piece, and the step it comes back to stays put.
        isDropping = true;
        dropInterval = windInterval_;
    }
}

void TetrisSpawner::StartWind(float duration, float fraction) {
    if (!(duration > 0.0f) || !(fraction > 0.0f) || !std::isfinite(duration) || !std::isfinite(fraction)) {
        engine::Log::Error("Board: a wind of {} s at {} of the step cannot blow; ignored", duration,
                           fraction);
        return;
    }
    if (windSecondsLeft_ <= 0.0f) {
        // The step before any wind; during a fast drop that is the step the drop returns to.
        if (!isDropping) currentDropInterval = dropInterval;
        windInterval_ = std::max(tuning.minDropInterval, currentDropInterval * fraction);
    }
    windSecondsLeft_ = duration;
    isDropping = true;
    // A fast drop under way is quicker still and keeps its pace.
    if (dropInterval > windInterval_) dropInterval = windInterval_;
}

void TetrisSpawner::UpdateWind(float dt) {
    if (windSecondsLeft_ <= 0.0f) return;
    windSecondsLeft_ -= dt;
    if (windSecondsLeft_ > 0.0f) return;
    windSecondsLeft_ = 0.0f;
    // `isDropping` stays set until the next landing, as after any timed change of the step.
    if (dropInterval == windInterval_) dropInterval = currentDropInterval;
}

// Called from the piece's laser event, before that piece destroys itself. The board forgets it at
// once and orders a new one; nothing enters the grid and no rows are checked.
void TetrisSpawner::OnReCreateTetris() {
    currentTetris.Reset();
    RestoreDropInterval();
    StopSequence(CreateTetrisSequence);
    CreateTetrisSequence = StartSequence(CreateTetris());
}

// ---- row clearing ---------------------------------------------------------------------------

bool TetrisSpawner::RowIsFull(int y) const {
    // Frozen blocks count as filled, so a row holding some still qualifies, although clearing it
    // only thaws them.
    for (int x = 0; x < kCols; ++x)
        if (!GridAt(y, x)) return false;
    return true;
}

engine::Sequence TetrisSpawner::ClearFullRow() {
    destroyedRowCount_Once = 0;
    // The rows to clear, in order: at most every row once, then one bonus row per full row.
    std::array<int, 2 * kRows> queue{};
    std::size_t queued = 0;
    int bottomRowBonus = 0;
    // Going from the top down keeps the queued numbers right: clearing row 5 moves only what lies
    // above it, so a full row 3 is still row 3 when its turn comes.
    for (int y = kRows - 1; y >= 0; --y) {
        if (!RowIsFull(y)) continue;
        queue[queued++] = y;
        ++destroyedRowCount_Once;
        // With an interval of 2, two full rows raise the counter to 2 and the third earns a bonus
        // row and resets it. With an interval and counter of 0, neither branch is taken and no
        // bonus is given.
        if (count_DestoryedRow_Interval < destroyedRowCount_Interval) {
            ++count_DestoryedRow_Interval;
        } else if (count_DestoryedRow_Interval >= 1) {
            ++bottomRowBonus;
            count_DestoryedRow_Interval = 0;
        }
    }
    // The extra bottom rows go after this landing's full rows: those are removed from the top
    // down first, so removing row 0 last never shifts a row still waiting.
    for (int i = 0; i < bottomRowBonus && queued < queue.size(); ++i) queue[queued++] = 0;
    if (destroyedRowCount_Once >= 2) OnCombo.Invoke(destroyedRowCount_Once);

    for (std::size_t next = 0; next < queued; ++next) {
        const int y = queue[next];
        StopSequence(DestroyAndDecreaseSequence);
        DestroyAndDecreaseSequence = StartSequence(DestroyAndDecrease(y));
        // One row at a time: the next must not start before the blocks above this one have come
        // down.
        co_await engine::WaitWhile([this] { return DestroyAndDecreaseSequence.IsRunning(); });
        PlaySound(BoardSound::DecreaseBlocks);
    }

    // Measured after all clearing, so a stack that rose into the danger zone and was cleared out
    // of it by the same landing raises no alarm.
    UpdateDanger();
    StopSequence(CreateTetrisSequence);
    CreateTetrisSequence = StartSequence(CreateTetris());
    co_await engine::WaitWhile([this] { return CreateTetrisSequence.IsRunning(); });
    ClearRowSequence = {};
}

// Clears a row from left to right, one frame per block. Frozen blocks thaw and stay, so the row
// may keep some of its cells. Empty cells are passed over, which a bonus clear of row 0 needs as
// that row may have gaps.
engine::Sequence TetrisSpawner::DestroyAndDecrease(int y) {
    for (int x = 0; x < kCols; ++x) {
        Block* block = GridAt(y, x);
        if (!block) continue;
        if (block->isFreezed()) {
            block->UnFreeze();
            continue;
        }
        co_await engine::NextFrame();
        // A board effect may have changed the cell during the wait: an emptied cell has nothing
        // left to release, and a block frozen meanwhile only thaws.
        block = GridAt(y, x);
        if (!block) continue;
        if (block->isFreezed()) {
            block->UnFreeze();
            continue;
        }
        // Listeners and the rider get the block while it still exists; both calls must precede
        // `DestroyBlockAt`.
        onBlockCleared.Invoke(block->transform().position(), *block);
        block->TriggerKnightActive(y, x);
        // A thawed overlay still melting on the block goes back to the pool rather than die.
        if (block->IceAttached()) {
            engine::GameObject& overlay = block->ice->gameObject();
            overlay.SetParent(world().pool().RootOf(&overlay));
            overlay.SetActive(false);
        }
        DestroyBlockAt(y, x);
        if (StageManager* stage = StageManager::Instance()) stage->AddExp_Destroy_One(destroyedRowCount_Once);
    }
    DecreaseRow(y);
    DestroyAndDecreaseSequence = {};
}

// Lowers each block above an empty cell by one, from `row` upwards, so a moved block frees its
// cell for the one above. In a column with blocks at 3 and 4 and row 2 empty, they go to 2 and 3;
// if a thawed block still fills row 2, they stay.
void TetrisSpawner::DecreaseRow(int row) {
    for (int i = std::max(row, 0); i <= kRows - 2; ++i) {
        for (int x = 0; x < kCols; ++x) {
            Block* above = GridAt(i + 1, x);
            if (!above || GridAt(i, x)) continue;
            grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)] = above;
            grid[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(x)].Reset();
            above->transform().Translate({0.0f, -1.0f});
        }
    }
}

// Reports only crossings of the danger row by comparing with the height stored last time. If the
// danger row were 14, a rise from 12 to 15 would raise the alarm and one from 15 to 16 nothing.
void TetrisSpawner::UpdateDanger() {
    const int top = FindTopBlock_Y();
    if (topGridY < BoardDefines::DangerRow && top >= BoardDefines::DangerRow) {
        onDangerEvent.Invoke();
    } else if (topGridY >= BoardDefines::DangerRow && top < BoardDefines::DangerRow) {
        onDangerRemoveEvent.Invoke();
    }
    topGridY = top;
}

// Row 0 is not searched: an empty board and one with blocks only in row 0 both give 0.
int TetrisSpawner::FindTopBlock_Y() const {
    for (int y = kRows - 1; y > 0; --y)
        for (int x = 0; x < kCols; ++x)
            if (GridAt(y, x)) return y;
    return 0;
}

// ---- board effects -------------------------------------------------------------------------

void TetrisSpawner::DestroyBlockAt(int y, int x) {
    // The cell must lie on the board, since the reset below indexes `grid` without a check.
    if (Block* block = GridAt(y, x)) world().Destroy(&block->gameObject());
    grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Reset();
}

// Does nothing for an empty or outside cell. The rider is sent back before its block is destroyed,
// and blocks above do not move down into the gap.
void TetrisSpawner::RemoveGrid(int y, int x) {
    Block* block = GridAt(y, x);
    if (!block) return;
    block->RecycleObjectPoolerItem();
    DestroyBlockAt(y, x);
}

void TetrisSpawner::RemoveGridsAround(int y, int x) {
    RemoveGrid(y, x);
    // Neighbours may lie off the board: around corner (0, 0) five of the nine cells do, and
    // `RemoveGrid` skips them.
    for (const auto& d : kAround) RemoveGrid(y + d[0], x + d[1]);
}

// Also lifts the halt, so play resumes. The falling piece is not in the grid and is left as it is.
// The danger-over event is sent even if no danger was announced.
void TetrisSpawner::RemoveAllGrids() {
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) RemoveGrid(y, x);
    isGridFullOrBaseDown = false;
    topGridY = 0;
    onDangerRemoveEvent.Invoke();
}

void TetrisSpawner::IncreaseRow_RockBoss(const std::vector<Block*>& rocks) {
    if (rocks.size() < static_cast<std::size_t>(kCols)) {
        engine::Log::Error("Board: a pushed row needs {} entries, {} given; nothing pushed", kCols,
                           rocks.size());
        return;
    }
    PushedRow row{};
    // Entries are held as handles, so a rock destroyed before the push runs becomes an empty cell
    // instead of a dangling pointer. Entries beyond the board's width are ignored.
    for (int x = 0; x < kCols; ++x) row[static_cast<std::size_t>(x)] = rocks[static_cast<std::size_t>(x)];
    StopSequence(IncreaseRowSequence);
    IncreaseRowSequence = StartSequence(PushRow(row));
}

engine::Sequence TetrisSpawner::PushRow(PushedRow rocks) {
    PlaySound(BoardSound::AddRock);
    co_await engine::NextFrame();
    // A block in the top row with another under it would be overwritten by the push: it goes as
    // a board effect removes a block.
    for (int x = 0; x < kCols; ++x)
        if (GridAt(kRows - 1, x) && GridAt(kRows - 2, x)) RemoveGrid(kRows - 1, x);
    // Runs from the top down so that each block moves into a cell already vacated; upwards, one
    // row would overwrite the next. The falling piece is not raised, and `MoveDown` sorts out an
    // overlap when it lands.
    for (int i = kRows - 1; i >= 1; --i) {
        for (int x = 0; x < kCols; ++x) {
            Block* below = GridAt(i - 1, x);
            if (!below) continue;
            grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)] = below;
            grid[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(x)].Reset();
            below->transform().Translate({0.0f, 1.0f});
        }
    }
    for (int x = 0; x < kCols; ++x) {
        Block* rock = rocks[static_cast<std::size_t>(x)].Get();
        grid[0][static_cast<std::size_t>(x)] = rock;
        if (rock) rock->transform().SetPosition({static_cast<float>(x), 0.0f});
    }
    IncreaseRowSequence = {};
}

// Lists every cell with at least one neighbouring block, whether the cell itself is filled or not.
// A lone block is therefore not listed, but the cells around it are.
void TetrisSpawner::FindCellWithBlocksAround() {
    Cells.clear();
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            for (const auto& d : kAround)
                if (GridAt(y + d[0], x + d[1])) {
                    Cells.emplace_back(y, x);
                    break;
                }
}

void TetrisSpawner::FindBlocksAround(int y, int x) {
    blocks.clear();
    if (Block* centre = GridAt(y, x)) blocks.push_back(centre);
    for (const auto& d : kAround)
        if (Block* b = GridAt(y + d[0], x + d[1])) blocks.push_back(b);
}

bool TetrisSpawner::Freeze() {
    FindCellWithBlocksAround();
    if (Cells.empty()) return false;
    engine::ShuffleList(Cells, world().random());
    const auto [y, x] = Cells.front();
    FindBlocksAround(y, x);
    for (Block* block : blocks) block->Freeze();
    return true;
}

TetrisSpawner::Cell TetrisSpawner::FindBlankGrid() { return TryFindBlankGrid().value_or(Cell{0, 0}); }

std::optional<TetrisSpawner::Cell> TetrisSpawner::TryFindBlankGrid() {
    emptyCells.clear();
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            if (!GridAt(y, x) && (GridAt(y + 1, x) || GridAt(y, x - 1) || GridAt(y, x + 1)))
                emptyCells.emplace_back(y, x);
    if (emptyCells.empty()) return std::nullopt;
    // Any candidate of the lowest row will do; one is drawn so the blasts do not always hit the
    // same side.
    const int lowest = emptyCells.front().first;
    const auto sameRow = std::count_if(emptyCells.begin(), emptyCells.end(),
                                       [lowest](const Cell& c) { return c.first == lowest; });
    return emptyCells[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(sameRow)))];
}

// On a board 10 columns wide with 3 frozen, a start of 7 leaves columns 0 to 6 open and a start of
// 0 leaves 3 to 9. A start of -1 thaws, and a strip touching neither side changes nothing.
void TetrisSpawner::OnFreezeWater(int startCol, int freezeCols) {
    if (startCol == -1) {
        isWaterFrozen = false;
    } else if (startCol > 0 && startCol == kCols - freezeCols) {
        // The strip on the right: the pieces keep the columns left of it.
        colMin = 0;
        colMax = startCol;
        isWaterFrozen = true;
    } else if (startCol == 0) {
        colMin = freezeCols;
        colMax = kCols;
        isWaterFrozen = true;
    }
}

// ---- power-up hooks ------------------------------------------------------------------------

void TetrisSpawner::ApplyITetrisEasy(int tetrisCount) { I_tetrisCount_Interval = std::max(0, tetrisCount); }

void TetrisSpawner::ApplyDropIntervalUp(float dropIntervalBonus) {
    dropIntervalMultiPlier.Increase(dropIntervalBonus);
}

// The index refers to `tetrisTemplates` and takes effect from the next piece made; soldiers of the
// current piece are already seated.
void TetrisSpawner::ApplyTetrisSoldierAmountUp(int tetrisIndex) {
    indexListSoliderAmountUp.push_back(tetrisIndex);
}

// Replaces the interval instead of adding to it, and keeps the rows counted so far. Negative
// numbers become 0.
void TetrisSpawner::ApplyDestroyRow(int rowCount) { destroyedRowCount_Interval = std::max(0, rowCount); }

// ---- links ---------------------------------------------------------------------------------

void TetrisSpawner::PlaySound(BoardSound sound) const {
    if (tuning.links.playSound) tuning.links.playSound(sound);
}

void TetrisSpawner::GuideStep(const char* eventName) const {
    const GameSaveData* save = GameManager::CurrentSave();
    if (!save || save->isStageHandleInputGuideFinished) return;
    if (tuning.links.guideNextStep) tuning.links.guideNextStep(eventName);
}

}  // namespace rg
