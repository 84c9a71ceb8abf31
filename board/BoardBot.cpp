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
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "ui/ReviveUI.h"

namespace rg {
namespace {

constexpr int kRows = BoardDefines::RowCount;
constexpr int kCols = BoardDefines::ColCount;
// First placements that are thought one piece further (the rest keep their own score).
constexpr std::size_t kLookAheadWidth = 8;
// Below every placement that leaves a next piece no room at all.
constexpr float kToppedOut = -1000.0f;

using PieceCells = BoardBot::PieceCells;
using Occupancy = BoardBot::Occupancy;
using Weights = BoardBot::Weights;

constexpr std::size_t U(int i) { return static_cast<std::size_t>(i); }

// The cells moved so that the lowest row and the leftmost column are 0, in a fixed order, so
// that two placements of the same shape compare equal.
PieceCells Normalised(PieceCells cells) {
    // For example, (4,7), (5,7), (5,8), (6,8) become (0,0), (1,0), (1,1), (2,1), sorted by row and
    // then by column.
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

int MinRow(const PieceCells& cells) {
    int m = cells[0].y;
    for (const auto& c : cells) m = std::min(m, c.y);
    return m;
}

bool Fits(const Occupancy& board, const PieceCells& shape, int dx, int dy) {
    for (const auto& c : shape) {
        const int x = c.x + dx, y = c.y + dy;
        if (x < 0 || x >= kCols || y < 0 || y >= kRows) return false;
        if (board[U(y)][U(x)]) return false;
    }
    return true;
}

std::array<int, kCols> Heights(const Occupancy& board) {
    std::array<int, kCols> heights{};
    for (int x = 0; x < kCols; ++x)
        for (int y = kRows - 1; y >= 0; --y)
            if (board[U(y)][U(x)]) {
                heights[U(x)] = y + 1;
                break;
            }
    return heights;
}

// The full rows of `board` taken out, the rows above sinking; returns how many there were.
// Soldiers on those rows (in `riders`, which sinks along) are counted into `released`.
int ClearFullRows(Occupancy& board, Occupancy* riders, int* released) {
    int cleared = 0;
    int write = 0;
    for (int y = 0; y < kRows; ++y) {
        const auto& row = board[U(y)];
        if (std::all_of(row.begin(), row.end(), [](bool b) { return b; })) {
            ++cleared;
            if (riders && released)
                *released +=
                    static_cast<int>(std::count(riders->at(U(y)).begin(), riders->at(U(y)).end(), true));
            continue;
        }
        if (riders) (*riders)[U(write)] = (*riders)[U(y)];
        board[U(write++)] = row;
    }
    for (; write < kRows; ++write) {
        board[U(write)].fill(false);
        if (riders) (*riders)[U(write)].fill(false);
    }
    return cleared;
}

// One straight drop of a shape in one column, landed but not yet cleared.
struct Drop {
    int turns = 0;
    int column = 0;
    int row = 0;  // of the shape's lowest cells
    PieceCells shape{};
};

// Every distinct orientation of `piece` dropped straight down in every column it may use.
std::vector<Drop> Drops(const Occupancy& board, const PieceCells& piece, int colMin, int colMax) {
    std::vector<Drop> out;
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
            int y = kRows - height;
            if (!Fits(board, shape, column, y)) continue;
            while (y > 0 && Fits(board, shape, column, y - 1)) --y;
            out.push_back({turns, column, y, shape});
        }
    }
    return out;
}

void Land(Occupancy& board, const Drop& d) {
    for (const auto& c : d.shape) board[U(c.y + d.row)][U(c.x + d.column)] = true;
}

// What the landing itself is worth, on the board with the piece in it and before its clear:
// the rows it completes, the piece's own cells in them, and how high it comes to rest.
float LandingScore(const Occupancy& landed, const Drop& d, const Weights& w) {
    int rows = 0, eroded = 0, top = 0;
    for (int y = 0; y < kRows; ++y) {
        const auto& row = landed[U(y)];
        if (!std::all_of(row.begin(), row.end(), [](bool b) { return b; })) continue;
        ++rows;
        for (const auto& c : d.shape) eroded += c.y + d.row == y ? 1 : 0;
    }
    for (const auto& c : d.shape) top = std::max(top, c.y);
    const float landing = static_cast<float>(d.row) + static_cast<float>(top) * 0.5f;
    return w.rows * static_cast<float>(rows) + w.eroded * static_cast<float>(rows * eroded) +
           w.landing * landing;
}

// The best that a piece of this shape can do on `board`: rows it clears and the board after.
float BestFollowUp(const Occupancy& board, const PieceCells& piece, const Weights& w, int colMin,
                   int colMax) {
    float best = kToppedOut;
    for (const Drop& d : Drops(board, piece, colMin, colMax)) {
        Occupancy after = board;
        Land(after, d);
        const float landing = LandingScore(after, d, w);
        ClearFullRows(after, nullptr, nullptr);
        best = std::max(best, landing + BoardBot::ScoreBoard(after, w));
    }
    return best;
}

// The seven shapes, each as it appears, for thinking ahead when the next piece is not shown.
const std::vector<PieceCells>& EveryShape() {
    static const std::vector<PieceCells> shapes = [] {
        std::vector<PieceCells> out;
        for (const TetrisTemplate& t : Tetris::StandardTemplates()) {
            PieceCells cells{};
            for (std::size_t i = 0; i < 4; ++i)
                cells[i] = {engine::Mathf::RoundToInt(t.cells[i].x) + 4,
                            engine::Mathf::RoundToInt(t.cells[i].y) + 16};
            out.push_back(cells);
        }
        return out;
    }();
    return shapes;
}

// Where the piece ends when the bot steers it from `from` towards `target` at its pace while it
// falls a row every `secondsPerRow`: its turns first, then its moves, each command
// `1 / commandsPerSecond` after the last and the first after the look; a piece that rests on
// the stack still slides for the board's grace time, and a turn or move that is blocked ends
// the steering there. The shape and column it reaches (the target itself when time allows).
std::pair<PieceCells, int> Steered(const Occupancy& board, const PieceCells& from, const Drop& target,
                                   const BoardBot::Look& look) {
    PieceCells shape = Normalised(from);
    int column = MinColumn(from);
    int row = MinRow(from);
    if (look.secondsPerRow <= 0.0f || look.commandsPerSecond <= 0.0f) return {target.shape, target.column};
    constexpr float kGrace = 0.3f;
    const float step = 1.0f / look.commandsPerSecond;
    int turnsLeft = target.turns;
    float commandAt = look.thinkSeconds, fallAt = look.secondsPerRow;
    float restingSince = -1.0f;
    for (int guard = 0; guard < 1000; ++guard) {
        if (turnsLeft == 0 && column == target.column) break;
        if (fallAt < commandAt) {
            if (Fits(board, shape, column, row - 1)) {
                --row;
                restingSince = -1.0f;
            } else if (restingSince < 0.0f) {
                restingSince = fallAt;
            }
            if (restingSince >= 0.0f && fallAt - restingSince >= kGrace) break;
            fallAt += look.secondsPerRow;
            continue;
        }
        if (restingSince >= 0.0f && commandAt - restingSince >= kGrace) break;
        if (turnsLeft > 0) {
            // A turn stays under the top row and kicks a column aside when the wall or the
            // stack is in the way.
            const PieceCells turned = TurnedClockwise(shape);
            int height = 0;
            for (const auto& c : turned) height = std::max(height, c.y + 1);
            const int turnedRow = std::min(row, kRows - height);
            bool done = false;
            for (const int kick : {0, -1, 1})
                if (!done && Fits(board, turned, column + kick, turnedRow)) {
                    shape = turned;
                    column += kick;
                    row = turnedRow;
                    done = true;
                }
            if (!done) break;
            --turnsLeft;
        } else {
            const int dx = target.column > column ? 1 : -1;
            if (!Fits(board, shape, column + dx, row)) break;
            column += dx;
        }
        if (restingSince >= 0.0f && Fits(board, shape, column, row - 1)) restingSince = -1.0f;
        commandAt += step;
    }
    return {shape, column};
}

}  // namespace

