#pragma once
// How many fixed steps a drawn frame of the windowed loop runs. Real time accumulates (a frame
// longer than a quarter second counts as a quarter second) and is spent in steps of
// `stepSeconds`; at `speed` 2 it counts twice, so two of the same steps run per frame. At most
// `maxCatchUp` × speed steps run in one frame: a loop that fell further behind drops the rest
// rather than replaying it. Owned by the app's loop; plain arithmetic, no clock of its own.

#include <string_view>

namespace rg {

class FramePacer {
public:
    FramePacer(double stepSeconds, int maxCatchUp) : stepSeconds_(stepSeconds), maxCatchUp_(maxCatchUp) {}

    // The steps to run for a frame that came `realSeconds` after the last one.
    int Advance(double realSeconds, int speed);

    // The speed of a drawn frame: 2 with double speed on while a battle runs (the board and the
    // fight moving), 1 in every other state (menus, offers, pause and results keep their pace).
    static int Speed(bool doubleSpeed, std::string_view gameState);

private:
    double stepSeconds_;
    int maxCatchUp_;
    double accumulator_ = 0.0;
};

}  // namespace rg
