#pragma once
// Timed sequences: C++20 coroutines that game code writes as straight-line scripts spread over
// frames, owned by a component and resumed by the world's `SequenceScheduler`.
//
//   engine::Sequence Blink() {
//       for (int i = 0; i < 6; ++i) {
//           sprite->color = blinkColor;
//           co_await engine::WaitSeconds(1.0f / 6.0f);
//           ...
//       }
//   }
//   handle = StartSequence(Blink());
//
// A `Sequence` is the coroutine's return value: move-only and lazy (nothing runs until it is
// started or awaited). It can await only the waits below; anything else does not compile.
//   co_await NextFrame();               the next Tick
//   co_await WaitSeconds(s);            s seconds of game time (stands still at time scale 0)
//   co_await WaitRealSeconds(s);        s seconds of real time (runs during a pause)
//   co_await WaitUntil(condition);      the first Tick at which condition() is true
//   co_await WaitWhile(condition);      the first Tick at which condition() is false
//   co_await Child();                   runs the child sequence to its end, then goes on in
//                                       the same Tick; an exception in the child comes out
//                                       here; stopping the parent stops the child
//   co_await operation;                 a std::shared_ptr<AsyncOperation> (a scene load) until
//                                       it is done; at once if it is done already
// Conditions are first checked on the next Tick, never at the await, so a loop around a
// condition that stays true still advances one frame per pass.
//
// Timing. Start runs a sequence at once up to its first wait; after that it resumes only in
// Ticks of later frames: a wait begun during frame F (in an Update, a Tick or a callback) is
// first checked on the Tick of frame F + 1. A seconds wait ends on the first Tick at which the
// time accumulated since the await began reaches its duration, so a wait of 0 ends on the next
// Tick and a half-second wait at 60 frames a second ends 30 frames later.
//
// Lifetime. A sequence ends when its body returns, when it is stopped, or when an exception
// leaves it (the exception is logged and ends that sequence only). Ending destroys the
// coroutine frame: locals' destructors run then. Frames come from a pool of size classes, so a
// steady state of starting and finishing sequences allocates nothing. Everything runs on the
// main thread.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class World;
struct AsyncOperation;

// What `NextFrame()` returns.
struct NextFrameWait {};

// What `WaitSeconds` and `WaitRealSeconds` return.
struct SecondsWait {
    float seconds = 0.0f;
    bool realTime = false;
};

// What `WaitUntil` and `WaitWhile` return; the condition lives as long as the await.
struct ConditionWait {
    std::function<bool()> condition;
    bool until = true;  // false: wait while it holds
};

inline NextFrameWait NextFrame() { return {}; }
// Seconds of game time. A negative or NaN duration is logged and waits for the next Tick.
SecondsWait WaitSeconds(float gameSeconds);
// Seconds of real time (Time::unscaledDeltaTime). Bad durations as for WaitSeconds.
SecondsWait WaitRealSeconds(float realSeconds);
// An empty condition is logged and ends the wait on the next Tick.
ConditionWait WaitUntil(std::function<bool()> condition);
ConditionWait WaitWhile(std::function<bool()> condition);

class Sequence {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    // What a suspended frame waits for.
    enum class WaitKind : std::uint8_t {
        None,
        NextFrame,
        GameSeconds,
        RealSeconds,
        Until,
        While,
        Operation,
        Child
    };

    // Suspends a frame on one of the plain waits (not a child).
    struct WaitAwaiter {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept;
        void await_resume() const noexcept;
    };

