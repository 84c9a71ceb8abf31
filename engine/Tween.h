#pragma once
// PLACEHOLDER until tweens land.
namespace engine {
class World;
class TweenManager {
public:
    explicit TweenManager(World&) {}
    void Tick() {}
};
}  // namespace engine
