#pragma once
// A computer player for the board, for demos, soak runs and the balance report. It sits beside
// the board controller of a stage scene (one per board) and plays like a steady human: when a
// new piece appears it looks at the landed blocks, scores every orientation in every column
// by where a straight drop would leave the stack (rows completed, total height, covered holes,
// unevenness), and then steers the piece there through the same four commands the player's
// input raises, at a human pace (`commandsPerSecond` of game time), finishing with a fast drop.
// The choice is deterministic: the same board and piece always give the same placement.
// A bot with a `mistakeChance` plays like a weaker player: now and then it takes one of the
// next-best placements instead, drawn from its own random source (seeded from the world's seed
// when it is made), so its slips never shift the game's own draws.
//
// It never touches the board while game time stands still (a pause, an offer, the revive
// panel). At a battle level-up offer it takes the first power-up on the menu after a short
// real-time look (`menuSeconds`), and it turns the revive offer down the same way (unless its
// skill leaves that choice to the player).
//
// `autoplay` is the switch for the whole program: while it is set, `AttachTo` gives the live
// board a bot if it has none, so every battle is played by one. Main thread only, in Update.

#include <array>
#include <optional>
#include <vector>

#include "board/BoardDefines.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/base/Random.h"

namespace engine {
class World;
}

namespace rg {

class Tetris;
class TetrisSpawner;

// How well a board bot plays: its pace and how often it slips.
struct BoardBotSkill {
    // Piece commands per second of game time while steering.
    float commandsPerSecond = 6.0f;
    // Game seconds spent looking at a new piece before the first command.
    float thinkSeconds = 0.35f;
    // Chance, per piece, of taking a worse placement than the best.
    float mistakeChance = 0.0f;
    // A slip takes one of this many next-best placements, each as likely.
    int mistakeSpread = 4;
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
        float score = 0.0f;
    };

    // The weights of the placement score.
    struct Weights {
        float height = -0.51f;     // per cell of summed column height, after the clear
        float rows = 0.76f;        // per row completed
        float holes = -0.36f;      // per empty cell under a column's top
        float bumpiness = -0.18f;  // per cell of height difference between neighbouring columns
    };

    // How well the bot plays.
    using Skill = BoardBotSkill;

    // Piece commands per second of game time while steering.
    float commandsPerSecond = 6.0f;
    // Game seconds spent looking at a new piece before the first command.
    float thinkSeconds = 0.35f;
    // Chance, per piece, of a worse placement, and how many next-best ones a slip picks from.
    float mistakeChance = 0.0f;
    int mistakeSpread = 4;
    // Whether it turns the revive offer down itself.
    bool turnsDownRevive = true;
    // Real seconds before answering a power-up offer or the revive panel.
    float menuSeconds = 1.0f;
    Weights weights;

    // Commands raised so far (left, right, rotate, drop together).
    int commandsRaised = 0;
    // Pieces placed somewhere worse than the best on purpose.
    int mistakesMade = 0;

    // Takes a skill's pace and slips.
    void SetSkill(const Skill& skill);

    // Gives the live board of `world` a bot with `skill` when it has none; the bot, or null when
    // the world has no board. Whoever runs the computer player (the app's --autoplay, the
    // campaign) calls it every frame; cheap enough for that.
    static BoardBot* AttachTo(engine::World& world, const Skill& skill);

    // The landed blocks of `board`.
    static Occupancy ReadBoard(const TetrisSpawner& board);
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

    // The placement the bot is steering the falling piece to, if any.
    const std::optional<Placement>& Plan() const { return plan_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Answers the power-up offer and the revive panel; true while one of them is up.
    bool HandleMenus();
    void SteerPiece(TetrisSpawner& board);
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
