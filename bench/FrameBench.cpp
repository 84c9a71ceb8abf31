// One frame of a busy world: 500 objects updating and running timed sequences, and 300 trigger
// bodies on two layers moving through each other. Reports the cost per object and the heap
// allocations of a steady-state frame (the goal is zero).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/base/Time.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

// Bobs up and down every frame and runs a looping sequence with frame and timed waits.
class Walker : public engine::Component {
public:
    int ticks = 0;

protected:
    void Start() override { StartSequence(Loop()); }
    void Update() override {
        phase_ += engine::Time::deltaTime;
        transform().localPosition.y = std::sin(phase_) * 0.5f;
    }

private:
    engine::Sequence Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
            co_await engine::WaitSeconds(0.05f);
        }
    }
    float phase_ = 0.0f;
};

// Counts trigger contacts.
class ContactCounter : public engine::Component {
public:
    static inline long long contacts = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++contacts; }
};

struct BusyWorld {
    engine::World world;
    BusyWorld() {
        world.physics().DefineLayer(8, "Knight");
        world.physics().DefineLayer(9, "Enemy");
        world.physics().IgnoreLayerCollision(8, 8);
        world.physics().IgnoreLayerCollision(9, 9);
        for (int i = 0; i < 500; ++i) {
            auto* o = world.CreateObject("walker");
            o->transform().localPosition = {static_cast<float>(i % 25), static_cast<float>(i / 25)};
            o->AddComponent<Walker>();
        }
        // Two columns of bodies marching at each other, wrapping around so they keep crossing.
        for (int i = 0; i < 300; ++i) {
            const bool left = i % 2 == 0;
            auto* o = world.CreateObject(left ? "soldier" : "enemy");
            o->layer = left ? 8 : 9;
            o->transform().localPosition = {left ? -10.0f + (i % 20) : 10.0f - (i % 20),
                                            static_cast<float>(i / 20)};
            auto* c = o->AddComponent<engine::CircleCollider2D>();
            c->radius = 0.4f;
            c->isTrigger = true;
            auto* rb = o->AddComponent<engine::Rigidbody2D>();
            rb->velocity = {left ? 6.0f : -6.0f, 0.0f};
            o->AddComponent<ContactCounter>();
            o->AddComponent<Wrapper>();
        }
    }
    // Keeps a body inside the lane by moving it back to the other end.
    class Wrapper : public engine::Component {
    protected:
        void Update() override {
            Vec2 p = transform().localPosition;
            if (p.x > 12.0f || p.x < -12.0f) {
                p.x = p.x > 0 ? -12.0f : 12.0f;
                transform().localPosition = p;
            }
        }
    };
};

void BM_BusyFrame(benchmark::State& state) {
    BusyWorld busy;
    for (int i = 0; i < 240; ++i) busy.world.Step(1.0f / 60.0f);  // warm up pools and queues
    std::uint64_t allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        busy.world.Step(1.0f / 60.0f);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["time_per_object"] = benchmark::Counter(
        static_cast<double>(frames) * 800.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["contacts"] = static_cast<double>(ContactCounter::contacts);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
