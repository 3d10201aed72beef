#include "engine/core/Logger.h"

#include <gtest/gtest.h>

#include "engine/core/ScopedLogLevel.h"
#include "engine/core/TestLogSink.h"

namespace Engine {
namespace {

class LoggerTest : public ::testing::Test {
 protected:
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
  testing::internal::CaptureStderr();
  Logger::Get("Vevidu.Game.Thing").Logf(LogLevel::Info, "count {}", 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "- [Vevidu.Game.Thing] count 3\n");
}

}  // namespace
}  // namespace Engine
