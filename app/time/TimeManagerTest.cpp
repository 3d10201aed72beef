/*
 * Checks the clock against a device time, a frame loop and preferences that the tests control. The
 * fixture pins the device clock, installs an event bus and counts the offset events on it. The
 * tests then cover parsing, the time before and after synchronisation, the stored offset with its
 * announcements, and the GameTime facade reading an installed clock.
 */
#include "app/time/TimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Prefs.h"
#include "schema/game/events/ViewEventBus.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Common::TimeSpan;

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

class TimeManagerTest : public ::testing::Test {
 protected:
  // The device time is pinned first, as a TimeManager reads it when constructed; each test builds
  // its own clock later, over the shared prefs.
  TimeManagerTest() {
    SetDeviceClock(Utc(2025, 3, 1, 9));
    ServiceLocator::SetViewEvents(&bus);
    bus.Subscribe(ViewEventCase::kTimeOffset, ViewEventCallback(this, &TimeManagerTest::OnTimeOffset));
  }
  ~TimeManagerTest() override {
    bus.Unsubscribe(ViewEventCase::kTimeOffset, ViewEventCallback(this, &TimeManagerTest::OnTimeOffset));
  }

  // Ten 100-ns ticks make a microsecond. The lambda returns a fixed instant, so device time stands
  // still until this is called again.
  static void SetDeviceClock(DateTime utc) {
    const auto since = std::chrono::microseconds((utc.Ticks() - DateTime::UnixEpochTicks) / 10);
    Engine::Clock::Main().SetUtcSource([since] { return std::chrono::system_clock::time_point(since); });
  }
  void OnTimeOffset(const game::ViewEvent& /*event*/) { ++offsetEvents; }

  Engine::TestLoop loop;
  HubScope hubs;
  Engine::Prefs prefs;
  ViewEventBus bus;
  int offsetEvents = 0;
};

