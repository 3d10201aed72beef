/*
 * Checks how a player's recent daily turns scale a base value through a template's engagement
 * bands, and how the resulting factor is cached by key. The fixture binds a player to a small
 * content pack; tests set the recorded days, ask for a value and look at both the answer and the
 * cache in the player's record. A cached factor is used before days or template are looked at, so
 * tests that need a fresh calculation use a new key or force a refresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/ClearEngagementModValueCommand.h"
#include "player/commands/ForceResetAllEngagementModValuesCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/ScriptedCommands.h"
#include "player/testing/TestResources.h"
#include "schema/game/progression/AchievementComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {
namespace {

// Averages the last two days once one is recorded; its bands start at 1.
constexpr std::int32_t kRecent = KnownETs::EngagementModDeocrationCost;
// Averages the last five days once three are recorded; its bands start at 0.
constexpr std::int32_t kSettled = KnownETs::EngagementModTemplePickaxe;
// Applies only while the counter "gate" is at least 1.
constexpr std::int32_t kGated = 111790;
// Has no engagement modifier, so asking through it must give back the base value. It also serves
// as the daily goal's achievement group.
constexpr std::int32_t kPlain = 111791;
// A daily goal of an achievement group with its own modifier under the key "daily_goal".
constexpr std::int32_t kDailyGoal = 111792;

// Both thresholds belong to the band, and a maximum of 0 leaves it open upwards.
void AddBand(game::EngagementModComponent& modifier, float min, float max, float value) {
  auto& band = *modifier.add_mod_values();
  band.set_min_threshold(min);
  band.set_max_threshold(max);
  band.set_value(value);
}

// Adds a template with an engagement modifier that has no bands yet. The returned reference points
// into the pack, so bands added through it become part of the content.
game::EngagementModComponent& AddModifier(TestContentPack& pack, std::int32_t id, std::int32_t minDays,
                                          std::int32_t avgDays) {
  auto& modifier = *pack.Add(id, "e_engagement_" + std::to_string(id)).mutable_components()->mutable_engagement_mod();
  modifier.mutable_daily_turns_avg()->set_min_days(minDays);
  modifier.mutable_daily_turns_avg()->set_avg_days(avgDays);
  return modifier;
}

// The gaps between bands, such as 4 to 5, are harmless because averages are cut to whole numbers
// before the lookup: 5.5 counts as 5.
TestContentPack Content() {
  TestContentPack pack;
  auto& recent = AddModifier(pack, kRecent, 1, 2);
  AddBand(recent, 1, 4, 0.5f);
  AddBand(recent, 5, 6, 1.5f);
  AddBand(recent, 7, 0, 2.0f);  // no upper limit
  auto& settled = AddModifier(pack, kSettled, 3, 5);
  AddBand(settled, 0, 4, 0.5f);
  AddBand(settled, 5, 6, 1.5f);
  auto& gated = AddModifier(pack, kGated, 1, 1);
  AddBand(gated, 0, 0, 3.0f);
  *gated.add_requirements() = TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, "gate");
  pack.Add(kPlain, "e_plain");
  auto& goal = pack.Add(kDailyGoal, "e_daily_goal");
  goal.mutable_components()->mutable_achievement()->set_achievement_group_etid(kPlain);
  auto& goalModifier = *goal.mutable_components()->mutable_engagement_mod();
  goalModifier.set_key("daily_goal");
  goalModifier.mutable_daily_turns_avg()->set_min_days(1);
  goalModifier.mutable_daily_turns_avg()->set_avg_days(1);
  AddBand(goalModifier, 1, 0, 1.5f);
  return pack;
}

// Each test gets its own player and log sink, so cached factors and log lines do not carry over.
class EngagementTest : public ::testing::Test {
 protected:
  EngagementTest() : bed(Content()) {}

  // Replaces the whole history, oldest day first: a two-day average of 9, 4, 4 reads the last two
  // and gives 4.
  void SetRecentDays(std::vector<std::int32_t> days) {
    auto& recent = *bed.Record().mutable_recent_days_turns_played();
    recent.Clear();
    for (const std::int32_t turns : days) recent.Add(turns);
  }
  const google::protobuf::Map<std::string, float>& Cache() { return bed.Record().engagement_mod_values(); }

  PlayerTestBed bed;
  Engine::TestLogSink log;
};

TEST_F(EngagementTest, TheFirstBandHoldingTheAverageScalesTheValueAtItsEdges) {
  struct Case {
    const char* name;
    std::int32_t modifier;
    std::vector<std::int32_t> days;
    std::int32_t base;
    std::int32_t expected;
    std::optional<float> cached;
  };
  // In the second case the days 5 and 6 average 5.5, cut to 5, which picks 1.5; 5 times 1.5 is 7.5
  // and rounds to 8. The settled days 4, 5, 7 add up to 16 over the three recorded days, not five,
  // and so also give 5.
  const std::vector<Case> cases = {
      {"at the top of the first band, 2.5 rounds to even", kRecent, {9, 4, 4}, 5, 2, 0.5f},
      {"at the bottom of the second band, 7.5 rounds to even", kRecent, {3, 5, 6}, 5, 8, 1.5f},
      {"at the top of the second band, 4.5 rounds to even", kRecent, {6, 6}, 3, 4, 1.5f},
      {"the open band from its bottom", kRecent, {6, 8}, 5, 10, 2.0f},
      {"the open band far above", kRecent, {1000, 1000}, 5, 10, 2.0f},
      {"no day recorded measures 0, which no band holds", kRecent, {}, 5, 5, std::nullopt},
      {"the average of five days is truncated", kSettled, {4, 5, 7}, 5, 8, 1.5f},
      {"fewer days than needed measure 0", kSettled, {9, 9}, 5, 2, 0.5f},
      {"a base of 0 stays 0", kRecent, {6, 6}, 0, 0, 1.5f},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh key for each case, because a factor cached by an earlier case would otherwise answer
    // for the later ones.
    const std::string id = "case_" + std::to_string(++n);
    SetRecentDays(c.days);

    EXPECT_EQ(bed.Player().GetValueModifiedByEngagement(c.base, c.modifier, id), c.expected);

    if (c.cached) {
      // Stops the test here if the entry is absent, since the lookup below needs it.
      ASSERT_TRUE(Cache().contains(id)) << "asked outside a batch, the store ran at once";
      EXPECT_FLOAT_EQ(Cache().at(id), *c.cached);
    } else {
      EXPECT_FALSE(Cache().contains(id));
    }
  }
  // The floating-point overload: 4 times the factor 1.5 kept by the second case.
  EXPECT_FLOAT_EQ(bed.Player().GetValueModifiedByEngagement(4.0f, kRecent, "case_2"), 6.0f);
}

TEST_F(EngagementTest, ACachedValueAnswersForAnyTemplateUntilItIsRefreshed) {
  (*bed.Record().mutable_engagement_mod_values())["decoration_cost"] = 1.25f;
  // 4 times the cached 1.25 is 5, although no template has the id 999999.
  EXPECT_EQ(bed.Player().GetValueModifiedByEngagement(4, 999999, "decoration_cost"), 5);
  EXPECT_TRUE(log.Matching("Failed to find entity template").empty()) << "the template is not read";

  SetRecentDays({6, 6});
  // The days average 6, so the second band's 1.5 replaces the 1.25.
  bed.Player().ForceRefreshEngagementModValue(kRecent, "decoration_cost");
  EXPECT_FLOAT_EQ(Cache().at("decoration_cost"), 1.5f);

  SetRecentDays({});
  // Without recorded days the measure is 0, below the lowest band, so the refresh has no factor to
  // store.
  bed.Player().ForceRefreshEngagementModValue(kRecent, "decoration_cost");
  EXPECT_FLOAT_EQ(Cache().at("decoration_cost"), 1.5f) << "a refresh that yields nothing keeps the entry";
}

TEST_F(EngagementTest, WithoutAModifierTheBaseValueComesBackAndNothingIsCached) {
  SetRecentDays({6, 6});
  // Three ways to have no factor: no such template, a template without a modifier, and a modifier
  // whose requirement is not met.
  EXPECT_EQ(bed.Player().GetValueModifiedByEngagement(7, 999999, "missing"), 7);
  EXPECT_EQ(bed.Player().GetValueModifiedByEngagement(7, kPlain, "plain"), 7);
  EXPECT_EQ(bed.Player().GetValueModifiedByEngagement(7, kGated, "gated"), 7) << "its requirement fails";
  EXPECT_TRUE(Cache().empty());
  EXPECT_FALSE(log.Matching("Failed to find entity template by id 999999").empty());

  (*bed.Record().mutable_counters())["gate"] = 1;
  // The failed ask left nothing under this key, so the opened gate takes effect at once: 7 times 3
  // is 21.
  EXPECT_EQ(bed.Player().GetValueModifiedByEngagement(7, kGated, "gated"), 21);
}

TEST_F(EngagementTest, AnAskInsideACommandIsStoredOnlyAfterItsBatch) {
  ScriptedCommands scripts(bed.Registry);
  SetRecentDays({6, 6});
  std::int32_t seen = 0;
  // Starts as true, and the seen value as 0, so that a script that never ran fails the checks
  // below.
  bool cachedDuringCommand = true;
  // Reads the cache straight after asking, while the command is still running; the factor must not
  // be in the record yet.
  scripts.AddSync("ask", [&](Player& player) {
    seen = player.GetValueModifiedByEngagement(10, kRecent, "in_command");
    cachedDuringCommand = player.Record().engagement_mod_values().contains("in_command");
  });

  bed.Run(ScriptedCommands::Make("ask"));

  EXPECT_EQ(seen, 15) << "the value is answered at once";
  EXPECT_FALSE(cachedDuringCommand);
  // The run has finished the batch, and with it the store that the ask left waiting.
  EXPECT_FLOAT_EQ(Cache().at("in_command"), 1.5f);
}

TEST_F(EngagementTest, ADailyGoalsScoreScalesByItsOwnModifierThroughThePlayer) {
  // One day of 3 turns lies in the goal's open band from 1, so the score of 10 becomes 15.
  SetRecentDays({3});
  const game::EntityTemplate& goalEt = *bed.Player().GetEntityTemplateById(kDailyGoal);
  game::AchievementTierGoal goal;
  goal.set_score(10);
  // Throws unless the test bed has made its player the current one.
  const auto requirements = game::RequirementCheck::For(GameState::RequirePlayer("test"), GameTime::Now());
  const auto context = game::MakeAchievementContext(goalEt, "e_daily_goal", nullptr, requirements, &bed.Player());

  EXPECT_EQ(game::GetGoalScore(goal, context), 15);
  EXPECT_FLOAT_EQ(Cache().at("daily_goal"), 1.5f) << "kept, so the goal stays fixed while it is active";

  SetRecentDays({});
  // With no days the modifier would yield nothing and the score would be 10; 15 shows that the
  // cached factor is used.
  EXPECT_EQ(game::GetGoalScore(goal, context), 15);
  bed.Player().ForceRefreshEngagementModValue(kDailyGoal, "daily_goal");
  EXPECT_FLOAT_EQ(Cache().at("daily_goal"), 1.5f) << "no modifier now: the picked goal keeps its value";
}

TEST_F(EngagementTest, TheCacheCommandsClearOneEntryOrAll) {
  auto& cache = *bed.Record().mutable_engagement_mod_values();
  cache["a"] = 1.0f;
  cache["b"] = 2.0f;

  // Goes through the player's own method, which outside a batch completes before it returns; the
  // next clear runs the command itself.
  const auto cleared = bed.Player().ClearEngagementModValue("a");
  EXPECT_TRUE(cleared.IsCompletedSuccessfully());
  EXPECT_FALSE(Cache().contains("a"));
  // Clearing a key that is not cached still succeeds and leaves "b" alone.
  EXPECT_TRUE(bed.Run(ClearEngagementModValueCommand::Create("absent")).successful());
  EXPECT_EQ(Cache().size(), 1u);

  EXPECT_TRUE(bed.Run(ForceResetAllEngagementModValuesCommand::Create()).successful());
  EXPECT_TRUE(Cache().empty());
  // Two lines, because the clear of the absent key was executed as well.
  EXPECT_EQ(log.Matching("Executing ClearEngagementModValue command.").size(), 2u);
  EXPECT_EQ(log.Matching("Executing ForceResetAllEngagementModValues command.").size(), 1u);
}

}  // namespace
}  // namespace Vevidu::Game
