#include "engine/core/Sequence.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// ---- frame pool -------------------------------------------------------------------------
// Coroutine frames are rounded up to 64-byte classes; each class keeps a free list of blocks
// it has handed out before. Blocks are never given back to the heap, so once the pool has seen
// the peak number of frames of each size, starting and ending sequences costs no allocation.
// Frames past the largest class go straight to the heap.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* gFreeLists[kClasses] = {};
std::size_t gPooledBlocks = 0;

std::size_t SizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

// ---- handle look-up -----------------------------------------------------------------------
// Handles name their scheduler by serial, so a handle that outlives its world reads as empty.
// Never destroyed, so a handle checked during static destruction still finds the list.
struct LiveScheduler {
    std::uint32_t serial;
    SequenceScheduler* scheduler;
};
std::vector<LiveScheduler>& LiveSchedulers() {
    static auto* list = new std::vector<LiveScheduler>();
    return *list;
}
std::uint32_t gNextSerial = 1;

// Float rounding of frame times must not push a wait one frame late.
constexpr double kTimeSlack = 1e-6;

void BeginWait(Sequence::promise_type& p, Sequence::WaitKind kind) {
    p.wait = kind;
    p.waitFrame = Time::frameCount;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

std::string OwnerName(const Component* owner) {
    return owner ? "'" + owner->gameObject().name + "'" : std::string("no owner");
}

float CheckedSeconds(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Warn("{}({}) is not a duration; the wait ends on the next frame", what, seconds);
        return 0.0f;
    }
    return seconds;
}

}  // namespace

// ---- waits ----------------------------------------------------------------------------------

SecondsWait WaitSeconds(float gameSeconds) { return {CheckedSeconds(gameSeconds, "WaitSeconds"), false}; }

SecondsWait WaitRealSeconds(float realSeconds) {
    return {CheckedSeconds(realSeconds, "WaitRealSeconds"), true};
}

ConditionWait WaitUntil(std::function<bool()> condition) {
    if (!condition) Log::Error("WaitUntil was given an empty condition; the wait ends on the next frame");
    return {std::move(condition), true};
}

ConditionWait WaitWhile(std::function<bool()> condition) {
    if (!condition) Log::Error("WaitWhile was given an empty condition; the wait ends on the next frame");
    return {std::move(condition), false};
}

// ---- promise and awaiters -------------------------------------------------------------------

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t c = SizeClass(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = gFreeLists[c]) {
        gFreeLists[c] = block->next;
        return block;
    }
    ++gPooledBlocks;
    return ::operator new((c + 1) * kGranule);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = SizeClass(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = gFreeLists[c];
    gFreeLists[c] = block;
}

std::size_t Sequence::PooledFrameBlocks() { return gPooledBlocks; }

Sequence::WaitAwaiter Sequence::promise_type::await_transform(NextFrameWait) {
    BeginWait(*this, WaitKind::NextFrame);
    return {this};
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(SecondsWait wait) {
    BeginWait(*this, wait.realTime ? WaitKind::RealSeconds : WaitKind::GameSeconds);
    waitStart = wait.realTime ? Time::unscaledTime : Time::time;
    waitDuration = wait.seconds;
    return {this};
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(const ConditionWait& wait) {
    if (wait.condition) {
        BeginWait(*this, wait.until ? WaitKind::Until : WaitKind::While);
        condition = &wait.condition;
    } else {
        BeginWait(*this, WaitKind::NextFrame);  // logged when the wait was made
    }
    return {this};
}

Sequence::OperationAwaiter Sequence::promise_type::await_transform(
    const std::shared_ptr<AsyncOperation>& op) {
    if (!op) Log::Error("a sequence awaited an empty scene operation; it goes on at once");
    return {this, op};
}

Sequence::ChildAwaiter Sequence::promise_type::await_transform(Sequence& child) {
    if (!child.frame_) Log::Error("a sequence awaited an empty sequence (moved from?); it goes on at once");
    return {this, child.frame_};
}

void Sequence::WaitAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    promise->root->leaf = promise;
}

void Sequence::WaitAwaiter::await_resume() const noexcept {
    promise->wait = WaitKind::None;
    promise->condition = nullptr;
}

bool Sequence::OperationAwaiter::await_ready() const noexcept { return !operation || operation->isDone; }

void Sequence::OperationAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    BeginWait(*promise, WaitKind::Operation);
    promise->operation = operation.get();
    promise->root->leaf = promise;
}

