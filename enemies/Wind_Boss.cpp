/*
 * Runs the wind boss's skill on two independent tracks: the board's own timed fast drop, and a
 * particle system kept in `particle` whose emission rate a sequence raises and lowers.
 * GenerateWind makes or reuses the particles, then starts Gale.
 */
#include "enemies/Wind_Boss.h"

#include "board/BoardDefines.h"
#include "board/TetrisSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/ParticleSystem.h"

namespace rg {

namespace {

// Midway between column 0 and the last one: ten columns would give x = 4.5.
constexpr engine::Vec2 kWindAt{(BoardDefines::ColCount - 1) * 0.5f, 10.0f};

}  // namespace

engine::ParticleSystem* Wind_Boss::CreateWind(engine::World& world) {
    engine::ParticleSystem* ps = MakeSkillParticles(world, "BossWind", Art, 80, kSortingOrder);
    // Streaks all over the board, blowing to the right.
    ps->tuning.emitRadius = 7.5f;
    ps->tuning.lifetimeMin = 0.9f;
    ps->tuning.lifetimeMax = 1.4f;
    ps->tuning.speedMin = 7.0f;
    ps->tuning.speedMax = 11.0f;
    ps->tuning.direction = 0.0f;
    ps->tuning.spread = 8.0f;
    ps->tuning.startSize = 2.4f;
    ps->tuning.endSize = 2.8f;
    ps->tuning.sizeVariance = 0.3f;
    ps->tuning.startColor = engine::Color{255, 255, 255, 235};
    ps->tuning.endColor = engine::Color{255, 255, 255, 0};
    return ps;
}

void Wind_Boss::InsertSkillToAttackAnimClip() {
    AddSkillEvent(WindFrame, [this] { return GenerateWind(); });
}

bool Wind_Boss::GenerateWind() {
    engine::ParticleSystem* ps = particle.Get();
    if (!ps && wind) {
        ps = wind(world());
        particle = ps;
        PlaySound(SoundName::Wind);
    }
    if (ps) ps->transform().SetPosition(kWindAt);
    // An earlier gale's sequence runs on beside this one.
    StartSequence(Gale());
    // True even without particles, because the gale still reaches the board.
    return true;
}

engine::Sequence Wind_Boss::Gale() {
    // Starts the fast drop before the first wait. The two ramps then take 2.5 + 2.5 = 5 seconds,
    // the same as WindSeconds, so change these together.
    if (TetrisSpawner* board = Board()) board->StartWind(WindSeconds, DropFraction);
    co_await ChangeEmissionRate(particle, PeakRate, SwellSeconds);
    co_await ChangeEmissionRate(particle, 0.0f, EbbSeconds);
}

}  // namespace rg
