#pragma once
// What the game flow needs from subsystems that sit beside it rather than below it: the audio
// (effects and the music fades around a pause), the stage's wave spawner (waves started, and how
// many stages have waves), the battle's power-up offer, the menu's level display and the
// novice-guide panels. The game manager holds one set; the scene builders fill it in when the
// manager scene and each content scene are put together, so the flow calls straight through
// without knowing those classes.
//
// Every link may stay unset; the flow then goes on with the quiet answer written beside it
// (no sound, no wave, no offer), so a battle still runs, wins, loses and saves. Main thread only.

#include <functional>
#include <vector>

#include "config/SoundName.h"

namespace rg {

class PowerUp;
class View;

struct GameFlowLinks {
    // Plays an effect. Unset: silent.
    std::function<void(SoundName)> playSound;
    // Fades the music out and pauses it / fades it back in and resumes it. Unset: nothing.
    std::function<void()> muteMusic;
    std::function<void()> normalMusic;

    // Waves the stage's spawner has started so far. Unset: 0.
    std::function<int()> currentWave;
    // How many stages the wave spawner has waves for (the last stage index is one less).
    // Unset: no last stage, so every win unlocks the next one.
    std::function<int()> stageCount;

    // Draws `count` power-ups from the battle's pool. Unset: an empty offer.
    std::function<std::vector<PowerUp*>(int count)> getRandomPowerUp;
    // Puts an offered power-up into slot `index` of the power-up menu. Unset: nothing.
    std::function<void(int index, PowerUp* powerUp)> setPowerUpMenuData;
    // Applies a chosen power-up and, when it is not repeatable, takes it out of the pool.
    // Unset: nothing.
    std::function<void(PowerUp* powerUp)> takePowerUp;

    // Shows the player's level, experience and requirement on the menu's level display.
    // Unset: the display keeps what it shows.
    std::function<void(View& playerLevelUI, int currentLevel, int currentExp, int expRequiredForNextLevel)>
        refreshPlayerLevelUI;

    // Shows step `step` of a novice-guide panel. Unset: the panel is only shown.
    std::function<void(View& guidePanel, int step)> runGuideStep;
};

}  // namespace rg
