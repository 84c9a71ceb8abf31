#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace {

TEST(EventTest, TokensUnsubscribeAndChangesDuringInvokeWaitForTheNextOne) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    engine::Subscription a, b, late;
    a = ev.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        b.Reset();  // removes a later handler during the invoke
        if (!late.active()) late = ev.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    b = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "late2"}));
    { engine::Subscription dropped = std::move(a); }
    calls.clear();
    ev.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"late3"}));
}

// Removed handlers' boxes are reused: the captures go at removal, and a token of the removed
// handler cannot reach the handler that took its box over.
TEST(EventTest, AReusedBoxServesOnlyItsNewHandler) {
    engine::Event<> ev;
    std::vector<std::string> calls;
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    engine::Subscription old = ev.Subscribe([&calls, captured] { calls.push_back("old"); });
    captured.reset();
    ev.Clear();  // removed, while `old` still holds its id
    EXPECT_TRUE(watch.expired());
    engine::Subscription fresh = ev.Subscribe([&] { calls.push_back("fresh"); });
    old.Reset();
    ev.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"fresh"});
    EXPECT_EQ(ev.size(), 1u);
}

TEST(EventTest, TokenMayOutliveEvent) {
    engine::Subscription s;
    {
        engine::Event<> ev;
        s = ev.Subscribe([] {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.Reset();  // no crash
}

}  // namespace
