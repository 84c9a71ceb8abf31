/*
 * Keeps one channel of registrations per name and calls them in order when that name is posted.
 * Additions, removals and post starts each take a new value of clock_, and comparing these values
 * decides which handlers a post calls. While a post runs, a removal only marks its entry; the
 * outermost post of that name compacts the channel when it ends. Compaction keeps the boxes of
 * removed entries behind the live ones, where Add picks them up again.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The address that names an Object observer whatever base pointer it arrives through.
const void* KeyOf(Object* observer) { return observer ? dynamic_cast<const void*>(observer) : nullptr; }
}  // namespace

NotificationToken NotificationCenter::AddObserver(std::string_view name, Object* observer,
                                                  NotificationHandler handler) {
    return Add(name, KeyOf(observer), observer, std::move(handler));
}

NotificationToken NotificationCenter::AddObserver(std::string_view name, const void* observer,
                                                  NotificationHandler handler) {
    // The address is used as given, so removal by observer must pass the same pointer value.
    return Add(name, observer, nullptr, std::move(handler));
}

NotificationToken NotificationCenter::Add(std::string_view name, const void* key, Object* watched,
                                          NotificationHandler handler) {
    if (!handler) {
        Log::Error("notification '{}': an observer registered without a handler; ignored", name);
        return {};
    }
    auto it = channels_.find(name);
    if (it == channels_.end()) it = channels_.emplace(std::string(name), Channel{}).first;
    Channel& channel = it->second;
    // Ids start at 1, which leaves 0 to mean an empty token.
    Entry fresh{++nextId_, key, Handle<Object>(watched), watched != nullptr, std::move(handler), ++clock_};
    const std::uint64_t id = fresh.id;
    if (channel.live < channel.entries.size())
        *channel.entries[channel.live] = std::move(fresh);  // a spare record past the registered ones
    else
        channel.entries.push_back(std::make_unique<Entry>(std::move(fresh)));
    ++channel.live;
    return NotificationToken{id};
}

void NotificationCenter::RemoveObserver(NotificationToken token) {
    if (!token) return;
    // A token does not carry its name, so the channels are searched; ids are unique, so the first
    // match ends the search.
    for (auto& [name, channel] : channels_)
        for (std::size_t i = 0; i < channel.live; ++i)
            if (Entry& entry = *channel.entries[i]; entry.id == token.id) {
                MarkRemoved(channel, entry);
                if (channel.depth == 0) Compact(channel);
                return;
            }
}

void NotificationCenter::RemoveObserver(std::string_view name, Object* observer) {
    if (observer) Remove(name, KeyOf(observer));
}

void NotificationCenter::RemoveObserver(std::string_view name, const void* observer) {
    // Handlers added without an observer share the null key, so removing by null would drop them
    // all.
    if (observer) Remove(name, observer);
}

void NotificationCenter::Remove(std::string_view name, const void* key) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    Channel& channel = it->second;
    for (std::size_t i = 0; i < channel.live; ++i)
        if (Entry& entry = *channel.entries[i]; entry.key == key) MarkRemoved(channel, entry);
    if (channel.depth == 0) Compact(channel);
}

void NotificationCenter::MarkRemoved(Channel& channel, Entry& entry) {
    // The first removal time must stand: a later one could make a nested post that began after the
    // removal call the handler.
    if (entry.removedAt != 0) return;
    entry.removedAt = ++clock_;
    channel.dirty = true;
}

void NotificationCenter::Compact(Channel& channel) {
    if (!channel.dirty) return;
    // Dropping a handler's captures may remove others: those wait for the next pass.
    ++channel.depth;
    auto& entries = channel.entries;
    do {
        channel.dirty = false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < channel.live; ++i) {
            if (entries[i]->removedAt != 0) {
                entries[i]->handler = nullptr;  // the captures go now, not at reuse
                entries[i]->watched = {};
                continue;
            }
            // Swapping keeps the order of the live entries and saves the spare box: A, removed B,
            // C becomes A, C, B with live at 2.
            if (kept != i) std::swap(entries[kept], entries[i]);
            ++kept;
        }
        channel.live = kept;
    } while (channel.dirty);
    --channel.depth;
}

bool NotificationCenter::IsLive(const Entry& entry) {
    // A freed observer and a plain one both give a null handle; isWatched tells them apart.
    return !entry.isWatched || entry.watched.Get() != nullptr;
}

void NotificationCenter::PostNotification(std::string_view name, Object* sender, const std::any& argument) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    Channel& channel = it->second;
    const std::uint64_t start = ++clock_;
    // Entries past `count` were added by this post's handlers; compaction waits for depth 0, so
    // indices below `count` stay put while handlers run.
    const std::size_t count = channel.live;
    // A guard, so that the depth drops and compaction still happens when a handler throws.
    struct DepthGuard {
        Channel& c;
        ~DepthGuard() {
            if (--c.depth == 0) Compact(c);
        }
    } guard{channel};
    ++channel.depth;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *channel.entries[i];
        if (entry.addedAt > start) continue;
        // If a post starts at 10, a handler is removed at 11 and a nested post starts at 12, the
        // nested post skips the handler while the outer one still calls it.
        if (entry.removedAt != 0 && entry.removedAt < start) continue;
        if (!IsLive(entry)) {
            MarkRemoved(channel, entry);  // its observer was freed without removing it
            continue;
        }
        entry.handler(sender, argument);
    }
}

std::size_t NotificationCenter::ObserverCount(std::string_view name) const {
    auto it = channels_.find(name);
    if (it == channels_.end()) return 0;
    const auto& entries = it->second.entries;
    const auto liveEnd = entries.begin() + static_cast<std::ptrdiff_t>(it->second.live);
    // Freed observers are left out of the count but not marked here; the next post of the name
    // does that.
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), liveEnd, [](const auto& e) { return e->removedAt == 0 && IsLive(*e); }));
}

}  // namespace engine
