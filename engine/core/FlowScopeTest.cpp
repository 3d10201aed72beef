#include "engine/core/FlowScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FlowResumptions.h"
#include "engine/core/Task.h"
#include "engine/core/TestLoop.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

// Notes the end of a frame's locals, so a test sees the destructors ran.
struct Witness {
  Trace& trace;
  std::string name;
  ~Witness() { trace.push_back(name + " gone"); }
};

// An owner that outlives its callers (a manager), whose flow reads what it
// was handed by reference after its wait.
class Service {
 public:
  FlowScope& Flows() { return flows_; }
  Task<int> Send(const std::string& request, Task<void> reply) {
    co_await reply;
    co_return static_cast<int>(request.size());
  }

 private:
  FlowScope flows_;
};

// An owner of the shape of a dialog: state its flows touch after each wait,
// and its scope as its last member.
class Owner {
 public:
  explicit Owner(Trace& trace) : trace_(trace) {}
  FlowScope& Flows() { return flows_; }

  Task<int> WaitThenTouch(Task<void> wait, std::string name) {
    Witness witness{trace_, name};
    co_await wait;
    trace_.push_back(name + " resumed, counter " + std::to_string(++counter_));
    co_return counter_;
  }

  Task<void> EndsItsOwnScopeThenWaits(Task<void> wait) {
    Witness witness{trace_, "self-ending"};
    flows_.End();
    trace_.push_back("ran on after the end");
    co_await wait;
    trace_.push_back("resumed after the end");
  }

  Task<void> AwaitsItsOwnFlow(Task<void> wait) {
    Witness witness{trace_, "outer"};
    co_await WaitThenTouch(wait, "inner");
    trace_.push_back("outer resumed");
  }

  // Hands a request of its own by reference to a service's flow.
  Task<int> AsksTheService(Service& service, Task<void> reply) {
    Witness witness{trace_, "asker"};
    const std::string request = "hello";
    const int answer = co_await service.Send(request, std::move(reply));
    trace_.push_back("asker resumed");
    co_return answer;
  }

  Task<void> WaitsTwice(Task<void> first, Task<void> second) {
    co_await first;
    trace_.push_back("after first");
    co_await second;
    trace_.push_back("after second");
  }

 private:
  Trace& trace_;
  int counter_ = 0;
  FlowScope flows_;
};

Task<void> Caller(Task<int> flow, Trace& trace) {
  Witness witness{trace, "caller"};
  const int value = co_await flow;
  trace.push_back("caller got " + std::to_string(value));
}

Task<void> Unbound(Task<void> wait, Trace& trace) {
  co_await wait;
  trace.push_back("unbound resumed");
}

// A flow of its owner that must finish whatever becomes of it.
Task<void> RunsOnWithoutItsOwner(Owner& owner, Task<void> wait, Trace& trace, RunsUnbound /*unbound*/ = {}) {
  co_await wait;
  trace.push_back(owner.Flows().Ended() ? "ran on, the owner ended" : "ran on");
}

// How a flow's parameters choose its promise; a flow holding an owner
// otherwise does not compile (the test engine_flow_holding_an_owner_unbound_does_not_compile).
template <class... Params>
using PromiseOf = typename std::coroutine_traits<Task<int>, Params...>::promise_type;
static_assert(std::is_same_v<PromiseOf<Owner&, int>, Detail::BoundCoroutinePromise<int>>);
static_assert(std::is_same_v<PromiseOf<const Owner&, Service&>, Detail::BoundCoroutinePromise<int>>);
static_assert(std::is_same_v<PromiseOf<Owner&, RunsUnbound>, Detail::CoroutinePromise<int>>);
static_assert(std::is_same_v<PromiseOf<int, Service*, RunsUnbound>, Detail::CoroutinePromise<int>>);
static_assert(std::is_same_v<PromiseOf<Owner, int>, Detail::CoroutinePromise<int>>);
static_assert(std::is_same_v<PromiseOf<int, const std::string&>, Detail::CoroutinePromise<int>>);
static_assert(Detail::HoldsAnOwnerUnbound<int, Owner&>);
static_assert(Detail::HoldsAnOwnerUnbound<Owner*>);
static_assert(Detail::HoldsAnOwnerUnbound<int, const Service* const&>);
static_assert(!Detail::HoldsAnOwnerUnbound<int, Service&, RunsUnbound>);

