#pragma once
// The wind boss: five frames into each attack it raises a gale over the board - streaks of wind
// blowing across it - and for 5 seconds every piece falls ten times as fast. The fast drop
// belongs to the board (`TetrisSpawner::StartWind`): it ends on time even if the boss dies
// first, and two gales never compound. The streaks are one particle system made the first time
// (with the sound of the wind) and reused; each cast swells them to 30 a second over 2.5
// seconds and lets them ebb over the next 2.5. Made and run like every boss (see Boss.h).

#include <functional>

#include "enemies/Boss.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace rg {

class Wind_Boss : public Boss {
public:
    static constexpr int WindFrame = 5;
    static constexpr const char* Art = "fx_wind";
    static constexpr int kSortingOrder = 47;
    static constexpr float WindSeconds = 5.0f;
    static constexpr float DropFraction = 0.1f;  // of the step before the wind
    static constexpr float PeakRate = 30.0f;     // streaks a second
    static constexpr float SwellSeconds = 2.5f;
    static constexpr float EbbSeconds = 2.5f;

    // Makes the streaks, not emitting (the template).
    std::function<engine::ParticleSystem*(engine::World&)> wind = CreateWind;
    // The streaks made from it, or empty before the first cast.
    engine::Handle<engine::ParticleSystem> particle;

    const char* KindName() const override { return "Wind_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Raises a gale over the board.
    bool GenerateWind();

    static engine::ParticleSystem* CreateWind(engine::World& world);

private:
    engine::Sequence Gale();
};

}  // namespace rg