float BoardBot::ScoreBoard(const Occupancy& board, const Weights& w) {
    const std::array<int, kCols> heights = Heights(board);
    int holes = 0, covered = 0, total = 0, bumpiness = 0, wells = 0, top = 0;
    for (int x = 0; x < kCols; ++x) {
        const int h = heights[U(x)];
        total += h;
        top = std::max(top, h);
        // Blocks above the lowest hole of the column stand over a hole.
        int lowestHole = -1;
        for (int y = 0; y < h; ++y)
            if (!board[U(y)][U(x)]) {
                ++holes;
                if (lowestHole < 0) lowestHole = y;
            }
        if (lowestHole >= 0)
            for (int y = lowestHole + 1; y < h; ++y) covered += board[U(y)][U(x)] ? 1 : 0;
        if (x > 0) bumpiness += std::abs(h - heights[U(x - 1)]);
        // A well: both neighbours higher (the wall stands as high as the one neighbour there
        // is); 1 + 2 + ... + depth, so one deep well costs more than two shallow ones.
        const int left = x > 0 ? heights[U(x - 1)] : heights[U(x + 1)];
        const int right = x < kCols - 1 ? heights[U(x + 1)] : heights[U(x - 1)];
        const int depth = std::min(left, right) - h;
        if (depth > 0) wells += depth * (depth + 1) / 2;
    }
    // Changes between a block and an empty cell along each row (the walls count as blocks) and
    // up each column (the floor counts as a block).
    int rowTransitions = 0, columnTransitions = 0;
    for (int y = 0; y < top; ++y) {
        bool last = true;
        for (int x = 0; x < kCols; ++x) {
            rowTransitions += board[U(y)][U(x)] != last ? 1 : 0;
            last = board[U(y)][U(x)];
        }
        rowTransitions += last ? 0 : 1;
    }
    for (int x = 0; x < kCols; ++x) {
        bool last = true;
        for (int y = 0; y < kRows; ++y) {
            columnTransitions += board[U(y)][U(x)] != last ? 1 : 0;
            last = board[U(y)][U(x)];
        }
    }
    const int over = std::max(0, top - w.safeRows);
    return w.rowTransitions * static_cast<float>(rowTransitions) +
           w.columnTransitions * static_cast<float>(columnTransitions) +
           w.height * static_cast<float>(total) + w.holes * static_cast<float>(holes) +
           w.covered * static_cast<float>(covered) + w.bumpiness * static_cast<float>(bumpiness) +
           w.wells * static_cast<float>(wells) + w.nearTop * static_cast<float>(over * over);
}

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
        for (int x = 0; x < kCols; ++x) cells[U(y)][U(x)] = board.GridAt(y, x) != nullptr;
    return cells;
}

