/*
 * Pins how fire-and-forget faults, safe cancelling and callback wrapping behave, with tasks
 * settled before, during and after the call under test. The fixture replaces the main dispatcher's
 * uncaught handler with one that collects messages, so a fault swallowed by WrapErrors can be seen
 * as text. Nothing surfaces until the loop is pumped, which is why tests check the list both
 * before and after a pump. Two tests put the default handler back and watch the log instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/CallbackWrapper.h"
#include "common/TaskCompletionSourceExtensions.h"
#include "common/TaskExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Common {
namespace {

class TaskHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An exception_ptr can only be read by rethrowing it. Faults derived from std::exception are
    // recorded by message; another type would leave the handler.
    Engine::Dispatcher::Main().SetUncaughtHandler([this](std::exception_ptr fault) {
      try {
        std::rethrow_exception(fault);
      } catch (const std::exception& e) {
        uncaught.push_back(e.what());
      }
    });
  }
  Engine::TestLoop loop;
  std::vector<std::string> uncaught;
};

TEST_F(TaskHelpersTest, WrapErrorsOnAFaultedTaskReturnsAndTheFaultSurfacesAtTheNextPump) {
  auto faulted = Engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("broken")));
  EXPECT_NO_THROW(TaskExtensions::WrapErrors(faulted));
  // The fault is posted to the queue rather than raised inside the call, so it cannot be here
  // before the pump.
  EXPECT_TRUE(uncaught.empty());
  loop.Pump();
  EXPECT_EQ(uncaught, (std::vector<std::string>{"broken"}));
  loop.Pump();
  EXPECT_EQ(uncaught.size(), 1u);  // once only
}

TEST_F(TaskHelpersTest, WrapErrorsSurfacesALaterFaultAndACancellation) {
  Engine::Promise<int> failing;
  Engine::Promise<void> cancelled;
  TaskExtensions::WrapErrors(failing.GetTask());
  TaskExtensions::WrapErrors(cancelled.GetTask());
  // Both promises are still pending, so this pump has nothing to raise.
  loop.Pump();
  EXPECT_TRUE(uncaught.empty());
  failing.SetException(std::make_exception_ptr(std::runtime_error("later")));
  cancelled.TrySetCanceled();
  loop.Pump();
  EXPECT_EQ(uncaught, (std::vector<std::string>{"later", "A task was canceled."}));
}

TEST_F(TaskHelpersTest, WrapErrorsOnANullTaskSurfacesAFault) {
  TaskExtensions::WrapErrors(Engine::Task<void>());
  loop.Pump();
  // Awaiting the null task faults inside the observer; only the number of faults is pinned, not
  // the text.
  EXPECT_EQ(uncaught.size(), 1u);
}

TEST_F(TaskHelpersTest, WrapErrorsOnASuccessLogsNothing) {
  Engine::TestLogSink sink;
  // With the fixture's collecting handler a fault would never reach the sink, and the empty log
  // below would prove nothing.
  Engine::Dispatcher::Main().SetUncaughtHandler(nullptr);  // the default handler logs
  TaskExtensions::WrapErrors(Engine::CompletedTask());
  loop.Pump();
  EXPECT_TRUE(sink.Lines().empty());
}

TEST_F(TaskHelpersTest, TheDefaultUncaughtHandlerLogsTheFault) {
  Engine::TestLogSink sink;
  Engine::Dispatcher::Main().SetUncaughtHandler(nullptr);
  TaskExtensions::WrapErrors(Engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("x"))));
  loop.Pump();
  ASSERT_EQ(sink.LinesAt(Engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(sink.LinesAt(Engine::LogLevel::Error)[0].message, "Uncaught exception x");
}

TEST_F(TaskHelpersTest, SafeCancelTask) {
  // The type is spelled out because T cannot be deduced from nullptr.
  EXPECT_FALSE(TaskCompletionSourceExtensions::SafeCancelTask<int>(nullptr));

  Engine::Promise<int> pending;
  EXPECT_TRUE(TaskCompletionSourceExtensions::SafeCancelTask(&pending));
  EXPECT_TRUE(pending.GetTask().IsCanceled());
  EXPECT_FALSE(TaskCompletionSourceExtensions::SafeCancelTask(&pending));

  Engine::Promise<int> completed;
  completed.SetResult(3);
  // Refusing to cancel must also leave the stored result alone, as the next two checks show.
  EXPECT_FALSE(TaskCompletionSourceExtensions::SafeCancelTask(&completed));
  EXPECT_TRUE(completed.GetTask().IsCompletedSuccessfully());
  EXPECT_EQ(completed.GetTask().Result(), 3);
}

TEST_F(TaskHelpersTest, CallbackWrapperWithTwoArgumentsCalledAtOnceGivesACompletedPair) {
  auto task = CallbackWrapper::Await<bool, std::string>(
      [](const std::function<void(bool, std::string)>& done) { done(true, "restored"); });
  // The callback ran inside Await, so the task is complete without a pump.
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), (std::pair<bool, std::string>{true, "restored"}));
}

TEST_F(TaskHelpersTest, CallbackWrapperCompletesWhenCalledLaterAndRejectsASecondCall) {
  std::function<void(int)> callback;
  auto task = CallbackWrapper::Await<int>([&](std::function<void(int)> done) { callback = std::move(done); });
  EXPECT_FALSE(task.IsCompleted());
  callback(4);
  EXPECT_EQ(task.Result(), 4);
  // The second call throws at whoever invokes the callback; the task keeps its first result, 4.
  EXPECT_THROW(callback(5), Engine::InvalidOperationException);
  EXPECT_EQ(task.Result(), 4);
}

TEST_F(TaskHelpersTest, CallbackWrapperLetsAThrowingFunctionThrough) {
  // The exception leaves Await itself instead of being stored in a returned task.
  EXPECT_THROW(CallbackWrapper::Await<int>([](std::function<void(int)>) { throw std::runtime_error("no"); }),
               std::runtime_error);
}

}  // namespace
}  // namespace Vevidu::Common