void Sequence::OperationAwaiter::await_resume() const noexcept {
    promise->wait = WaitKind::None;
    promise->operation = nullptr;
}

bool Sequence::ChildAwaiter::await_ready() const noexcept {
    if (!child || child.done()) return true;
    if (child.promise().started) {
        Log::Error("a sequence awaited a sequence that is already running; it goes on at once");
        return true;
    }
    return false;
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    promise_type& c = child.promise();
    c.started = true;
    c.parent = parent;
    c.root = parent->root;
    parent->wait = WaitKind::Child;
    parent->root->leaf = &c;
    return child;  // the child runs now, up to its first wait
}

void Sequence::ChildAwaiter::await_resume() const {
    parent->wait = WaitKind::None;
    if (child && child.promise().exception)
        std::rethrow_exception(std::exchange(child.promise().exception, {}));
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Frame frame) const noexcept {
    promise_type& p = frame.promise();
    if (!p.parent) return std::noop_coroutine();  // a root: the scheduler sees it done
    p.root->leaf = p.parent;
    return Frame::from_promise(*p.parent);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (frame_) frame_.destroy();
}

// ---- handle ---------------------------------------------------------------------------------

bool SequenceHandle::IsRunning() const {
    if (scheduler_ == 0) return false;
    for (const LiveScheduler& s : LiveSchedulers())
        if (s.serial == scheduler_) return s.scheduler->IsRunning(*this);
    return false;
}

// ---- scheduler ------------------------------------------------------------------------------

SequenceScheduler::SequenceScheduler(World& /*world*/) : serial_(gNextSerial++) {
    // Room for a busy battle up front, so the first frames do not grow the lists either.
    slots_.reserve(1024);
    freeSlots_.reserve(1024);
    order_.reserve(1024);
    LiveSchedulers().push_back({serial_, this});
}

SequenceScheduler::~SequenceScheduler() {
    auto& live = LiveSchedulers();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i].scheduler == this) {
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) Release(static_cast<std::uint32_t>(i));
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.valid()) {
        Log::Error("a sequence was started that holds no coroutine (moved from or default-made)");
        return {};
    }
    Sequence::Frame frame = sequence.Release();
    if (frame.done() || frame.promise().started) {
        Log::Error("a sequence was started that has already run");
        if (frame.done()) frame.destroy();
        return {};
    }
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.frame = frame;
    s.owner = owner;
    s.live = true;
    s.executing = false;
    s.stopRequested = false;
    frame.promise().started = true;
    order_.push_back({slot, s.generation});
    ++running_;

    SequenceHandle handle;
    handle.scheduler_ = serial_;
    handle.slot_ = slot;
    handle.generation_ = s.generation;
    Resume(slot, frame.promise());
    return handle;
}

long SequenceScheduler::Find(const SequenceHandle& handle) const {
    if (handle.scheduler_ != serial_ || handle.slot_ >= slots_.size()) return -1;
    const Slot& s = slots_[handle.slot_];
    return s.live && s.generation == handle.generation_ ? static_cast<long>(handle.slot_) : -1;
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
    const long i = Find(handle);
    return i >= 0 && !slots_[static_cast<std::size_t>(i)].stopRequested;
}

void SequenceScheduler::Stop(SequenceHandle& handle) {
    const long i = Find(handle);
    handle = {};
    if (i < 0) return;
    const auto slot = static_cast<std::uint32_t>(i);
    Slot& s = slots_[slot];
    if (s.executing) {
        // Its code is on the stack: it ends at its next wait, never resuming past it.
        if (!s.stopRequested) {
            s.stopRequested = true;
            --running_;
        }
        return;
    }
    Release(slot);
}

void SequenceScheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner || running_ == 0) return;
    // Sequences a stop starts (from a destructor) are left alone: they are past this list.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& s = slots_[i];
        if (!s.live || s.owner != owner) continue;
        if (s.executing) {
            if (!s.stopRequested) {
                s.stopRequested = true;
                --running_;
            }
        } else {
            Release(static_cast<std::uint32_t>(i));
        }
    }
}

void SequenceScheduler::Tick() {
    // Only the sequences started before this Tick; those started during it wait for the next.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        const Slot& s = slots_[e.slot];
        if (s.live && s.generation == e.generation) Advance(e.slot);
    }
    std::size_t kept = 0;
    for (const Entry& e : order_) {
        const Slot& s = slots_[e.slot];
        if (s.live && s.generation == e.generation) order_[kept++] = e;
    }
    order_.resize(kept);
}

void SequenceScheduler::Advance(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.executing || s.stopRequested) return;
    Sequence::promise_type& leaf = *s.frame.promise().leaf;
    if (leaf.waitFrame == Time::frameCount) return;  // its wait began this frame

    bool ready = false;
    switch (leaf.wait) {
        case Sequence::WaitKind::None:
        case Sequence::WaitKind::NextFrame:
            ready = true;
            break;
        case Sequence::WaitKind::GameSeconds:
            ready = Time::time - leaf.waitStart + kTimeSlack >= leaf.waitDuration;
            break;
        case Sequence::WaitKind::RealSeconds:
            ready = Time::unscaledTime - leaf.waitStart + kTimeSlack >= leaf.waitDuration;
            break;
        case Sequence::WaitKind::Until:
        case Sequence::WaitKind::While: {
            // The condition is game code: it may stop this very sequence, or throw.
            s.executing = true;
            try {
                const bool holds = (*leaf.condition)();
                ready = holds == (leaf.wait == Sequence::WaitKind::Until);
            } catch (...) {
                Log::Error("the wait condition of a sequence on {} threw: {}; the sequence ends",
                           OwnerName(slots_[slot].owner), Describe(std::current_exception()));
                Settle(slot, true);
                return;
            }
            Slot& after = slots_[slot];
            after.executing = false;
            if (after.stopRequested) {
                Release(slot);
                return;
            }
            break;
        }
        case Sequence::WaitKind::Operation:
            ready = leaf.operation->isDone;
            break;
        case Sequence::WaitKind::Child:
            break;  // never the innermost frame
    }
    if (ready) Resume(slot, leaf);
}

void SequenceScheduler::Resume(std::uint32_t slot, Sequence::promise_type& leaf) {
    slots_[slot].executing = true;
    Sequence::Frame::from_promise(leaf).resume();
    Settle(slot, false);
}

void SequenceScheduler::Settle(std::uint32_t slot, bool failed) {
    Slot& s = slots_[slot];  // re-read: the code that ran may have started sequences
    s.executing = false;
    if (failed || s.stopRequested || s.frame.done()) Release(slot);
}

void SequenceScheduler::Release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    Sequence::Frame frame = s.frame;
    const Component* owner = s.owner;
    if (!s.stopRequested) --running_;
    s.frame = {};
    s.owner = nullptr;
    s.live = false;
    s.executing = false;
    s.stopRequested = false;
    if (++s.generation == 0) s.generation = 1;  // 0 never names a live sequence
    freeSlots_.push_back(slot);

    if (frame.done() && frame.promise().exception)
        Log::Error("a sequence on {} ended with an exception: {}", OwnerName(owner),
                   Describe(frame.promise().exception));
    // Destroying the frame runs the locals' destructors, which may call back into the scheduler;
    // the slot is already free, so nothing they do can touch this sequence again.
    frame.destroy();
}

}  // namespace engine
