#include "board/BoardBot.h"

#include <algorithm>
#include <any>
#include <cstdlib>

#include "board/Block.h"
#include "board/PlayerInput.h"
#include "board/Tetris.h"
#include "board/TetrisSpawner.h"
#include "core/GameManager.h"
#include "core/PowerUpMenuState.h"
#include "engine/core/GameObject.h"
#include "engine/base/Math.h"
#include "engine/core/NotificationCenter.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "ui/ReviveUI.h"

namespace rg {
namespace {

constexpr int kRows = BoardDefines::RowCount;
constexpr int kCols = BoardDefines::ColCount;

using PieceCells = BoardBot::PieceCells;
using Occupancy = BoardBot::Occupancy;

// The cells moved so that the lowest row and the leftmost column are 0, in a fixed order, so
// that two placements of the same shape compare equal.
PieceCells Normalised(PieceCells cells) {
    int minX = cells[0].x, minY = cells[0].y;
    for (const auto& c : cells) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
    }
    for (auto& c : cells) {
        c.x -= minX;
        c.y -= minY;
    }
    std::sort(cells.begin(), cells.end(),
              [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return cells;
}

// A quarter turn clockwise as seen on screen (rows up, columns right).
PieceCells TurnedClockwise(PieceCells cells) {
    for (auto& c : cells) c = {c.y, -c.x};
    return Normalised(cells);
}

int MinColumn(const PieceCells& cells) {
    int m = cells[0].x;
    for (const auto& c : cells) m = std::min(m, c.x);
    return m;
}

bool Fits(const Occupancy& board, const PieceCells& shape, int dx, int dy) {
    for (const auto& c : shape) {
        const int x = c.x + dx, y = c.y + dy;
        if (x < 0 || x >= kCols || y < 0 || y >= kRows) return false;
        if (board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) return false;
    }
    return true;
}

// The score of the board after a landing, with its full rows taken out.
float ScoreAfterLanding(Occupancy board, int rowsCleared, const BoardBot::Weights& w) {
    std::array<int, kCols> heights{};
    int holes = 0;
    for (int x = 0; x < kCols; ++x) {
        for (int y = kRows - 1; y >= 0; --y)
            if (board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
                heights[static_cast<std::size_t>(x)] = y + 1;
                break;
            }
        for (int y = 0; y < heights[static_cast<std::size_t>(x)]; ++y)
            holes += board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] ? 0 : 1;
    }
    int total = 0, bumpiness = 0;
    for (int x = 0; x < kCols; ++x) {
        total += heights[static_cast<std::size_t>(x)];
        if (x > 0)
            bumpiness +=
                std::abs(heights[static_cast<std::size_t>(x)] - heights[static_cast<std::size_t>(x - 1)]);
    }
    return w.height * static_cast<float>(total) + w.rows * static_cast<float>(rowsCleared) +
           w.holes * static_cast<float>(holes) + w.bumpiness * static_cast<float>(bumpiness);
}

// Places `shape` at (dx, dy), removes the full rows; returns how many there were.
int LandAndClear(Occupancy& board, const PieceCells& shape, int dx, int dy) {
    for (const auto& c : shape)
        board[static_cast<std::size_t>(c.y + dy)][static_cast<std::size_t>(c.x + dx)] = true;
    int cleared = 0;
    int write = 0;
    for (int y = 0; y < kRows; ++y) {
        const auto& row = board[static_cast<std::size_t>(y)];
        if (std::all_of(row.begin(), row.end(), [](bool b) { return b; })) {
            ++cleared;
            continue;
        }
        board[static_cast<std::size_t>(write++)] = row;
    }
    for (; write < kRows; ++write) board[static_cast<std::size_t>(write)].fill(false);
    return cleared;
}

}  // namespace

BoardBot* BoardBot::AttachTo(engine::World& world, const Skill& skill) {
    TetrisSpawner* board = TetrisSpawner::Instance();
    if (!board || board->IsBeingDestroyed() || &board->world() != &world) return nullptr;
    if (BoardBot* bot = board->GetComponent<BoardBot>()) return bot;
    BoardBot* bot = board->gameObject().AddComponent<BoardBot>();
    bot->SetSkill(skill);
    return bot;
}

void BoardBot::SetSkill(const Skill& skill) {
    commandsPerSecond = skill.commandsPerSecond;
    thinkSeconds = skill.thinkSeconds;
    mistakeChance = skill.mistakeChance;
    mistakeSpread = skill.mistakeSpread;
    turnsDownRevive = skill.turnsDownRevive;
}

void BoardBot::Awake() {
    // Each battle's bot slips differently, and the same run slips the same way again.
    slips_.Seed(world().options().seed ^
                (static_cast<std::uint64_t>(engine::Time::frameCount) * 0x9e3779b97f4a7c15ULL));
}

BoardBot::Occupancy BoardBot::ReadBoard(const TetrisSpawner& board) {
    Occupancy cells{};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x)
            cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = board.GridAt(y, x) != nullptr;
    return cells;
}

