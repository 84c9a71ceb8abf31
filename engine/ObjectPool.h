#pragma once
// PLACEHOLDER until the object pool lands.
namespace engine {
class World;
class ObjectPool {
public:
    explicit ObjectPool(World&) {}
};
}  // namespace engine
