/*
 * Checks the three claim policies and the choice of cooldown variant around their edges: just
 * before, at and after a due time, with a missing state, and with requirements met or failed. The
 * first test sets the device clock and the UTC offset apart from the game clock. The cooldown
 * policy tests take their tuning from the test bed's templates and first ask without a state, then
 * call Update to create one.
 */
#include "features/rewards/dailybonus/DailyBonusClaimPolicies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/rewards/dailybonus/testing/DailyBonusTestBed.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Bed = DailyBonusTestBed;
using Common::DateTime;
using Common::DateTimeKind;

DateTime Utc(int day, int hour, int minute = 0, int second = 0) {
  return DateTime(2026, 1, day, hour, minute, second, DateTimeKind::Utc);
}

game::DailyBonusClaimFrequencyFixedTimeOfDay FixedAt(int localHour, int frequencyHours) {
  game::DailyBonusClaimFrequencyFixedTimeOfDay tuning;
  tuning.set_local_hour(localHour);
  tuning.set_reward_frequency_hours(frequencyHours);
  return tuning;
}

// The device clock decides; the game clock, set a year away, plays no part.
TEST(FixedTimeOfDayClaimPolicyTest, ReadsTheDeviceClockInThePlayersOffset) {
  struct Case {
    const char* name;
    int localHour;
    int frequencyHours;
    int offsetSeconds;
    DateTime device;
    DateTime next;
    DateTime today;
  };
  // In the last row 03:00 UTC on the 10th is 22:00 on the 9th at five hours behind. That is past
  // hour 2, so 24 hours are added, giving 22:00 on the 10th, which is cut back to 02:00 local, or
  // 07:00 UTC on the 10th. Today's date is one day earlier in every row, also where the frequency
  // is 12.
  const std::vector<Case> cases = {
      {"09:30 local, before the hour", 10, 24, 3600, Utc(10, 8, 30), Utc(10, 9), Utc(9, 9)},
      {"10:30 local, past the hour", 10, 24, 3600, Utc(10, 9, 30), Utc(11, 9), Utc(10, 9)},
      {"exactly at the hour", 10, 24, 3600, Utc(10, 9), Utc(11, 9), Utc(10, 9)},
      {"12 hours at local 20:00 lands on the next day's 10:00", 10, 12, 0, Utc(10, 20), Utc(11, 10), Utc(10, 10)},
      {"12 hours at local 09:00 is today's 10:00", 10, 12, 0, Utc(10, 9), Utc(10, 10), Utc(9, 10)},
      {"a negative offset crosses the UTC day", 2, 24, -5 * 3600, Utc(10, 3), Utc(10, 7), Utc(9, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed;
    bed.At(365 * Bed::Day);
    bed.DeviceAt(c.device);
    bed.Bed->Record().set_utc_offset_seconds(c.offsetSeconds);
    // Kept in a variable because the policy stores a reference to it; a temporary would be gone
    // before the first call.
    const auto tuning = FixedAt(c.localHour, c.frequencyHours);
    const FixedTimeOfDayClaimPolicy policy(tuning);
    const game::EntityTemplate& et = bed.Template(Bed::CardsAtTenOClock);
    EXPECT_EQ(policy.NextClaimDate(et, bed.Bed->Player(), bed.Now()), c.next);
    EXPECT_EQ(policy.TodaysClaimDate(et, bed.Bed->Player(), bed.Now()), c.today);
    EXPECT_EQ(policy.SecondsBetweenClaims(bed.Bed->Player()), 86400);
  }
}

TEST(FixedTimeOfDayClaimPolicyTest, ADayOrMoreAlwaysLiesAfterTheDeviceClock) {
  // From 24 hours on, a time at or past the hour moves to a later local day, whose slot must lie
  // ahead; before the hour the same day's slot is still to come. The offset 19800 is five and a
  // half hours, so there the local minutes differ from the UTC ones as well.
  for (const int frequency : {24, 36, 48}) {
    for (const int offset : {-8 * 3600, 0, 3600, 19800}) {
      for (int hour = 0; hour < 24; ++hour) {
        for (const int minute : {0, 30, 59}) {
          const DateTime device = Utc(10, hour, minute, 59);
          const DateTime next = FixedTimeOfDayClaimPolicy::NextClaimDateAt(FixedAt(10, frequency), offset, device);
          EXPECT_GT(next, device) << frequency << "h, offset " << offset << " at " << device.ToString();
        }
      }
    }
  }
}

TEST(CooldownClaimPolicyTest, LastClaimCooldownRunsFromTheLastFreeClaim) {
  Bed bed;
  const game::EntityTemplate& et = bed.Template(Bed::Ladder);
  const LastClaimCooldownPolicy policy(et.components().daily_bonus().last_claim_cooldown());
  Player& player = bed.Bed->Player();
  EXPECT_EQ(policy.NextClaimDate(et, player, bed.Now()), bed.Now()) << "no state: due at once";
  // Update creates the state without a last claim date, the second way to be due at once.
  bed.Update(Bed::Ladder);
  EXPECT_EQ(policy.NextClaimDate(et, player, bed.Now()), bed.Now()) << "no free claim yet: due at once";
  // Set an hour ahead of the bed's clock so that a cooldown counted from the current time would
  // give a different result.
  const DateTime claimed = bed.Now().AddHours(1);
  *bed.State(Bed::Ladder)->mutable_last_claim_date() = game::ToTimestamp(claimed);
  EXPECT_EQ(policy.NextClaimDate(et, player, bed.Now()), claimed.AddSeconds(Bed::LadderCooldown));
  EXPECT_EQ(policy.TodaysClaimDate(et, player, bed.Now().AddDays(3)), bed.Now().AddDays(3));
  EXPECT_EQ(policy.SecondsBetweenClaims(player), Bed::LadderCooldown);
  struct Case {
    const char* name;
    double secondsAfterTheCooldown;
    bool due;
  };
  const DateTime end = claimed.AddSeconds(Bed::LadderCooldown);
  for (const Case& c :
       std::vector<Case>{{"one second before", -1, false}, {"at the end", 0, true}, {"one second after", 1, true}}) {
    // Asks the manager rather than the policy, to show that the end of the cooldown itself already
    // counts as due.
    EXPECT_EQ(bed.Manager().HasClaimableFreeReward(Bed::Ladder, end.AddSeconds(c.secondsAfterTheCooldown)), c.due)
        << c.name;
  }
}

TEST(CooldownClaimPolicyTest, ExperimentalCooldownRunsFromTheStatesGeneration) {
  Bed bed;
  const game::EntityTemplate& et = bed.Template(Bed::CardsOnCooldown);
  const ExperimentalCooldownPolicy policy(et.components().daily_bonus().experimental_cooldown());
  Player& player = bed.Bed->Player();
  const DateTime generated = bed.Now();
  // Has to come before Update, which creates the state.
  EXPECT_EQ(policy.TodaysClaimDate(et, player, generated.AddHours(2)), generated.AddHours(2)) << "no state";
  bed.Update(Bed::CardsOnCooldown);
  EXPECT_EQ(policy.NextClaimDate(et, player, generated), generated.AddDays(1));
  struct Case {
    const char* name;
    double secondsAfter;
    DateTime today;
  };
  const DateTime end = generated.AddDays(1);
  // At the end itself the old generation date still stands; one second later the time passed in is
  // returned.
  for (const Case& c : std::vector<Case>{{"one second before the end", -1, generated},
                                         {"at the end", 0, generated},
                                         {"one second after the end", 1, end.AddSeconds(1)}}) {
    EXPECT_EQ(policy.TodaysClaimDate(et, player, end.AddSeconds(c.secondsAfter)), c.today) << c.name;
  }
}

TEST(CooldownClaimPolicyTest, TheLastQualifyingVariantWinsElseTheFirst) {
  // Above -1 holds even for a player with no completed levels; above 1000 fails for the new player
  // of each bed.
  const game::Requirement met = TestResources::Check(game::TotalLevelsCompletedRequirement, game::GreaterThan, -1);
  const game::Requirement failed = TestResources::Check(game::TotalLevelsCompletedRequirement, game::GreaterThan, 1000);
  enum class Gate { None, Met, Failed, VisibleOnlyFailed };
  struct Case {
    const char* name;
    Gate a;
    Gate b;
    std::int32_t seconds;
  };
  // A gives 100 seconds and B 200, added in that order. In the last row A fails, so if B's failed
  // visible requirement counted too, the fallback to the first variant would give 100; 200 shows
  // that it does not.
  const std::vector<Case> cases = {
      {"A open, B met", Gate::None, Gate::Met, 200},
      {"A failed, B failed", Gate::Failed, Gate::Failed, 100},
      {"A met, B open", Gate::Met, Gate::None, 200},
      {"A open, B failed", Gate::None, Gate::Failed, 100},
      {"only the unlock list counts", Gate::Failed, Gate::VisibleOnlyFailed, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed;
    google::protobuf::RepeatedPtrField<game::DailyBonusCoolDownVariant> variants;
    for (const auto& [gate, seconds] : {std::pair{c.a, 100}, std::pair{c.b, 200}}) {
      auto& variant = *variants.Add();
      variant.set_reward_frequency_seconds(seconds);
      if (gate == Gate::Met) *variant.mutable_requirements()->add_unlock() = met;
      if (gate == Gate::Failed) *variant.mutable_requirements()->add_unlock() = failed;
      if (gate == Gate::VisibleOnlyFailed) *variant.mutable_requirements()->add_visible() = failed;
    }
    EXPECT_EQ(CoolDownSeconds(variants, bed.Bed->Player()), c.seconds);
  }
}

}  // namespace
}  // namespace Vevidu::Game