BoardBot::PieceCells BoardBot::CellsOf(const Tetris& piece) {
    PieceCells cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (const Block* block = piece.blocks[i].Get()) {
            const engine::Vec2 p = block->transform().position();
            cells[i] = {engine::Mathf::RoundToInt(p.x), engine::Mathf::RoundToInt(p.y)};
        } else {
            cells[i] = cells[i > 0 ? i - 1 : 0];
        }
    }
    return cells;
}

std::vector<BoardBot::Placement> BoardBot::RankPlacements(const Occupancy& board, const PieceCells& piece,
                                                          const Weights& weights, int colMin, int colMax) {
    colMin = std::max(colMin, 0);
    colMax = std::min(colMax, kCols);
    std::vector<Placement> all;
    std::vector<PieceCells> seen;
    PieceCells shape = Normalised(piece);
    for (int turns = 0; turns < 4; ++turns, shape = TurnedClockwise(shape)) {
        // Shapes that look the same after a turn (the O, the I, S and Z upside down) count once.
        if (std::find(seen.begin(), seen.end(), shape) != seen.end()) continue;
        seen.push_back(shape);
        int width = 0, height = 0;
        for (const auto& c : shape) {
            width = std::max(width, c.x + 1);
            height = std::max(height, c.y + 1);
        }
        for (int column = colMin; column + width <= colMax; ++column) {
            // A straight drop from the top of the board.
            int y = kRows - height;
            if (!Fits(board, shape, column, y)) continue;
            while (y > 0 && Fits(board, shape, column, y - 1)) --y;
            Occupancy after = board;
            const int cleared = LandAndClear(after, shape, column, y);
            Placement p;
            p.turns = turns;
            p.column = column;
            for (std::size_t i = 0; i < shape.size(); ++i) p.cells[i] = {shape[i].x + column, shape[i].y + y};
            p.rowsCleared = cleared;
            p.score = ScoreAfterLanding(after, cleared, weights);
            all.push_back(p);
        }
    }
    // Ties keep the order found, so the choice never depends on anything but the board.
    std::stable_sort(all.begin(), all.end(),
                     [](const Placement& a, const Placement& b) { return a.score > b.score; });
    return all;
}

std::optional<BoardBot::Placement> BoardBot::ChoosePlacement(const Occupancy& board, const PieceCells& piece,
                                                             const Weights& weights, int colMin, int colMax) {
    std::vector<Placement> ranked = RankPlacements(board, piece, weights, colMin, colMax);
    if (ranked.empty()) return std::nullopt;
    return ranked.front();
}

std::optional<BoardBot::Placement> BoardBot::ChoosePlacement(const Occupancy& board,
                                                             const PieceCells& piece) {
    return ChoosePlacement(board, piece, Weights{});
}

void BoardBot::Update() {
    if (HandleMenus()) return;
    // Nothing moves on the board while game time stands still.
    if (engine::Time::timeScale <= 0.0f || engine::Time::deltaTime <= 0.0f) return;
    TetrisSpawner* board = GetComponent<TetrisSpawner>();
    if (!board) board = TetrisSpawner::Instance();
    if (!board || board->IsGridFullOrBaseDown()) return;
    SteerPiece(*board);
}

