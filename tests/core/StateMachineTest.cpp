#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/UniversalStateMachine.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/StateMachine.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::World;

std::vector<std::string> gLog;

// A state that logs its Enter/Exit and can run a hook inside either.
template <int N>
class Logged : public rg::State {
public:
    int visits = 0;
    std::function<void()> onEnter, onExit;
    void Enter() override {
        ++visits;
        gLog.push_back("enter" + std::to_string(N));
        if (onEnter) onEnter();
    }
    void Exit() override {
        gLog.push_back("exit" + std::to_string(N));
        if (onExit) onExit();
    }
};
using StateA = Logged<1>;
using StateB = Logged<2>;
using StateC = Logged<3>;

class Machine : public rg::StateMachine {};

// The default Enter/Exit go through the listener hooks; destruction lets go of them too.
class Listening : public rg::State {
public:
    int added = 0;
    int* removed = nullptr;  // outside the state, so it can be read after the state is freed

protected:
    void AddListeners() override { ++added; }
    void RemoveListeners() override { ++*removed; }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    World world;
    GameObject* object = world.CreateObject("manager");
    Machine* machine = object->AddComponent<Machine>();
};

TEST_F(StateMachineTest, FirstChangeRunsOnlyEnterThenExitBeforeEnter) {
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->ChangeState<StateA>();
    EXPECT_EQ(gLog, std::vector<std::string>{"enter1"});
    machine->ChangeState<StateB>();
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter1", "exit1", "enter2"}));
    EXPECT_EQ(machine->CurrentState(), machine->GetState<StateB>());
    machine->CurrentState(nullptr);  // an empty state: only the old Exit
    EXPECT_EQ(gLog.back(), "exit2");
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->CurrentState(nullptr);  // empty to empty: nothing
    EXPECT_EQ(gLog.size(), 4u);
}

TEST_F(StateMachineTest, ChangeToTheCurrentStateDoesNothing) {
    machine->ChangeState<StateA>();
    machine->ChangeState<StateA>();
    machine->CurrentState(machine->GetState<StateA>());
    EXPECT_EQ(gLog, std::vector<std::string>{"enter1"});
}

TEST_F(StateMachineTest, ChangeAskedFromInsideEnterOrExitIsDropped) {
    auto* a = machine->GetState<StateA>();
    auto* b = machine->GetState<StateB>();
    b->onEnter = [&] { machine->ChangeState<StateC>(); };
    machine->ChangeState<StateB>();
    EXPECT_EQ(machine->CurrentState(), b);  // ends in the state being entered
    b->onEnter = nullptr;
    b->onExit = [&] { machine->ChangeState<StateC>(); };
    machine->ChangeState<StateA>();
    EXPECT_EQ(machine->CurrentState(), a);
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter2", "exit2", "enter1"}));
    EXPECT_FALSE(machine->IsInTransition());
    machine->ChangeState<StateC>();  // the guard is down again
    EXPECT_EQ(gLog.back(), "enter3");
}

TEST_F(StateMachineTest, GetStateAddsOneComponentAndKeepsItBetweenVisits) {
    auto* a = machine->GetState<StateA>();
    EXPECT_EQ(machine->GetState<StateA>(), a);
    std::vector<StateA*> found;
    object->GetComponents(found);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(&a->gameObject(), object);
    machine->ChangeState<StateA>();
    machine->ChangeState<StateB>();
    machine->ChangeState<StateA>();
    EXPECT_EQ(a->visits, 2);
}

TEST_F(StateMachineTest, DefaultHooksAddAndRemoveListeners) {
    int removed = 0;
    auto* s = machine->GetState<Listening>();
    s->removed = &removed;
    machine->ChangeState<Listening>();
    EXPECT_EQ(s->added, 1);
    machine->ChangeState<StateA>();
    EXPECT_EQ(removed, 1);
    machine->ChangeState<Listening>();
    world.Destroy(s);  // destroyed while current: the destroy hook lets go
    world.Step(0.016f);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(machine->CurrentState(), nullptr);  // the machine does not keep a freed state
}

// The universal machine runs the same transition over plain objects.
class Plain : public rg::IState {
public:
    explicit Plain(std::string n) : name(std::move(n)) {}
    std::string name;
    std::function<void()> onEnter;
    void Enter() override {
        gLog.push_back("enter " + name);
        if (onEnter) onEnter();
    }
    void Exit() override { gLog.push_back("exit " + name); }
};

class SlotMachine : public rg::UniversalStateMachine {};

TEST(UniversalStateMachineTest, SameTransitionRules) {
    gLog.clear();
    SlotMachine m;
    Plain locked("locked"), ready("ready"), onStage("onStage");
    m.ChangeState(&locked);
    m.ChangeState(&locked);
    ready.onEnter = [&] { m.ChangeState(&onStage); };
    m.ChangeState(&ready);
    EXPECT_EQ(m.CurrentState(), &ready);
    m.ChangeState(nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"enter locked", "exit locked", "enter ready", "exit ready"}));
    EXPECT_EQ(m.CurrentState(), nullptr);
}

// The game's states reach the manager through `owner`.
class MenuLike : public rg::GameState {};

// (A second manager removing itself is in the single-instance suite, SingletonTest.cpp.)
TEST(GameManagerTest, StatesGetTheirOwner) {
    World world;
    GameObject* o = world.CreateObject("GameManager");
    auto* manager = o->AddComponent<rg::GameManager>();
    EXPECT_EQ(rg::GameManager::Instance(), manager);
    auto* state = manager->GetState<MenuLike>();
    EXPECT_EQ(state->owner, manager);
}

}  // namespace
