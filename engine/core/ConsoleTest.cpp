#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/ScopedLogLevel.h"
#include "engine/core/TestLoop.h"

namespace Engine {

// Outside the unnamed namespace, so that its name is exported and shows in a stack.
void WriteAnErrorFromANamedFunction() { Console::Write(ConsoleMessageType::Error, "where"); }
void LogAWarningFromANamedFunction() { Logger::Get("Vevidu.Test.Console").Warn("there"); }

namespace {

struct Heard {
  std::string message;
  std::string stack;
  ConsoleMessageType type;
  bool onMainThread;
};

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Console::Reset();
    Logger::EnableConsole(false);
    subscription = Console::MessageReceived().Subscribe(
        [this](std::string_view message, std::string_view stack, ConsoleMessageType type) {
          heard.push_back({std::string(message), std::string(stack), type, IsMainThread()});
        });
  }
  void TearDown() override {
    Logger::EnableConsole(true);
    Console::Reset();
  }

  ScopedLogLevel level{LogLevel::Trace};

  TestLoop loop;
  std::vector<Heard> heard;
  Subscription subscription;
};

TEST_F(ConsoleTest, LoggerLinesArriveAtThePumpInOrderWithTheirTypesAndStacksOnlyWhereTheyBelong) {
  struct Case {
    LogLevel level;
    ConsoleMessageType type;
    bool hasStack;
  };
  const std::vector<Case> cases = {
      {LogLevel::Trace, ConsoleMessageType::Log, false},  {LogLevel::Debug, ConsoleMessageType::Log, false},
      {LogLevel::Info, ConsoleMessageType::Log, false},   {LogLevel::Warn, ConsoleMessageType::Warning, true},
      {LogLevel::Error, ConsoleMessageType::Error, true}, {LogLevel::Fatal, ConsoleMessageType::Error, true},
  };
  auto& logger = Logger::Get("Vevidu.Test.Console");
  for (std::size_t i = 0; i < cases.size(); ++i) logger.Log(cases[i].level, "line " + std::to_string(i));
  EXPECT_TRUE(heard.empty()) << "a logging call delivers at the pump, not inside its appender";

  loop.Pump();

  ASSERT_EQ(heard.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heard[i].message, "-[Vevidu.Test.Console] line " + std::to_string(i));
    EXPECT_EQ(heard[i].type, cases[i].type);
    EXPECT_EQ(!heard[i].stack.empty(), cases[i].hasStack);
    EXPECT_TRUE(heard[i].onMainThread);
  }
}

TEST_F(ConsoleTest, DirectWritesKeepAStackOnlyForExceptionErrorAndWarning) {
  struct Case {
    ConsoleMessageType type;
    bool hasStack;
  };
  const std::vector<Case> cases = {
      {ConsoleMessageType::Log, false},      {ConsoleMessageType::Warning, true}, {ConsoleMessageType::Error, true},
      {ConsoleMessageType::Exception, true}, {ConsoleMessageType::Assert, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Console::TypeName(c.type));
    heard.clear();
    Console::Write(c.type, "captured");
    Console::Write(c.type, "given", "at Somewhere()\n");
    ASSERT_EQ(heard.size(), 2u) << "a direct write on the main thread is heard at once";
    EXPECT_EQ(heard[0].type, c.type);
    EXPECT_EQ(!heard[0].stack.empty(), c.hasStack);
    EXPECT_EQ(heard[1].stack, c.hasStack ? "at Somewhere()\n" : "");
  }
}

TEST_F(ConsoleTest, ACapturedStackStartsAtTheWriterNotInsideTheConsole) {
  WriteAnErrorFromANamedFunction();
  ASSERT_EQ(heard.size(), 1u);
  const std::string& stack = heard[0].stack;
  EXPECT_EQ(stack.substr(0, stack.find('\n')), "Engine::WriteAnErrorFromANamedFunction()") << stack;
  EXPECT_EQ(stack.find("Engine::Console"), std::string::npos) << stack;

  LogAWarningFromANamedFunction();
  loop.Pump();
  ASSERT_EQ(heard.size(), 2u);
  const std::string& logged = heard[1].stack;
  EXPECT_EQ(logged.substr(0, logged.find('\n')), "Engine::LogAWarningFromANamedFunction()") << logged;
}