bool BoardBot::HandleMenus() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    const CurrentGameState state = manager->currentGameState;
    if (state != CurrentGameState::PowerUp && state != CurrentGameState::Revive) {
        menuTimer_ = 0.0f;
        // The battle, or a screen the bot leaves to the player (pause, results, menu).
        return state != CurrentGameState::Battle;
    }
    if (state == CurrentGameState::Revive && !turnsDownRevive) return true;
    menuTimer_ += engine::Time::unscaledDeltaTime;
    if (menuTimer_ < menuSeconds) return true;
    menuTimer_ = 0.0f;
    if (state == CurrentGameState::PowerUp) {
        auto* offer = dynamic_cast<PowerUpMenuState*>(manager->CurrentState());
        if (offer && !offer->PowerUpChoices.empty() && offer->PowerUpChoices.front())
            world().notifications().PostNotification(PowerUpMenuState::confirmSelectionEvent, this,
                                                     std::any(offer->PowerUpChoices.front()));
    } else {
        ReviveUI::OnRefuseRevive.Invoke();
    }
    return true;
}

void BoardBot::SteerPiece(TetrisSpawner& board) {
    Tetris* piece = board.CurrentTetris();
    if (!piece) {
        piece_.Reset();
        plan_.reset();
        return;
    }
    if (piece_.Get() != piece) {
        piece_ = piece;
        dropped_ = false;
        commanded_ = false;
        stalls_ = 0;
        lastCells_ = CellsOf(*piece);
        const int colMin = board.IsWaterFrozen() ? board.ColMin() : 0;
        const int colMax = board.IsWaterFrozen() ? board.ColMax() : kCols;
        std::vector<Placement> ranked = RankPlacements(ReadBoard(board), lastCells_, weights, colMin, colMax);
        std::size_t pick = 0;
        if (ranked.size() > 1 && mistakeChance > 0.0f && slips_.Chance(mistakeChance)) {
            const int spread = std::min(std::max(mistakeSpread, 1), static_cast<int>(ranked.size()) - 1);
            pick = static_cast<std::size_t>(slips_.Range(1, spread + 1));
            ++mistakesMade;
        }
        plan_ = ranked.empty() ? std::nullopt : std::optional<Placement>(ranked[pick]);
        commandTimer_ = thinkSeconds;
    }
    if (dropped_) return;
    commandTimer_ -= engine::Time::deltaTime;
    if (commandTimer_ > 0.0f) return;
    commandTimer_ += commandsPerSecond > 0.0f ? 1.0f / commandsPerSecond : 0.0f;
    NextCommand(*piece);
}

void BoardBot::NextCommand(const Tetris& piece) {
    const PieceCells now = CellsOf(piece);
    const PieceCells shapeNow = Normalised(now);
    // The last command changed nothing (sideways position and shape as before): the way is
    // blocked. Twice in a row, and the piece goes down where it is.
    const bool unchanged = shapeNow == Normalised(lastCells_) && MinColumn(now) == MinColumn(lastCells_);
    stalls_ = unchanged && commanded_ ? stalls_ + 1 : 0;
    lastCells_ = now;

    const auto raise = [this](engine::Event<>& command) {
        ++commandsRaised;
        commanded_ = true;
        command.Invoke();
    };
    if (!plan_ || stalls_ >= 2) {
        dropped_ = true;
        raise(PlayerInput::onDrop);
        return;
    }
    if (shapeNow != Normalised(plan_->cells)) {
        raise(PlayerInput::onRotate);
        return;
    }
    const int dx = plan_->column - MinColumn(now);
    if (dx < 0) {
        raise(PlayerInput::onMoveLeft);
    } else if (dx > 0) {
        raise(PlayerInput::onMoveRight);
    } else {
        dropped_ = true;
        raise(PlayerInput::onDrop);
    }
}

}  // namespace rg