class FlowScopeTest : public ::testing::Test {
 protected:
  TestLoop loop;
  Trace trace;
};

TEST_F(FlowScopeTest, AFlowWhoseOwnerWentIsDestroyedAtItsWaitAndNeverResumes) {
  Promise<void> reply;
  auto owner = std::make_unique<Owner>(trace);
  Task<int> flow = owner->WaitThenTouch(reply.GetTask(), "flow");
  EXPECT_EQ(owner->Flows().LiveFlows(), 1);

  owner.reset();
  EXPECT_EQ(trace, (Trace{"flow gone"}));

  // The late reply finds nobody to resume; under the sanitizer a resume would
  // touch the freed owner.
  reply.SetResult();
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"flow gone"}));
  ASSERT_TRUE(flow.IsCompletedSuccessfully()) << "it ended with nothing";
  EXPECT_EQ(flow.Result(), 0);
}

TEST_F(FlowScopeTest, AFlowWaitingOnADelayGoesWithItsOwnerAndTheDelayFiresIntoNothing) {
  auto owner = std::make_unique<Owner>(trace);
  Task<int> flow = owner->WaitThenTouch(Delay(100), "delayed");
  owner.reset();
  loop.Advance(0.5);
  EXPECT_EQ(trace, (Trace{"delayed gone"}));
}

TEST_F(FlowScopeTest, WhileTheOwnerLivesAFlowRunsAndReturnsAsAnyOther) {
  Promise<void> reply;
  Owner owner(trace);
  Task<void> caller = Caller(owner.WaitThenTouch(reply.GetTask(), "flow"), trace);
  reply.SetResult();
  // As for any task, its awaiters resume inline at its return, before its locals go.
  EXPECT_EQ(trace, (Trace{"flow resumed, counter 1", "caller got 1", "caller gone", "flow gone"}));
  EXPECT_TRUE(caller.IsCompletedSuccessfully());
  EXPECT_EQ(owner.Flows().LiveFlows(), 0);
}

TEST_F(FlowScopeTest, WhoeverAwaitedAFlowThatWentGoesOnAtTheNextPumpWithNothing) {
  Promise<void> reply;
  Task<void> caller;
  {
    Owner owner(trace);
    caller = Caller(owner.WaitThenTouch(reply.GetTask(), "flow"), trace);
  }
  // Not inside the owner's teardown: at the next pump.
  EXPECT_EQ(trace, (Trace{"flow gone"}));
  loop.Pump();
  EXPECT_EQ(trace, (Trace{"flow gone", "caller got 0", "caller gone"}));
  EXPECT_TRUE(caller.IsCompletedSuccessfully());
  // What the flow awaited is let go, not ended: its maker may still finish it.
  EXPECT_TRUE(reply.TrySetResult());
}

TEST_F(FlowScopeTest, AwaitersOfAnEndedFlowAreDroppedWhenNoPumpComes) {
  Promise<void> reply;
  Task<void> caller;
  {
    Owner owner(trace);
    caller = Caller(owner.WaitThenTouch(reply.GetTask(), "flow"), trace);
  }
  // A reset dispatcher (a test's end, a teardown) never runs the settlement:
  // the caller's frame goes rather than leaking.
  Dispatcher::Main().Reset();
  EXPECT_EQ(trace, (Trace{"flow gone", "caller gone"}));
  EXPECT_FALSE(caller.IsCompleted());
}

