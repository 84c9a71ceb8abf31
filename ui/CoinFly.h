#pragma once
// The coins that fly from a killed enemy to the battle gold counter: a pooled effect (pool tag
// "GoldParticle") of a few coin pictures on the HUD canvas. When it is enabled the coins burst
// out from the effect's origin, hang for a moment, then are drawn to `attractionTarget` along
// curved paths, speeding up as they go, and vanish on arrival. Once the last coin has arrived
// the effect stops and calls `onStop` (the HUD returns it to the pool and refreshes the
// counter). The target is read every frame, so a moving counter is still hit.
//
// Runs on game time (the coins hang still while the game is paused) with its own random
// numbers, so it never disturbs the seeded gameplay draws. Coins and their state live in the
// effect from its creation; replaying allocates nothing. Owned by its object, which the pool
// owns.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace rg {

class CoinFly : public engine::Component {
public:
    static constexpr const char* PoolTag = "GoldParticle";
    static constexpr int CoinCount = 6;
    static constexpr float BurstSeconds = 0.22f;    // out from the kill
    static constexpr float StaggerSeconds = 0.06f;  // between one coin's start and the next
    static constexpr float FlySeconds = 0.55f;      // from the burst to the target
    // The longest an effect can run: the last coin's stagger, burst and flight.
    static constexpr float TotalSeconds = BurstSeconds + StaggerSeconds * (CoinCount - 1) + FlySeconds;

    // Where the coins go: any UI object (its pivot point is the destination). Without one the
    // coins fade where they burst.
    engine::Handle<engine::GameObject> attractionTarget;
    // Called once each time the effect has stopped.
    std::function<void(CoinFly&)> onStop;

    bool isPlaying() const { return playing; }
    // Coins still on their way.
    int CoinsInFlight() const;
    // Seeds the effect's own random numbers (reproducible tests).
    void SetSeed(std::uint64_t seed) { rng = seed ? seed : 1; }

    // Builds one inactive effect (the pool's template).
    static engine::GameObject* Create(engine::World& world);

protected:
    // Every enabling replays the effect from the origin.
    void OnEnable() override;
    void Update() override;

private:
    struct Coin {
        engine::Handle<engine::RectTransform> rect;
        engine::Vec2 burst;  // where the burst leaves it, effect-local
        float bend = 0.0f;   // sideways pull of its curve, as a fraction of the distance
        float delay = 0.0f;  // seconds after the burst before it flies
        float spin = 0.0f;   // degrees per second
        bool arrived = false;
    };

    void Play();
    void Stop();
    // The target's pivot point in this effect's local units (origin at the kill).
    engine::Vec2 TargetPoint() const;
    float Random01();

    std::array<Coin, CoinCount> coins{};
    float elapsed = 0.0f;
    bool playing = false;
    std::uint64_t rng = 0x9E3779B97F4A7C15ull;
};

}  // namespace rg
