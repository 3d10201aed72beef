/*
 * Checks how the temple finds its window on the game clock, how it resets a player's state when
 * the window changes, and how it prices, grants and logs pickaxes. The tests build their own Bed,
 * set the stored state and the clock, call the manager, and then read the player's record or the
 * captured stats. What a call enqueues is carried out by Drain, so the record is read after it.
 * Clock values passed to At are seconds counted from Bed::Start.
 */
#include "features/rewards/temple/TempleManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "features/rewards/temple/testing/TempleTestBed.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"

namespace Vevidu::Game {
namespace {

using Common::DateTimeExtensions;
using Bed = TempleTestBed;

// Returns signed seconds, the type of the case fields, so that times before Bed::Start compare
// directly.
std::int64_t Unix(Common::DateTime time) { return static_cast<std::int64_t>(DateTimeExtensions::ToUnixTime(time)); }

struct WindowCase {
  const char* name;
  std::int64_t startTime;  // from Bed::Start
  // Zero means the window does not repeat.
  std::int64_t recur;
  std::int64_t now;          // from Bed::Start
  std::int64_t windowStart;  // from Bed::Start
  bool active;
};

TEST(TempleManagerWindowTest, FindsTheWindowOfTheGameClock) {
  // 260 weeks after the schedule began, 3 s before a window starts, the
  // single-precision quotient (16-s steps at that size) already reads 260.
  const std::int64_t farStart = -260 * Bed::Week;
  // In a gap the expected window is the one just past, not the next: day 4 still reports start 0.
  // Before the start time the week is rounded down, not toward zero: two days before gives -0.29
  // weeks, so window -1. The end itself, day 3, counts as inside. In the rounding case 260 weeks
  // less 3 s reads as 260, so the window about to start is reported, and it is not active yet.
  const std::vector<WindowCase> cases = {
      {"inside the first window", 0, Bed::Week, Bed::Day, 0, true},
      {"at the window's start", 0, Bed::Week, 0, 0, true},
      {"at the window's end", 0, Bed::Week, 3 * Bed::Day, 0, true},
      {"in the gap after the window", 0, Bed::Week, 4 * Bed::Day, 0, false},
      {"in the next week", 0, Bed::Week, Bed::Week + 60, Bed::Week, true},
      {"before the start time, inside", 0, Bed::Week, -Bed::Week + 60, -Bed::Week, true},
      {"before the start time, in a gap", 0, Bed::Week, -2 * Bed::Day, -Bed::Week, false},
      {"no recurrence, inside", 0, 0, Bed::Day, 0, true},
      {"no recurrence, long after", 0, 0, 30 * Bed::Day, 0, false},
      {"quotient rounds up before the boundary", farStart, Bed::Week, -3, 0, false},
      {"quotient exact well inside", farStart, Bed::Week, Bed::Day, 0, true},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bed::Options options;
    options.StartTime = Bed::Start + c.startTime;
    options.RecurDuration = c.recur;
    Bed bed(options);
    bed.At(c.now);
    Common::DateTime start;
    Common::DateTime end;
    // Both times are filled in even when the result is false, so the checks below hold for gaps
    // too.
    EXPECT_EQ(bed.Temple.GetStartEndTime(start, end), c.active);
    EXPECT_EQ(Unix(start), Bed::Start + c.windowStart);
    EXPECT_EQ(Unix(end), Bed::Start + c.windowStart + options.Duration);
    EXPECT_EQ(bed.Temple.IsActive(), c.active);
    // The state's id is its window's start in Unix seconds, which is how a state from an earlier
    // window is recognised.
    EXPECT_EQ(bed.Temple.GetState().id(), Bed::Start + c.windowStart);
  }
}

// Pickaxes do not carry over between windows: 7 are cut to 1, 0 is raised to 1, and 1 stays as it
// is.
TEST(TempleManagerStateTest, ANewWindowLeavesExactlyOnePickaxe) {
  for (const std::int32_t held : {7, 0, 1}) {
    SCOPED_TRACE(held);
    Bed bed;
    // Puts a played state for the first window into the record, so that moving the clock a week on
    // makes it stale.
    bed.CurrentState().set_doors_completed(3);
    bed.SetPickaxes(held);
    (*bed.Bed->Record().mutable_engagement_mod_values())["temple"] = 2.0F;
    (*bed.Bed->Record().mutable_engagement_mod_values())["other"] = 1.5F;
    bed.At(Bed::Week + Bed::Day);

    // The returned state already belongs to the new window before Drain; the stored record is
    // checked after it.
    const game::TempleState fresh = bed.Temple.GetState();
    EXPECT_EQ(fresh.id(), Bed::Start + Bed::Week);
    EXPECT_EQ(fresh.doors_completed(), 0);
    bed.Drain();

    EXPECT_EQ(bed.Pickaxes(), 1);
    EXPECT_EQ(bed.Bed->Record().temple_state().id(), Bed::Start + Bed::Week);
    EXPECT_EQ(bed.Bed->Record().temple_state().doors_completed(), 0);
    // The reset drops the temple's own engagement value and leaves the entries of other features
    // alone.
    EXPECT_FALSE(bed.Bed->Record().engagement_mod_values().contains("temple"));
    EXPECT_TRUE(bed.Bed->Record().engagement_mod_values().contains("other"));
  }
}

// A record with no temple state is treated like one from an old window: the first read starts the
// current window and cuts 5 pickaxes to 1.
TEST(TempleManagerStateTest, ABrandNewPlayerIsResetOnTheFirstRead) {
  Bed bed;
  bed.SetPickaxes(5);
  ASSERT_FALSE(bed.Bed->Record().has_temple_state());
  EXPECT_EQ(bed.Temple.GetState().id(), Bed::Start);
  bed.Drain();
  EXPECT_EQ(bed.Bed->Record().temple_state().id(), Bed::Start);
  EXPECT_EQ(bed.Pickaxes(), 1);
}

TEST(TempleManagerStateTest, TheSameWindowKeepsItsRecord) {
  Bed bed;
  // Two numbers make one cleared tile, row 1 and column 2.
  bed.CurrentState().add_tiles_cleared(1);
  bed.CurrentState().add_tiles_cleared(2);
  bed.SetPickaxes(4);
  // Day 2 lies in the window that the state was made for, so the read must neither reset the tiles
  // nor touch the 4 pickaxes.
  bed.At(2 * Bed::Day);
  EXPECT_EQ(bed.Temple.GetState().tiles_cleared_size(), 2);
  bed.Drain();
  EXPECT_EQ(bed.Pickaxes(), 4);
}

TEST(TempleManagerStateTest, FiveDoorsEndTheWindowsPlay) {
  Bed bed;
  bed.CurrentState().set_doors_completed(4);
  EXPECT_TRUE(bed.Temple.IsActive());
  bed.CurrentState().set_doors_completed(5);
  EXPECT_FALSE(bed.Temple.IsActive());
  // No visit was recorded, which would otherwise force the screen, but finished play overrides
  // that.
  EXPECT_FALSE(bed.Temple.ShouldForceShow());
}

TEST(TempleManagerStateTest, ForceShowsADayAfterTheLastVisit) {
  struct Case {
    const char* name;
    std::int64_t hoursSinceVisit;  // negative: never visited
    bool forced;
  };
  const std::vector<Case> cases = {
      {"never visited", -1, true},
      {"23 hours after", 23, false},
      {"24 hours after", 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed;
    // Starts at the window's opening, so that 24 hours later is still inside the window and the
    // timer alone decides.
    bed.At(0);
    if (c.hoursSinceVisit >= 0) {
      // Stamps the visit at the present game time; the clock is moved on afterwards.
      bed.Bed->Run(SetTimerCommand::Create(TempleManager::LastPlayedTimer));
      bed.At(c.hoursSinceVisit * 3600);
    }
    EXPECT_EQ(bed.Temple.ShouldForceShow(), c.forced);
  }
  Bed outside;
  // Day 5 is in the gap: even a player without a visit is not forced there.
  outside.At(5 * Bed::Day);
  EXPECT_FALSE(outside.Temple.ShouldForceShow());
}

TEST(TempleManagerTiersTest, PricesComeFromTheFirstPassingTier) {
  struct Case {
    const char* name;
    // A tier lists its level bound, the pickaxes per turn and the cost. In the last case the bound
    // 5 fails, {-1, 2, 25} passes and gives cost 25 and 2 per turn, and the later passing tier is
    // ignored.
    std::vector<Bed::Options::Tier> tiers;
    std::int32_t cost;
    std::int32_t perTurn;
  };
  // A new player has completed no levels: only "above -1" passes.
  const std::vector<Case> cases = {
      {"no tiers", {}, 20, 0},
      {"no tier passes", {{5, 3, 30}}, 20, 0},
      {"the first passing tier", {{5, 3, 30}, {-1, 2, 25}, {-1, 9, 99}}, 25, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bed::Options options;
    options.Tiers = c.tiers;
    Bed bed(options);
    EXPECT_EQ(bed.Temple.GetPickaxeCost(), c.cost);
    EXPECT_EQ(bed.Temple.GetMatchPickaxeCount(), c.perTurn);
  }
}

TEST(TempleManagerPlayTest, BeginPlayCountsTheVisitAndStampsTheTimer) {
  Bed bed;
  auto task = bed.Temple.BeginPlay("hud", false);
  bed.Drain();
  // These asserts stop the test before front() could be called on an empty list.
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  ASSERT_FALSE(bed.Bed->Stats.Counts.empty());
  EXPECT_EQ(bed.Bed->Stats.Counts.front().Action, StatsAction::temple_view_ui);
  EXPECT_EQ(std::get<std::string>(bed.Bed->Stats.Counts.front().Properties.at(StatsProp::source)), "hud");
  // The clock was not moved here, and a new bed stands one day after Bed::Start.
  EXPECT_EQ(bed.Bed->Player().GetTimer(TempleManager::LastPlayedTimer), Bed::Start + Bed::Day);
}

TEST(TempleManagerPlayTest, GivePickaxeCountsAndGrants) {
  Bed bed;
  bed.CurrentState();
  bed.Temple.GivePickaxe(3);
  bed.Drain();
  // The 3 granted come on top of one already held.
  EXPECT_EQ(bed.Pickaxes(), 4);
  ASSERT_FALSE(bed.Bed->Stats.Counts.empty());
  EXPECT_EQ(bed.Bed->Stats.Counts.front().Action, StatsAction::temple_earn_axe);
  EXPECT_EQ(std::get<std::int32_t>(bed.Bed->Stats.Counts.front().Properties.at(StatsProp::amount)), 3);
}

TEST(TempleManagerStatsTest, NamesWhatABreakFound) {
  struct Case {
    bool gemPiece;
    bool uncovered;
    const char* found;
  };
  for (const Case& c : std::vector<Case>{{false, false, "false"}, {true, false, "partial"}, {true, true, "complete"}}) {
    // The log call is static and needs no manager; a new bed for each case captures its stats, so
    // the count stays at 1.
    Bed bed;
    TempleManager::LogTempleUseAxe(2, c.gemPiece, c.uncovered);
    ASSERT_EQ(bed.Bed->Stats.Counts.size(), 1U);
    const auto& properties = bed.Bed->Stats.Counts[0].Properties;
    EXPECT_EQ(std::get<std::string>(properties.at(StatsProp::found_gem)), c.found);
    EXPECT_EQ(std::get<std::int32_t>(properties.at(StatsProp::level)), 2);
  }
}

}  // namespace
}  // namespace Vevidu::Game