TEST_F(FlowScopeTest, AFlowOfTheSameOwnerThatAwaitedOneThatWentGoesToo) {
  Promise<void> reply;
  Task<void> outer;
  {
    Owner owner(trace);
    outer = owner.AwaitsItsOwnFlow(reply.GetTask());
  }
  loop.Pump();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "outer resumed"), 0);
  EXPECT_TRUE(outer.IsCompletedSuccessfully());
}

TEST_F(FlowScopeTest, AFlowThatEndsItsOwnScopeRunsToItsNextWaitAndGoesThere) {
  Promise<void> reply;
  Owner owner(trace);
  Task<void> flow = owner.EndsItsOwnScopeThenWaits(reply.GetTask());
  EXPECT_EQ(trace, (Trace{"ran on after the end", "self-ending gone"}));
  reply.SetResult();
  EXPECT_EQ(trace, (Trace{"ran on after the end", "self-ending gone"}));
}

// A wait on something already done suspends nothing, yet the owner is gone all the same.
TEST_F(FlowScopeTest, AFlowWhoseOwnerEndedGoesAtItsNextWaitEvenWhenWhatItAwaitsIsDone) {
  Promise<void> reply;
  reply.SetResult();
  Owner owner(trace);
  Task<void> flow = owner.EndsItsOwnScopeThenWaits(reply.GetTask());
  EXPECT_EQ(trace, (Trace{"ran on after the end", "self-ending gone"}));
}

TEST_F(FlowScopeTest, AFlowStartedOnAnEndedScopeGoesAtItsFirstWait) {
  Promise<void> reply;
  Owner owner(trace);
  owner.Flows().End();
  Task<int> flow = owner.WaitThenTouch(reply.GetTask(), "late");
  reply.SetResult();
  EXPECT_EQ(trace, (Trace{"late gone"}));
}

TEST_F(FlowScopeTest, FlowsOfOneOwnerAwaitingEachOtherAllGoOnce) {
  Promise<void> reply;
  Task<void> outer;
  {
    Owner owner(trace);
    outer = owner.AwaitsItsOwnFlow(reply.GetTask());
    EXPECT_EQ(owner.Flows().LiveFlows(), 2);
  }
  // The inner flow goes at once; the outer one when the inner one has ended.
  EXPECT_EQ(trace, (Trace{"inner gone"}));
  loop.Pump();
  EXPECT_EQ(trace, (Trace{"inner gone", "outer gone"}));
  reply.SetResult();
  loop.Pump();
  EXPECT_EQ(trace.size(), 2U);
}

TEST_F(FlowScopeTest, AFlowWaitingOnAnotherThatHoldsItsRequestByReferenceGoesOnlyWhenThatOneEnds) {
  Service service;
  Promise<void> reply;
  auto owner = std::make_unique<Owner>(trace);
  Task<int> asked = owner->AsksTheService(service, reply.GetTask());
  owner.reset();
  loop.Pump();
  EXPECT_EQ(trace, Trace{}) << "the service's flow still reads the request";
  EXPECT_FALSE(asked.IsCompleted());
  // Under the sanitizer, a frame destroyed with its owner would leave the
  // service reading a freed request here.
  reply.SetResult();
  EXPECT_EQ(trace, (Trace{"asker gone"})) << "let go, never resumed";
  EXPECT_EQ(service.Flows().LiveFlows(), 0);
  loop.Pump();
  ASSERT_TRUE(asked.IsCompletedSuccessfully()) << "its awaiters hear once it went";
  EXPECT_EQ(asked.Result(), 0);
}

TEST_F(FlowScopeTest, AWaitWhosePromiseWentDropsTheBoundFlowAsItDropsAnyOther) {
  Owner owner(trace);
  Task<int> flow;
  {
    Promise<void> abandoned;
    flow = owner.WaitThenTouch(abandoned.GetTask(), "flow");
  }
  EXPECT_EQ(trace, (Trace{"flow gone"}));
  EXPECT_EQ(owner.Flows().LiveFlows(), 0);
  loop.Pump();
  EXPECT_FALSE(flow.IsCompleted()) << "its owner lives: nothing ended it";
}

