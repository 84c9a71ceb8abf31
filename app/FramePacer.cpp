/*
 * Turns real time into whole fixed steps and carries the rest over: with steps of 1/60 s, speed 1
 * and a cap above two, 0.04 s gives two steps and leaves about 0.0067 s.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace rg {

int FramePacer::Advance(double realSeconds, int speed) {
    speed = std::max(speed, 1);
    accumulator_ += std::clamp(realSeconds, 0.0, 0.25) * speed;
    const int most = maxCatchUp_ * speed;
    int steps = 0;
    while (accumulator_ >= stepSeconds_ && steps < most) {
        accumulator_ -= stepSeconds_;
        ++steps;
    }
    if (steps == most) accumulator_ = 0.0;  // too far behind: drop, don't replay
    return steps;
}

int FramePacer::Speed(bool doubleSpeed, std::string_view gameState) {
    return doubleSpeed && gameState == "Battle" ? 2 : 1;
}

}  // namespace rg
