#pragma once
// Named notifications across the ownership tree: a poster announces a name with a sender and an
// optional argument, and every observer registered for that name is called at once, in the
// order it registered. One center per world (`world().notifications()`); main thread only.
//
// During a post the set of handlers is the one registered when the post began: a handler added
// meanwhile is first called by the next post, and a handler removed meanwhile still receives
// this post (it was registered when the news went out) but no later one. Posts may nest.
//
// Observers are identified by a pointer, used only as a key. An observer that is an
// `engine::Object` (a component, most often) is also watched: once it has been freed its
// handlers are dropped and never called, even if it forgot to remove them. Removal is by the
// token `AddObserver` returns, or by (name, observer).
//
// The argument is a `std::any`; empty for most names. Pass pointers (a power-up, a button): they
// are stored inside the `std::any` without allocating. Receivers read it with `ArgumentAs<T>`.
// Posting allocates nothing. Adding an observer reuses the record of one removed earlier, so a
// steady state of adding and removing allocates nothing either (a handler too big for
// std::function's small buffer still allocates its own copy; so does a channel's first use).

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using NotificationHandler = std::function<void(Object* sender, const std::any& argument)>;

// Names one registration; empty when default-made or when the registration was refused.
struct NotificationToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The argument as a T when it holds exactly a T, else null (never throws).
template <class T>
const T* ArgumentAs(const std::any& argument) {
    return std::any_cast<T>(&argument);
}

class NotificationCenter {
public:
    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Registers `handler` for `name` on behalf of a scene object or component (watched, above).
    NotificationToken AddObserver(std::string_view name, Object* observer, NotificationHandler handler);
    // Registers `handler` for `name` on behalf of a plain object (may be null: token removal only).
    NotificationToken AddObserver(std::string_view name, const void* observer, NotificationHandler handler);
    NotificationToken AddObserver(std::string_view name, std::nullptr_t, NotificationHandler handler) {
        return AddObserver(name, static_cast<const void*>(nullptr), std::move(handler));
    }

    void RemoveObserver(NotificationToken token);
    // Removes every handler that `observer` registered for `name`.
    void RemoveObserver(std::string_view name, Object* observer);
    void RemoveObserver(std::string_view name, const void* observer);

    // Calls every handler of `name` with the sender (may be null) and the argument.
    void PostNotification(std::string_view name, Object* sender = nullptr, const std::any& argument = {});

    // Handlers that a post of `name` made now would call.
    std::size_t ObserverCount(std::string_view name) const;

private:
    struct Entry {
        std::uint64_t id;
        const void* key;
        Handle<Object> watched;  // set for Object observers
        bool isWatched;
        NotificationHandler handler;
        std::uint64_t addedAt;
        std::uint64_t removedAt = 0;  // 0 while registered
    };
    struct Channel {
        // Boxed: a handler may add while another runs. Boxes [0, live) are the registrations in
        // order; those past `live` are spares of removed ones, reused by later additions.
        std::vector<std::unique_ptr<Entry>> entries;
        std::size_t live = 0;
        int depth = 0;       // posts of this name under way
        bool dirty = false;  // removed entries wait for depth 0
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    NotificationToken Add(std::string_view name, const void* key, Object* watched,
                          NotificationHandler handler);
    void Remove(std::string_view name, const void* key);
    void MarkRemoved(Channel& channel, Entry& entry);
    static void Compact(Channel& channel);
    static bool IsLive(const Entry& entry);

    // Channels are never erased: a name's channel stays put while its handlers run.
    std::unordered_map<std::string, Channel, NameHash, std::equal_to<>> channels_;
    std::uint64_t nextId_ = 0;
    std::uint64_t clock_ = 0;  // orders additions, removals and post starts
};

}  // namespace engine