BoardBot::Occupancy BoardBot::ReadRiders(const TetrisSpawner& board) {
    Occupancy riders{};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            const Block* block = board.GridAt(y, x);
            riders[U(y)][U(x)] = block && block->hasKnight();
        }
    return riders;
}

BoardBot::PieceCells BoardBot::CellsOf(const Tetris& piece) {
    PieceCells cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (const Block* block = piece.blocks[i].Get()) {
            // World units are read directly as column and row, rounded because a position may be
            // slightly off a whole number.
            const engine::Vec2 p = block->transform().position();
            cells[i] = {engine::Mathf::RoundToInt(p.x), engine::Mathf::RoundToInt(p.y)};
        } else {
            // A missing block repeats the cell before it, so the array stays full without adding a
            // new place. A missing first one stays at the zero cell.
            cells[i] = cells[i > 0 ? i - 1 : 0];
        }
    }
    return cells;
}

std::vector<BoardBot::Placement> BoardBot::RankPlacements(const Occupancy& board, const PieceCells& piece,
                                                          const Weights& weights, int colMin, int colMax) {
    Look look;
    look.colMin = colMin;
    look.colMax = colMax;
    return RankPlacements(board, piece, weights, look);
}

std::vector<BoardBot::Placement> BoardBot::RankPlacements(const Occupancy& board, const PieceCells& piece,
                                                          const Weights& weights, const Look& look) {
    const int colMin = std::max(look.colMin, 0);
    const int colMax = std::min(look.colMax, kCols);
    // Which cells of the normalised shape carry a soldier: the given cells in the same order.
    const PieceCells base = Normalised(piece);
    std::array<bool, 4> baseRiders{};
    {
        const int minX = MinColumn(piece), minY = MinRow(piece);
        for (std::size_t i = 0; i < 4; ++i)
            if (look.pieceRiders[i])
                for (std::size_t k = 0; k < 4; ++k)
                    if (base[k] == CellXY{piece[i].x - minX, piece[i].y - minY}) baseRiders[k] = true;
    }
    struct Ranked {
        Placement p;
        Occupancy after{};
        float now = 0.0f;   // what the landing itself is worth
        bool deep = false;  // thought a piece further
    };
    // The drops the bot can steer the piece to, each once.
    const std::vector<Drop> drops = Drops(board, piece, colMin, colMax);
    std::vector<Drop> reachable;
    for (const Drop& target : drops) {
        // Named copies: a lambda may not capture a structured binding in every compiler we use.
        const std::pair<PieceCells, int> steered = Steered(board, piece, target, look);
        const PieceCells& shape = steered.first;
        const int column = steered.second;
        const auto it = std::find_if(drops.begin(), drops.end(),
                                     [&](const Drop& d) { return d.shape == shape && d.column == column; });
        if (it == drops.end()) continue;
        const bool seen = std::any_of(reachable.begin(), reachable.end(),
                                      [&](const Drop& d) { return d.shape == shape && d.column == column; });
        if (!seen) reachable.push_back(*it);
    }
    std::vector<Ranked> all;
    for (const Drop& d : reachable) {
        Ranked r;
        r.p.turns = d.turns;
        r.p.column = d.column;
        for (std::size_t i = 0; i < 4; ++i) r.p.cells[i] = {d.shape[i].x + d.column, d.shape[i].y + d.row};
        r.after = board;
        Land(r.after, d);
        const float landing = LandingScore(r.after, d, weights);
        // The soldiers of the landed piece follow its cells through the turns.
        Occupancy riders = look.riders;
        PieceCells turned = base;
        std::array<bool, 4> turnedRiders = baseRiders;
        for (int t = 0; t < d.turns; ++t) {
            PieceCells next{};
            for (std::size_t i = 0; i < 4; ++i) next[i] = {turned[i].y, -turned[i].x};
            const PieceCells norm = Normalised(next);
            std::array<bool, 4> moved{};
            const int minX = MinColumn(next), minY = MinRow(next);
            for (std::size_t i = 0; i < 4; ++i)
                for (std::size_t k = 0; k < 4; ++k)
                    if (norm[k] == CellXY{next[i].x - minX, next[i].y - minY}) moved[k] = turnedRiders[i];
            turned = norm;
            turnedRiders = moved;
        }
        for (std::size_t i = 0; i < 4; ++i)
            if (turnedRiders[i]) riders[U(turned[i].y + d.row)][U(turned[i].x + d.column)] = true;
        r.p.rowsCleared = ClearFullRows(r.after, &riders, &r.p.ridersReleased);
        r.now = landing + weights.riders * static_cast<float>(r.p.ridersReleased);
        r.p.score = r.now + ScoreBoard(r.after, weights);
        all.push_back(r);
    }
    const auto order = [](const Ranked& a, const Ranked& b) {
        if (a.deep != b.deep) return a.deep;
        return a.p.score > b.p.score;
    };
    std::stable_sort(all.begin(), all.end(), order);
    if (look.lookAhead) {
        // The best first placements again, each with the best the next piece can then do.
        const std::size_t n = std::min(all.size(), kLookAheadWidth);
        for (std::size_t i = 0; i < n; ++i) {
            Ranked& r = all[i];
            float ahead = 0.0f;
            if (look.next) {
                ahead = BestFollowUp(r.after, *look.next, weights, colMin, colMax);
            } else {
                for (const PieceCells& shape : EveryShape())
                    ahead += BestFollowUp(r.after, shape, weights, colMin, colMax);
                ahead /= static_cast<float>(EveryShape().size());
            }
            r.p.score = r.now + ahead;
            r.deep = true;
        }
        std::stable_sort(all.begin(), all.end(), order);
    }
    std::vector<Placement> out;
    out.reserve(all.size());
    for (Ranked& r : all) out.push_back(r.p);
    return out;
}

