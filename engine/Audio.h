#pragma once
// PLACEHOLDER until audio lands.
namespace engine {
class AudioSystem {
public:
    explicit AudioSystem(bool) {}
};
}  // namespace engine
