#pragma once
// PLACEHOLDER until the coroutine scheduler lands: the interface the world relies on.
#include <cstdint>
namespace engine {
class Component;
class World;
class Sequence {};
class SequenceHandle {};
class SequenceScheduler {
public:
    explicit SequenceScheduler(World&) {}
    SequenceHandle Start(Component*, Sequence) { return {}; }
    void Stop(SequenceHandle&) {}
    void StopAllOwnedBy(Component*) {}
    void Tick() {}
};
}  // namespace engine
