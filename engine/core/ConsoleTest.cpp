/*
 * Feeds the console through its two entrances, direct writes and logger lines, and checks what a
 * subscriber hears: text, type, stack, thread and order. A test writes, pumps the loop where a
 * posted drain has to run, then compares the copies gathered in `heard`. The console's queue,
 * capture settings and feed are shared by the whole process, so the fixture resets the console
 * around each test, and the test that detaches the feed attaches it again. Very long lines and a
 * full queue try the limits of the message storage.
 */
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopedLogLevel.h"
#include "engine/core/TestLoop.h"

namespace Engine {

// Outside the unnamed namespace, so that their names are exported and show in
// a stack; kept as frames of their own in an optimised build, neither inlined
// nor left by a tail call.
[[gnu::noinline]] void WriteAnErrorFromANamedFunction() {
  Console::Write(ConsoleMessageType::Error, "where");
  asm volatile("");
}
[[gnu::noinline]] void LogAWarningFromANamedFunction() {
  Logger::Get("Vevidu.Test.Console").Warn("there");
  asm volatile("");
}

namespace {

// The room the console keeps for a frame's lines, around which long lines are tried.
constexpr std::size_t BlockBytes = 16384;

// Owns copies of the texts, because the views a subscriber gets point into the console's batch,
// whose blocks are written over by later lines.
struct Heard {
  std::string message;
  std::string stack;
  ConsoleMessageType type;
  bool onMainThread;
};

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the subscription, so that lines an earlier test left in the queue are gone and
    // cannot turn up in `heard`.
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

  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& h : heard) messages.push_back(h.message);
    return messages;
  }

  // Lets Trace and Debug lines through the logger; the first test counts on hearing both.
  ScopedLogLevel level{LogLevel::Trace};

  TestLoop loop;
  std::vector<Heard> heard;
  // Declared after `heard` and so destroyed before it: the callback writes into that vector.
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
  // The first line posts a drain and the other five find it waiting, so a single drain delivers
  // the six.
  for (std::size_t i = 0; i < cases.size(); ++i) logger.Log(cases[i].level, "line " + std::to_string(i));
  EXPECT_TRUE(heard.empty()) << "a logging call delivers at the pump, not inside its appender";

  loop.Pump();

  // Stops the test on a wrong count, as the loop below indexes `heard` by case.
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
    // For Log and Assert the given text is replaced by an empty view before it is queued, so the
    // second message has no stack either.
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
  // CaptureStack cuts after the last console, logger or spdlog frame among the first 24 and ends
  // each frame with a newline, so the text before the first newline is the writer itself.
  EXPECT_EQ(stack.substr(0, stack.find('\n')), "Engine::WriteAnErrorFromANamedFunction()") << stack;
  EXPECT_EQ(stack.find("Engine::Console"), std::string::npos) << stack;

  // Takes the longer way, through the logger and the sink, whose frames have to be cut off as
  // well.
  LogAWarningFromANamedFunction();
  loop.Pump();
  ASSERT_EQ(heard.size(), 2u);
  const std::string& logged = heard[1].stack;
  EXPECT_EQ(logged.substr(0, logged.find('\n')), "Engine::LogAWarningFromANamedFunction()") << logged;
}

TEST_F(ConsoleTest, StackCaptureCanBeSwitchedPerType) {
  // Turns two defaults round, Warning on and Log off. The settings outlast the test's own objects;
  // the Reset in TearDown puts them back.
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
  // Joined before `heard` is read, so the three lines are surely queued. None has been heard,
  // because a write drains only on the main thread and the worker's drain is merely posted.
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
        // "second" goes into the pending queue while "first" is being delivered. Hearing it writes
        // "third", whose own Drain returns at once because one is running; the outer loop then
        // swaps the queue in again and delivers it. One pump is therefore enough.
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
  // Console::Reset does not attach the feed, so without this line later tests would hear no logger
  // lines.
  Logger::AddAppender(Console::LoggingFeed());
  Logger::Get("Vevidu.Test.Console").Error("heard");
  loop.Pump();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].message, "-[Vevidu.Test.Console] heard");
}

TEST_F(ConsoleTest, WhileNobodyPumpsLaterLinesAreDroppedUntilADrainMakesRoom) {
  constexpr int Kept = 10000;  // the undelivered messages the console keeps
  auto& logger = Logger::Get("Vevidu.Test.Console");
  // Logs 10003 lines: numbers 0 to 9999 fill the queue and the last three are dropped, so the
  // newest one heard is 9999.
  for (int i = 0; i < Kept + 3; ++i) logger.Info("line " + std::to_string(i));
  loop.Pump();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(Kept));
  EXPECT_EQ(heard.back().message, "-[Vevidu.Test.Console] line " + std::to_string(Kept - 1));

  // The drain cleared the full flag when it took the queue, so this line is accepted and posts a
  // new drain.
  logger.Info("after the drain");
  loop.Pump();
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(Kept) + 1);
  EXPECT_EQ(heard.back().message, "-[Vevidu.Test.Console] after the drain");
}

