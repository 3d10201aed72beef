/*
 * Sends lines through named loggers and reads them back from a capturing sink, from captured
 * standard error or from small appenders defined in the tests. Loggers, appenders and the minimum
 * level belong to the whole process, so the fixtures restore the level and a test removes the
 * appenders it adds by hand. One fixture listens to everything; the other first takes off the
 * standing appenders, so that what is enabled depends on the test's own.
 */
#include "engine/core/Logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/details/null_mutex.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/null_sink.h>

#include "engine/core/Console.h"
#include "engine/core/ScopedLogLevel.h"
#include "engine/core/TestLogSink.h"

namespace Engine {
namespace {
// A line no appender hears is not formatted: an argument that counts its
// formatting shows it.
struct CountedArgument {
  // A pointer to the test's counter, so a copy of the argument still counts in the same place.
  int* formatted;
};
}  // namespace
}  // namespace Engine

template <>
struct fmt::formatter<Engine::CountedArgument> : fmt::formatter<int> {
  template <class Context>
  auto format(const Engine::CountedArgument& argument, Context& context) const {
    // The count goes up only when the argument is really formatted, and the new count is also the
    // text written: the first call gives "1".
    return fmt::formatter<int>::format(++*argument.formatted, context);
  }
};

namespace Engine {
namespace {

class LoggerTest : public ::testing::Test {
 protected:
  // Trace lets every level through unless a test raises the minimum; the level found at
  // construction comes back with the fixture's end, whatever the test set meanwhile.
  ScopedLogLevel level{LogLevel::Trace};
  TestLogSink sink;
};

TEST_F(LoggerTest, LinesCarryTheLoggerNameAndLevel) {
  Logger::Get("Vevidu.Common.Sample").Warn("careful");
  Logger::Get("Vevidu.Common.Sample").Fatal("gone");
  auto lines = sink.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].logger, "Vevidu.Common.Sample");
  EXPECT_EQ(lines[0].level, LogLevel::Warn);
  EXPECT_EQ(lines[0].message, "careful");
  EXPECT_EQ(lines[1].level, LogLevel::Fatal);
}

TEST_F(LoggerTest, TheGlobalMinimumLevelFiltersEveryLogger) {
  Logger::SetMinimumLevel(LogLevel::Warn);
  Logger::Get("A").Info("dropped");
  Logger::Get("B").Error("kept");
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_EQ(sink.Lines()[0].message, "kept");
  EXPECT_FALSE(Logger::Get("A").IsEnabled(LogLevel::Debug));
}

TEST_F(LoggerTest, TheSameNameGivesTheSameLogger) { EXPECT_EQ(&Logger::Get("Vevidu.X"), &Logger::Get("Vevidu.X")); }

TEST_F(LoggerTest, ConsoleLinesReadDashNameMessage) {
  // Capturing starts before the line is logged, because the console appender writes during the
  // call.
  testing::internal::CaptureStderr();
  Logger::Get("Vevidu.Game.Thing").Logf(LogLevel::Info, "count {}", 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "- [Vevidu.Game.Thing] count 3\n");
}

// Only the facility's own appenders hear everything; a test takes them off to see the levels of its own.
class LoggerAppenderLevelTest : public ::testing::Test {
 protected:
  // With both standing appenders off, the facility's heard level is Off until a test attaches one.
  LoggerAppenderLevelTest() {
    Logger::EnableConsole(false);
    Logger::RemoveAppender(Console::LoggingFeed());
  }
  ~LoggerAppenderLevelTest() override {
    // Both go back for later tests in the process. EnableConsole removes the console before adding
    // it, so it is never listed twice; AddAppender makes no such check.
    Logger::AddAppender(Console::LoggingFeed());
    Logger::EnableConsole(true);
  }

  static spdlog::sink_ptr Hearing(spdlog::level::level_enum level) {
    auto appender = std::make_shared<spdlog::sinks::null_sink_mt>();
    // Set before the appender is attached: the facility reads levels only when its list changes,
    // so a later change would not reach IsEnabled.
    appender->set_level(level);
    return appender;
  }

  ScopedLogLevel level{LogLevel::Trace};
};

TEST_F(LoggerAppenderLevelTest, ALevelIsEnabledOnlyWhenAnAppenderHearsIt) {
  Logger& logger = Logger::Get("Vevidu.Common.Sample");
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Fatal)) << "no appender at all";
  const auto warnings = Hearing(spdlog::level::warn);
  Logger::AddAppender(warnings);
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Info));
  EXPECT_TRUE(logger.IsEnabled(LogLevel::Warn));
  {
    // While this sink is attached the lowest heard level is Trace; when it goes, the level is
    // worked out again from the remaining appender and returns to Warn.
    const TestLogSink everything;
    EXPECT_TRUE(logger.IsEnabled(LogLevel::Trace));
  }
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Info)) << "the lowest level goes with its appender";
  // The appender still hears Warn, but IsEnabled needs the level to reach both limits, and Warn is
  // below Error.
  Logger::SetMinimumLevel(LogLevel::Error);
  EXPECT_FALSE(logger.IsEnabled(LogLevel::Warn)) << "the global minimum still holds";
  Logger::RemoveAppender(warnings);
}

