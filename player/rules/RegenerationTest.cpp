/*
 * Tests two halves of regeneration: the command that grants the steps already due, and the manager
 * that decides when to enqueue it. Tests write amounts and clocks straight into the player's
 * record, move time by hand, let the command or the manager run, and read the record back. A
 * stored clock is the moment the next step falls due, so the amount and the phase of the clock are
 * checked together. Two kinds of time are involved: `bed.Time` is the game time that steps are
 * measured in, while `bed.Loop` lets delayed work such as the 500 ms wait run out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/RegenerateResourcesCommand.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/RegeneratingResourceManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::TimeSpan;

// Lives: one every 1800 s up to 5, held up to 10; refill notifications while
// the counter "notify" is not 0.
constexpr std::int32_t kLives = 120201;
// Energy: two every 600 s up to 5.
constexpr std::int32_t kEnergy = 120202;
// Tickets: one every 1800 s up to 10.
constexpr std::int32_t kTickets = 120203;
// Keys: three every 900 s up to 5, held up to 10.
constexpr std::int32_t kKeys = 120204;
// Stars: tagged regenerating, but with no interval.
constexpr std::int32_t kStars = 120205;
// Coins: no regeneration at all.
constexpr std::int32_t kCoins = 120206;
// An abstract regenerating parent, never watched.
constexpr std::int32_t kAbstract = 120207;

// The manager watches by tag, so a template needs RegeneratingResource beside Resource to be
// picked up; coins are added without these tags for contrast.
const std::vector<game::EntityTag> kRegenerating = {game::Resource, game::RegeneratingResource};

// Returns the component inside the pack, so that a caller can go on to attach a notification to
// it. `maxValue` is what the player may hold, `regenerationMax` where regeneration stops.
game::ResourceComponent& AddRegenerating(TestContentPack& pack, std::int32_t id, std::int32_t maxValue,
                                         std::int32_t seconds, std::int32_t amount, std::int32_t regenerationMax) {
  auto& resource = TestResources::Add(pack, id, 0, maxValue, kRegenerating);
  resource.set_regenerate_resource_seconds(seconds);
  resource.set_regenerate_resource_amount(amount);
  resource.set_regenerate_resource_max_amount(regenerationMax);
  return resource;
}

// Only localisation keys are set. The notification test expects these same keys as title and body,
// so the test bed hands a key through as its own text.
void AddNotification(game::ResourceComponent& resource, const std::string& title, const std::string& body) {
  auto& text = *resource.mutable_regenerate_resource_reached_max_notification()->add_notifications();
  text.mutable_title()->set_key(title);
  text.mutable_body()->set_key(body);
}

// Each template covers one edge of the rules, and the numbers are chosen so that the expected
// values below can be worked out by hand. Changing an interval, amount or maximum here changes the
// sums in several tests.
TestContentPack Content() {
  TestContentPack pack;
  auto& lives = AddRegenerating(pack, kLives, 10, 1800, 1, 5);
  AddNotification(lives, "lives_full_title", "lives_full_body");
  *lives.mutable_regenerate_resource_reached_max_notification()->add_requirements() =
      TestResources::Check(game::CounterRequirement, game::NotEqualTo, 0, "notify");
  // The regeneration maximum of 0 makes the resource's own maximum of 5 the limit: from 1, steps
  // of two go to 3 and then to 5.
  auto& energy = AddRegenerating(pack, kEnergy, 5, 600, 2, 0);
  AddNotification(energy, "energy_title", "energy_body");
  // A step amount of 0 is granted as 1, which the tests check both through the command and through
  // GetRegenerateAmount.
  AddRegenerating(pack, kTickets, 10, 1800, 0, 10);
  AddRegenerating(pack, kKeys, 10, 900, 3, 5);
  // An interval of 0 means that no step can ever fall due, so no clock is expected for stars even
  // when they stand at 0.
  AddRegenerating(pack, kStars, 10, 0, 1, 5);
  TestResources::Add(pack, kCoins, 0, 1000);
  auto& parent =
      TestResources::Add(pack, kAbstract, 0, 10, {game::Resource, game::RegeneratingResource, game::Abstract});
  // The parent gets a valid interval, so that its Abstract tag is what keeps it off the watch
  // list.
  parent.set_regenerate_resource_seconds(60);
  return pack;
}

// Stands in for the platform's notifications and keeps what was scheduled, in order, for the test
// to inspect.
class RecordingNotifications : public ILocalNotifManager {
 public:
  struct Scheduled {
    DateTime utcTime;
    std::string body;
    std::string title;
  };
  void ScheduleLocalNotification(DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string& largeIcon, const std::string& statsId,
                                 const std::string& statsAdditional, const std::string& link) override {
    // Refill notifications use only the time, body and title. A violation fails the test but still
    // records the call, since EXPECT does not return.
    EXPECT_TRUE(largeIcon.empty() && statsId.empty() && statsAdditional.empty() && link.empty());
    // The braces fill Scheduled in member order, body before title. Both are strings, so a swap
    // would compile and show only in the expectations.
    Calls.push_back({utcTime, body, title});
  }
  std::vector<Scheduled> Calls;
};

class RegenerationTest : public ::testing::Test {
 protected:
  RegenerationTest() : bed(Content()) {
    // The constructor's body runs after all members are built, so `notifications` already exists
    // when its address is handed over.
    ServiceLocator::SetLocalNotifs(&notifications);
    GameState::SetLoadComplete(true);
  }
  // The load flag is static and outlives the fixture, so it is cleared here; otherwise a later
  // test would start with loading already finished.
  ~RegenerationTest() override { GameState::SetLoadComplete(false); }

  DateTime Now() { return bed.Time.GameTime(); }
  std::int32_t Value(std::int32_t etid) { return bed.Player().GetResourceValue(etid, Now(), true); }
  // Writes the wallet behind the player's back: no change event is raised, so the manager does not
  // notice. Tests that need the event go through GrantResourceCommand.
  void SetValue(std::int32_t etid, std::int32_t value) { (*bed.Record().mutable_wallet())[etid] = value; }
  void SetClock(std::int32_t etid, DateTime next) {
    (*bed.Record().mutable_regenerating_resource_state())[etid] = game::ToTimestamp(next);
  }
  // Nothing means that the clock never started, which the tests keep apart from a clock that is
  // overdue.
  std::optional<DateTime> Clock(std::int32_t etid) {
    const auto& clocks = bed.Record().regenerating_resource_state();
    const auto found = clocks.find(etid);
    if (found == clocks.end()) return std::nullopt;
    return game::ToDateTime(found->second);
  }
  // Ten is at or above the regeneration limit of each of the five resources, so a test that then
  // lowers one knows that it alone can need a check. Energy ends up above its maximum of 5, which
  // counts as full.
  void FillAll() {
    for (const std::int32_t etid : {kLives, kEnergy, kTickets, kKeys, kStars}) SetValue(etid, 10);
  }

  PlayerTestBed bed;
  RecordingNotifications notifications;
  Engine::TestLogSink log;
};

TEST_F(RegenerationTest, TheCommandCatchesUpEveryIntervalThatPassedOfflineAndKeepsThePhase) {
  struct Case {
    const char* name;
    std::int32_t etid;
    std::int32_t value;
    std::optional<std::int64_t> storedSecondsAgo;
    std::int32_t expectedValue;
    std::optional<std::int64_t> expectedClockFromNow;
  };
  // Lives at 2 with a clock 4000 s old had steps due 4000, 2200 and 400 s ago. Three grants give
  // 5, and the clock moves by 3 * 1800 = 5400 s, to 1400 s from now. Counting from the present
  // instead would give 1800 and lose the 400 s already waited.
  const std::vector<Case> cases = {
      {"three steps reach the maximum", kLives, 2, 4000, 5, 1400},
      // Forty-eight steps fell due; the clock stays where the third left it.
      {"a day away refills only up to the maximum", kLives, 2, 86400, 5, -81000},
      {"three steps below a higher maximum", kTickets, 0, 4000, 3, 1400},
      {"a clock that never started only starts", kLives, 2, std::nullopt, 2, 1800},
      {"one big step passes the maximum and stops", kKeys, 4, 10, 7, 890},
      {"a full resource is left alone", kLives, 5, 4000, 5, -4000},
      {"a resource that never regenerates", kStars, 0, std::nullopt, 0, std::nullopt},
      {"a resource that is not regenerating", kCoins, 0, std::nullopt, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one record and several use lives, so a clock left by one case would turn the
    // never-started case into a different one.
    bed.Record().mutable_regenerating_resource_state()->clear();
    SetValue(c.etid, c.value);
    if (c.storedSecondsAgo) SetClock(c.etid, Now().AddSeconds(static_cast<double>(-*c.storedSecondsAgo)));

    // The id 999999 belongs to no template in the pack; the command must pass over it and still
    // succeed.
    EXPECT_TRUE(bed.Run(RegenerateResourcesCommand::Create({c.etid, 999999})).successful());

    EXPECT_EQ(Value(c.etid), c.expectedValue);
    const auto clock = Clock(c.etid);
    // Ends the test on a mismatch, so the dereference of the expected clock below is reached only
    // when both are present.
    ASSERT_EQ(clock.has_value(), c.expectedClockFromNow.has_value());
    if (clock) {
      EXPECT_EQ(*clock, Now().AddSeconds(static_cast<double>(*c.expectedClockFromNow)));
    }
  }
  EXPECT_EQ(log.Matching("granted 1 e_resource_120201").size(), 6u)
      << "every step is logged: three in each case of lives that regenerate";
}

TEST_F(RegenerationTest, AStepDueTwiceIsGrantedOnce) {
  SetValue(kLives, 1);
  SetClock(kLives, Now().AddSeconds(-10));
  // The first entry raises lives to 2 and moves the clock to 1790 s from now, so the second entry
  // finds nothing due.
  bed.Run(RegenerateResourcesCommand::Create({kLives, kLives}));
  EXPECT_EQ(Value(kLives), 2);
  EXPECT_EQ(Clock(kLives), Now().AddSeconds(1790));
}

TEST_F(RegenerationTest, TheManagerStartsClocksAtInitAndGrantsStepsAsTheyFallDue) {
  FillAll();
  SetValue(kLives, 3);
  RegeneratingResourceManager manager;
  manager.Init();

  ASSERT_EQ(manager.RegeneratingResources().size(), 5u) << "the abstract parent is not watched";
  EXPECT_EQ(Clock(kLives), Now().AddSeconds(1800)) << "the first check starts the clock";
  EXPECT_EQ(manager.NextUpdate(), Now().AddSeconds(1800));
  EXPECT_EQ(manager.GetSecondsUntilNextResource(kLives), 1800);

  // One second short of the step: the frame must neither grant nor move the clock.
  bed.Time.Advance(TimeSpan::FromSeconds(1799));
  manager.Update();
  EXPECT_EQ(Value(kLives), 3);
  EXPECT_EQ(manager.GetSecondsUntilNextResource(kLives), 1);

  // Now 1801 s after the start. The clock advances from its due time to 3600 s, not from the
  // frame's time, which leaves 1799 s.
  bed.Time.Advance(TimeSpan::FromSeconds(2));
  manager.Update();
  EXPECT_EQ(Value(kLives), 4) << "the step is enqueued in the frame in which it falls due";
  EXPECT_EQ(manager.GetSecondsUntilNextResource(kLives), 1799);
}

TEST_F(RegenerationTest, ThePerFrameCheckRestsWhileEverythingIsFull) {
  FillAll();
  RegeneratingResourceManager manager;
  EXPECT_EQ(manager.NextUpdate(), DateTime::MinValue());
  manager.Update();
  EXPECT_TRUE(bed.Record().regenerating_resource_state().empty()) << "nothing before Init";

  manager.Init();
  // A resting manager keeps a next update one second in the past, so this value tells rest from a
  // pending check in the other tests too.
  EXPECT_EQ(manager.NextUpdate(), Now().AddSeconds(-1));
  SetValue(kEnergy, 1);
  manager.Update();
  EXPECT_FALSE(Clock(kEnergy).has_value()) << "resting: a change made behind its back is not seen";
  EXPECT_EQ(manager.GetSecondsUntilNextResource(kLives), -1);
  EXPECT_EQ(manager.GetSecondsUntilNextResource(kEnergy), 0) << "below the maximum without a clock";

  manager.OnResume();
  EXPECT_EQ(Clock(kEnergy), Now().AddSeconds(600)) << "a resume wakes it";
}

TEST_F(RegenerationTest, NothingIsCheckedBeforeTheServerTimeOrTheEndOfLoading) {
  SetValue(kLives, 1);
  RegeneratingResourceManager manager;
  manager.Init();
  // Init has already started the clocks, so they are wiped; a clock that reappears then proves
  // that a check ran.
  bed.Record().mutable_regenerating_resource_state()->clear();

  bed.Time.Synchronized = false;
  manager.Update();
  EXPECT_FALSE(Clock(kLives).has_value());
  bed.Time.Synchronized = true;
  // With the time synchronised again, the load flag alone must hold back both the frame check and
  // a resume.
  GameState::SetLoadComplete(false);
  manager.Update();
  manager.OnResume();
  EXPECT_FALSE(Clock(kLives).has_value());
  GameState::SetLoadComplete(true);
  manager.Update();
  EXPECT_TRUE(Clock(kLives).has_value());
}

TEST_F(RegenerationTest, SpendingARegeneratingResourceWakesTheCheckHalfASecondLater) {
  FillAll();
  // Exactly at the maximum, so that spending 4 leaves 1. From the 10 set by FillAll, 6 would
  // remain, which is still full and would start nothing.
  SetValue(kEnergy, 5);
  SetValue(kCoins, 50);
  RegeneratingResourceManager manager;
  manager.Init();
  const DateTime resting = manager.NextUpdate();

  bed.Run(GrantResourceCommand::Create(kCoins, -10, "test", ""));
  bed.Loop.Advance(1.0);
  EXPECT_EQ(manager.NextUpdate(), resting) << "another resource's change wakes nothing";

  bed.Run(GrantResourceCommand::Create(kEnergy, -4, "test", ""));
  bed.Loop.Advance(0.4);
  EXPECT_EQ(manager.NextUpdate(), resting);
  bed.Loop.Advance(0.2);
  EXPECT_EQ(manager.NextUpdate(), Now().AddSeconds(600)) << "one check after 500 ms";
  EXPECT_EQ(Clock(kEnergy), Now().AddSeconds(600)) << "the spend of a full resource started its clock";

  // Away for 20 minutes: the frame loop ran no check meanwhile.
  bed.Time.Advance(TimeSpan::FromSeconds(1201));
  // Steps fell due at 600 and 1200 s, so energy goes from 1 to 3 to 5, and the clock stands at
  // 1800 s, 599 s ahead.
  manager.Update();
  EXPECT_EQ(Value(kEnergy), 5) << "two steps of two caught up at the next frame";
  EXPECT_EQ(Clock(kEnergy), Now().AddSeconds(1800 - 1201));
}

TEST_F(RegenerationTest, AFrameLongerThanTheShortestIntervalDoesNotStopTheCheck) {
  FillAll();
  SetValue(kLives, 2);
  RegeneratingResourceManager manager;
  manager.Init();
  // Each frame of 1801 s overshoots by one more second, yet each grants exactly one step, because
  // the clock keeps its 1800 s rhythm.
  for (const std::int32_t expected : {3, 4, 5}) {
    bed.Time.Advance(TimeSpan::FromSeconds(1801));
    manager.Update();
    EXPECT_EQ(Value(kLives), expected);
  }
  bed.Time.Advance(TimeSpan::FromSeconds(1801));
  manager.Update();
  EXPECT_EQ(Value(kLives), 5);
  // The value is measured from the present time, so the check ran in this very frame before it
  // went to rest.
  EXPECT_EQ(manager.NextUpdate(), Now().AddSeconds(-1)) << "full again: the check rests";
}

TEST_F(RegenerationTest, AShiftOfTheDeveloperClockRunsTheCheckAtOnce) {
  FillAll();
  RegeneratingResourceManager manager;
  manager.Init();
  SetValue(kLives, 2);

  game::ViewEvent shifted;
  shifted.mutable_time_offset();
  // Neither a frame nor the delay of a resource change follows, so the clock can only come from
  // the event's handler.
  bed.ViewEvents.RaiseEvent(shifted, false);

  EXPECT_EQ(Clock(kLives), Now().AddSeconds(1800));
}

TEST_F(RegenerationTest, StepSizesAndTheRefillNotifications) {
  RegeneratingResourceManager manager;
  EXPECT_EQ(manager.GetRegenerateAmount(kEnergy), 2);
  EXPECT_EQ(manager.GetRegenerateAmount(kTickets), 1) << "below 2 counts as 1";
  EXPECT_EQ(manager.GetRegenerateAmount(kCoins), 1) << "a resource that does not regenerate";
  EXPECT_EQ(manager.GetRegenerateAmount(999999), 0);

  FillAll();
  SetValue(kEnergy, 1);
  SetValue(kLives, 2);
  // Starts the clocks for energy and lives, from which the times of the notifications are
  // reckoned.
  manager.Init();
  manager.ScheduleLocalNotifications();
  // The counter was never set and reads 0, so "not equal to 0" fails and lives stay silent
  // although they are below their maximum.
  ASSERT_EQ(notifications.Calls.size(), 1u) << "the lives' requirement fails";
  EXPECT_EQ(notifications.Calls[0].utcTime, Now().AddSeconds(1200)) << "two steps of two from now";
  EXPECT_EQ(notifications.Calls[0].title, "energy_title");
  EXPECT_EQ(notifications.Calls[0].body, "energy_body");

  notifications.Calls.clear();
  (*bed.Record().mutable_counters())["notify"] = 1;
  // Energy is now full and the counter passes, so the roles are reversed: lives need three steps
  // from 2 to 5, which is 5400 s.
  SetValue(kEnergy, 5);
  manager.ScheduleLocalNotifications();
  ASSERT_EQ(notifications.Calls.size(), 1u) << "a full resource is not announced";
  EXPECT_EQ(notifications.Calls[0].title, "lives_full_title");
  EXPECT_EQ(notifications.Calls[0].utcTime, Now().AddSeconds(3 * 1800));
}

}  // namespace
}  // namespace Vevidu::Game
