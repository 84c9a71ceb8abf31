/*
 * Moves an arrow along a path tween and ends its flight in one of two ways. Fly places the arrow
 * and starts the tween; when the tween completes it calls Land, while touching an enemy first
 * kills the tween, deals the damage and destroys the object. The landed and hit flags close the
 * contact handler after either ending.
 */
#include "army/Arrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kNoMotion = 0.00001f;
constexpr int kSamplesPerSegment = 10;
constexpr int kArrowOrder = 30;

}  // namespace

void Arrow::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    col = GetComponent<engine::BoxCollider2D>();
}

void Arrow::Start() { StartSequence(CleanUp()); }

engine::Sequence Arrow::CleanUp() {
    co_await engine::WaitSeconds(LifeSeconds);
    world().Destroy(&gameObject());
}

// The tween's update callback subtracts this position from the new one to find the heading.
void Arrow::Update() { lastPos = transform().position(); }

float Arrow::FlightSeconds(Vec2 startPos, Vec2 endPos) const {
    // Written as a negation so that NaN is caught along with zero and negative speeds. The
    // straight distance counts, not the arc: (0,3) to (4,0) is 5 units, or 0.5 seconds at speed
    // 10.
    if (!(arrowSpeed > 0.0f)) return 0.0f;
    return Vec2::Distance(startPos, endPos) / arrowSpeed;
}

void Arrow::Fly(Vec2 startPos, Vec2 endPos, int damage) {
    arrowDamage = damage;
    if (!(arrowSpeed > 0.0f))
        engine::Log::Error("Arrow: a speed of {} cannot fly; the arrow drops", arrowSpeed);
    // A tween left from an earlier flight would keep moving the arrow and call Land in the middle
    // of this one.
    tween.Kill();
    transform().SetPosition(startPos);
    lastPos = startPos;
    const float duration = FlightSeconds(startPos, endPos);
    // Reached for an unusable speed and also when both points coincide; the arrow lands at once
    // without a tween.
    if (duration <= 0.0f) {
        transform().SetPosition(endPos);
        Land();
        return;
    }
    // From (0,3) to (4,0) with a height of 0.5 this is (2, 3.5).
    const Vec2 middle{(startPos.x + endPos.x) * 0.5f, std::max(startPos.y, endPos.y) + arrowHeight};
    tween =
        world()
            .tweens()
            .DoPath(transform(), {middle, endPos}, duration, kSamplesPerSegment)
            .SetEase(engine::Ease::Linear)
            .OnUpdate([this] {
                const Vec2 motion = transform().position() - lastPos;
                // A tiny motion has no reliable direction, so the last rotation is kept. A motion
                // of (1,1) gives 45 degrees.
                if (motion.Length() < kNoMotion) return;
                transform().SetRotation(std::atan2(motion.y, motion.x) * 180.0f / std::numbers::pi_v<float>);
            })
            .OnComplete([this] { Land(); });
}

void Arrow::Land() {
    landed = true;
    if (spriteRenderer) spriteRenderer->artId = brokenSprite;
    if (col) col->SetEnabled(false);
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) {
    if (landed || hit) return;
    GameObject& target = other.gameObject();
    if (enemyLayer_ < 0) enemyLayer_ = world().physics().NameToLayer(EnemyLayerName);
    if (enemyLayer_ < 0 || target.layer != enemyLayer_) return;
    Health* health = target.GetComponent<Health>();
    if (!health) return;
    // Set before the damage, so a further contact cannot make the same arrow hurt a second unit.
    hit = true;
    health->HPChange(-arrowDamage);
    engine::Log::Debug("Arrow: '{}' has {} hit points left", target.name, health->HP());
    tween.Kill();
    if (col) col->SetEnabled(false);
    world().Destroy(&gameObject());
}

GameObject* Arrow::CreateArrowObject(engine::World& world) {
    GameObject* o = world.CreateObject("Arrow");
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>("arrow", Vec2{0.8f, 0.2f})->sortingOrder = kArrowOrder;
    o->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 0.12f};
    o->AddComponent<Arrow>();
    return o;
}

}  // namespace rg
