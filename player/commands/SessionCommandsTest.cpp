/*
 * Tests the commands around a session: banking play time, logging daily active days, device
 * tokens, account setup and the initial handshake. Each test sends commands through the test bed's
 * manager with Run() and then inspects the player's record and the captured log. Two clocks are
 * involved: bed.Time moves the game clock, while SetDeviceClock() sets the UTC source that session
 * time is measured with. Tests often write to the record directly first, to set up a state for the
 * next command to change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/BankSessionTimeCommand.h"
#include "player/commands/FinalizeAccountSetupCommand.h"
#include "player/commands/InitialHandshakeCommand.h"
#include "player/commands/LogDAUCommand.h"
#include "player/commands/RecordDeviceTokenCommand.h"
#include "player/commands/StartSessionCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Common::TimeSpan;

// 2024-06-01 12:00 UTC, where the test bed's device clock starts.
constexpr std::int64_t kDeviceStart = 1'717'243'200;

// Holds a test bed over a temporary directory. `dir` is declared before `bed` because the bed is
// built from its path; members are destroyed in reverse, so the bed also goes before the directory
// does.
class SessionCommandsTest : public ::testing::Test {
 protected:
  SessionCommandsTest() : bed(dir.Path()), localZone(Common::TimeZoneInfo::Local()) {
    EXPECT_TRUE(bed.Init().Successful);
  }
  // The local time zone is shared by the whole process, so the one saved at construction is put
  // back for later tests.
  ~SessionCommandsTest() override { Common::TimeZoneInfo::SetLocal(localZone); }

  // Expects the command to finish at once and succeed, so tests that call it check only its
  // effects.
  game::PlayerCommandResult Run(game::PlayerCommand command) {
    const auto task = game::Enqueue(&bed.Manager(), std::move(command));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result().successful()) << task.Result().error_message();
    return task.Result();
  }
  // The device's UTC clock, which sessions count in, `seconds` after the bed's start.
  void SetDeviceClock(double seconds) {
    // The clock stands still at this instant until the next call. `seconds` may be fractional or
    // negative, and is captured by value because the source outlives this call.
    Engine::Clock::Main().SetUtcSource([seconds] {
      return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::duration<double>(kDeviceStart + seconds)));
    });
  }
  game::Player& Record() { return bed.Player().Record(); }

  Common::TempDirectory dir;
  PlayerTestBed bed;
  Common::TimeZoneInfo localZone;
  Engine::TestLogSink log;
};

TEST_F(SessionCommandsTest, BanksCountWholeDeviceSecondsPlayedSinceTheSessionStamp) {
  Run(BankSessionTimeCommand::Create());
  EXPECT_FALSE(Record().has_session_time());
  EXPECT_EQ(Record().session_seconds(), 0) << "a bank without a session changes nothing";

  Run(StartSessionCommand::Create());
  EXPECT_EQ(Record().session_time().seconds(), kDeviceStart);
  // Moves only the game clock; if sessions counted in it, the bank below would hold five hours and
  // not 59 seconds.
  bed.Time.Advance(TimeSpan::FromHours(5));
  SetDeviceClock(59.9);
  Run(BankSessionTimeCommand::Create());
  EXPECT_EQ(Record().session_seconds(), 59) << "the fraction is dropped; the game clock plays no part";
  EXPECT_EQ(log.Matching("Banked 59 seconds of session time - total played is 59").size(), 1u);
  // The stamp moves to the bank's exact time, 59.9, so the dropped 0.9 seconds is not carried into
  // the next bank.
  EXPECT_EQ(Record().session_time().seconds(), kDeviceStart + 59);
  EXPECT_EQ(Record().session_time().nanos(), 900'000'000) << "counting restarts from the bank";

  // From 59.9 to 120 is 60.1 seconds, banked as 60, which makes 119 in all.
  SetDeviceClock(120);
  Run(BankSessionTimeCommand::Create());
  EXPECT_EQ(Record().session_seconds(), 59 + 60) << "two banks in a row add only the time between them";
}

TEST_F(SessionCommandsTest, ASessionStampInTheDeviceClocksFutureBanksNothing) {
  Run(StartSessionCommand::Create());
  // Puts the device clock 30 seconds before the session stamp, as when a device's time is set
  // back.
  SetDeviceClock(-30);

  Run(BankSessionTimeCommand::Create());

  EXPECT_EQ(log.Matching("Player session time was in the future").size(), 1u);
  EXPECT_EQ(Record().session_seconds(), 0);
  EXPECT_EQ(Record().session_time().seconds(), kDeviceStart) << "the stamp stays";
}

TEST_F(SessionCommandsTest, TheFirstDailyActiveDayKeepsNoTurnsButResetsTheDaysValues) {
  Record().set_daily_turns_completed(7);
  Record().set_ads_daily_interstitial_count(3);
  (*Record().mutable_counters())["GamesPlayedToday"] = 4;
  (*Record().mutable_engagement_mod_values())["dau"] = 1.5f;
  (*Record().mutable_engagement_mod_values())["decoration_cost"] = 1.25f;

  Run(LogDAUCommand::Create(19875));

  EXPECT_EQ(Record().dau_date(), 19875);
  EXPECT_EQ(Record().dau_count(), 1);
  // The 7 turns set above belong to no earlier logged day, so they are cleared without being kept.
  EXPECT_TRUE(Record().recent_days_turns_played().empty());
  EXPECT_EQ(Record().daily_turns_completed(), 0);
  EXPECT_EQ(Record().ads_daily_interstitial_count(), 0);
  EXPECT_EQ(Record().counters().at("GamesPlayedToday"), 0);
  // Of the modifiers only "dau" is dropped; "decoration_cost" outlives the day.
  EXPECT_FALSE(Record().engagement_mod_values().contains("dau"));
  EXPECT_TRUE(Record().engagement_mod_values().contains("decoration_cost"));
  EXPECT_EQ(log.Matching("Set dau index to 19875").size(), 1u);
}

TEST_F(SessionCommandsTest, LaterDaysKeepTheThirtyNewestDaysOfTurns) {
  // The first logged day stores no turns, so the loop's 31 commands store the values 1 to 31.
  Run(LogDAUCommand::Create(100));
  for (int day = 1; day <= 31; ++day) {
    Record().set_daily_turns_completed(day);
    Run(LogDAUCommand::Create(100 + day));
  }
  std::vector<std::int32_t> expected;
  // Thirty of the 31 values remain: 1, the oldest, is gone, and 2 to 31 stay in order.
  for (int day = 2; day <= 31; ++day) expected.push_back(day);
  EXPECT_EQ(
      std::vector<std::int32_t>(Record().recent_days_turns_played().begin(), Record().recent_days_turns_played().end()),
      expected);
  // The first day plus the 31 from the loop.
  EXPECT_EQ(Record().dau_count(), 32);

  Run(LogDAUCommand::Create(131));
  EXPECT_EQ(Record().dau_count(), 33) << "an index equal to the last one still counts a day";
}

TEST_F(SessionCommandsTest, DeviceTokensKeepOneEntryPerDeviceAndNeverLogTheToken) {
  Run(RecordDeviceTokenCommand::Create("device-a", "android", "token-a-0001"));
  Run(RecordDeviceTokenCommand::Create("device-b", "ios", "token-b-0001"));
  // Adds a second entry for device-a straight to the record, since the command itself would update
  // the first one.
  game::DeviceToken& twin = *Record().add_device_tokens();
  twin.set_idfa("device-a");
  twin.set_token("twin-token");

  Run(RecordDeviceTokenCommand::Create("device-a", "web", "token-a-0002"));

  const auto& tokens = Record().device_tokens();
  ASSERT_EQ(tokens.size(), 3);
  EXPECT_EQ(tokens[0].token(), "token-a-0002");
  EXPECT_EQ(tokens[0].platform(), "android") << "the platform stays";
  EXPECT_EQ(tokens[1].token(), "token-b-0001");
  EXPECT_EQ(tokens[2].token(), "twin-token") << "only the first entry of a device changes";
  const auto lines = log.Matching("Recording a new token for player device-a - ");
  // One line from adding device-a and one from updating it; the device-b line does not match.
  ASSERT_EQ(lines.size(), 2u);
  // The token has 12 characters, of which the last four stay readable behind eight asterisks.
  EXPECT_EQ(lines[1].message, "Recording a new token for player device-a - ********0002 web");
  for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("token-a"), std::string::npos);
}

TEST_F(SessionCommandsTest, AccountSetUpIsMarkedForGood) {
  EXPECT_FALSE(Record().has_setup_account());
  Run(FinalizeAccountSetupCommand::Create());
  // The second run shows that repeating the command succeeds and leaves the mark set.
  Run(FinalizeAccountSetupCommand::Create());
  EXPECT_TRUE(Record().has_setup_account());
}

TEST_F(SessionCommandsTest, TheHandshakeRecordsTheDeviceOffsetAndAnswersWithThePlayer) {
  // Set before Create(), which puts the local offset in the command. This zone is 5:30 ahead of
  // UTC all year, and 5.5 x 3600 gives 19800.
  Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Asia/Kolkata"));
  const DateTime start(2024, 6, 1, 9, 0, 0, DateTimeKind::Utc);
  const game::PlayerCommand envelope = InitialHandshakeCommand::Create(start);
  EXPECT_EQ(envelope.initial_handshake().time_zone_offset_seconds(), 19800);
  EXPECT_EQ(game::ToDateTime(envelope.initial_handshake().application_start_time()), start);
  Record().set_login_count(3);

  // The local pipeline runs it like any other command; only the remote one leaves it to the service.
  const auto result = Run(envelope);

  EXPECT_EQ(Record().utc_offset_seconds(), 19800);
  ASSERT_TRUE(result.has_initial_handshake_result());
  EXPECT_EQ(result.initial_handshake_result().player_state().id(), Record().id());
  // The returned state already has the new offset, so it reflects the record after the handshake
  // changed it.
  EXPECT_EQ(result.initial_handshake_result().player_state().utc_offset_seconds(), 19800);
  EXPECT_EQ(log.Matching("Processing initial handshake 3").size(), 1u);
}

}  // namespace
}  // namespace Vevidu::Game
