/*
 * Checks the global tuning queries on small records built inside each test, concentrating on
 * boundaries, ties, empty lists and fallbacks. Times are plain seconds since the epoch and bot
 * draws are fixed numbers, so no test depends on a clock or on chance. Several tests change one
 * tuning record step by step, which means the order of their statements matters. A log sink and a
 * fake requirement checker take the place of the surrounding services.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/util/time_util.h>

#include "engine/core/TestLogSink.h"
#include "schema/game/player/GlobalTuningComponent.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using google::protobuf::util::TimeUtil;

// The amount marks the entry, so a test can tell which of two equal lengths was returned.
void AddWordGrant(google::protobuf::RepeatedPtrField<WordGrant>& grants, int length, int amount) {
  WordGrant& entry = *grants.Add();
  entry.set_word_length(length);
  entry.add_grants()->set_grant_amount(amount);
}

TEST(GlobalTuningComponentTest, WordGrantIsTheLongestEntryNotAboveTheWord) {
  google::protobuf::RepeatedPtrField<WordGrant> grants;
  // The longest entry is added first, which shows that the search does not rely on sorted input.
  AddWordGrant(grants, 5, 50);
  AddWordGrant(grants, 3, 30);
  AddWordGrant(grants, 3, 31);  // the first of equal lengths counts
  struct Case {
    int length;
    std::optional<int> amount;
  };
  // Length 2 lies below every entry and finds none; 4 falls back to the entry for 3, and 12 to the
  // one for 5.
  for (const Case& c : std::vector<Case>{{2, std::nullopt}, {3, 30}, {4, 30}, {5, 50}, {12, 50}}) {
    const WordGrant* entry = FindWordGrant(grants, c.length);
    ASSERT_EQ(entry != nullptr, c.amount.has_value()) << c.length;
    if (entry != nullptr) {
      EXPECT_EQ(entry->grants(0).grant_amount(), *c.amount) << c.length;
    }
  }
}

TEST(GlobalTuningComponentTest, SubscriberRewardDetailsByKeyWithGlobalFallback) {
  GlobalTuningComponent tuning;
  // The global values differ from the weekly ones in both fields, so each result reveals its
  // source.
  tuning.set_subscriber_reward_grant_list(107604);
  tuning.set_subscriber_reward_grant_frequency_seconds(86400);
  SubscriberRewardGrantDetails& weekly = (*tuning.mutable_subscriber_reward_grant_details())["vip_weekly"];
  weekly.set_grant_list(107700);
  weekly.set_grant_frequency_seconds(604800);

  // The sink must exist before the lookups, as the test first expects no lines and later exactly
  // one error.
  Engine::TestLogSink log;
  EXPECT_EQ(GetSubscriberRewardGrantList(tuning, "vip_weekly"), 107700);
  EXPECT_EQ(GetSubscriberRewardGrantFrequencySeconds(tuning, "vip_weekly"), 604800);
  EXPECT_EQ(GetSubscriberRewardGrantList(tuning, ""), 107604);
  EXPECT_EQ(GetSubscriberRewardGrantFrequencySeconds(tuning, ""), 86400);
  EXPECT_TRUE(log.Lines().empty());  // an empty key is not looked up

  // Only one getter is called with the unknown key. Calling the second as well would log a second
  // error and break the count below.
  EXPECT_EQ(GetSubscriberRewardGrantList(tuning, "vip_retired"), 107604);
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message,
            "Failed to look up a SubscriberRewardGrantDetails with key vip_retired - returning null. This either "
            "means the player has bad data or we deleted a grantDetails from tuning that this user is still "
            "subscribed to");
}

TEST(GlobalTuningComponentTest, UxScriptSeriesMustBeListed) {
  GlobalTuningComponent tuning;
  EXPECT_FALSE(IsActiveUxScriptSeries(tuning, "ftue_v2"));
  tuning.add_active_ux_script_series("ftue_v2");
  EXPECT_TRUE(IsActiveUxScriptSeries(tuning, "ftue_v2"));
  EXPECT_FALSE(IsActiveUxScriptSeries(tuning, "ftue_v3"));
}

TEST(GlobalTuningComponentTest, TeamMinimumLevelOptions) {
  TeamTuning teams;
  EXPECT_EQ(GetTeamMinLevelOptions(teams, 40), (std::vector<int>{0}));  // only "any level"
  for (int level : {10, 20, 30}) teams.add_level_requirement_thresholds(level);
  // Level 25 admits 10 and 20 but not 30, and the unlisted 0 is appended last.
  EXPECT_EQ(GetTeamMinLevelOptions(teams, 25), (std::vector<int>{10, 20, 0}));
  EXPECT_EQ(GetTeamMinLevelOptions(teams, 5), (std::vector<int>{0}));
  teams.add_level_requirement_thresholds(0);
  EXPECT_EQ(GetTeamMinLevelOptions(teams, 30), (std::vector<int>{10, 20, 30, 0}));  // a listed 0 keeps its place

  const std::vector<int> options = {10, 20, 30, 0};
  // The distances from 24 are 14, 4, 6 and 24, so position 1 wins.
  EXPECT_EQ(GetNearestTeamMinLevelOption(options, 24), 1u);
  EXPECT_EQ(GetNearestTeamMinLevelOption(options, 25), 1u);  // equally near: the first
  // The distances from 2 are 8, 18, 28 and 2, so the trailing 0 is nearest.
  EXPECT_EQ(GetNearestTeamMinLevelOption(options, 2), 3u);
  EXPECT_EQ(GetNearestTeamMinLevelOption({}, 2), 0u);
}

TEST(GlobalTuningComponentTest, LocaleStaysWhileEveryEntryOfItPasses) {
  GlobalTuningComponent tuning;
  FakeRequirementManager check;
  check.Fail("no_german");
  // No entry names this locale yet, so the failing requirement is never asked for.
  EXPECT_TRUE(IsLocaleAvailable(tuning, "de-DE", check));
  LocaleTuning& open = *tuning.add_locale_tuning();
  open.set_locale("de-DE");  // no requirements: keeps the language
  EXPECT_TRUE(IsLocaleAvailable(tuning, "de-DE", check));
  LocaleTuning& gated = *tuning.add_locale_tuning();
  gated.set_locale("de-DE");
  *gated.mutable_requirements() = FakeRequirementManager::With({"no_german"});
  // The open entry still passes, yet the gated one alone is enough to withdraw the language.
  EXPECT_FALSE(IsLocaleAvailable(tuning, "de-DE", check));
  EXPECT_TRUE(IsLocaleAvailable(tuning, "de-AT", check));  // compared exactly
}

TEST(GlobalTuningComponentTest, DecorationWorldsProgressAndStayOnTheLast) {
  GlobalTuningComponent tuning;
  // Without worlds there is no position at all, which differs from position 0.
  EXPECT_FALSE(GetCurrentDecorationWorldIndex(tuning, 0));
  for (int world : {301, 302, 303}) {
    DecorationWorldTuning& entry = *tuning.add_decoration_world_sequence();
    entry.set_task_world_etid(world);
    entry.add_completion_rewards()->set_grant_amount(world);
  }
  tuning.add_decoration_world_sequence()->set_task_world_etid(301);  // a world listed twice pays both entries
  EXPECT_EQ(GetCurrentDecorationWorldIndex(tuning, 0), 0);
  EXPECT_EQ(GetCurrentDecorationWorldIndex(tuning, 2), 2);
  // Nine completed worlds are clamped to the last of four positions, 3.
  EXPECT_EQ(GetCurrentDecorationWorldIndex(tuning, 9), 3);

  google::protobuf::RepeatedField<std::int32_t> completed;
  completed.Add(301);
  using Status = DecorationWorldStatus;
  EXPECT_EQ(GetDecorationWorldStatus(tuning, 0, completed), Status::Completed);
  // One world is completed, so position 1 is the active one and position 2 stays locked.
  EXPECT_EQ(GetDecorationWorldStatus(tuning, 1, completed), Status::Active);
  EXPECT_EQ(GetDecorationWorldStatus(tuning, 2, completed), Status::Locked);
  for (int world : {302, 303}) completed.Add(world);
  EXPECT_EQ(GetDecorationWorldStatus(tuning, 2, completed), Status::Completed);
  // Three worlds are completed and the position is 3, which would make it active, but its world
  // 301 is in the completed list and that takes precedence.
  EXPECT_EQ(GetDecorationWorldStatus(tuning, 3, completed), Status::Completed);  // its world is done

  const auto rewards = GetDecorationCompletionRewards(tuning, 301);
  // The fourth entry also names world 301 but carries no rewards, so only the first entry
  // contributes.
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_TRUE(GetDecorationCompletionRewards(tuning, 999).empty());
}

TEST(GlobalTuningComponentTest, RewardedVideoCapHoldsUntilItsExpiry) {
  GlobalTuningComponent tuning;
  // With a cap of 0 the count test passes from the start, so the first check rests on the expiry
  // being unset.
  tuning.set_rv_gem_daily_cap(0);
  Player player;
  const auto now = TimeUtil::SecondsToTimestamp(50000);
  EXPECT_FALSE(IsRvGemCapped(tuning, player, now));  // nothing counted today
  player.set_rv_gem_times(1);
  *player.mutable_rv_gem_cap_expiry() = TimeUtil::SecondsToTimestamp(86400);
  EXPECT_TRUE(IsRvGemCapped(tuning, player, now));
  EXPECT_FALSE(IsRvGemCapped(tuning, player, TimeUtil::SecondsToTimestamp(86400)));  // midnight has come
  tuning.set_rv_gem_daily_cap(3);
  // The expiry still lies ahead, but a count of 1 is below the raised cap of 3.
  EXPECT_FALSE(IsRvGemCapped(tuning, player, now));
}

TEST(GlobalTuningComponentTest, BotTileChanceAndLevelDraws) {
  GlobalTuningComponent tuning;
  EXPECT_FALSE(BotUsesTile(tuning, 0));  // 0 %: never
  tuning.set_bot_using_tile_percent(100);
  EXPECT_TRUE(BotUsesTile(tuning, 99));
  tuning.set_bot_using_tile_percent(30);
  EXPECT_TRUE(BotUsesTile(tuning, 29));
  EXPECT_FALSE(BotUsesTile(tuning, 30));

  EXPECT_EQ(GetBotTileLevel(tuning, 50), 1);  // no weights
  for (int weight : {50, 30, 20}) tuning.add_bot_tile_levels_percents(weight);
  struct Case {
    int draw, level;
  };
  // Each pair of draws sits at the edges of one level's range: the running sums are 50, 80 and
  // 100.
  for (const Case& c : std::vector<Case>{{0, 1}, {49, 1}, {50, 2}, {79, 2}, {80, 3}, {99, 3}}) {
    EXPECT_EQ(GetBotTileLevel(tuning, c.draw), c.level) << c.draw;
  }
  tuning.clear_bot_tile_levels_percents();
  tuning.add_bot_tile_levels_percents(50);
  // A single weight of 50 leaves draws from 50 up without an entry, so 75 takes the fallback
  // level.
  EXPECT_EQ(GetBotTileLevel(tuning, 75), 1);  // the sum never exceeds it
}

TEST(GlobalTuningComponentTest, ShopRouletteCoolsDownAfterAVideo) {
  GlobalTuningComponent tuning;
  tuning.set_shop_roulette_cooldown_seconds(600);
  Player player;
  const auto now = TimeUtil::SecondsToTimestamp(10000);
  EXPECT_FALSE(GetShopRouletteCooldownEnd(tuning, player, now));  // never watched: active
  *player.mutable_last_shop_roulette_rv() = TimeUtil::SecondsToTimestamp(9500);
  const auto end = GetShopRouletteCooldownEnd(tuning, player, now);
  ASSERT_TRUE(end);
  // 9500 plus 600 seconds.
  EXPECT_EQ(end->seconds(), 10100);
  EXPECT_FALSE(GetShopRouletteCooldownEnd(tuning, player, TimeUtil::SecondsToTimestamp(10100)));
  tuning.set_shop_roulette_cooldown_seconds(0);
  // With no cooldown the end equals the moment of the video itself, which is not after now.
  EXPECT_FALSE(GetShopRouletteCooldownEnd(tuning, player, TimeUtil::SecondsToTimestamp(9500)));  // always active
}

}  // namespace
}  // namespace game