    // Keeps a scene operation alive while the frame waits for it.
    struct OperationAwaiter {
        promise_type* promise;
        std::shared_ptr<AsyncOperation> operation;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<>) const noexcept;
        void await_resume() const noexcept;
    };

    // Runs a child frame to its end, then hands control back to the awaiting frame.
    struct ChildAwaiter {
        promise_type* parent;
        Frame child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept;
        void await_resume() const;
    };

    // At the end of a body: hands control to the awaiting parent, or parks for the scheduler.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Sequence get_return_object() noexcept { return Sequence(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Frames come from the size-class pool (see Sequence.cpp).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        WaitAwaiter await_transform(NextFrameWait);
        WaitAwaiter await_transform(SecondsWait wait);
        WaitAwaiter await_transform(const ConditionWait& wait);
        OperationAwaiter await_transform(const std::shared_ptr<AsyncOperation>& operation);
        ChildAwaiter await_transform(Sequence& child);
        ChildAwaiter await_transform(Sequence&& child) { return await_transform(child); }

        // The wait this frame is suspended on; read by the scheduler.
        WaitKind wait = WaitKind::None;
        long long waitFrame = 0;  // Time::frameCount when the wait began
        double waitStart = 0.0;   // Time::time or Time::unscaledTime when the wait began
        double waitDuration = 0.0;
        const std::function<bool()>* condition = nullptr;  // owned by the awaited ConditionWait
        const AsyncOperation* operation = nullptr;         // kept alive by the OperationAwaiter

        promise_type* root = this;       // outermost frame of the chain this frame runs in
        promise_type* leaf = this;       // on the root: the innermost frame, the one to resume
        promise_type* parent = nullptr;  // the frame awaiting this one, if any
        bool started = false;
        std::exception_ptr exception;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : frame_(other.frame_) { other.frame_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // True while this object owns a coroutine frame (not moved from, not default-made).
    bool valid() const { return static_cast<bool>(frame_); }

    // Frame blocks the pool has taken from the heap so far, across all sizes (for tests and
    // benchmarks: it stops growing once the pool has warmed up).
    static std::size_t PooledFrameBlocks();

private:
    friend class SequenceScheduler;
    explicit Sequence(Frame frame) : frame_(frame) {}
    Frame Release() {
        Frame f = frame_;
        frame_ = {};
        return f;
    }
    Frame frame_;
};

// A copyable, checked reference to a started sequence. It never dangles: once the sequence has
// ended (or its world is gone) the handle reads as not running and stopping it does nothing.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const;
    bool operator==(const SequenceHandle&) const = default;

private:
    friend class SequenceScheduler;
    std::uint32_t scheduler_ = 0;  // serial of the scheduler that started it; 0 = empty
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Runs the sequences of one world. The world owns it, ticks it once per frame after Update,
// and stops a component's sequences when the component is disabled, deactivated or destroyed.
// Sequences resume in the order they were started. Stopping is safe at any time: from inside
// the sequence being stopped (it then ends at its next wait, without running past it), from
// another sequence, from a destructor run by a stop, after it ended, or twice.
class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the sequence and runs it now up to its first wait. `owner` may be null (a sequence
    // only its handle or the world's end stops). An empty sequence is logged and not started.
    SequenceHandle Start(Component* owner, Sequence sequence);
    // Stops the sequence (and the children it awaits) and empties the handle.
    void Stop(SequenceHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    // Resumes every sequence whose wait is over; once per frame, by the world.
    void Tick();

    bool IsRunning(const SequenceHandle& handle) const;
    // Sequences started and not yet ended or stopped.
    std::size_t RunningCount() const { return running_; }

private:
    struct Slot {
        Sequence::Frame frame;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool live = false;
        bool executing = false;      // its code (or its condition) is on the call stack
        bool stopRequested = false;  // stopped while executing: ends at its next wait
    };
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    // The live slot a handle names, or -1.
    long Find(const SequenceHandle& handle) const;
    // Checks the wait of slot `slot` and resumes it when it is over.
    void Advance(std::uint32_t slot);
    // Runs `slot` from its innermost frame until it waits again or ends.
    void Resume(std::uint32_t slot, Sequence::promise_type& leaf);
    // After running: ends the slot if it finished, failed or was stopped meanwhile.
    void Settle(std::uint32_t slot, bool failed);
    // Frees the slot, then destroys the frames (their destructors may call back in).
    void Release(std::uint32_t slot);

    std::uint32_t serial_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> order_;  // live sequences in start order, plus stale entries until a Tick ends
    std::size_t running_ = 0;
};

}  // namespace engine
