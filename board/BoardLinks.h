#pragma once
// What the board controller needs from subsystems beside it: the sound effects it plays and
// the battle novice guide that each piece command advances. The scene that builds the board
// fills these in; each may stay unset, and the board then plays silently and skips the guide.
// Main thread only.

#include <functional>

namespace rg {

// The board's sounds; the numbers are those of the game's sound list.
enum class BoardSound : int { MoveTetris = 7, DropTetris = 8, DecreaseBlocks = 9, AddRock = 16 };

struct BoardLinks {
    // Plays an effect. Unset: silent.
    std::function<void(BoardSound)> playSound;
    // Reports a guide event ("moveLeft", "moveRight", "rotate", "drop") to the battle guide
    // panel. Called only while the battle guide is unfinished. Unset: nothing.
    std::function<void(const char* eventName)> guideNextStep;
};

}  // namespace rg
