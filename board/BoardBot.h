#pragma once
// A computer player for the board, for demos, soak runs and the balance report. It sits beside
// the board controller of a stage scene (one per board) and plays like a steady person: when a
// new piece appears it looks at the landed blocks, scores every orientation in every column by
// where a straight drop would leave the stack (rows completed and the soldiers they release,
// holes, cells covering holes, unevenness, total height, wells, and how near the top the stack
// comes), and then steers the piece there through the same four commands the player's input
// raises, at a person's pace (`commandsPerSecond` of game time), finishing with a fast drop.
//
// It thinks one piece ahead: where the board shows the next piece it plans for that one, and
// where it does not (this board never does) it keeps room for every shape alike, so a run of S
// and Z pieces does not find it with a tower. It only plans what it can reach: it follows its
// own steering at its pace against the piece's fall (a gust of wind, a high stack), and a
// place it cannot get to in time counts as the place the piece would end on the way.
//
// The choice is deterministic: the same board and piece always give the same placement. Skill
// is pace, look time and slips, never a weaker search: a bot with a `mistakeChance` now and
// then lands the piece one column beside the place it meant (as a hand that presses once too
// often or once too few does), drawn from its own random source (seeded from the world's seed
// when it is made), so its slips never shift the game's own draws.
//
// It never touches the board while game time stands still (a pause, an offer, the revive
// panel). At a battle level-up offer it takes the first power-up on the menu after a short
// real-time look (`menuSeconds`), and it turns the revive offer down the same way (unless its
// skill leaves that choice to the player).
//
// `AttachTo` gives the live board a bot if it has none; whoever runs the computer player (the
// app's --autoplay, the campaign) calls it every frame. Main thread only, in Update.

#include <array>
#include <optional>
#include <vector>

#include "board/BoardDefines.h"
#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace rg {

class Tetris;
class TetrisSpawner;

// How well a board bot plays: its pace, how long it looks and how often it slips.
struct BoardBotSkill {
    // Piece commands per second of game time while steering.
    float commandsPerSecond = 6.0f;
    // Game seconds spent looking at a new piece before the first command.
    float thinkSeconds = 0.35f;
    // Chance, per piece, of landing it one column beside the place meant.
    float mistakeChance = 0.0f;
    // Turns the revive offer down after its look; when false it leaves the panel to the player.
    bool turnsDownRevive = true;
};

class BoardBot : public engine::Component {
public:
    // Whether the board's cell (row y, column x) holds a landed block.
    using Occupancy = std::array<std::array<bool, BoardDefines::ColCount>, BoardDefines::RowCount>;
    // A board cell as (column, row).
    struct CellXY {
        int x = 0;
        int y = 0;
        bool operator==(const CellXY&) const = default;
    };
    using PieceCells = std::array<CellXY, 4>;

    // Where a piece should go: its shape turned `turns` quarter turns clockwise, shifted so that
    // its leftmost cell is in `column`, dropped straight down onto `cells`.
    struct Placement {
        int turns = 0;
        int column = 0;
        PieceCells cells{};
        int rowsCleared = 0;
        int ridersReleased = 0;  // soldiers standing on the rows it completes
        float score = 0.0f;
    };

    // The weights of the placement score: the landing (before its clear) and the board's
    // features after it. The core is the usual set of stacking features
    // (landing height, eroded cells, transitions, holes, wells); the rest refine it.
    struct Weights {
        float landing = -4.50f;            // per row the piece comes to rest above the floor
        float eroded = 3.42f;              // rows completed times the piece's cells in them
        float rows = 0.5f;                 // per row completed
        float riders = 0.5f;               // per soldier released by the rows completed
        float rowTransitions = -3.22f;     // per change between block and gap along a row
        float columnTransitions = -9.35f;  // per change between block and gap up a column
        float holes = -7.90f;              // per empty cell under a column's top
        float covered = -0.5f;             // per block standing above a hole in its column
        float wells = -3.39f;              // per cell of depth of wells, deeper ones counting more
        float height = -0.1f;              // per cell of summed column height
        float bumpiness = -0.1f;           // per cell of height difference between neighbours
        float nearTop = -4.0f;             // per squared row the highest column stands above `safeRows`
        int safeRows = 11;
    };

