/*
 * Drives a SessionManager by hand, frame by frame, and checks what it sends. Most tests use a
 * simulation that records commands, so they count starts and banks without any change to the
 * player record. The fixture registers that simulation and the record first, then each test moves
 * the engine loop's time and calls the session's update. The last test swaps the recorder for a
 * full player test bed and reads the banked seconds back from the record.
 */
#include "app/sessions/SessionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLoop.h"
#include "game/player/player.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"

namespace Vevidu::Game {
namespace {

// The cases of the command message's protobuf oneof, by which the recorded commands are counted.
constexpr auto kStart = game::PlayerCommand::kStartSession;
constexpr auto kBank = game::PlayerCommand::kBankSessionTime;

class SessionManagerTest : public ::testing::Test {
 public:
  // The body runs after all members are built, so the addresses it registers already point to live
  // objects.
  SessionManagerTest() {
    ServiceLocator::SetSimulationManager(&simulation);
    HubScope::StandInPlayer(nullptr, &record);
    sessions.Init();
  }

  // Frames of a 60 Hz game for `seconds`, each with the session's update.
  void Play(double seconds) {
    // The small margin absorbs the rounding of adding 1/60 again and again. Without it a sum just
    // below the target could add a frame: 10 s must give 600 frames, not 601.
    for (double passed = 0; passed + 1e-9 < seconds; passed += 1.0 / 60) {
      loop.Frame(1.0 / 60);
      sessions.Update();
    }
  }

  // Declared first, so the loop is built before the other members and destroyed after them.
  Engine::TestLoop loop;
  HubScope hubs;
  RecordingSimulation simulation;
  game::Player record;
  SessionManager sessions;
};

TEST_F(SessionManagerTest, BanksOnTheFirstFrameAfterEachMinuteAndOnPause) {
  struct Case {
    const char* name;
    std::function<void(SessionManagerTest&)> play;
    int starts;
    int banks;
  };
  const std::vector<Case> cases = {
      {"exactly 60 s banks nothing yet",
       [](auto& t) {
         t.sessions.StartSession();
         // One frame of 60 s instead of many small ones, so the elapsed time is exactly 60 and the
         // strict comparison is what gets tested.
         t.loop.Frame(60);
         t.sessions.Update();
       },
       1, 0},
      {"150 s in the foreground, then a pause",
       [](auto& t) {
         t.sessions.StartSession();
         // Banks fall just after 60 s and just after 120 s; the pause banks the last 30 s or so,
         // which makes three.
         t.Play(150);
         t.sessions.OnSuspend();
       },
       1, 3},
      {"a double pause banks once",
       [](auto& t) {
         t.sessions.StartSession();
         t.Play(10);
         t.sessions.OnSuspend();
         t.sessions.OnSuspend();
         t.Play(120);
       },
       1, 1},
      {"a resume starts a new session that banks again",
       [](auto& t) {
         t.sessions.StartSession();
         // This pause banks although no time has passed. The 600 s that follow are spent suspended
         // and bank nothing; the 61 s after the resume add the second bank.
         t.sessions.OnSuspend();
         t.loop.Frame(600);
         t.sessions.OnResume();
         t.Play(61);
       },
       2, 2},
      {"a restart suspends without banking",
       [](auto& t) {
         t.sessions.StartSession();
         t.Play(59);
         t.sessions.OnRestart();
         t.Play(120);
         // The restart has already suspended the session, so this pause finds nothing to bank.
         t.sessions.OnSuspend();
       },
       1, 0},
      {"without a player nothing starts or banks",
       [](auto& t) {
         HubScope::StandInPlayer(nullptr, nullptr);
         t.sessions.StartSession();
         t.Play(61);
         t.sessions.BankSession();
         t.sessions.OnSuspend();
       },
       0, 0},
  };
  // In this order: the first case starts at real time 0, where 60 s is exact.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionManagerTest& test = *this;
    // Each case starts with no recorded commands, with the player back in place and with a fresh
    // manager. Only the loop's time carries over from one case to the next.
    simulation.Commands.clear();
    HubScope::StandInPlayer(nullptr, &record);
    sessions = SessionManager();
    sessions.Init();
    c.play(test);
    EXPECT_EQ(simulation.Count(kStart), c.starts);
    EXPECT_EQ(simulation.Count(kBank), c.banks);
  }
}

TEST_F(SessionManagerTest, SessionDurationCountsDeviceTimeSinceTheStampAndNeverGoesNegative) {
  EXPECT_EQ(sessions.SessionDuration(), Common::TimeSpan::Zero()) << "no stamp";
  const auto now = Common::DateTime::UtcNow();
  // Turns ticks into whole Unix seconds, 90 s back. The division drops the fraction of the current
  // second, so the duration is 90 s plus that fraction, hence a range instead of an exact value.
  record.mutable_session_time()->set_seconds(
      (now.Ticks() - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond - 90);
  EXPECT_GE(sessions.SessionDuration(), Common::TimeSpan::FromSeconds(89));
  EXPECT_LE(sessions.SessionDuration(), Common::TimeSpan::FromSeconds(91));
  // The stamp was 90 s in the past, so adding 3600 s puts it about 3510 s ahead.
  record.mutable_session_time()->set_seconds(record.session_time().seconds() + 3600);
  EXPECT_EQ(sessions.SessionDuration(), Common::TimeSpan::Zero()) << "a stamp in the future";
  HubScope::StandInPlayer(nullptr, nullptr);
  EXPECT_EQ(sessions.SessionDuration(), Common::TimeSpan::Zero()) << "no player";
}

TEST_F(SessionManagerTest, RealtimeSinceSessionCountsFromTheLastStart) {
  // The start time is still the largest float, so the difference is about -3.4e38.
  EXPECT_LT(sessions.RealtimeSinceSession(), -1e30F);
  sessions.StartSession();
  loop.Frame(12);
  EXPECT_FLOAT_EQ(sessions.RealtimeSinceSession(), 12.0F);
}

// Through the player model's own pipeline: the banks reach the saved record.
TEST(SessionBankingTest, ASessionOf150SecondsAddsItsWholeSecondsToThePlayer) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  ASSERT_TRUE(bed.Init().Successful);
  // The device's clock, which the session commands count in, runs with real time.
  Engine::Clock::Main().SetUtcSource([] {
    const auto since = std::chrono::duration<double>(Engine::Clock::Main().RealtimeSinceStartupPrecise());
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'717'243'200)) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
  });
  // The bed's record may already hold play time, so only the difference is compared.
  const auto before = bed.Record().session_seconds();
  SessionManager sessions;
  sessions.Init();
  sessions.StartSession();
  for (int frame = 0; frame < 150 * 60; ++frame) {
    bed.Loop.Frame(1.0 / 60);
    sessions.Update();
  }
  sessions.OnSuspend();
  bed.Loop.Pump();
  // Three banks, each dropping its fraction of a second.
  EXPECT_GE(bed.Record().session_seconds() - before, 148);
  // Each bank loses less than a second, so three lose less than 3 s in total: a whole number above
  // 147 is at least 148, and none can exceed the 150 s played.
  EXPECT_LE(bed.Record().session_seconds() - before, 150);
}

}  // namespace
}  // namespace Vevidu::Game
