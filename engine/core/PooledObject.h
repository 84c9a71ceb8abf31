#pragma once
// The mark the object pool puts on every instance it makes: which pool entry the instance
// belongs to, and whether it has been handed out but not yet activated. The pool adds it; game
// code never adds or removes it. It runs no per-frame work: its only hook is the activation,
// after which the instance counts as in use for as long as it stays active.

#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

class PooledObject final : public Component {
public:
    explicit PooledObject(std::size_t entryIndex) : entryIndex_(entryIndex) {}

    std::size_t entryIndex() const { return entryIndex_; }
    // Handed out and not activated yet: reserved for the caller who asked for it.
    bool lent() const { return lent_; }

protected:
    void OnEnable() override { lent_ = false; }

private:
    friend class ObjectPool;
    std::size_t entryIndex_;
    bool lent_ = false;
};

}  // namespace engine