TEST_F(LoggerAppenderLevelTest, ALineNobodyHearsIsNotFormatted) {
  int formatted = 0;
  const auto warnings = Hearing(spdlog::level::warn);
  Logger::AddAppender(warnings);
  // Info is below the appender's Warn, so Logf returns before it formats anything; the Warn line
  // further down passes and counts once.
  Logger::Get("Vevidu.Common.Sample").Logf(LogLevel::Info, "{}", CountedArgument{&formatted});
  EXPECT_EQ(formatted, 0);
  Logger::Get("Vevidu.Common.Sample").Logf(LogLevel::Warn, "{}", CountedArgument{&formatted});
  EXPECT_EQ(formatted, 1);
  Logger::RemoveAppender(warnings);
}

TEST_F(LoggerTest, JoinedPiecesReadAsTheirFormattedLine) {
  Logger& logger = Logger::Get("Vevidu.Common.Sample");
  const std::string name = "set_flag";
  // Mixes literals, a string and integers of two widths. The subtraction spells the lowest 32-bit
  // int, whose positive counterpart does not fit an int. 9007199254740993 is 2^53 + 1, which a
  // double cannot hold, so its exact digits show that no conversion to floating point took place.
  logger.Join(LogLevel::Info, "Processing ", name, " ", -2147483647 - 1, " ", std::int64_t{9007199254740993}, "");
  // 700 characters exceed the buffer's 500 inline bytes, so it grows to the heap, and the digit
  // must still land after the text.
  logger.Join(LogLevel::Debug, std::string(700, 'j'), 0);
  ASSERT_EQ(sink.Lines().size(), 2u);
  EXPECT_EQ(sink.Lines()[0].message, "Processing set_flag -2147483648 9007199254740993");
  EXPECT_EQ(sink.Lines()[1].message, std::string(700, 'j') + "0");
  EXPECT_EQ(sink.Lines()[1].level, LogLevel::Debug);
}

TEST_F(LoggerTest, AFormattedLineLongerThanItsStackBufferComesWhole) {
  const std::string longWord(2000, 'w');
  Logger::Get("Vevidu.Common.Sample").Logf(LogLevel::Info, "{} and {}", longWord, 7);
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_EQ(sink.Lines()[0].message, longWord + " and 7");
}

TEST_F(LoggerTest, AnAppenderThatFailsCostsItsLineButNeverItsCaller) {
  // A mutex that does nothing is enough here, as the facility writes to its appenders under its
  // own lock.
  class Failing : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
   protected:
    void sink_it_(const spdlog::details::log_msg&) override { throw std::runtime_error("disk full"); }
    void flush_() override {}
  };
  const auto failing = std::make_shared<Failing>();
  // Added after the fixture's sink and so reached after it: the sink already has the line when the
  // throw ends the walk. An appender further down the list would miss that line.
  Logger::AddAppender(failing);
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Logger::Get("Vevidu.Common.Sample").Info("lost on one appender"));
  const std::string reported = testing::internal::GetCapturedStderr();
  Logger::RemoveAppender(failing);
  Logger::Get("Vevidu.Common.Sample").Info("after");

  EXPECT_NE(reported.find("[Vevidu.Common.Sample] disk full"), std::string::npos) << reported;
  const auto lines = sink.Lines();
  ASSERT_EQ(lines.size(), 2u) << "the appender added before the failing one heard the line";
  EXPECT_EQ(lines[1].message, "after");
}

TEST_F(LoggerTest, AJoinedCharacterBufferEndsAtItsTerminator) {
  // Text treats any array as it does a literal: the view is built from the pointer and stops at
  // the first zero, so 3 of the 16 characters are joined.
  char buffer[16] = "abc";
  Logger::Get("Vevidu.Common.Sample").Join(LogLevel::Info, buffer, "!");
  ASSERT_EQ(sink.Lines().size(), 1u);
  EXPECT_EQ(sink.Lines()[0].message, "abc!");
}

TEST_F(LoggerTest, EachLineCarriesItsTimeAndTheThreadThatWroteIt) {
  struct Stamp {
    spdlog::log_clock::time_point time;
    std::size_t thread;
  };
  class Stamps : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<Stamp> taken;

   protected:
    // Copies the two values out, since the message is a local of the facility's Write and ends
    // with the call.
    void sink_it_(const spdlog::details::log_msg& msg) override { taken.push_back({msg.time, msg.thread_id}); }
    void flush_() override {}
  };
  const auto stamps = std::make_shared<Stamps>();
  Logger::AddAppender(stamps);
  const auto before = spdlog::log_clock::now();
  Logger::Get("Vevidu.Common.Sample").Info("main");
  std::size_t workerThread = 0;
  std::thread worker([&workerThread] {
    // Asked of the library on the worker itself, to compare with the id the facility caches per
    // thread. The join makes this plain variable readable afterwards.
    workerThread = spdlog::details::os::thread_id();
    Logger::Get("Vevidu.Common.Sample").Info("worker");
  });
  // Joined before the end time is taken, so both stamps must lie between the two readings.
  worker.join();
  const auto after = spdlog::log_clock::now();
  Logger::RemoveAppender(stamps);

  ASSERT_EQ(stamps->taken.size(), 2u);
  // The main line comes first for certain: it was logged before the worker started.
  EXPECT_EQ(stamps->taken[0].thread, spdlog::details::os::thread_id());
  EXPECT_EQ(stamps->taken[1].thread, workerThread);
  EXPECT_NE(stamps->taken[0].thread, stamps->taken[1].thread);
  for (const auto& stamp : stamps->taken) {
    EXPECT_LE(before, stamp.time);
    EXPECT_LE(stamp.time, after);
  }
}

}  // namespace
}  // namespace Engine
