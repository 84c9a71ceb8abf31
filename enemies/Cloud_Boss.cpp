/*
 * Hides the top of the player's stack behind drifting puffs. The event set in the attack clip
 * calls `GenerateCloud`, which makes the particle system if there is none, moves it to the stack's
 * top row and starts `Gather`, which raises and then lowers the emission rate. `particle` and
 * `CloudSequence` carry the state from cast to cast until `Die` ends both.
 */
#include "enemies/Cloud_Boss.h"

#include "board/BoardDefines.h"
#include "board/TetrisSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/ParticleSystem.h"

namespace rg {

namespace {

constexpr float kBoardMidX = (BoardDefines::ColCount - 1) * 0.5f;

}  // namespace

engine::ParticleSystem* Cloud_Boss::CreateCloud(engine::World& world) {
    engine::ParticleSystem* ps = MakeSkillParticles(world, "BossCloud", Art, 240, kSortingOrder);
    // Big slow puffs spread over the width of the board, a few rows up and down.
    ps->tuning.emitRadius = 4.0f;
    // At 100 puffs a second living up to 2.2 seconds, about 220 are alive at once, just under the
    // limit of 240 passed above.
    ps->tuning.lifetimeMin = 1.4f;
    ps->tuning.lifetimeMax = 2.2f;
    ps->tuning.speedMin = 0.1f;
    ps->tuning.speedMax = 0.5f;
    ps->tuning.spread = 360.0f;
    ps->tuning.startSize = 3.0f;
    ps->tuning.endSize = 3.6f;
    ps->tuning.sizeVariance = 0.25f;
    ps->tuning.startColor = engine::Color{255, 255, 255, 255};
    ps->tuning.endColor = engine::Color{255, 255, 255, 0};
    // Thick in the middle, thin at the rim: the ends of the stack's top row show through.
    ps->tuning.edgeFade = EdgeFade;
    ps->tuning.edgeFadeFrom = EdgeFadeFrom;
    return ps;
}

void Cloud_Boss::InsertSkillToAttackAnimClip() {
    AddSkillEvent(CloudFrame, [this] { return GenerateCloud(); });
}

bool Cloud_Boss::GenerateCloud() {
    const TetrisSpawner* board = Board();
    const int top = board ? board->FindTopBlock_Y() : 0;
    engine::ParticleSystem* ps = particle.Get();
    if (!ps && cloud) {
        ps = cloud(world());
        particle = ps;
    }
    if (!ps) return false;
    ps->transform().SetPosition({kBoardMidX, static_cast<float>(top)});
    // Two running sequences would both write the emission rate. The new one starts from the rate
    // reached, so a recast at 40 swells from 40 to 100.
    StopSequence(CloudSequence);
    CloudSequence = StartSequence(Gather());
    return true;
}

engine::Sequence Cloud_Boss::Gather() {
    co_await ChangeEmissionRate(particle, PeakRate, FadeInSeconds);
    co_await ChangeEmissionRate(particle, 0.0f, FadeOutSeconds);
    CloudSequence = {};
}

void Cloud_Boss::Die() {
    Enemy::Die();
    StopSequence(CloudSequence);
    if (engine::ParticleSystem* ps = particle.Get()) world().Destroy(&ps->gameObject());
    particle.Reset();
}

// Counts living puffs, not the rate: the last ones linger up to 2.2 seconds after emission ends.
bool Cloud_Boss::CloudShowing() const {
    const engine::ParticleSystem* ps = particle.Get();
    return ps && ps->gameObject().activeInHierarchy() && ps->particleCount() > 0;
}

}  // namespace rg
