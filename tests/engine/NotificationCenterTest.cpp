#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"

namespace {

using engine::NotificationCenter;
using engine::Object;

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> calls;

    // A handler that records "<label>" each time it runs.
    engine::NotificationHandler Record(std::string label) {
        return [this, label = std::move(label)](Object*, const std::any&) { calls.push_back(label); };
    }
};

TEST_F(NotificationCenterTest, PostCallsObserversOfThatNameInRegistrationOrder) {
    engine::World world;
    engine::GameObject* poster = world.CreateObject("tower");
    int a = 0, b = 0;
    Object* seenSender = nullptr;
    const int* seenArgument = nullptr;
    int payload = 7;
    center.AddObserver("MyBaseDown", &a, [&](Object* sender, const std::any& arg) {
        calls.push_back("a");
        seenSender = sender;
        seenArgument = *engine::ArgumentAs<int*>(arg);
        EXPECT_EQ(engine::ArgumentAs<float>(arg), nullptr);  // the wrong kind reads as null
    });
    center.AddObserver("MyBaseDown", &b, Record("b"));
    center.AddObserver("GameOver", &a, Record("other name"));
    center.PostNotification("MyBaseDown", poster, &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seenSender, poster);
    EXPECT_EQ(seenArgument, &payload);
    center.PostNotification("nobody listens");  // nothing happens
    EXPECT_EQ(calls.size(), 2u);
}

// Names are exact strings: a trailing blank makes a different name.
TEST_F(NotificationCenterTest, NamesMatchExactly) {
    center.AddObserver("applyDamageUpToBurnTarget ", nullptr, Record("blank"));
    center.PostNotification("applyDamageUpToBurnTarget");
    EXPECT_TRUE(calls.empty());
    center.PostNotification("applyDamageUpToBurnTarget ");
    EXPECT_EQ(calls, std::vector<std::string>{"blank"});
}

TEST_F(NotificationCenterTest, RemovalByTokenAndByNameAndObserver) {
    int a = 0, b = 0;
    auto tokenA = center.AddObserver("Revive", &a, Record("a1"));
    center.AddObserver("Revive", &b, Record("b"));
    center.AddObserver("Revive", &b, Record("b2"));
    center.AddObserver("Remove_All", &b, Record("b other"));
    center.RemoveObserver(tokenA);
    center.RemoveObserver("Revive", &b);  // both of b's handlers for this name, none other
    center.PostNotification("Revive");
    center.PostNotification("Remove_All");
    EXPECT_EQ(calls, std::vector<std::string>{"b other"});
    EXPECT_EQ(center.ObserverCount("Revive"), 0u);
    center.RemoveObserver(tokenA);  // twice, or an empty token: harmless
    center.RemoveObserver(engine::NotificationToken{});
}

// A removed registration's record is reused by the next one: removing the old token again
// leaves the new registration in place.
TEST_F(NotificationCenterTest, AReusedRecordIsNotReachedByItsOldToken) {
    int a = 0, b = 0;
    auto old = center.AddObserver("Revive", &a, Record("old"));
    center.RemoveObserver(old);
    center.AddObserver("Revive", &b, Record("new"));
    center.RemoveObserver(old);
    center.RemoveObserver("Revive", &a);
    center.PostNotification("Revive");
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    EXPECT_EQ(center.ObserverCount("Revive"), 1u);
}

// Additions wait for the next post; a removal during a post still lets this post reach the
// removed handler (it was registered when the post began) but no later post.
TEST_F(NotificationCenterTest, ChangesDuringAPostAffectOnlyLaterPosts) {
    int first = 0, second = 0, late = 0;
    engine::NotificationToken secondToken;
    center.AddObserver("EnemiesAllDie", &first, [&](Object*, const std::any&) {
        calls.push_back("first");
        center.RemoveObserver(secondToken);
        center.AddObserver("EnemiesAllDie", &late, Record("late"));
        center.RemoveObserver("EnemiesAllDie", &first);  // itself
    });
    secondToken = center.AddObserver("EnemiesAllDie", &second, Record("second"));
    center.PostNotification("EnemiesAllDie");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    center.PostNotification("EnemiesAllDie");
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

// A post from inside a handler sees the registrations of its own moment.
TEST_F(NotificationCenterTest, NestedPostSeesRemovalsMadeBeforeIt) {
    int a = 0, b = 0;
    engine::NotificationToken bToken;
    bool nested = false;
    center.AddObserver("ConfirmSelection", &a, [&](Object*, const std::any&) {
        calls.push_back("a");
        if (nested) return;
        nested = true;
        center.RemoveObserver(bToken);
        center.PostNotification("ConfirmSelection");  // inner: a only
    });
    bToken = center.AddObserver("ConfirmSelection", &b, Record("b"));
    center.PostNotification("ConfirmSelection");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));  // outer still reaches b
}

class Listener : public engine::Component {
public:
    int heard = 0;
};

// A component that dies without removing its handlers is never called again.
TEST_F(NotificationCenterTest, FreedComponentObserverIsDropped) {
    engine::World world;
    engine::GameObject* o = world.CreateObject("board");
    auto* listener = o->AddComponent<Listener>();
    int* heard = &listener->heard;
    center.AddObserver("MyBaseDown", listener, [listener](Object*, const std::any&) { ++listener->heard; });
    center.PostNotification("MyBaseDown");
    EXPECT_EQ(*heard, 1);
    world.Destroy(o);
    world.Step(0.016f);  // freed at the end of the frame
    EXPECT_EQ(center.ObserverCount("MyBaseDown"), 0u);
    center.PostNotification("MyBaseDown");  // would touch freed memory if it called the handler
}

TEST_F(NotificationCenterTest, ComponentRemovesItselfThroughAnyBasePointer) {
    engine::World world;
    auto* listener = world.CreateObject("spawner")->AddComponent<Listener>();
    center.AddObserver("ApplyDropIntervalUp", listener, Record("x"));
    center.RemoveObserver("ApplyDropIntervalUp", static_cast<engine::Component*>(listener));
    center.PostNotification("ApplyDropIntervalUp");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, EmptyHandlerIsRefused) {
    auto token = center.AddObserver("Revive", nullptr, engine::NotificationHandler{});
    EXPECT_FALSE(token);
    center.PostNotification("Revive");
    EXPECT_EQ(center.ObserverCount("Revive"), 0u);
}

}  // namespace
