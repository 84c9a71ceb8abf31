/*
 * Each coin's position and size are worked out afresh every frame from the shared clock `elapsed`,
 * the numbers Play drew for it and the target's present place. Enabling the object runs Play;
 * Update then takes the coins through burst, wait and flight and calls Stop once none is moving.
 * Create builds the pictures once, and later plays only reset them.
 */
#include "ui/CoinFly.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace rg {
namespace {

constexpr float kCoinSize = 46.0f;
constexpr float kBurstMin = 40.0f, kBurstMax = 95.0f;  // canvas units
constexpr float kPi = 3.14159265f;

// Fast at first, then settling: 0.5 gives 1 - 0.125 = 0.875, while 0 and 1 map to themselves.
float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

}  // namespace

int CoinFly::CoinsInFlight() const {
    // Coins start with `arrived` false, so an effect that has never played would otherwise report
    // all six.
    if (!playing) return 0;
    return static_cast<int>(
        std::count_if(coins.begin(), coins.end(), [](const Coin& c) { return !c.arrived; }));
}

// Returns 0 up to but not including 1: 24 bits over 2^24, which a float holds exactly. A zero
// state would stay zero for ever, which is why SetSeed turns 0 into 1.
float CoinFly::Random01() {
    // xorshift64*: the effect's own draws, apart from the gameplay random source.
    rng ^= rng >> 12;
    rng ^= rng << 25;
    rng ^= rng >> 27;
    return static_cast<float>((rng * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void CoinFly::OnEnable() { Play(); }

// Makes four draws per coin in a fixed order, so adding or moving one changes what a given seed
// produces.
void CoinFly::Play() {
    elapsed = 0.0f;
    playing = true;
    for (int i = 0; i < CoinCount; ++i) {
        // Coin i uses the first 42 degrees of its own 60: coin 2 with a draw of 0.5 leaves at 2.35
        // * 60 = 141 degrees.
        Coin& coin = coins[i];
        // Even spread around the circle, jittered, so the burst never clumps to one side.
        const float angle = (static_cast<float>(i) + Random01() * 0.7f) * 2.0f * kPi / CoinCount;
        const float radius = kBurstMin + (kBurstMax - kBurstMin) * Random01();
        coin.burst = {std::cos(angle) * radius, std::sin(angle) * radius};
        coin.bend = (Random01() - 0.5f) * 0.9f;
        coin.delay = StaggerSeconds * static_cast<float>(i);
        coin.spin = (Random01() - 0.5f) * 540.0f;
        coin.arrived = false;
        if (engine::RectTransform* rect = coin.rect.Get()) {
            rect->anchoredPosition = {};
            rect->transform().localScale = {0.4f, 0.4f};
            rect->transform().localRotation = 0.0f;
            rect->gameObject().SetActive(true);
        }
    }
}

void CoinFly::Stop() {
    playing = false;
    for (Coin& coin : coins) {
        if (engine::RectTransform* rect = coin.rect.Get()) rect->gameObject().SetActive(false);
    }
    // Must stay last: the handler may return this object to its pool.
    if (onStop) onStop(*this);
}

// The zero returned without a target is also a valid point, so Update relies on `hasTarget`
// instead of testing the result.
engine::Vec2 CoinFly::TargetPoint() const {
    const engine::GameObject* target = attractionTarget.Get();
    const auto* self = gameObject().GetComponent<engine::RectTransform>();
    if (!target || !self) return {};
    const auto* targetRect = target->GetComponent<engine::RectTransform>();
    const engine::Vec2 canvasPoint = targetRect ? targetRect->LocalToCanvas({0.0f, 0.0f})
                                                : engine::RectTransform::FrameOf(*target).pivotPoint;
    return self->CanvasToLocal(canvasPoint);
}

void CoinFly::Update() {
    if (!playing) return;
    elapsed += engine::Time::deltaTime;
    const bool hasTarget = attractionTarget.Get() != nullptr;
    const engine::Vec2 target = TargetPoint();

    bool anyFlying = false;
    for (Coin& coin : coins) {
        if (coin.arrived) continue;
        engine::RectTransform* rect = coin.rect.Get();
        if (!rect) {
            // A coin whose picture is gone counts as landed, so CoinsInFlight leaves it out.
            coin.arrived = true;
            continue;
        }
        engine::Transform& t = rect->transform();
        t.localRotation += coin.spin * engine::Time::deltaTime;
        if (elapsed < BurstSeconds) {
            // Out from the kill, growing to full size.
            const float k = OutCubic(elapsed / BurstSeconds);
            rect->anchoredPosition = coin.burst * k;
            const float s = 0.4f + 0.6f * k;
            t.localScale = {s, s};
            anyFlying = true;
            continue;
        }
        // Negative while the coin still waits: at 0.4 seconds coin 5 has 0.4 - 0.22 - 0.3 = -0.12
        // and hangs, while coin 1 has 0.12 and flies.
        const float flyTime = elapsed - BurstSeconds - coin.delay;
        if (flyTime < 0.0f) {
            // Hanging where the burst left it, bobbing a little.
            rect->anchoredPosition = coin.burst + engine::Vec2{0.0f, 3.0f * std::sin(elapsed * 18.0f)};
            t.localScale = {1.0f, 1.0f};
            anyFlying = true;
            continue;
        }
        const float u = std::min(flyTime / FlySeconds, 1.0f);
        if (hasTarget) {
            // Drawn in: a quadratic curve bent sideways, accelerating towards the counter.
            const engine::Vec2 from = coin.burst;
            const engine::Vec2 chord = target - from;
            // The chord turned a quarter, equally long, so the bend grows with the distance: 0.45
            // on a 400-unit chord moves the control point 180 units aside.
            const engine::Vec2 side{-chord.y, chord.x};
            const engine::Vec2 control = from + chord * 0.35f + side * coin.bend;
            // Squaring makes the coin accelerate: half-way through the flight time k is only 0.25.
            // At k = 1 the three Lerps end exactly on the target.
            const float k = u * u;
            const engine::Vec2 a = engine::Vec2::Lerp(from, control, k);
            const engine::Vec2 b = engine::Vec2::Lerp(control, target, k);
            rect->anchoredPosition = engine::Vec2::Lerp(a, b, k);
            const float s = 1.0f - 0.35f * k;
            t.localScale = {s, s};
        } else {
            const float s = 1.0f - u;
            t.localScale = {s, s};
        }
        if (u >= 1.0f) {
            coin.arrived = true;
            rect->gameObject().SetActive(false);
        } else {
            anyFlying = true;
        }
    }
    // Runs in the same frame as the last landing, so the owner hears of it without delay.
    if (!anyFlying) Stop();
}

engine::GameObject* CoinFly::Create(engine::World& world) {
    engine::GameObject* root = engine::RectTransform::CreateObject(world, PoolTag);
    auto* rootRect = root->GetComponent<engine::RectTransform>();
    rootRect->sizeDelta = {kCoinSize, kCoinSize};
    auto* effect = root->AddComponent<CoinFly>();
    for (int i = 0; i < CoinCount; ++i) {
        engine::GameObject* coinObject =
            engine::RectTransform::CreateObject(world, "Coin" + std::to_string(i), root);
        auto* rect = coinObject->GetComponent<engine::RectTransform>();
        rect->sizeDelta = {kCoinSize, kCoinSize};
        auto* image = coinObject->AddComponent<engine::Image>();
        image->artId = "icon_coin";
        image->raycastTarget = false;
        effect->coins[i].rect = rect;
        coinObject->SetActive(false);
    }
    // Left inactive because enabling is what starts a play.
    root->SetActive(false);
    return root;
}

}  // namespace rg
