/*
 * Converts between sound numbers and their texts through one table indexed by the enum's value.
 * Both directions rely on the enum counting up from 0 without gaps, so a new sound needs its
 * member, its text at the same position and a higher `SoundNameCount` together.
 */
#include "config/SoundName.h"

#include <array>

namespace rg {

namespace {

// Position i holds the text of the member numbered i: "MoveTetris" is at 7. Too many texts fail to
// compile, but a missing one leaves an empty text at the end, and two swapped ones compile and
// exchange their sounds.
constexpr std::array<std::string_view, SoundNameCount> kNames{"BtnClick",
                                                              "AddTiLi",
                                                              "ShowPowerUp",
                                                              "AddItems",
                                                              "ConfettiSound",
                                                              "FailSound",
                                                              "SuccessSound",
                                                              "MoveTetris",
                                                              "DropTetris",
                                                              "DecreaseBlocks",
                                                              "FarmerLandGrid",
                                                              "Combo1",
                                                              "Combo2",
                                                              "Combo3",
                                                              "Attack",
                                                              "Explosion",
                                                              "AddRock",
                                                              "BlockFreeze",
                                                              "Wind",
                                                              "ShootArrow",
                                                              "StrongEnemyComing",
                                                              "FinalBossComing",
                                                              "FarmerReadyAttack",
                                                              "MenuMusic",
                                                              "GameMusic",
                                                              "WaveRemind"};

}  // namespace

std::string_view SoundNameText(SoundName name) {
    const int i = static_cast<int>(name);
    // The enum can hold any int, for instance after a cast, and -1 would become a huge index
    // below.
    if (i < 0 || i >= SoundNameCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

std::optional<SoundName> SoundNameFromText(std::string_view text) {
    // The comparison is exact and case-sensitive; the position found is the member's number.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == text) return static_cast<SoundName>(i);
    return std::nullopt;
}

}  // namespace rg
