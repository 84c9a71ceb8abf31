#pragma once
// One arrow of the tower's archer. `Fly` sends it along a smooth arc (a Catmull-Rom curve through
// the start, a point `arrowHeight` above the higher end halfway across, and the end) at a
// constant pace of `arrowSpeed`, turned along its motion. The first object on the "Enemy" layer
// it touches in flight loses `arrowDamage` hit points (no burn or freeze factors) and the arrow
// is gone at once; an arrow that reaches the ground lies there broken, its collider off, hurting
// nobody. Whatever happens, the arrow is destroyed `LifeSeconds` after its first frame.
// Arrows are made by the archer from its template; main thread only.

#include <string>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

class Arrow : public engine::Component {
public:
    static constexpr float LifeSeconds = 8.0f;
    static constexpr const char* EnemyLayerName = "Enemy";

    float arrowSpeed = 10.0f;  // units per second
    int arrowDamage = 0;
    float arrowHeight = 0.5f;  // of the arc above the higher end
    std::string brokenSprite = "arrow_broken";
    // Found on the same object when created.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::BoxCollider2D* col = nullptr;
    engine::TweenHandle tween;
    engine::Vec2 lastPos{};

    // Starts the flight from `startPos` to `endPos`; the arrow is placed at `startPos`.
    void Fly(engine::Vec2 startPos, engine::Vec2 endPos, int damage);
    // Seconds a flight between the two points takes at `arrowSpeed`.
    float FlightSeconds(engine::Vec2 startPos, engine::Vec2 endPos) const;
    // It reached the ground and lies there broken.
    bool IsLanded() const { return landed; }

    // An inactive arrow: sprite, box trigger, `Arrow`.
    static engine::GameObject* CreateArrowObject(engine::World& world);

protected:
    void Awake() override;
    // First frame: the clean-up is scheduled.
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Sequence CleanUp();
    void Land();

    bool landed = false;
    bool hit = false;
    int enemyLayer_ = -1;  // EnemyLayerName's number, looked up at the first contact
};

}  // namespace rg
