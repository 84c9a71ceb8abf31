#pragma once
// The base of everything that lives in a world and can die: game objects and components.
// Each object takes a slot in a process-wide registry; a `Handle<T>` remembers the slot and
// its generation, so a handle to an object that has been freed reads as empty instead of
// dangling. Handles are cheap to copy and safe to hold across frames. Not thread-safe: every
// object lives on the main thread.

#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // The live object in a slot with the given generation, or null.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    // Number of objects alive in the process (for leak checks in tests).
    static std::size_t LiveCount();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// A checked reference to an `Object` of kind T. Empty when default-made or when the object it
// named has been freed. Get() costs one table look-up.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) { Reset(object); }  // NOLINT: implicit on purpose, like a pointer

    void Reset(T* object = nullptr) {
        if (object) {
            slot_ = object->SlotIndex();
            generation_ = object->Generation();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace engine
