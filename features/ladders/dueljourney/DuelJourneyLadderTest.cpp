/*
 * Checks how the manager builds a ladder, picks its boss, prices a revive, chooses the current
 * event and times its reminders. The fixture owns a test bed with a manager; a test adds events to
 * the bed's lists, edits their configuration in place and reads the answers from the manager.
 * Where stored progress matters, the test first runs the command that sets the config index, which
 * gives the player a state for that event, and then edits that state through Stored. The
 * notification tests put a recorder into the service locator and compare the lines it collects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/random/SeededRandom.h"
#include "common/testing/FakeLocalizer.h"
#include "common/time/TimeZoneInfo.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/testing/DuelJourneyTestBed.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"

namespace Vevidu::Game {
namespace {

using Services::Social::DuelJourneyConfiguration;
using Testing::DuelJourneyTestBed;
using Testing::DuelJourneyTestContent;
using Level = DuelJourneyManager::Level;

constexpr std::int64_t kGoldenEvent = 0x1'2345'6789;  // low 32 bits 0x23456789 seed the ladder
// Seven days of 86400 seconds, the period of the boss rotation test.
constexpr std::int32_t kWeek = 604800;

// Writes only difficulty, name and icon; the fourth field of Level is not part of the golden text.
std::string Transcript(const std::vector<Level>& levels) {
  std::ostringstream out;
  for (std::size_t i = 0; i < levels.size(); ++i)
    out << "level " << i + 1 << ": difficulty " << levels[i].botDifficultyEtid << ", " << levels[i].opponentName << ", "
        << levels[i].opponentIcon << "\n";
  return out.str();
}

// A file that cannot be opened reads as an empty string, so a missing golden file fails the
// comparison with a ladder that has levels.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(VEVIDU_DUELJOURNEY_TESTDATA) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Set VEVIDU_UPDATE_GOLDEN=1 to rewrite the file after a reviewed change of the generation.
void CheckGolden(const std::string& name, const std::string& actual) {
  // Only the presence of the variable counts, so a value of 0 rewrites the file as well. Nothing
  // is compared in that mode.
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(std::string(VEVIDU_DUELJOURNEY_TESTDATA) + "/" + name) << actual;
    return;
  }
  EXPECT_EQ(ReadGolden(name), actual) << "the ladder of " << name << " changed";
}

// The first seed whose first shape draw is `roll`.
std::int32_t SeedDrawing(std::int32_t roll) {
  // The loop has no bound of its own, so the roll must lie between 1 and 100; a roll of 0 would
  // never match.
  for (std::int32_t seed = 0;; ++seed) {
    Common::SeededRandom random(seed);
    // This must stay the same call as the first draw in PickLevelConfig, otherwise the seed found
    // here would draw another number there.
    if (random.Next(1, 101) == roll) return seed;
  }
}

class DuelJourneyLadderTest : public ::testing::Test {
 protected:
  // Returned by reference, so a change made through it is what the manager reads next. The event
  // must be a journey, because the pointers on the way are not tested.
  DuelJourneyConfiguration& Config(Services::Social::EventInstance& event) {
    return event.Configuration->Scope.Journey->djConfig;
  }
  DuelJourneyTestBed world;
};

TEST_F(DuelJourneyLadderTest, TheLadderOfAFixedEventMatchesItsGoldenTranscript) {
  auto& event = world.AddEvent(kGoldenEvent);
  const auto levels = world.manager.GenerateLevels(&event, false);
  ASSERT_TRUE(levels.has_value());
  CheckGolden("ladder_event_0x123456789.txt", Transcript(*levels));
  // The same inputs give the same ladder; another id's low 32 bits a different one, which the file would catch.
  EXPECT_EQ(*levels, *world.manager.GenerateLevels(&event, false));
  // The low 32 bits are now 0x2345678A, so the seed differs by one.
  auto& other = world.AddEvent(kGoldenEvent + 1, DuelJourneyTestBed::List::Upcoming);
  EXPECT_NE(ReadGolden("ladder_event_0x123456789.txt"), Transcript(*world.manager.GenerateLevels(&other, false)));
  // Only the low 32 bits seed it.
  auto& sameLow = world.AddEvent(0x23456789, DuelJourneyTestBed::List::Upcoming);
  auto again = world.manager.GenerateLevels(&sameLow, false);
  again->back() = levels->back();  // the boss rotation reads the whole id
  EXPECT_EQ(*levels, *again);
}

TEST_F(DuelJourneyLadderTest, TheShapeIsChosenByItsRunningChance) {
  // The running chances are 30, 60 and 100: draws 1 to 30 take the first shape, 31 to 60 the
  // second and 61 to 100 the third. The cases below sit on both sides of each edge.
  const std::vector<DuelJourneyConfiguration::Level> shapes = {DuelJourneyTestContent::TenLevels(30),
                                                               DuelJourneyTestContent::TenLevels(30),
                                                               DuelJourneyTestContent::TenLevels(40)};
  struct Case {
    std::int32_t roll;
    int shape;
  };
  for (const Case c : {Case{1, 0}, Case{30, 0}, Case{31, 1}, Case{60, 1}, Case{61, 2}, Case{100, 2}}) {
    Common::SeededRandom random(SeedDrawing(c.roll));
    // Compared by address, because the first two shapes have the same content and only the pointer
    // tells them apart.
    EXPECT_EQ(DuelJourneyManager::PickLevelConfig(shapes, random), &shapes[c.shape]) << "draw " << c.roll;
  }
  Common::SeededRandom random(SeedDrawing(100));
  // Chances that add up to 99 leave the draw of 100 without a shape.
  EXPECT_EQ(DuelJourneyManager::PickLevelConfig({DuelJourneyTestContent::TenLevels(99)}, random), nullptr);
}

TEST_F(DuelJourneyLadderTest, TheBossIsTheLastLevelWhateverTheRowsSay) {
  auto& event = world.AddEvent(77);
  DuelJourneyConfiguration::Level shape;
  shape.pickChance = 100;
  shape.numLevels = 4;
  // A maximum of 0 means no upper bound, so this row covers level 4 too and the boss still has to
  // win over it.
  shape.botDifficulties = {{1, 0, DuelJourneyTestContent::Easy}};
  Config(event).levels = {shape};
  const auto levels = *world.manager.GenerateLevels(&event, false);
  ASSERT_EQ(levels.size(), 4U);
  const auto& boss = world.manager.GetBossCharacter(&event);
  EXPECT_EQ(levels[3], (Level{KnownETs::BotDifficultyDjVeryHard, boss.name(), boss.bot_icon(), ""}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i].botDifficultyEtid, DuelJourneyTestContent::Easy);

  shape.numLevels = 1;
  // The configuration holds a copy of the shape, so the changed one has to be stored again.
  Config(event).levels = {shape};
  EXPECT_EQ(*world.manager.GenerateLevels(&event, false),
            (std::vector<Level>{{KnownETs::BotDifficultyDjVeryHard, boss.name(), boss.bot_icon(), ""}}));
}

TEST_F(DuelJourneyLadderTest, BotDifficultyRowsAreTriedInOrder) {
  DuelJourneyConfiguration::Level shape;
  shape.numLevels = 10;
  // Each row is minimum, maximum and difficulty. Level 2 fits the first two rows and takes the
  // first, level 4 is past the first row's maximum of 3 and falls to the second, and level 1 is
  // below both minimums and reaches the third.
  shape.botDifficulties = {{2, 3, 5001}, {2, 0, 5002}, {1, 9, 5003}};
  struct Case {
    std::int32_t level;
    std::int32_t etid;
  };
  for (const Case c : {Case{1, 5003}, Case{2, 5001}, Case{3, 5001}, Case{4, 5002}, Case{9, 5002},
                       Case{10, KnownETs::BotDifficultyDjVeryHard}}) {
    EXPECT_EQ(DuelJourneyManager::PickBotDifficulty(c.level, shape), c.etid) << "level " << c.level;
  }
  // Level 2 lies below the only row, which starts at 3, so nothing fits and the result is 0.
  shape.botDifficulties = {{3, 4, 5001}};
  EXPECT_EQ(DuelJourneyManager::PickBotDifficulty(2, shape), 0);
}

TEST_F(DuelJourneyLadderTest, TheBossRotatesWeeklyFromItsOffset) {
  auto& event = world.AddEvent(5);
  // Copied, because the loop below moves the event's start while the rotation keeps counting from
  // this one.
  const Common::DateTime first = event.StartsOn;
  Config(event).bossConfig = DuelJourneyConfiguration::BossConfig{first, kWeek, 2};
  struct Case {
    double daysAfterFirst;
    std::int32_t index;
    const char* boss;
  };
  // The index is the offset 2 plus the weeks since the first event, rounded. 21 days are 3 weeks,
  // index 5, and with four bosses 5 % 4 = 1 gives boss_b. 10.4 days are about 1.49 weeks and round
  // to 1; -3.4 days are about -0.49 weeks and round to 0.
  for (const Case c : {Case{0, 2, "boss_c"}, Case{7, 3, "boss_d"}, Case{21, 5, "boss_b"}, Case{10.4, 3, "boss_d"},
                       Case{-3.4, 2, "boss_c"}}) {
    event.StartsOn = first.AddDays(c.daysAfterFirst);
    EXPECT_EQ(DuelJourneyManager::BossIndex(&event), c.index) << c.daysAfterFirst << " days";
    EXPECT_EQ(world.manager.GetBossCharacter(&event).id(), c.boss) << c.daysAfterFirst << " days";
  }
  // Without a rotation the id's low 32 bits pick the boss.
  Config(event).bossConfig.reset();
  // The low 32 bits are 6, and 6 % 4 = 2 leads to boss_c; the 7 above them has no effect.
  event.UniqueId = 0x7'0000'0006;
  EXPECT_EQ(world.manager.GetBossCharacter(&event).id(), "boss_c");
  // A null event counts as index 0.
  EXPECT_EQ(world.manager.GetBossCharacter(nullptr).id(), "boss_a");
}

TEST_F(DuelJourneyLadderTest, ReviveCostsComeFromTheFirstFittingRow) {
  auto& event = world.AddEvent(9);
  struct Case {
    std::int32_t progress;
    std::vector<DuelJourneyConfiguration::ReviveCost> rows;
    std::int32_t cost;
  };
  const std::vector<Case> cases = {
      {0, {{6, 0, 30}, {1, 5, 60}}, 30},  // 10 left: no upper bound
      {5, {{6, 0, 30}, {1, 5, 60}}, 60},  // 5 left
      {5, {{1, 0, 15}, {1, 5, 60}}, 15},  // an earlier wide row hides later ones
      {9, {{2, 4, 60}}, DuelJourneyManager::DefaultReviveCost},
      {9, {}, DuelJourneyManager::DefaultReviveCost},
  };
  for (const Case& c : cases) {
    Config(event).reviveCosts = c.rows;
    // Makes the stored state belong to event 9; GetReviveCost would otherwise work from a fresh
    // state with progress 0.
    world.Run(DuelJourneySetConfigIndexCommand::Create(9, -1));
    // With ten levels, progress 9 leaves 1, which is below the row that starts at 2, so that case
    // falls back to the default cost.
    world.Stored().set_progress(c.progress);
    EXPECT_EQ(world.manager.GetReviveCost(), c.cost) << "progress " << c.progress;
  }
}

TEST_F(DuelJourneyLadderTest, TheVariantIsSearchedOnceAndKeptInTheState) {
  auto& event = world.AddEvent(11);
  DuelJourneyConfiguration::OverrideConfig variant;
  DuelJourneyConfiguration::Level two;
  two.pickChance = 100;
  two.numLevels = 2;
  variant.levels = {two};
  // Asks for a flag that this test does not set to be at least 1, so the check fails.
  game::Requirement never;
  never.set_requirement_type(game::FlagRequirement);
  never.set_check_type(game::GreaterThanOrEqualTo);
  never.set_check_subject("never_set");
  never.set_check_amount(1);
  DuelJourneyConfiguration::OverrideConfig locked = variant;
  locked.requirements = {never};
  // The locked variant comes first, so a search has to pass over index 0 and settle on 1.
  Config(event).overrideConfigs = {locked, variant};

  EXPECT_EQ(world.manager.GenerateLevels(&event, false)->size(), 2U);
  EXPECT_EQ(world.manager.GeneratedConfigIndex(), 1);
  // GenerateLevels queues the command that stores the index without waiting for it; these frames
  // let it run before the state is read.
  for (int i = 0; i < 5; ++i) world.bed.Loop.Frame();
  EXPECT_EQ(world.Stored().event_id(), 11);
  EXPECT_EQ(world.Stored().config_index(), 1);

  // A stored index in range is used without checking again; one out of range searches anew.
  world.Stored().set_config_index(0);
  EXPECT_EQ(world.manager.GenerateLevels(&event, false)->size(), 2U);
  EXPECT_EQ(world.manager.GeneratedConfigIndex(), 0);
  world.Stored().set_config_index(7);
  world.manager.GenerateLevels(&event, false);
  EXPECT_EQ(world.manager.GeneratedConfigIndex(), 1);
  // No variant passes: the default shapes, variant -1.
  Config(event).overrideConfigs = {locked};
  world.Stored().set_config_index(-1);
  EXPECT_EQ(world.manager.GenerateLevels(&event, false)->size(), 10U);
  EXPECT_EQ(world.manager.GeneratedConfigIndex(), -1);
}

TEST_F(DuelJourneyLadderTest, AFirstPurchaseSwitchesFreshStatesToThePayerTuning) {
  world.AddEvent(21);
  world.AddEvent(22, DuelJourneyTestBed::List::Upcoming);
  // A copy, because GetLevels returns a reference to the manager's cache, and comparing that cache
  // with itself below would prove nothing.
  const auto cached = world.manager.GetLevels();
  EXPECT_EQ(world.manager.GetState().lives_total(), DuelJourneyTestContent::Lives);
  world.bed.Record().set_lifetime_spend_cents(499);
  // No state is stored for this event, so GetState builds one from the tuning at each call and the
  // purchase shows at once.
  EXPECT_EQ(world.manager.GetState().lives_total(), DuelJourneyTestContent::PayerLives);
  EXPECT_EQ(world.manager.GetNewState(22).lives_left(), DuelJourneyTestContent::PayerLives);
  // The ladder cached in this process stays; a new generation takes the payer's names.
  EXPECT_EQ(world.manager.GetLevels(), cached);
  const auto payer = *world.manager.GenerateLevels(world.manager.GetEventInstance(), false);
  EXPECT_TRUE(payer.front().opponentName == "Payer1" || payer.front().opponentName == "Payer2");
}

TEST_F(DuelJourneyLadderTest, TheCurrentEventPrefersRunningThenItsEndedOneThenTheNext) {
  world.AddEvent(31, DuelJourneyTestBed::List::Ended);
  world.AddEvent(32, DuelJourneyTestBed::List::Upcoming);
  // The ended event is passed over because the player has no state for it yet.
  EXPECT_EQ(world.manager.GetEventInstanceId(), 32);
  world.Run(DuelJourneySetConfigIndexCommand::Create(31, -1));
  EXPECT_EQ(world.manager.GetEventInstanceId(), 31);  // an ended event stays while the state is its
  world.AddEvent(33);
  EXPECT_EQ(world.manager.GetEventInstanceId(), 33);
  world.Move(31, DuelJourneyTestBed::List::Active);
  world.Move(33, DuelJourneyTestBed::List::Active);
  EXPECT_EQ(world.manager.GetEventInstanceId(), 31);  // the first running one
  EXPECT_EQ(world.manager.GetNextDuelJourneyStartTime(), world.manager.GetNextDuelJourneyEvent()->StartsOn);
}

// Keeps each scheduled notification as one line of time, stats id, stats detail, icon and body, so
// that a whole schedule can be compared at once. The title and the last argument are dropped.
struct RecordingNotifications : ILocalNotifManager {
  void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string&,
                                 const std::string& largeIcon, const std::string& statsId,
                                 const std::string& statsAdditional, const std::string&) override {
    lines.push_back(utcTime.ToString() + " " + statsId + "/" + statsAdditional + " " + largeIcon + " " + body);
  }
  std::vector<std::string> lines;
};

// On the game clock, in a local zone fixed to UTC.
class DuelJourneyNotificationTest : public DuelJourneyLadderTest {
 protected:
  // The reminder hours are chosen in local time, so without a fixed zone the expected times would
  // depend on the machine.
  DuelJourneyNotificationTest() {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::Utc());
    ServiceLocator::SetLocalNotifs(&notifications);
    localizer.SetPhrase(game::Notifications, "dj_ending_notif_body", "{boss_name} leaves in {hours} hours");
  }
  // Both settings are process-wide and would reach later tests. The recorder is a member and dies
  // with the fixture, so the locator must let go of it here.
  ~DuelJourneyNotificationTest() override {
    ServiceLocator::SetLocalNotifs(nullptr);
    Common::TimeZoneInfo::ResetLocal();
  }
  static std::string At(int day, int hour) {
    return Common::DateTime(2024, 5, day, hour, 0, 0, Common::DateTimeKind::Utc).ToString();
  }
  Common::FakeLocalizer localizer;
  RecordingNotifications notifications;
};

TEST_F(DuelJourneyNotificationTest, TheEndingReminderNeedsALadderUnderWay) {
  auto& event = world.AddEvent(41);
  // Before each reminder in the table, the earliest of which falls on May 9 at 19:00.
  world.bed.Time.Set(Common::DateTime(2024, 5, 8, Common::DateTimeKind::Utc));
  const std::string boss = world.manager.GetBossCharacter(&event).name();
  const std::string icon = "icon_" + world.manager.GetBossCharacter(&event).id();
  struct Case {
    int endHour;
    std::int32_t progress;
    std::vector<std::string> lines;
  };
  // An end at 2:00 less five hours is 21:00 the day before, moved back to 19:00, 7 hours ahead. An
  // end at 12:00 gives 7:00, moved on to 9:00, 3 hours ahead. An end at 18:00 gives 13:00, which
  // stays.
  const std::vector<Case> cases = {
      {2, 3, {At(9, 19) + " duel_journey/ending " + icon + " " + boss + " leaves in 7 hours"}},
      {12, 3, {At(10, 9) + " duel_journey/ending " + icon + " " + boss + " leaves in 3 hours"}},
      {18, 9, {At(10, 13) + " duel_journey/ending " + icon + " " + boss + " leaves in 5 hours"}},
      {18, 0, {}},   // nothing won yet
      {18, 10, {}},  // the boss is beaten
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.endHour) + ":00 at progress " + std::to_string(c.progress));
    event.EndsOn = Common::DateTime(2024, 5, 10, Common::DateTimeKind::Utc).AddHours(c.endHour);
    world.Run(DuelJourneySetConfigIndexCommand::Create(41, -1));
    world.Stored().set_progress(c.progress);
    notifications.lines.clear();
    world.manager.ScheduleLocalNotifs();
    EXPECT_EQ(notifications.lines, c.lines);
  }
  // A reminder whose time has passed is not scheduled.
  world.bed.Time.Set(Common::DateTime(2024, 5, 10, 14, 0, 0, Common::DateTimeKind::Utc));
  notifications.lines.clear();
  // The event still has the 18:00 end of the last case, so at 14:00 it is open and under way, but
  // its 13:00 reminder is in the past.
  world.Stored().set_progress(3);
  world.manager.ScheduleLocalNotifs();
  EXPECT_EQ(notifications.lines, std::vector<std::string>{});
}

TEST_F(DuelJourneyNotificationTest, TheNextEventIsAnnouncedAtItsStart) {
  // With no running or ended event, the upcoming one is also the current one. At progress 0 it
  // gets no ending reminder, so the announcement is the only line.
  auto& next = world.AddEvent(42, DuelJourneyTestBed::List::Upcoming);
  next.StartsOn = Common::DateTime(2024, 5, 20, 8, 30, 0, Common::DateTimeKind::Utc);
  world.manager.ScheduleLocalNotifs();
  ASSERT_EQ(notifications.lines.size(), 1U);
  // Only the beginning of the line is compared, so the test does not depend on which boss is next
  // or on the text.
  const std::string start = next.StartsOn.ToString() + " duel_journey/new icon_";
  EXPECT_EQ(notifications.lines.front().substr(0, start.size()), start);
}

TEST_F(DuelJourneyLadderTest, AnEndedLadderStaysClaimable) {
  world.AddEvent(51, DuelJourneyTestBed::List::Ended);
  world.Run(DuelJourneySetConfigIndexCommand::Create(51, -1));
  world.Stored().set_progress(10);
  EXPECT_EQ(world.manager.GetEventInstanceId(), 51);
  EXPECT_TRUE(world.manager.CanClaimRewards());
  // Progress 10 completes the ladder, which is enough to rule out a playable journey whatever the
  // clock says.
  EXPECT_FALSE(world.manager.HasPlayableDuelJourney());
}

// Without an event the ladder is empty and the progress is 0, so a plain comparison of 0 with 0
// would read as completed; this holds the manager to its extra test for an empty ladder.
TEST_F(DuelJourneyLadderTest, WithoutAnEventThereIsNothingToClaim) { EXPECT_FALSE(world.manager.CanClaimRewards()); }

TEST(DuelJourneyFormatTest, TimesReadInDaysAboveADayElseAsAClock) {
  using Common::TimeSpan;
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 24 hours have no hours left over, so that
  // part is left out, and 75.5 hours are 3 days and 3.5 hours, of which the half hour is dropped.
  for (const Case& c : {Case{TimeSpan::FromSeconds(0), "00:00:00"}, Case{TimeSpan::FromSeconds(3725), "01:02:05"},
                        Case{TimeSpan::FromHours(24), "1 day"}, Case{TimeSpan::FromHours(29), "1 day, 5h"},
                        Case{TimeSpan::FromHours(48), "2 days"}, Case{TimeSpan::FromHours(75.5), "3 days, 3h"}}) {
    EXPECT_EQ(DuelJourneyManager::FormatTime(c.span), c.text);
  }
}

TEST(DuelJourneyReminderTest, TheEndingReminderFallsInTheDaytime) {
  struct Case {
    int endHour;
    int day;
    int hour;
    std::int32_t hours;
  };
  // An end at 23:00 gives 18:00, still early enough in the evening to need no move.
  for (const Case c : {Case{2, 9, 19, 7}, Case{12, 10, 9, 3}, Case{18, 10, 13, 5}, Case{23, 10, 18, 5}}) {
    const Common::DateTime end = Common::DateTime(2024, 5, 10).AddHours(c.endHour);
    const auto reminder = DuelJourneyManager::EndingReminderFor(end);
    EXPECT_EQ(reminder.localTime, Common::DateTime(2024, 5, c.day).AddHours(c.hour)) << "end at " << c.endHour;
    EXPECT_EQ(reminder.hours, c.hours) << "end at " << c.endHour;
  }
}

}  // namespace
}  // namespace Vevidu::Game