std::optional<BoardBot::Placement> BoardBot::ChoosePlacement(const Occupancy& board, const PieceCells& piece,
                                                             const Weights& weights, int colMin, int colMax) {
    std::vector<Placement> ranked = RankPlacements(board, piece, weights, colMin, colMax);
    // Empty means that no rotation fits at the top of an allowed column.
    if (ranked.empty()) return std::nullopt;
    return ranked.front();
}

std::optional<BoardBot::Placement> BoardBot::ChoosePlacement(const Occupancy& board,
                                                             const PieceCells& piece) {
    return ChoosePlacement(board, piece, Weights{});
}

void BoardBot::Update() {
    // Menus come before the time check because their timer uses unscaled time and has to run on
    // while game time is stopped.
    if (HandleMenus()) return;
    // Nothing moves on the board while game time stands still.
    if (engine::Time::timeScale <= 0.0f || engine::Time::deltaTime <= 0.0f) return;
    TetrisSpawner* board = GetComponent<TetrisSpawner>();
    if (!board) board = TetrisSpawner::Instance();
    if (!board || board->IsGridFullOrBaseDown()) return;
    SteerPiece(*board);
}

// Returning true tells `Update` to leave the piece alone this frame.
bool BoardBot::HandleMenus() {
    GameManager* manager = GameManager::Instance();
    // Without a manager there is no menu state to read, and the bot goes on steering.
    if (!manager) return false;
    const CurrentGameState state = manager->currentGameState;
    if (state != CurrentGameState::PowerUp && state != CurrentGameState::Revive) {
        menuTimer_ = 0.0f;
        // The battle, or a screen the bot leaves to the player (pause, results, menu).
        return state != CurrentGameState::Battle;
    }
    // Leaves before the timer advances, so the revive screen waits for the player.
    if (state == CurrentGameState::Revive && !turnsDownRevive) return true;
    menuTimer_ += engine::Time::unscaledDeltaTime;
    if (menuTimer_ < menuSeconds) return true;
    // Reset before answering, so a screen that stays up, or an offer that was still empty, is
    // tried again after another `menuSeconds`.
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

std::optional<BoardBot::Placement> BoardBot::PlanFor(const TetrisSpawner& board, const Tetris& piece) {
    Look look;
    look.colMin = board.IsWaterFrozen() ? board.ColMin() : 0;
    look.colMax = board.IsWaterFrozen() ? board.ColMax() : kCols;
    look.riders = ReadRiders(board);
    for (std::size_t i = 0; i < 4; ++i) {
        const Block* block = piece.blocks[i].Get();
        look.pieceRiders[i] = block && block->hasKnight();
    }
    look.secondsPerRow = board.DropInterval();
    look.commandsPerSecond = commandsPerSecond;
    look.thinkSeconds = thinkSeconds;
    const std::vector<Placement> ranked = RankPlacements(ReadBoard(board), lastCells_, weights, look);
    if (ranked.empty()) return std::nullopt;
    if (mistakeChance <= 0.0f || !slips_.Chance(mistakeChance)) return ranked.front();
    // A slip: the same turn one column to the side, as a hand that presses once too often or
    // once too few; against a wall or the stack, the next placement in the ranking.
    ++mistakesMade;
    const Placement& meant = ranked.front();
    const int side = slips_.Chance(0.5f) ? 1 : -1;
    for (const int dx : {side, -side})
        for (const Placement& p : ranked)
            if (p.turns == meant.turns && p.column == meant.column + dx) return p;
    return ranked.size() > 1 ? ranked[1] : meant;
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
        plan_ = PlanFor(board, *piece);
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
    // `commanded_` keeps the first look from counting, as `lastCells_` was filled from the same
    // piece. Against a wall, the first left does nothing, the next call counts 1 and tries again,
    // and the one after counts 2 and drops. Rows are left out of the comparison, so falling alone
    // is not a change.
    stalls_ = unchanged && commanded_ ? stalls_ + 1 : 0;
    lastCells_ = now;

    const auto raise = [this](engine::Event<>& command) {
        ++commandsRaised;
        commanded_ = true;
        command.Invoke();
    };
    // `plan_` is empty when no placement fitted. `dropped_` then stops further commands until a
    // new piece appears.
    if (!plan_ || stalls_ >= 2) {
        dropped_ = true;
        raise(PlayerInput::onDrop);
        return;
    }
    // Turning comes before moving because a turn can shift the leftmost column that `dx` is
    // measured from. Shapes are compared instead of counting turns, so a turn that did not happen
    // is asked for again.
    if (shapeNow != Normalised(plan_->cells)) {
        raise(PlayerInput::onRotate);
        return;
    }
    // Measured afresh on each call: a planned column 3 with the piece at 5 gives -2, so left,
    // left, and a drop once it reaches 0.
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
