/*
 * Exercises tasks and promises through small coroutines that write what they do into a trace, or
 * into references the test holds, so that the order of suspending, resuming and destroying frames
 * can be compared with an expected list. Where a flow waits on a promise, the test settles it by
 * hand or lets it go. Completion on the main thread shows its effect before the call returns,
 * while delays and work from other threads need the loop to be pumped or stepped. The later cases
 * count copies and handles to pin down when a finished task's value is moved, copied, changed in
 * place or recycled.
 */
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TestLoop.h"

namespace Engine {
namespace {

// GoogleTest builds a new fixture for each test, so the trace starts empty. Flows keep references
// to it.
class TaskTest : public ::testing::Test {
 protected:
  TestLoop loop;
  std::vector<std::string> trace;
};

// The task is taken by value, so the suspended frame itself keeps the awaited state alive while it
// waits.
Task<int> AwaitValue(Task<int> inner, std::vector<std::string>& trace, std::string name) {
  trace.push_back(name + " waits");
  const int value = co_await inner;
  trace.push_back(name + " got " + std::to_string(value));
  co_return value + 1;
}

TEST_F(TaskTest, StartsEagerlyAndRunsUpToItsFirstPendingAwait) {
  Promise<int> promise;
  auto task = AwaitValue(promise.GetTask(), trace, "a");
  EXPECT_EQ(trace, (std::vector<std::string>{"a waits"}));
  EXPECT_FALSE(task.IsCompleted());
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesAtOnce) {
  auto task = AwaitValue(Task<int>::FromResult(41), trace, "a");
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 42);
  EXPECT_EQ(trace, (std::vector<std::string>{"a waits", "a got 41"}));
}

TEST_F(TaskTest, CompletingOnTheMainThreadResumesAwaitersInlineInOrder) {
  Promise<int> promise;
  auto first = AwaitValue(promise.GetTask(), trace, "first");
  auto second = AwaitValue(promise.GetTask(), trace, "second");
  promise.SetResult(7);
  // Both resumed before SetResult returned, with no pump in between.
  EXPECT_EQ(trace, (std::vector<std::string>{"first waits", "second waits", "first got 7", "second got 7"}));
  EXPECT_EQ(first.Result(), 8);
  EXPECT_EQ(second.Result(), 8);
}

// The promise is already faulted at the await, so nothing suspends: the rethrown fault ends the
// coroutine and is stored in its task, and the caller of Fails sees no exception.
Task<int> Fails() {
  Promise<int> promise;
  promise.SetException(std::make_exception_ptr(std::runtime_error("boom")));
  co_return co_await promise.GetTask();
}

Task<int> PassesOn(Task<int> inner) { co_return co_await inner; }

TEST_F(TaskTest, AFaultTravelsThroughSeveralAwaits) {
  Promise<int> promise;
  auto outer = PassesOn(PassesOn(PassesOn(promise.GetTask())));
  // Each frame's rethrown fault settles its own task, which resumes the next frame out, so all
  // three have faulted before SetException returns.
  promise.SetException(std::make_exception_ptr(std::runtime_error("deep")));
  ASSERT_TRUE(outer.IsFaulted());
  EXPECT_THROW(
      {
        try {
          outer.Result();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "deep");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_TRUE(PassesOn(Fails()).IsFaulted());
}

TEST_F(TaskTest, CancellationIsADistinctFault) {
  Promise<int> promise;
  auto outer = PassesOn(promise.GetTask());
  // Cancelling stores a TaskCanceledException along with a status of its own. An awaiting
  // coroutine only meets the exception, so its task ends as faulted, not canceled.
  EXPECT_TRUE(promise.TrySetCanceled());
  EXPECT_TRUE(promise.GetTask().IsCanceled());
  EXPECT_FALSE(promise.GetTask().IsFaulted());
  // The awaiting flow sees the cancellation as a fault of its own.
  EXPECT_TRUE(outer.IsFaulted());
  EXPECT_THROW(outer.Result(), TaskCanceledException);
}

TEST_F(TaskTest, ASecondCompletionIsRejectedAndTheFirstOutcomeStays) {
  Promise<int> promise;
  promise.SetResult(1);
  EXPECT_THROW(promise.SetResult(2), InvalidOperationException);
  EXPECT_THROW(promise.SetException(std::make_exception_ptr(std::runtime_error("late"))), InvalidOperationException);
  EXPECT_FALSE(promise.TrySetResult(3));
  EXPECT_FALSE(promise.TrySetCanceled());
  EXPECT_EQ(promise.GetTask().Result(), 1);
}

TEST_F(TaskTest, ResultOfAnUnfinishedTaskIsAnError) {
  Promise<int> promise;
  EXPECT_THROW(promise.GetTask().Result(), InvalidOperationException);
}

// A local of this type logs the end of its coroutine frame, whether the body finished or the frame
// was destroyed while suspended.
struct Witness {
  std::vector<std::string>& trace;
  ~Witness() { trace.push_back("frame destroyed"); }
};

Task<void> WaitsForever(Task<void> never, std::vector<std::string>& trace) {
  Witness witness{trace};
  co_await never;
  trace.push_back("resumed");
}

TEST_F(TaskTest, AnAbandonedPromiseDestroysItsWaitersWithoutResumingThem) {
  Task<void> outer;
  {
    Promise<void> promise;
    outer = WaitsForever(promise.GetTask(), trace);
    EXPECT_TRUE(trace.empty());
  }
  // Leaving the block removed the state's last completer with no outcome claimed, so the waiting
  // frame was destroyed where it stood. Its locals are unwound, but its own task stays pending for
  // good.
  EXPECT_EQ(trace, (std::vector<std::string>{"frame destroyed"}));
  EXPECT_FALSE(outer.IsCompleted());
}

TEST_F(TaskTest, AbandonmentCascadesThroughWaitingChains) {
  Task<void> top;
  {
    Promise<void> promise;
    auto middle = WaitsForever(promise.GetTask(), trace);
    top = WaitsForever(middle, trace);
  }
  // Destroying the middle frame also destroys its coroutine promise, the only completer of the
  // middle task, and that in turn destroys the top frame waiting on it: two entries from one lost
  // promise.
  EXPECT_EQ(trace, (std::vector<std::string>{"frame destroyed", "frame destroyed"}));
}

Task<void> Sleeps(int ms, std::string name, std::vector<std::string>& trace) {
  co_await Delay(ms);
  trace.push_back(name);
}

TEST_F(TaskTest, DelaysFireInDueOrderAtTheTaskPump) {
  auto late = Sleeps(300, "300", trace);
  auto early = Sleeps(100, "100", trace);
  auto tie = Sleeps(100, "100 again", trace);
  loop.Pump();
  EXPECT_TRUE(trace.empty());
  loop.Frame(0.099);
  EXPECT_TRUE(trace.empty());
  // 0.099 s falls short of the 0.1 s delays and the further 0.002 s brings the total to 0.101 s,
  // so both come due in this frame, in the order they were started.
  loop.Frame(0.002);
  EXPECT_EQ(trace, (std::vector<std::string>{"100", "100 again"}));
  loop.Frame(1.0);
  EXPECT_EQ(trace, (std::vector<std::string>{"100", "100 again", "300"}));
}

TEST_F(TaskTest, APostFromAnotherThreadRunsOnTheMainThread) {
  std::thread::id ranOn;
  std::thread worker([&] { Post([&] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  EXPECT_EQ(ranOn, std::thread::id());
  loop.Pump();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

Task<void> RecordThread(Task<int> inner, std::thread::id& resumedOn, int& value) {
  value = co_await inner;
  resumedOn = std::this_thread::get_id();
}

TEST_F(TaskTest, AResultFromAnotherThreadResumesAtTheTaskPump) {
  Promise<int> promise;
  std::thread::id resumedOn;
  int value = 0;
  auto flow = RecordThread(promise.GetTask(), resumedOn, value);
  bool first = false;
  std::thread worker([&] { first = promise.TrySetResult(5); });
  worker.join();
  EXPECT_TRUE(first);
  // The worker has claimed the outcome, but off the main thread the value and status are applied
  // by a posted call. Until the pump the task therefore reads as pending while further attempts to
  // settle it are already refused.
  EXPECT_FALSE(flow.IsCompleted());
  EXPECT_FALSE(promise.TrySetResult(6));  // already claimed by the worker
  loop.Pump();
  EXPECT_EQ(value, 5);
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsTheFirstFault) {
  Promise<void> a, b;
  auto all = WhenAll({a.GetTask(), b.GetTask()});
  b.SetException(std::make_exception_ptr(std::runtime_error("b")));
  EXPECT_FALSE(all.IsCompleted());
  a.SetResult();
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_THROW(all.Result(), std::runtime_error);

  // With two faults, the one of the earlier task in the list surfaces, even
  // when it came later in time.
  Promise<void> c, d, e;
  auto both = WhenAll({c.GetTask(), d.GetTask(), e.GetTask()});
  e.SetException(std::make_exception_ptr(std::runtime_error("e")));
  d.SetException(std::make_exception_ptr(std::runtime_error("d")));
  EXPECT_FALSE(both.IsCompleted());
  // Settling c runs the rest of the loop in one go: d is found faulted and its fault kept, then
  // e's is caught and ignored because one is already held.
  c.SetResult();
  ASSERT_TRUE(both.IsFaulted());
  try {
    both.Result();
    FAIL() << "no fault";
  } catch (const std::runtime_error& fault) {
    EXPECT_STREQ(fault.what(), "d");
  }
}

TEST_F(TaskTest, AwaitingANullTaskFaults) {
  // A null task counts as ready, so the await does not suspend and the invalid_argument is thrown
  // inside the coroutine, where it becomes the flow's fault instead of reaching the caller.
  auto flow = [](Task<int> t) -> Task<int> { co_return co_await t; }(Task<int>());
  EXPECT_TRUE(flow.IsFaulted());
  EXPECT_THROW(flow.Result(), std::invalid_argument);
}

// A value that counts its copies, and keeps its text when copied.
struct Counted {
  explicit Counted(int& copies) : copies(&copies) {}
  Counted(const Counted& other) : copies(other.copies), text(other.text) { ++*copies; }
  Counted(Counted&&) = default;
  Counted& operator=(const Counted&) = delete;
  Counted& operator=(Counted&&) = default;
  ~Counted() = default;
  int* copies;
  std::string text = "value";
};

TEST_F(TaskTest, AwaitingATaskThatNoOtherHandleSharesTakesItsValueOverAndOtherwiseCopiesIt) {
  const auto awaitMoved = [](Task<Counted> task) -> Task<std::string> { co_return (co_await std::move(task)).text; };
  const auto awaitKept = [](const Task<Counted>& task) -> Task<std::string> { co_return (co_await task).text; };
  int copies = 0;
  const auto finished = [&copies] {
    Promise<Counted> promise;
    promise.SetResult(Counted(copies));
    return promise.GetTask();
  };

  // The promise inside finished is gone by now and the task is moved along into the awaiter,
  // leaving one handle at the moment of resuming.
  EXPECT_EQ(awaitMoved(finished()).Result(), "value");
  EXPECT_EQ(copies, 0) << "a temporary nobody else holds gives its value up";

  const Task<Counted> shared = finished();
  EXPECT_EQ(awaitMoved(shared).Result(), "value");
  EXPECT_EQ(copies, 1) << "a moved handle whose task another handle shares copies";
  EXPECT_EQ(shared.Result().text, "value") << "and the other handle still reads the value";

  const Task<Counted> kept = finished();
  EXPECT_EQ(awaitKept(kept).Result(), "value");
  EXPECT_EQ(copies, 2) << "a handle awaited in place copies";
  EXPECT_EQ(kept.Result().text, "value");

  Promise<Counted> later;
  auto waiting = awaitMoved(later.GetTask());
  // Here the live promise still shares the state, so the value is copied on resuming and the count
  // goes to 3.
  later.SetResult(Counted(copies));
  EXPECT_EQ(waiting.Result(), "value") << "a pending task awaited moved gets its value when it completes";
}

TEST_F(TaskTest, TakingAFinishedTasksResultTakesItsValueOverOnlyWhenNoOtherHandleSharesIt) {
  int copies = 0;
  const auto finished = [&copies] {
    Promise<Counted> promise;
    promise.SetResult(Counted(copies));
    return promise.GetTask();
  };
  EXPECT_EQ(finished().TakeResult().text, "value");
  EXPECT_EQ(copies, 0);

  Task<Counted> shared = finished();
  const Task<Counted> other = shared;
  EXPECT_EQ(std::move(shared).TakeResult().text, "value");
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(other.Result().text, "value") << "the other handle still reads the value";

  EXPECT_THROW(Task<Counted>::FromException(std::make_exception_ptr(std::runtime_error("lost"))).TakeResult(),
               std::runtime_error);
  Promise<Counted> pending;
  EXPECT_THROW(pending.GetTask().TakeResult(), InvalidOperationException);
}

// Keeps what it is handed, in order.
struct KeptValues final : ValueRecycler<std::string> {
  void Recycle(std::string&& value) override { kept.push_back(std::move(value)); }
  std::vector<std::string> kept;
};

TEST_F(TaskTest, ARecycledValueGoesToItsRecyclerOnlyWhenItsLastHandleGoes) {
  const auto recycler = std::make_shared<KeptValues>();
  std::optional<Task<std::string>> task;
  {
    Promise<std::string> promise;
    promise.SetValueRecycler(recycler);
    task = promise.GetTask();
    promise.SetResult(std::string(40, 'r'));
  }
  std::optional<Task<std::string>> copy = *task;
  task.reset();
  EXPECT_TRUE(recycler->kept.empty()) << "a handle still reads the value";
  EXPECT_EQ(copy->Result(), std::string(40, 'r'));

  {
    Promise<std::string> unfinished;
    unfinished.SetValueRecycler(recycler);
    const auto dropped = unfinished.GetTask();
  }
  EXPECT_TRUE(recycler->kept.empty()) << "a task that never had a value hands none over";

  // Dropping the last handle destroys the state, whose destructor hands the value over at once, so
  // the check below needs no pump.
  copy.reset();
  EXPECT_EQ(recycler->kept, std::vector<std::string>{std::string(40, 'r')});
}

TEST_F(TaskTest, OnlyTheSoleHandleOfAFinishedTaskWorksOnItsValueInPlace) {
  Promise<std::string> promise;
  promise.SetResult("in place");
  Task<std::string> task = promise.GetTask();
  EXPECT_EQ(task.SoleResult(), nullptr) << "the promise shares the task";
  // Assigning a new promise releases the old state, taking its handle count from 2 to 1. The
  // outcome was already claimed, so losing its last completer changes nothing for the task.
  promise = Promise<std::string>();
  ASSERT_NE(task.SoleResult(), nullptr);
  task.SoleResult()->append(" and changed");
  EXPECT_EQ(task.Result(), "in place and changed");

  const Task<std::string> copy = task;
  EXPECT_EQ(task.SoleResult(), nullptr) << "another handle still reads the value";
  EXPECT_THROW(Task<std::string>::FromException(std::make_exception_ptr(std::runtime_error("lost"))).SoleResult(),
               std::runtime_error);
  Promise<std::string> pending;
  EXPECT_THROW(pending.GetTask().SoleResult(), InvalidOperationException);
}

}  // namespace
}  // namespace Engine