TEST_F(FlowScopeTest, AnOwnerThatGoesBetweenTwoWaitsStopsTheFlowAfterTheFirst) {
  Promise<void> first;
  Promise<void> second;
  auto owner = std::make_unique<Owner>(trace);
  Task<void> flow = owner->WaitsTwice(first.GetTask(), second.GetTask());
  first.SetResult();
  owner.reset();
  second.SetResult();
  EXPECT_EQ(trace, (Trace{"after first"}));
}

TEST_F(FlowScopeTest, FlowsOfOtherCoroutinesAreNotBound) {
  Promise<void> reply;
  Task<void> flow;
  {
    Owner owner(trace);
    flow = Unbound(reply.GetTask(), trace);
  }
  reply.SetResult();
  EXPECT_EQ(trace, (Trace{"unbound resumed"}));
}

TEST_F(FlowScopeTest, AFlowThatSaysItRunsUnboundGoesOnAfterTheOwnerItTookFirstEnded) {
  Promise<void> reply;
  Owner owner(trace);
  Task<void> flow = RunsOnWithoutItsOwner(owner, reply.GetTask(), trace);
  EXPECT_EQ(owner.Flows().LiveFlows(), 0);
  owner.Flows().End();
  reply.SetResult();
  EXPECT_EQ(trace, (Trace{"ran on, the owner ended"}));
}

TEST_F(FlowScopeTest, ACopiedOwnerHasAScopeOfItsOwn) {
  Promise<void> reply;
  Owner original(trace);
  Task<int> flow = original.WaitThenTouch(reply.GetTask(), "flow");
  {
    Owner copy(original);
    EXPECT_EQ(copy.Flows().LiveFlows(), 0);
  }
  reply.SetResult();
  EXPECT_EQ(trace, (Trace{"flow resumed, counter 1", "flow gone"}));
}

TEST_F(FlowScopeTest, EveryWaitOnATaskIsCountedAsASuspension) {
  Promise<void> first;
  Promise<void> second;
  Owner owner(trace);
  const long long before = FlowSuspensions::Count();
  Task<void> bound = owner.WaitsTwice(first.GetTask(), second.GetTask());
  Task<void> unbound = Unbound(first.GetTask(), trace);
  first.SetResult();
  second.SetResult();
  EXPECT_EQ(FlowSuspensions::Count() - before, 3);
}

// The one who settles a task learns from the counts whether a bound flow heard it: resumed, or let go because its
// owner went, whether it was destroyed at its wait or kept there for a running flow.
TEST_F(FlowScopeTest, AnAnswerCountsItsBoundWaiterAsResumedOrLetGo) {
  struct Case {
    const char* name;
    bool ownerGoes;
    bool onARunningFlow;
  };
  for (const Case& c : {Case{"heard", false, false}, Case{"owner went, at a promise", true, false},
                        Case{"owner went, at a running flow", true, true}}) {
    SCOPED_TRACE(c.name);
    Promise<void> answer;
    Task<void> running = Unbound(answer.GetTask(), trace);
    auto owner = std::make_unique<Owner>(trace);
    Task<int> flow = owner->WaitThenTouch(c.onARunningFlow ? running : answer.GetTask(), "flow");
    if (c.ownerGoes) owner.reset();
    const long long resumed = FlowResumptions::Resumed();
    const long long letGo = FlowResumptions::LetGo();
    answer.SetResult();
    EXPECT_EQ(FlowResumptions::Resumed() - resumed, c.ownerGoes ? 0 : 1);
    EXPECT_EQ(FlowResumptions::LetGo() - letGo, c.ownerGoes ? 1 : 0);
  }
}

}  // namespace
}  // namespace Engine
