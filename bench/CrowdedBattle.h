#pragma once
// The crowded battle that the battle and drawing benchmarks measure: the real stage scene with
// `crowd` enemies and `crowd` soldiers marching into each other along the lane, over a board
// stacked high with pieces, optionally under two bosses of a pair of kinds. Contacts trade hit
// points, so the front line is a grinder: units die there every few frames, and each slot is
// filled again through the pools the way the game fields units, so every measured frame has
// deaths, dying sequences, flying coins and fresh units marching in. The board keeps dropping
// pieces; a stack that reaches the danger rows is cleared between two measured frames (as the
// clear-all power-up does), so the measured window stays in the steady state.
//
// A benchmark owns one for its run; `SetUp` builds the game in the world it is given, hooked to
// the renderer (a headless one when no frame is drawn), and warms it up; `Frame` steps one frame
// of the fight.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace rg {
class Boss;
class Enemy;
class GameSession;
class Knight;
class TetrisSpawner;
}  // namespace rg

namespace bench {

// Two bosses of the shipped data, each pair of kinds by name.
inline constexpr const char* kBossPairs[][2] = {{"Archer_Boss", "TNT_Boss"},
                                                {"Cloud_Boss", "Wind_Boss"},
                                                {"Lazer_Boss", "Rocker_Boss"},
                                                {"Ice_Boss", "FrozenWater_Boss"}};

class CrowdedBattle {
public:
    CrowdedBattle();
    ~CrowdedBattle();

    // Set before SetUp. The hit points every unit of the crowd starts with: a million keeps
    // seven digits over every head; any figure plays the same fight, since contacts trade hit
    // points. A normal game's labels show two to four digits.
    int crowdHP = 1000000;
    // Whether the set-up turns its first piece as well, finishing the first battle's guided
    // tour the way a player does (else its dim stays over the fight).
    bool finishGuide = false;

    // Builds the game in `world` (hooked to `renderer`), starts the first battle and
    // warms the fight up to its steady state. False with `error` set when the game did not start.
    bool SetUp(engine::World& world, engine::Renderer& renderer, int crowd, int bossPair, std::string& error);
    // Tops the crowd up and steps one frame.
    void Frame();
    // True when the stack has reached the danger rows; `ClearBoard` empties it.
    bool StackTooHigh() const;
    void ClearBoard();

    long long fielded() const { return fielded_; }
    int bossCasts() const;
    bool inBattle() const;
    int gameState() const;

private:
    void TopUp();

    engine::World* world_ = nullptr;
    std::unique_ptr<rg::GameSession> session_;
    rg::TetrisSpawner* board_ = nullptr;
    int crowd_ = 0;
    std::string enemyTag_, soldierTag_;
    std::vector<engine::Handle<rg::Enemy>> enemies_;
    std::vector<engine::Handle<rg::Knight>> soldiers_;
    std::vector<engine::Handle<rg::Boss>> bosses_;
    long long fielded_ = 0;
};

}  // namespace bench
