#pragma once
// PLACEHOLDER until input lands.
namespace engine {
class World;
class Input {
public:
    explicit Input(World&) {}
    void Dispatch() {}
};
}  // namespace engine
