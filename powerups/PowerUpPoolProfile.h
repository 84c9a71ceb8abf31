#pragma once
// The authored list of every power-up a battle may offer. A plain value owned by whoever loads
// the catalogue; the stage's `PowerUpGenerator` copies it when its battle begins.

#include <vector>

namespace rg {

class PowerUp;

struct PowerUpPoolProfile {
    std::vector<PowerUp*> PowerUpPool;
};

}  // namespace rg
