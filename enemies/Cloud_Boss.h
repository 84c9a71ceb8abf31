#pragma once
// The cloud boss: five frames into each attack it gathers a storm cloud over the middle of the
// board at the top of the stack, hiding it from the player. The cloud is one particle system
// of opaque puffs, made the first time and reused: its emission swells to 100 puffs a second
// over 1 second and ebbs to none over the next 4.5, and a new cast starts the swell again. The
// cloud belongs to the boss and is destroyed when the boss dies. Made and run like every boss
// (see Boss.h).
//
// The cloud hides the stack, not the player's move: the falling piece and its landing preview
// draw over it (their sorting orders lie above `kSortingOrder`), and puffs towards its rim are
// thinner, so the outline of the stack's top shows at the cloud's edges.

#include <functional>

#include "board/Block.h"
#include "board/GhostTetris.h"
#include "board/Tetris.h"
#include "enemies/Boss.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace rg {

class Cloud_Boss : public Boss {
public:
    static constexpr int CloudFrame = 5;
    static constexpr const char* Art = "fx_cloud";
    // Over the blocks, their soldiers and the board's effects.
    static constexpr int kSortingOrder = 46;
    static constexpr float PeakRate = 100.0f;  // puffs a second
    static constexpr float FadeInSeconds = 1.0f;
    static constexpr float FadeOutSeconds = 4.5f;
    // Opacity a puff at the cloud's rim loses, and from which share of the radius out.
    static constexpr float EdgeFade = 0.85f;
    static constexpr float EdgeFadeFrom = 0.35f;

    // Makes the cloud, not emitting (the template).
    std::function<engine::ParticleSystem*(engine::World&)> cloud = CreateCloud;
    // The cloud made from it, or empty before the first cast.
    engine::Handle<engine::ParticleSystem> particle;
    engine::SequenceHandle CloudSequence;

    const char* KindName() const override { return "Cloud_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Gathers the cloud over the top of the stack.
    bool GenerateCloud();
    // As an enemy, then the cloud goes with the boss.
    void Die() override;
    // Puffs of the cloud are on screen.
    bool CloudShowing() const;

    static engine::ParticleSystem* CreateCloud(engine::World& world);

private:
    engine::Sequence Gather();
};

static_assert(GhostTetris::kSortingOrder > Cloud_Boss::kSortingOrder &&
                  Block::kSortingOrder + Tetris::kFallingOrderLift > GhostTetris::kSortingOrder,
              "the landing preview draws over the cloud, the falling piece over both");

}  // namespace rg
