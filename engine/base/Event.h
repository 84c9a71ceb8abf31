#pragma once
// Typed events. `Event<Args...>` holds handlers; `Subscribe` returns a `Subscription` token that
// removes its handler when dropped or reset, so a listener that dies can never be called.
// Invoking is safe against handlers that subscribe or unsubscribe (themselves or others) while
// it runs: handlers added during an invoke are first called by the next invoke, handlers
// removed during an invoke are not called again by it. The token may outlive the event.
// Invoking allocates nothing. Subscribing reuses the box of a handler removed earlier, so a
// steady state of subscribing and unsubscribing allocates nothing either (a handler too big for
// std::function's small buffer still allocates its own copy).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// The part of an event a token needs to reach: removal by id.
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Owns one handler's registration; move-only. Dropping it unsubscribes.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0)
            if (auto core = core_.lock()) core->Remove(id_);
        id_ = 0;
        core_.reset();
    }
    bool active() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::uint64_t id_ = 0;
};

// Keeps many subscriptions together (a component's listeners); dropping it drops them all.
class SubscriptionBag {
public:
    void Add(Subscription s) { items_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        Core& c = *core_;
        std::uint64_t id = ++c.nextId;
        if (c.live < c.entries.size()) {
            Entry& box = *c.entries[c.live];  // a spare box past the registered ones
            box.id = id;
            box.fn = std::move(handler);
        } else {
            c.entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
        }
        ++c.live;
        return Subscription(core_, id);
    }

    // Calls every handler present when the call began, in subscription order.
    void Invoke(Args... args) {
        std::shared_ptr<Core> keep = core_;  // a handler may destroy the event's owner
        Core& c = *keep;
        ++c.depth;
        const std::size_t n = c.live;
        for (std::size_t i = 0; i < n; ++i) {
            // Entries are boxed, so a handler that subscribes (growing the list) keeps running
            // from a stable place.
            Entry* e = c.entries[i].get();
            if (e->id != 0) e->fn(args...);
        }
        if (--c.depth == 0 && c.dirty) c.Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (std::size_t i = 0; i < core_->live; ++i) core_->entries[i]->id = 0;
        core_->dirty = true;
        if (core_->depth == 0) core_->Compact();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < core_->live; ++i) n += core_->entries[i]->id != 0;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler fn;
    };
    struct Core : detail::EventCore {
        // Boxes [0, live) hold the handlers in subscription order (removed ones marked by id 0
        // until compaction); boxes past `live` are spares for later subscriptions.
        std::vector<std::unique_ptr<Entry>> entries;
        std::size_t live = 0;
        std::uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
        void Remove(std::uint64_t id) override {
            for (std::size_t i = 0; i < live; ++i)
                if (entries[i]->id == id) {
                    entries[i]->id = 0;
                    dirty = true;
                }
            if (depth == 0) Compact();
        }
        void Compact() {
            // Dropping a handler's captures may unsubscribe others: those wait for the next pass.
            ++depth;
            do {
                dirty = false;
                std::size_t kept = 0;
                for (std::size_t i = 0; i < live; ++i) {
                    if (entries[i]->id == 0) {
                        entries[i]->fn = nullptr;  // the captures go now, not at reuse
                        continue;
                    }
                    if (kept != i) std::swap(entries[kept], entries[i]);
                    ++kept;
                }
                live = kept;
            } while (dirty);
            --depth;
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace engine