TEST_F(ConsoleTest, StackCaptureCanBeSwitchedPerType) {
  Console::SetStackTraceCapture(ConsoleMessageType::Warning, false);
  Console::SetStackTraceCapture(ConsoleMessageType::Log, true);
  Console::Write(ConsoleMessageType::Warning, "w", "stack");
  Console::Write(ConsoleMessageType::Log, "l", "stack");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].stack, "");
  EXPECT_EQ(heard[1].stack, "stack");
}

TEST_F(ConsoleTest, LinesFromAnotherThreadArriveOnTheMainThreadBeforeLaterMainThreadWrites) {
  std::thread worker([] {
    auto& logger = Logger::Get("Vevidu.Test.Worker");
    logger.Info("w1");
    logger.Error("w2");
    Console::Write(ConsoleMessageType::Assert, "w3");
  });
  worker.join();
  EXPECT_TRUE(heard.empty());

  // A main-thread write first delivers what waits, so the order stays the writing order.
  Console::Write(ConsoleMessageType::Log, "m1");

  std::vector<std::string> messages;
  for (const auto& h : heard) {
    EXPECT_TRUE(h.onMainThread) << h.message;
    messages.push_back(h.message);
  }
  EXPECT_EQ(messages, (std::vector<std::string>{"-[Vevidu.Test.Worker] w1", "-[Vevidu.Test.Worker] w2", "w3", "m1"}));
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[1].type, ConsoleMessageType::Error);
  EXPECT_FALSE(heard[1].stack.empty()) << "the stack is the logging thread's, taken when it logged";
  EXPECT_EQ(heard[2].type, ConsoleMessageType::Assert);
  EXPECT_TRUE(heard[2].stack.empty());
}

TEST_F(ConsoleTest, ASubscriberMayLogAndWriteWhileHearing) {
  Subscription echo =
      Console::MessageReceived().Subscribe([](std::string_view message, std::string_view, ConsoleMessageType) {
        if (message == "-[Vevidu.Test.Echo] first") Logger::Get("Vevidu.Test.Echo").Warn("second");
        if (message == "-[Vevidu.Test.Echo] second") Console::Write(ConsoleMessageType::Log, "third");
      });
  Logger::Get("Vevidu.Test.Echo").Info("first");
  loop.Pump();

  std::vector<std::string> messages;
  for (const auto& h : heard) messages.push_back(h.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"-[Vevidu.Test.Echo] first", "-[Vevidu.Test.Echo] second", "third"}));
}

TEST_F(ConsoleTest, TheLoggingFeedCanBeSwitchedOff) {
  Logger::RemoveAppender(Console::LoggingFeed());
  Logger::Get("Vevidu.Test.Console").Error("unheard");
  Logger::AddAppender(Console::LoggingFeed());
  Logger::Get("Vevidu.Test.Console").Error("heard");
  loop.Pump();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].message, "-[Vevidu.Test.Console] heard");
}

TEST_F(ConsoleTest, WhileNobodyPumpsLaterLinesAreDroppedUntilADrainMakesRoom) {
  constexpr int Kept = 10000;  // the undelivered messages the console keeps
  auto& logger = Logger::Get("Vevidu.Test.Console");
  for (int i = 0; i < Kept + 3; ++i) logger.Info("line " + std::to_string(i));
  loop.Pump();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(Kept));
  EXPECT_EQ(heard.back().message, "-[Vevidu.Test.Console] line " + std::to_string(Kept - 1));

  logger.Info("after the drain");
  loop.Pump();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(Kept) + 1);
  EXPECT_EQ(heard.back().message, "-[Vevidu.Test.Console] after the drain");
}

}  // namespace
}  // namespace Engine
