#pragma once
// PLACEHOLDER until physics lands.
namespace engine {
class World;
class Physics2D {
public:
    explicit Physics2D(World&) {}
    void Step(float) {}
};
}  // namespace engine
