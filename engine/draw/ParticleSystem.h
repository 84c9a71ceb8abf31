#pragma once
// A particle effect: sparks, smoke puffs, coins, confetti. Particles are emitted in bursts (at
// set times after Play) and at a steady rate, live a random lifetime, move with a start speed
// in a cone around `direction` plus gravity and drag, and blend their size and colour from the
// start to the end values over their life. Each is drawn as a shape (circle, square, spark line
// stretched along its velocity, star) or as registered art.
//
// Storage is a pool of `maxParticles` slots reserved when the system wakes: once warm no frame
// allocates. The system runs on game time (it freezes while the game is paused) unless
// `useUnscaledTime` is set, and draws its own random numbers so that effects never disturb the
// seeded gameplay draws. Owned by its object; simulated in Update, drawn by the Renderer.
//
// With `playOnEnable` the system plays each time it is enabled, so a pooled effect replays
// when the pool hands it out again; with `deactivateWhenFinished` its object deactivates once
// emission has stopped and the last particle has died (how pooled effects return themselves).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Renderable.h"

namespace engine {

enum class ParticleShape { Circle, Square, Spark, Star, Art };
enum class ParticleSpace { World, Local };

struct ParticleBurst {
    float time = 0.0f;  // seconds after Play
    int count = 10;
};

// One live particle, in the system's simulation space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    float sizeFactor = 1.0f;       // per-particle size variation
    float edgeAlpha = 1.0f;        // opacity kept for where it was emitted (see `edgeFade`)
    int variant = 0;
};

class ParticleSystem : public Renderable {
public:
    // How the effect looks and moves, set by whoever builds it; read live, so a change counts
    // from the next particle (`maxParticles` from the next wake).
    struct Tuning {
        // --- playback ---
        bool playOnEnable = true;
        bool looping = false;   // when false, rate emission stops after `duration`
        float duration = 1.0f;  // seconds of rate emission per play (and the loop length)
        bool deactivateWhenFinished = false;
        bool useUnscaledTime = false;

        // --- emission ---
        float rate = 0.0f;  // particles per second while emitting
        std::vector<ParticleBurst> bursts{{0.0f, 10}};
        int maxParticles = 200;
        float emitRadius = 0.0f;  // spawn anywhere within this radius of the origin
        // A thinner rim: a particle emitted past `edgeFadeFrom` x `emitRadius` from the origin
        // loses up to `edgeFade` (0..1) of its opacity, all of it at `emitRadius`, for life.
        float edgeFade = 0.0f;
        float edgeFadeFrom = 0.5f;

        // --- motion ---
        float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
        float speedMin = 1.0f, speedMax = 3.0f;
        float direction = 90.0f;   // degrees, 0 = +x, 90 = up (in the object's frame)
        float spread = 360.0f;     // full cone angle in degrees
        Vec2 gravity{0.0f, 0.0f};  // world units per second squared
        float drag = 0.0f;         // fraction of speed lost per second
        float rotationMin = 0.0f, rotationMax = 0.0f;
        float angularVelocityMin = 0.0f, angularVelocityMax = 0.0f;
        ParticleSpace space = ParticleSpace::World;

        // --- look ---
        ParticleShape shape = ParticleShape::Circle;
        std::string artId;                       // drawn when shape is Art
        float startSize = 0.2f, endSize = 0.0f;  // world units
        float sizeVariance = 0.0f;               // 0..1: each particle's size is scaled by 1 -/+ this
        Color startColor{255, 255, 255, 255};
        Color endColor{255, 255, 255, 0};
        float sparkStretch = 0.08f;  // spark length per unit of speed, added to its size
        BlendMode blend = BlendMode::Alpha;
    };
    Tuning tuning;

    // Starts (or restarts) emission from time 0; live particles are kept.
    void Play();
    // Stops emission; live particles finish their lives (and are removed at once when `clear`).
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now (beyond bursts and rate), up to the pool's size.
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seeds this system's own random numbers (reproducible effects in tests).
    void SetSeed(std::uint64_t seed) { rng_ = seed ? seed : 1; }
    // Advances the simulation by `seconds` (Update calls it with the frame's time).
    void Simulate(float seconds);

    void Draw(RenderContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Random01();
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }
    void Spawn();
    void DrawParticle(DrawList& list, const Particle& p, float t, Vec2 screenVelocity);

    std::vector<Particle> particles_;
    std::uint64_t rng_;
    float elapsed_ = 0.0f;
    float rateCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool emitting_ = false;
    bool everPlayed_ = false;
};

}  // namespace engine
