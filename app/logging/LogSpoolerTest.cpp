/*
 * Checks the log file through LogSpooler's public calls, over a temporary directory, a settable
 * clock and the device preferences. The fixture prepares path, time and preferences, but each test
 * calls Init itself, since the spooler's state belongs to the process and outlives a test. Lines
 * reads the file back and checks that it ends in a line break.
 */
#include "app/logging/LogSpooler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "engine/core/Clock.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"

namespace Vevidu::Game {
namespace {

using Clock = std::chrono::system_clock;

// 2026-12-20 13:24:00 UTC, a Sunday.
constexpr std::int64_t kSunday = 1'797'773'040;

class LogSpoolerTest : public ::testing::Test {
 protected:
  // previousData is initialised before the body replaces the path. The -1 reads as no stored
  // level, so Init takes Error.
  LogSpoolerTest() : previousData(Engine::Files::PersistentDataPath()) {
    Engine::Files::SetPersistentDataPath(data.Path());
    SetNow(kSunday);
    Engine::Prefs::Device().SetInt(LogSpooler::MaxLogLevelKey, -1);
    Engine::Prefs::Device().SetInt(LogSpooler::LogDayIndexKey, 0);
  }
  ~LogSpoolerTest() override {
    // Closed first, while the directory still exists: the members, `data` among them, are
    // destroyed after this body.
    LogSpooler::CloseStreamIfOpen();
    Engine::Clock::Main().SetUtcSource({});
    Engine::Files::SetPersistentDataPath(previousData);
  }

  void SetNow(std::int64_t unixSeconds) {
    Engine::Clock::Main().SetUtcSource([unixSeconds] { return Clock::time_point(std::chrono::seconds(unixSeconds)); });
  }
  // The file's lines without the last, empty one.
  std::vector<std::string> Lines() {
    auto lines = LogSpooler::GrabLogs();
    EXPECT_EQ(lines.back(), "");
    lines.pop_back();
    return lines;
  }

  std::filesystem::path previousData;
  Common::TempDirectory data;
};

TEST_F(LogSpoolerTest, LinesOfThePreferredLevelsAreKeptInTheirFormat) {
  LogSpooler::Init();
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Info, "chatty");
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Error, "boom");
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Fatal, "worse");
  LogSpooler::Log("a warning", "at nowhere\n", LogSpooler::ConsoleType::Warning);
  LogSpooler::Log("thrown", "at Game.Run()\n", LogSpooler::ConsoleType::Exception);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Sun, 20 Dec 2026 13:24:00 GMT - Error - boom",
                                               "Sun, 20 Dec 2026 13:24:00 GMT - Fatal - worse",
                                               "Sun, 20 Dec 2026 13:24:00 GMT - Exception - thrown", "at Game.Run()"}));

  // Takes effect without another Init. The clearing that follows lets the last check see only new
  // lines.
  LogSpooler::SetMaxLogLevel(Engine::LogLevel::Info);
  EXPECT_EQ(LogSpooler::MaxLogLevel(), Engine::LogLevel::Info);
  LogSpooler::ClearLogs();
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Debug, "quiet");
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Info, "chatty");
  EXPECT_EQ(Lines(), std::vector<std::string>{"Sun, 20 Dec 2026 13:24:00 GMT - Info - chatty"});
}

TEST_F(LogSpoolerTest, TheFileStartsAfreshOnTheFirstStartOfAUtcDay) {
  LogSpooler::Init();
  LogSpooler::Log("L", Engine::LogLevel::Error, "first start");
  SetNow(kSunday + std::int64_t{10} * 3600);  // 23:24, the same UTC day
  LogSpooler::Init();
  LogSpooler::Log("L", Engine::LogLevel::Error, "second start");
  // Two lines show that the second Init appended to the file of the first.
  EXPECT_EQ(Lines().size(), 2u);

  SetNow(kSunday + std::int64_t{11} * 3600);  // 00:24 on Monday
  LogSpooler::Init();
  LogSpooler::Log("L", Engine::LogLevel::Error, "new day");
  EXPECT_EQ(Lines(), std::vector<std::string>{"Mon, 21 Dec 2026 00:24:00 GMT - Error - new day"});
}

TEST_F(LogSpoolerTest, ReadingBackKeepsTheLastLinesAndWritingGoesOn) {
  LogSpooler::Init();
  for (int i = 0; i < 1005; ++i) LogSpooler::Log("L", Engine::LogLevel::Error, std::to_string(i));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 999u);
  EXPECT_NE(lines.front().find(" - 6"), std::string::npos);
  EXPECT_NE(lines.back().find(" - 1004"), std::string::npos);
  LogSpooler::Log("L", Engine::LogLevel::Error, "after");
  EXPECT_NE(Lines().back().find(" - after"), std::string::npos);
  // Again 999 lines, plus the empty string that Lines would have removed.
  EXPECT_EQ(LogSpooler::Spool().GrabLogs().size(), 1000u);

  // Fewer separators than asked: the whole text; the first byte is never a separator.
  const auto file = data / "tokens.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(file) << "\na\nb\n";
  // The breaks at bytes 4 and 2 are counted, leaving what starts at byte 3. A third would be byte
  // 0, which the loop leaves out, hence the whole text in the next check.
  EXPECT_EQ(LogSpooler::ReadEndTokens(file, 2, '\n'), "b\n");
  EXPECT_EQ(LogSpooler::ReadEndTokens(file, 3, '\n'), "\na\nb\n");
}

}  // namespace
}  // namespace Vevidu::Game
