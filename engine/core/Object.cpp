/*
 * Gives each Object a slot in one shared registry, so that a slot and generation pair can be
 * tested after the object is gone. Construction and destruction both advance the slot's
 * generation, and freed slots are reused, last freed first.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& reg = TheRegistry();
    if (!reg.freeSlots.empty()) {
        slot_ = reg.freeSlots.back();
        reg.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(reg.slots.size());
        reg.slots.emplace_back();
    }
    Slot& s = reg.slots[slot_];
    s.generation += 1;
    // Generation 0 is skipped on wraparound, so a pair with generation 0 never resolves to an
    // object.
    if (s.generation == 0) s.generation = 1;
    s.object = this;
    generation_ = s.generation;
    ++reg.live;
}

Object::~Object() {
    Registry& reg = TheRegistry();
    Slot& s = reg.slots[slot_];
    s.object = nullptr;
    s.generation += 1;
    if (s.generation == 0) s.generation = 1;
    reg.freeSlots.push_back(slot_);
    --reg.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    Registry& reg = TheRegistry();
    if (slot >= reg.slots.size()) return nullptr;
    const Slot& s = reg.slots[slot];
    // A slot's first object has generation 1, its destruction makes it 2 and the next object gets
    // 3, so the old pair fails here.
    return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
