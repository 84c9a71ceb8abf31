#pragma once
// The archer boss's arrow: a pooled object (pool tag "Arrow_Boss") that flies straight up from
// the boss's bow through the board at `moveSpeed` and goes back to the pool once it is above
// the top row. Every soldier it touches on the way - walking on the lane, riding a falling
// piece or standing on a landed block - dies at once, however many hit points it has, and the
// arrow flies on. The archer boss registers the pool and shoots; the arrow runs by itself on
// the main thread.

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class GameObject;
class World;
}  // namespace engine

namespace rg {

class Arrow_Boss : public engine::Component {
public:
    static constexpr const char* PoolTag = "Arrow_Boss";
    static constexpr const char* Art = "boss_arrow";
    // Over the blocks and the soldiers riding them.
    static constexpr int kSortingOrder = 43;

    float moveSpeed = 5.0f;  // units per second

    // Makes one inactive arrow (the pool's template): its picture, its contact box and this.
    static engine::GameObject* Create(engine::World& world);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Update() override;
};

}  // namespace rg
