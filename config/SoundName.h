#pragma once
// The names of the game's sound effects and music, with the numbers the sound list uses. The
// sound data (`SoundDetailsList_SO`) is looked up by them; the audio manager plays them.

#include <optional>
#include <string_view>

namespace rg {

enum class SoundName : int {
    BtnClick = 0,
    AddTiLi = 1,
    ShowPowerUp = 2,
    AddItems = 3,
    ConfettiSound = 4,
    FailSound = 5,
    SuccessSound = 6,
    MoveTetris = 7,
    DropTetris = 8,
    DecreaseBlocks = 9,
    FarmerLandGrid = 10,
    Combo1 = 11,
    Combo2 = 12,
    Combo3 = 13,
    Attack = 14,
    Explosion = 15,
    AddRock = 16,
    BlockFreeze = 17,
    Wind = 18,
    ShootArrow = 19,
    StrongEnemyComing = 20,
    FinalBossComing = 21,
    FarmerReadyAttack = 22,
    MenuMusic = 23,
    GameMusic = 24,
    WaveRemind = 25,
};

inline constexpr int SoundNameCount = 26;

// The member's own name ("BtnClick"); empty for a value outside the list.
std::string_view SoundNameText(SoundName name);
// The member called `text`, or none.
std::optional<SoundName> SoundNameFromText(std::string_view text);

}  // namespace rg
