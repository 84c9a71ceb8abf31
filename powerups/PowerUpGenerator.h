#pragma once
// Draws the level-up offers of one battle. One per stage scene (a single instance on a scene
// object); on its first frame it copies the authored pool and drops the power-ups tied to a
// soldier kind that is not on stage. Taken non-repeatable power-ups leave the pool and may
// unlock others whose first prerequisite they are. The pool's records are borrowed from the
// catalogue, which outlives every stage. Main thread only.

#include <vector>

#include "common/Singleton.h"
#include "powerups/PowerUpPoolProfile.h"

namespace rg {

class PowerUp;

class PowerUpGenerator : public Singleton<PowerUpGenerator> {
public:
    static inline bool CanReroll = true;

    PowerUpPoolProfile profile;
    std::vector<PowerUp*> PowerUpPool;
    std::vector<PowerUp*> takenPowerUps;
    // The last offer; every draw reuses and overwrites it.
    std::vector<PowerUp*> list;

    // Starts this battle's pool from `profile`, keeping soldier-tied power-ups only when their
    // soldier kind is in `armyOnStage`. Runs by itself on the first frame.
    void SetUpPool(const std::vector<int>& armyOnStage);

    // An offer of up to `num` distinct eligible power-ups; fewer when fewer remain, none when
    // none do.
    std::vector<PowerUp*> GetRandomPowerUp(int num);
    std::vector<PowerUp*> GetRandom(int num, const std::vector<PowerUp*>& pool);

    // After a non-repeatable power-up was applied.
    void RemoveFromPool(PowerUp* powerUp);
    // Takes a chosen power-up: applies it through this battle's notifications and, unless it is
    // repeatable, takes it out of the pool.
    void Take(PowerUp& powerUp);
    void AddToPool(const std::vector<PowerUp*>& powerUps);

    bool PrereqsMet(const PowerUp& powerUp) const;

protected:
    void Start() override;

private:
    bool Eligible(const PowerUp& powerUp) const;
};

}  // namespace rg