TEST_F(ConsoleTest, ALineLoggedAfterAResetArrivesThoughTheResetDroppedTheDrainThatWaited) {
  struct Case {
    const char* name;
    bool resetDispatcher;
    bool resetConsole;
    std::vector<std::string> heard;
  };
  // A dispatcher reset drops the posted drain but leaves the queue: "after" sees a changed reset
  // count, posts another drain, and that one delivers "before" too. A console reset empties the
  // queue but leaves the drain posted, and it still delivers "after". With both, "before" is lost
  // and "after" posts its own drain.
  const std::vector<Case> cases = {
      {"dispatcher", true, false, {"-[Vevidu.Test.Console] before", "-[Vevidu.Test.Console] after"}},
      {"console", false, true, {"-[Vevidu.Test.Console] after"}},
      {"both", true, true, {"-[Vevidu.Test.Console] after"}},
  };
  auto& logger = Logger::Get("Vevidu.Test.Console");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    logger.Info("before");
    if (c.resetDispatcher) Dispatcher::Main().Reset();
    if (c.resetConsole) Console::Reset();
    logger.Info("after");
    loop.Pump();
    EXPECT_EQ(Messages(), c.heard);
  }
}

TEST_F(ConsoleTest, EveryLineOfABusyFrameArrivesWholeAndInOrderFrameAfterFrame) {
  // Many short lines, with empty ones and ones longer than the room kept for a frame's lines among them.
  const std::map<int, std::size_t> lengths = {
      {0, 0}, {100, BlockBytes}, {101, BlockBytes - 40}, {500, 40000}, {900, 0}};
  const auto lengthOf = [&lengths](int i) {
    const auto found = lengths.find(i);
    return found != lengths.end() ? found->second : 40;
  };
  const auto isWarning = [](int i) { return i % 400 == 1; };
  auto& logger = Logger::Get("Vevidu.Test.Console");
  // The console swaps two batches at each drain, so the third frame writes over the blocks the
  // first one filled, long ones included.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    heard.clear();
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
      // Neighbouring lines use different letters, so bytes taken from the wrong message show up.
      const std::string line = std::string(lengthOf(i), static_cast<char>('a' + i % 26)) + std::to_string(frame);
      logger.Log(isWarning(i) ? LogLevel::Warn : LogLevel::Info, line);
      expected.push_back("-[Vevidu.Test.Console] " + line);
    }
    loop.Pump();
    ASSERT_EQ(Messages(), expected);
    for (int i = 0; i < 1000; ++i) {
      const auto& h = heard[static_cast<std::size_t>(i)];
      EXPECT_EQ(h.type, isWarning(i) ? ConsoleMessageType::Warning : ConsoleMessageType::Log) << i;
      EXPECT_EQ(h.stack.empty(), !isWarning(i)) << i;
    }
  }
}

TEST_F(ConsoleTest, StacksGivenWithWritesFromAnotherThreadComeBackWithTheirOwnMessages) {
  const std::vector<std::size_t> lengths = {0, 5, 20000, 0, BlockBytes};
  std::thread worker([&lengths] {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      // Pairs each message with the length from the other end of the list: the first is "!" with a
      // stack of 16384, the last 16385 characters with none. The letters m and s differ, so a
      // wrong split between text and stack would show.
      Console::Write(ConsoleMessageType::Error, std::string(lengths[i], 'm') + "!",
                     std::string(lengths[lengths.size() - 1 - i], 's'));
    }
  });
  worker.join();
  loop.Pump();
  ASSERT_EQ(heard.size(), lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(heard[i].message, std::string(lengths[i], 'm') + "!") << i;
    EXPECT_EQ(heard[i].stack, std::string(lengths[lengths.size() - 1 - i], 's')) << i;
  }
}

TEST_F(ConsoleTest, LinesLoggedOnAnotherThreadWhileTheMainThreadPumpsAllArriveInOrder) {
  // Half of what the queue holds, so no line is dropped even if the main thread does not drain
  // until the worker is done.
  constexpr int Lines = 5000;
  std::atomic<bool> done = false;
  std::thread worker([&done] {
    auto& logger = Logger::Get("Vevidu.Test.Worker");
    for (int i = 0; i < Lines; ++i) logger.Info("w" + std::to_string(i));
    done = true;
  });
  while (!done) loop.Pump();
  worker.join();
  loop.Pump();  // what the last drain did not reach has a drain of its own waiting

  ASSERT_EQ(heard.size(), static_cast<std::size_t>(Lines));
  for (int i = 0; i < Lines; ++i)
    EXPECT_EQ(heard[static_cast<std::size_t>(i)].message, "-[Vevidu.Test.Worker] w" + std::to_string(i));
}

TEST_F(ConsoleTest, ASubscriberThatThrowsLeavesTheLaterLinesForTheNextDrain) {
  Subscription failing =
      Console::MessageReceived().Subscribe([](std::string_view message, std::string_view, ConsoleMessageType) {
        if (message == "-[Vevidu.Test.Console] second") throw std::runtime_error("listener broke");
      });
  auto& logger = Logger::Get("Vevidu.Test.Console");
  for (const char* line : {"first", "second", "third", "fourth"}) logger.Info(line);
  // The drain takes "second" off the batch before raising it, so the throw does not bring it back.
  // "third" and "fourth" stay in the batch being delivered, and the draining flag is cleared as
  // the exception leaves.
  EXPECT_THROW(loop.Pump(), std::runtime_error);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"-[Vevidu.Test.Console] first", "-[Vevidu.Test.Console] second"}));

  // Posts a new drain, since the failed one had already given up its claim to be waiting. That
  // drain finishes the old batch before it takes the queue, which puts "fifth" last.
  logger.Info("fifth");
  loop.Pump();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"-[Vevidu.Test.Console] first", "-[Vevidu.Test.Console] second",
                                                  "-[Vevidu.Test.Console] third", "-[Vevidu.Test.Console] fourth",
                                                  "-[Vevidu.Test.Console] fifth"}));
}

}  // namespace
}  // namespace Engine