// Each case stores its offset before the clock is built, which shows that construction does not
// read it: GameTime equals GetGameTime until Synchronize. The last case also carries 99 ns, less
// than one tick, which must vanish.
TEST_F(TimeManagerTest, SynchronisationTruncatesNanosecondsToTicksAndAppliesTheStoredOffset) {
  struct Case {
    const char* name;
    const char* nanoseconds;
    std::int64_t expectedTicksSinceEpoch;
    int storedOffsetSeconds;
  };
  const std::vector<Case> cases = {
      {"one second after the epoch", "1000000000", TimeSpan::TicksPerSecond, 0},
      {"the last two digits are dropped", "1700000000123456789", 17'000'000'001'234'567, 0},
      {"a stored offset shifts GameTime only", "1700000000000000000", 17'000'000'000'000'000, 3600},
      {"a negative stored offset", "1700000000000000099", 17'000'000'000'000'000, -90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.SetInt(TimeManager::TimeOffsetSecondsKey, c.storedOffsetSeconds);
    TimeManager clock(prefs);
    EXPECT_EQ(clock.GameTime(), clock.GetGameTime()) << "the offset waits for the synchronisation";
    clock.Synchronize(c.nanoseconds);
    const DateTime server(DateTime::UnixEpochTicks + c.expectedTicksSinceEpoch, DateTimeKind::Utc);
    EXPECT_TRUE(clock.HasBeenSynchronized());
    EXPECT_EQ(clock.GetGameTime(), server);
    EXPECT_EQ(clock.GameTime(), server + TimeSpan::FromSeconds(c.storedOffsetSeconds));
  }
}

// The texts fail in different ways: no digits at all, a rest left after "12" or "1", and twenty
// digits that overflow 64 bits. None of them may mark the clock as synchronised.
TEST_F(TimeManagerTest, TextThatIsNotANanosecondCountIsAParseError) {
  TimeManager clock(prefs);
  for (const char* text : {"", "12.5", "1e9", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(clock.Synchronize(text), std::invalid_argument);
  }
  EXPECT_FALSE(clock.HasBeenSynchronized());
}

// The device date jumps to 2030 while the loop advances 2.5 s; only those 2500 ms may show in the
// game time.
TEST_F(TimeManagerTest, AfterSynchronisationTheClockRunsOnRealTimeNotOnTheDevicesClock) {
  TimeManager clock(prefs);
  clock.Synchronize("1700000000000000000");
  const auto server = clock.GetGameTime();
  SetDeviceClock(Utc(2030, 1, 1));
  loop.Frame(2.5);
  clock.Update();
  EXPECT_EQ(clock.GetGameTime(), server + TimeSpan::FromMilliseconds(2500));
  EXPECT_EQ(clock.LocalTime(), (server + TimeSpan::FromMilliseconds(2500)).ToLocalTime());
}

// The device clock moves on an hour, yet the reading stays at 9:00 until Update samples it again.
TEST_F(TimeManagerTest, BeforeSynchronisationTheClockFollowsTheDeviceAsOfTheLastUpdate) {
  TimeManager clock(prefs);
  EXPECT_FALSE(clock.HasBeenSynchronized());
  EXPECT_EQ(clock.GetGameTime(), Utc(2025, 3, 1, 9));
  SetDeviceClock(Utc(2025, 3, 1, 10));
  EXPECT_EQ(clock.GetGameTime(), Utc(2025, 3, 1, 9)) << "reading does not advance it";
  clock.Update();
  EXPECT_EQ(clock.GameTime(), Utc(2025, 3, 1, 10));
}

// Fractions are cut towards zero, so -3600.5 is stored as -3600 and not -3601. Setting 0.4 and
// then 0 stores the same value twice, and still each call raises one event.
TEST_F(TimeManagerTest, OffsetsAreStoredInWholeSecondsAndAnnouncedAtOnce) {
  struct Case {
    double seconds;
    int stored;
  };
  const std::vector<Case> cases = {{90.9, 90}, {-3600.5, -3600}, {0.4, 0}, {0, 0}};
  TimeManager clock(prefs);
  clock.Synchronize("1700000000000000000");
  const auto server = clock.GetGameTime();
  int events = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    clock.SetTimeOffset(TimeSpan::FromSeconds(c.seconds));
    EXPECT_EQ(prefs.GetInt(TimeManager::TimeOffsetSecondsKey), c.stored);
    EXPECT_EQ(clock.GameTime(), server + TimeSpan::FromSeconds(c.stored));
    EXPECT_EQ(clock.GetGameTime(), server) << "service clients never see the offset";
    EXPECT_EQ(offsetEvents, ++events);
  }
  clock.SetTimeOffset(TimeSpan::FromSeconds(60));
  clock.ResetTimeOffset();
  // The default of -1 tells a stored 0 from a missing key: a reset writes zero, it does not remove
  // the entry. Setting 60 first gives the reset something to undo.
  EXPECT_EQ(prefs.GetInt(TimeManager::TimeOffsetSecondsKey, -1), 0);
  EXPECT_EQ(offsetEvents, events + 2);
}

// Writing the preference directly goes around the clock, so the running offset stays at zero.
// GetTimeOffset reloads it, and from then on GameTime is 120 s ahead.
TEST_F(TimeManagerTest, AStoredOffsetIsAppliedAtTheNextSynchronisationNotBefore) {
  TimeManager clock(prefs);
  clock.Synchronize("1700000000000000000");
  prefs.SetInt(TimeManager::TimeOffsetSecondsKey, 120);
  EXPECT_EQ(clock.GameTime(), clock.GetGameTime());
  EXPECT_EQ(clock.GetTimeOffset(), TimeSpan::FromSeconds(120)) << "reading the offset reloads it";
  EXPECT_EQ(clock.GameTime(), clock.GetGameTime() + TimeSpan::FromSeconds(120));
}

// The zone readings are fixed distances from the game time, 8 and 5 hours behind it, so 22:13:20
// UTC reads 14:13:20 and 17:13:20. NowToday is midnight of the local date, which is why the
// expected value is built from NowLocal.
TEST_F(TimeManagerTest, TheGameClockFacadeReadsTheInstalledClock) {
  TimeManager clock(prefs);
  clock.Synchronize("1700000000000000000");  // 2023-11-14 22:13:20 UTC
  ServiceLocator::SetTime(&clock);
  EXPECT_EQ(GameTime::Now(), clock.GameTime());
  EXPECT_EQ(GameTime::NowPST(), clock.GameTime() - TimeSpan(8, 0, 0));
  EXPECT_EQ(GameTime::NowEST(), clock.GameTime() - TimeSpan(5, 0, 0));
  const auto local = GameTime::NowLocal();
  EXPECT_EQ(GameTime::NowToday(), DateTime(local.Year(), local.Month(), local.Day()));
}

}  // namespace
}  // namespace Vevidu::Game