    // What the bot reads off the board besides the landed blocks.
    struct Look {
        int colMin = 0;  // the columns the piece may use: colMin <= x < colMax
        int colMax = BoardDefines::ColCount;
        Occupancy riders{};                 // landed blocks that carry a soldier
        std::array<bool, 4> pieceRiders{};  // the piece's cells (as given) that carry one
        std::optional<PieceCells> next;     // the next piece, where the board shows it
        bool lookAhead = true;              // think one piece ahead (the next, or every shape)
        // Reach: seconds a row of the piece's fall takes (0: no limit), the bot's pace.
        float secondsPerRow = 0.0f;
        float commandsPerSecond = 6.0f;
        float thinkSeconds = 0.0f;
    };

    // How well the bot plays.
    using Skill = BoardBotSkill;

    // Piece commands per second of game time while steering.
    float commandsPerSecond = 6.0f;
    // Game seconds spent looking at a new piece before the first command.
    float thinkSeconds = 0.35f;
    // Chance, per piece, of landing it one column beside the place meant.
    float mistakeChance = 0.0f;
    // Whether it turns the revive offer down itself.
    bool turnsDownRevive = true;
    // Real seconds before answering a power-up offer or the revive panel.
    float menuSeconds = 1.0f;
    Weights weights;

    // Commands raised so far (left, right, rotate, drop together).
    int commandsRaised = 0;
    // Pieces landed beside the place meant.
    int mistakesMade = 0;

    // Takes a skill's pace, look time and slips.
    void SetSkill(const Skill& skill);

    // Gives the live board of `world` a bot with `skill` when it has none; the bot, or null when
    // the world has no board. Cheap enough to call every frame.
    static BoardBot* AttachTo(engine::World& world, const Skill& skill);

    // The landed blocks of `board`.
    static Occupancy ReadBoard(const TetrisSpawner& board);
    // The landed blocks of `board` that carry a soldier.
    static Occupancy ReadRiders(const TetrisSpawner& board);
    // The cells of the falling piece, as its blocks stand now.
    static PieceCells CellsOf(const Tetris& piece);
    // The best placement of `piece` (its cells anywhere on the board) on `board`, with columns
    // limited to colMin <= x < colMax; none when the piece fits nowhere.
    static std::optional<Placement> ChoosePlacement(const Occupancy& board, const PieceCells& piece,
                                                    const Weights& weights, int colMin = 0,
                                                    int colMax = BoardDefines::ColCount);
    // The same with the usual weights.
    static std::optional<Placement> ChoosePlacement(const Occupancy& board, const PieceCells& piece);
    // Every placement of `piece` on `board` within the columns, best first (ties in the order
    // found).
    static std::vector<Placement> RankPlacements(const Occupancy& board, const PieceCells& piece,
                                                 const Weights& weights, int colMin = 0,
                                                 int colMax = BoardDefines::ColCount);
    // The same with everything the bot reads off the board. With a fall speed, only where the
    // bot's steering gets the piece before it locks (a target out of reach counts as the place
    // the piece ends on the way).
    static std::vector<Placement> RankPlacements(const Occupancy& board, const PieceCells& piece,
                                                 const Weights& weights, const Look& look);
    // The score of a board with no piece falling: its features weighed, no rows or riders.
    static float ScoreBoard(const Occupancy& board, const Weights& weights);

    // The placement the bot is steering the falling piece to, if any.
    const std::optional<Placement>& Plan() const { return plan_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Answers the power-up offer and the revive panel; true while one of them is up.
    bool HandleMenus();
    void SteerPiece(TetrisSpawner& board);
    // The plan for a new piece: the best placement, or now and then one beside it.
    std::optional<Placement> PlanFor(const TetrisSpawner& board, const Tetris& piece);
    // Raises the next command towards the plan.
    void NextCommand(const Tetris& piece);

    engine::Handle<Tetris> piece_;
    std::optional<Placement> plan_;
    float commandTimer_ = 0.0f;
    bool dropped_ = false;
    // A command has been raised for the current piece.
    bool commanded_ = false;
    // Commands in a row that left the piece where it was (a wall or the stack in the way).
    int stalls_ = 0;
    PieceCells lastCells_{};
    float menuTimer_ = 0.0f;
    bool menuAnswered_ = false;
    engine::Random slips_{1};
};

}  // namespace rg
