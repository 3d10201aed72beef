/*
 * Checks when component hooks, member flows and routines run, by stepping the main World, Clock,
 * Dispatcher and RoutineScheduler a 60th of a second at a time. SceneLoop::Frame plays one frame,
 * and Recorder, Waiter and Stepper leave traces or counts that the tests compare with the expected
 * ones. Some effects come inside the call, such as the create hook on an active node or
 * DestroyImmediate, while others wait for a pass of the next Frame, such as the start hook or
 * Object::Destroy. Where loop.Frame() stands therefore matters as much as the calls around it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SubtreeFlows.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// The scene passes of one frame, in the frame loop's order, without rendering.
class SceneLoop {
 public:
  SceneLoop() { Reset(); }
  ~SceneLoop() { Reset(); }
  void Frame() {
    Clock::Main().BeginFrame(1.0 / 60);
    World::Main().RunStartPass();
    World::Main().RunUpdatePass();
    Dispatcher::Main().PumpTasks();
    RoutineScheduler::Main().RunFrameStep();
    World::Main().RunLateUpdatePass();
    RoutineScheduler::Main().RunEndOfFrame();
    Dispatcher::Main().RunEndOfFrame();
    // Comes after the hook passes, so an object handed to Object::Destroy before the frame still
    // gets its update and late update in it.
    World::Main().RunDeferredDestroys();
    Clock::Main().EndFrame();
  }

 private:
  static void Reset() {
    // The world goes first: its teardown may still run hooks and report exceptions to the
    // Dispatcher, and the resets after it clear what that leaves.
    World::Main().Reset();
    RoutineScheduler::Main().Reset();
    Dispatcher::Main().Reset();
    Clock::Main().Reset();
  }
};

using Trace = std::vector<std::string>;

class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  // With no trace the recorder only counts updates, which is enough for tests that don't compare
  // order. The trace is not owned and must outlive the component.
  explicit Recorder(Trace* trace = nullptr, std::string tag = "r") : trace_(trace), tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void OnCreate() override { Note("created"); }
  void OnEnable() override { Note("enabled"); }
  void OnStart() override { Note("started"); }
  void OnUpdate() override {
    ++updates;
    Note("update");
  }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disabled"); }
  void OnDestroy() override { Note("destroyed"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnApplicationQuit() override { Note("quit"); }

 private:
  void Note(const std::string& what) {
    if (trace_) trace_->push_back(tag_ + " " + what);
  }
  Trace* trace_;
  std::string tag_;
};

class LifeCycleTest : public ::testing::Test {
 protected:
  Trace trace;  // before the loop: the world's teardown still reports into it
  SceneLoop loop;
};

TEST_F(LifeCycleTest, HooksRunInTheirFixedOrder) {
  Node& node = Node::Create("A");
  node.AddComponent<Recorder>(&trace);
  EXPECT_EQ(trace, (Trace{"r created", "r enabled"}));
  loop.Frame();
  loop.Frame();
  node.SetActive(false);
  node.SetActive(true);
  Object::Destroy(&node);
  EXPECT_EQ(trace.back(), "r enabled");  // destruction waits for the end of the frame
  loop.Frame();
  // Two updates come before the toggle and one after it, with no second start between them,
  // because started_ stays set when a component is disabled. The last frame still updates the
  // node, then disables and destroys it at its end.
  EXPECT_EQ(trace, (Trace{"r created", "r enabled", "r started", "r update", "r late", "r update", "r late",
                          "r disabled", "r enabled", "r update", "r late", "r disabled", "r destroyed"}));
}

TEST_F(LifeCycleTest, AnInactiveNodeDefersCreationUntilItIsFirstActive) {
  Node& parent = Node::Create("Parent");
  parent.SetActive(false);
  Node& child = Node::Create("Child", &parent);
  auto& recorder = child.AddComponent<Recorder>(&trace);
  loop.Frame();
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"r created", "r enabled", "r started", "r update", "r late"}));
  // Never created, never destroyed: a component that did not wake gets no destroy hook.
  trace.clear();
  Node& sleeper = Node::Create("Sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Recorder>(&trace, "s");
  Object::DestroyImmediate(&sleeper);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifeCycleTest, ADisabledComponentIsCreatedButNotEnabledOrStarted) {
  Node& node = Node::Create("A");
  node.SetActive(false);
  auto& recorder = node.AddComponent<Recorder>(&trace);
  // On an inactive node this only stores the flag. Activation then runs the create hook regardless
  // of it, but leaves out enable and with it the queueing for start.
  recorder.SetEnabled(false);
  node.SetActive(true);
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"r created"}));
  recorder.SetEnabled(true);
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"r created", "r enabled", "r started", "r update", "r late"}));
}

TEST_F(LifeCycleTest, StartRunsOnceBeforeTheFirstUpdateInTreeOrder) {
  Node& root = Node::Create("Root");
  Node& child = Node::Create("Child", &root);
  // The child's component is added first and so queued first, yet root must start first: the start
  // pass goes by place in the tree, not by queue order.
  child.AddComponent<Recorder>(&trace, "child");
  root.AddComponent<Recorder>(&trace, "root");
  trace.clear();
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"root started", "child started", "root update", "child update", "root late", "child late"}));
}

TEST_F(LifeCycleTest, DestroyIsDeferredToTheEndOfTheFrameAndThePresenceTestFollowsIt) {
  Node& node = Node::Create("A");
  auto& recorder = node.AddComponent<Recorder>(&trace);
  Ref<Node> nodeRef(node);
  Ref<Recorder> componentRef(recorder);
  loop.Frame();
  Object::Destroy(&node);
  EXPECT_TRUE(nodeRef);  // still there until the frame ends
  EXPECT_TRUE(node.IsPendingDestroy());
  loop.Frame();
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(World::Main().Roots().empty());
}

TEST_F(LifeCycleTest, DestroyImmediateDetachesAtOnceAndChildrenGoWithTheParent) {
  Node& parent = Node::Create("Parent");
  Node& child = Node::Create("Child", &parent);
  child.AddComponent<Recorder>(&trace, "child");
  Ref<Node> childRef(child);
  Object::DestroyImmediate(&parent);
  EXPECT_FALSE(childRef);
  // No frame ran, so there is neither start nor update between enabled and disabled.
  EXPECT_EQ(trace, (Trace{"child created", "child enabled", "child disabled", "child destroyed"}));
}

TEST_F(LifeCycleTest, DestroyingOneComponentLeavesItsNode) {
  Node& node = Node::Create("A");
  auto& gone = node.AddComponent<Recorder>(&trace, "gone");
  node.AddComponent<Recorder>(&trace, "kept");
  Object::Destroy(&gone);
  loop.Frame();
  EXPECT_EQ(node.GetComponents<Recorder>().size(), 1u);
  EXPECT_FALSE(node.IsDestroyed());
}

TEST_F(LifeCycleTest, PauseAndQuitReachActiveComponents) {
  Node& node = Node::Create("A");
  node.AddComponent<Recorder>(&trace);
  trace.clear();
  // No frame has run, so the recorder is enabled but not started; pause asks only for enabled and
  // quit only for created.
  World::Main().BroadcastApplicationPause(true);
  World::Main().BroadcastApplicationPause(false);
  World::Main().BroadcastApplicationQuit();
  EXPECT_EQ(trace, (Trace{"r paused", "r resumed", "r quit"}));
}

TEST_F(LifeCycleTest, AThrowingHookIsReportedAndTheFrameGoesOn) {
  struct Thrower : Component {
    ENGINE_COMPONENT(Thrower)
   protected:
    void OnUpdate() override { throw std::runtime_error("update failed"); }
  };
  int uncaught = 0;
  Dispatcher::Main().SetUncaughtHandler([&](std::exception_ptr) { ++uncaught; });
  Node& node = Node::Create("A");
  // Shares its node with the recorder, whose one update shows that the exception ended neither the
  // node's turn nor the pass.
  node.AddComponent<Thrower>();
  auto& recorder = node.AddComponent<Recorder>();
  loop.Frame();
  EXPECT_EQ(uncaught, 1);
  EXPECT_EQ(recorder.updates, 1);
}

// A component whose member coroutine waits across the component's
// destruction, then writes to its fields and calls the engine. Under
// AddressSanitizer a touch of freed memory fails the test.
class Waiter : public Component {
  ENGINE_COMPONENT(Waiter)
 public:
  Task<int> WaitThenTouch(Task<void> gate) {
    co_await gate;
    steps += 1;
    GetNode().SetActive(false);
    SetEnabled(false);
    lateChild = Ref<Node>(Node::Create("Late", &GetNode()));
    // Gives 1 when the flow really resumed. A flow ended at its wait completes with the default
    // int 0 instead, which is how the tests tell the two apart.
    co_return steps;
  }
  int steps = 0;
  Ref<Node> lateChild;
  std::vector<int> payload = std::vector<int>(1000, 7);
};

TEST_F(LifeCycleTest, AFlowOfADestroyedComponentNeverResumesAndEndsWithNothing) {
  Promise<void> gate;
  Task<int> flow;
  Ref<Waiter> waiterRef;
  {
    Node& node = Node::Create("Owner");
    auto& waiter = node.AddComponent<Waiter>();
    waiterRef = waiter;
    flow = waiter.WaitThenTouch(gate.GetTask());
    // Only marks the node; the teardown comes at the end of the next Frame. The gate is therefore
    // settled after that one, and another Frame follows so that a pump could deliver the result.
    Object::Destroy(&node);
  }
  loop.Frame();
  ASSERT_FALSE(waiterRef);
  gate.SetResult();
  loop.Frame();
  ASSERT_TRUE(flow.IsCompletedSuccessfully());
  EXPECT_EQ(flow.Result(), 0) << "nothing of the flow ran after its wait";
  EXPECT_TRUE(World::Main().Roots().empty());  // the flow built nothing late
}

TEST_F(LifeCycleTest, ADestroyedComponentsWaitingFlowLetsItsMemoryGoAtOnce) {
  std::weak_ptr<const void> memory;
  Promise<void> gate;
  Task<int> flow;
  {
    Node& node = Node::Create("Owner");
    auto& waiter = node.AddComponent<Waiter>();
    // Kept as a weak pointer, so the test itself doesn't hold the component. It must expire below
    // although the flow is still waiting on the gate, which means that a waiting flow may not own
    // its component.
    memory = waiter.PinForFlow();
    flow = waiter.WaitThenTouch(gate.GetTask());
    Object::DestroyImmediate(&node);
  }
  EXPECT_TRUE(memory.expired());
  // True means the gate was still pending: ending the flow doesn't settle what it awaited.
  EXPECT_TRUE(gate.TrySetResult());
}

// Settles a gate from its destroy hook, as a dialog that answers its caller when it goes.
class GateOnDestroy : public Component {
  ENGINE_COMPONENT(GateOnDestroy)
 public:
  explicit GateOnDestroy(const Promise<void>& gate = {}) : gate_(gate) {}

 protected:
  void OnDestroy() override { gate_.TrySetResult(); }

 private:
  Promise<void> gate_;
};

// The flow of a node further down the destroyed subtree than the hook: every
// flow of the subtree ends before the first destroy hook runs, so none
// resumes into its half-torn component.
TEST_F(LifeCycleTest, ADestroyHookSettlingWhatAFlowFurtherDownAwaitsResumesNothing) {
  struct Case {
    const char* name;
    bool immediate;
  };
  for (const Case& c : {Case{"at the frame's end", false}, Case{"at once", true}}) {
    SCOPED_TRACE(c.name);
    Promise<void> gate;
    Node& parent = Node::Create("Parent");
    parent.AddComponent<GateOnDestroy>(gate);
    Node& child = Node::Create("Child", &parent);
    // Left waiting on the gate that the parent's destroy hook will settle. If the flow were still
    // live at that moment, it would resume on a component about to go.
    Task<int> flow = child.AddComponent<Waiter>().WaitThenTouch(gate.GetTask());
    if (c.immediate) {
      Object::DestroyImmediate(&parent);
    } else {
      Object::Destroy(&parent);
    }
    loop.Frame();
    loop.Frame();  // an ended flow's awaiters hear at the pump after it went
    EXPECT_FALSE(gate.IsPending()) << "the hook ran";
    ASSERT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(flow.Result(), 0) << "nothing of the flow ran after its wait";
  }
}

// A subtree that goes later (a restart's old scene) ends its flows at once,
// those of inactive nodes too, and a flow started after that ends at its first wait.
TEST_F(LifeCycleTest, EndingASubtreesFlowsResumesNoneOfThemThoughItsNodesStay) {
  Promise<void> gate;
  Node& root = Node::Create("OldScene");
  Node& hidden = Node::Create("Hidden", &root);
  hidden.SetActive(false);
  Task<int> early = root.AddComponent<Waiter>().WaitThenTouch(gate.GetTask());
  Task<int> inactive = hidden.AddComponent<Waiter>().WaitThenTouch(gate.GetTask());
  // The flows early and inactive end here, while late is started afterwards on a scope that has
  // already ended. The gate is settled after all three, so a flow still live would resume.
  EndSubtreeFlows(root);
  Task<int> late = root.GetComponent<Waiter>()->WaitThenTouch(gate.GetTask());
  gate.SetResult();
  loop.Frame();
  loop.Frame();
  for (Task<int>* flow : {&early, &inactive, &late}) {
    ASSERT_TRUE(flow->IsCompletedSuccessfully());
    EXPECT_EQ(flow->Result(), 0) << "nothing of the flow ran after its wait";
  }
  // A flow resumed on root would have added Late, making 2 children, and switched root off.
  EXPECT_EQ(root.ChildCount(), 1) << "the nodes stay, with nothing built late";
  EXPECT_TRUE(root.ActiveSelf());
}

TEST_F(LifeCycleTest, HooksMayDestroyAndCreateWhileAPassRuns) {
  struct Spawner : Component {
    ENGINE_COMPONENT(Spawner)
   protected:
    void OnUpdate() override {
      Node& spawned = Node::Create("Spawned");
      spawned.AddComponent<Recorder>();
      // Deferred, so the node outlives its own hook, and the component updates once before it goes
      // with the frame.
      Object::Destroy(&GetNode());
    }
  };
  Node& node = Node::Create("A");
  node.AddComponent<Spawner>();
  loop.Frame();
  ASSERT_EQ(World::Main().Roots().size(), 1u);
  EXPECT_EQ(World::Main().Roots()[0]->Name(), "Spawned");
}

class Stepper : public Component {
  ENGINE_COMPONENT(Stepper)
 public:
  // The trace is held by reference across the waits, so it must outlive the routine, as the
  // fixture's member does.
  Routine Steps(Trace& trace) {
    trace.push_back("begin");
    co_await Wait::NextFrame();
    trace.push_back("next frame");
    co_await Wait::Seconds(0.1);
    trace.push_back("after 0.1 s");
    co_await Wait::EndOfFrame();
    trace.push_back("end of frame");
  }
  Routine AwaitTask(Task<int> task, Trace& trace) {
    const int value = co_await task;
    trace.push_back("got " + std::to_string(value));
  }
};

TEST_F(LifeCycleTest, RoutinesStepWithTheFrames) {
  Node& node = Node::Create("A");
  auto& stepper = node.AddComponent<Stepper>();
  auto handle = stepper.StartRoutine(stepper.Steps(trace));
  EXPECT_EQ(trace, (Trace{"begin"}));  // starts inside StartRoutine
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"begin"}));
  loop.Frame();
  EXPECT_EQ(trace, (Trace{"begin", "next frame"}));
  // Six frames of 1/60 s make 0.1 s, and the seventh leaves room for rounding. The end-of-frame
  // wait can end in the same Frame, as RunEndOfFrame comes after the routine step.
  for (int i = 0; i < 7; ++i) loop.Frame();
  EXPECT_EQ(trace.back(), "end of frame");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(LifeCycleTest, AStoppedRoutineIsNeverResumed) {
  Node& node = Node::Create("A");
  auto& stepper = node.AddComponent<Stepper>();
  Promise<int> promise;
  stepper.StartRoutine(stepper.AwaitTask(promise.GetTask(), trace));
  auto steps = stepper.StartRoutine(stepper.Steps(trace));
  node.SetActive(false);  // deactivation stops every routine of the node
  EXPECT_FALSE(steps.IsRunning());
  // Reactivating brings no routine back, so the promise settled next has none to resume.
  node.SetActive(true);
  promise.SetResult(5);
  for (int i = 0; i < 3; ++i) loop.Frame();
  EXPECT_EQ(trace, (Trace{"begin"}));
}

TEST_F(LifeCycleTest, ARoutineAwaitsATask) {
  Node& node = Node::Create("A");
  auto& stepper = node.AddComponent<Stepper>();
  Promise<int> promise;
  stepper.StartRoutine(stepper.AwaitTask(promise.GetTask(), trace));
  // Resumes the routine inside this call, as no Frame runs before the check.
  promise.SetResult(5);
  EXPECT_EQ(trace, (Trace{"got 5"}));
}

}  // namespace
}  // namespace Engine
