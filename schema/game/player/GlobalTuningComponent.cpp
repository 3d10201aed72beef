/*
 * Answers questions about the global tuning record by scanning its lists and maps, often together
 * with a player's progress. The functions change neither the tuning nor the player, and the
 * current time and random draws come in as arguments, which keeps results repeatable. Returned
 * pointers refer to entries inside the tuning or list passed in, so they must not outlive it. The
 * subscriber getters share one lookup and use the global fields when it finds nothing.
 */
#include "schema/game/player/GlobalTuningComponent.h"

#include <algorithm>
#include <cstdlib>

#include <google/protobuf/util/time_util.h>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GlobalTuningComponent"); }

}  // namespace

const WordGrant* FindWordGrant(const google::protobuf::RepeatedPtrField<WordGrant>& wordGrants,
                               std::int32_t wordLength) {
  const WordGrant* best = nullptr;
  for (const WordGrant& entry : wordGrants) {
    if (entry.word_length() > wordLength) continue;
    // Entries may come in any order. The strict comparison keeps the first of equal lengths; with
    // lengths 5, 3, 3 and a word of 4, the 5 is skipped and the first 3 wins.
    if (best == nullptr || entry.word_length() > best->word_length()) best = &entry;
  }
  return best;
}

const SubscriberRewardGrantDetails* GetSubscriberRewardGrantDetails(const GlobalTuningComponent& tuning,
                                                                    const std::string& detailsKey) {
  if (detailsKey.empty()) return nullptr;
  const auto found = tuning.subscriber_reward_grant_details().find(detailsKey);
  if (found == tuning.subscriber_reward_grant_details().end()) {
    // Both getters below look up separately, so a subscription with a stale key logs this once per
    // getter call.
    Log().Error("Failed to look up a SubscriberRewardGrantDetails with key " + detailsKey +
                " - returning null. This either means the player has bad data or we deleted a grantDetails from "
                "tuning that this user is still subscribed to");
    return nullptr;
  }
  return &found->second;
}

std::int32_t GetSubscriberRewardGrantList(const GlobalTuningComponent& tuning, const std::string& detailsKey) {
  const SubscriberRewardGrantDetails* details = GetSubscriberRewardGrantDetails(tuning, detailsKey);
  return details != nullptr ? details->grant_list() : tuning.subscriber_reward_grant_list();
}

std::int32_t GetSubscriberRewardGrantFrequencySeconds(const GlobalTuningComponent& tuning,
                                                      const std::string& detailsKey) {
  const SubscriberRewardGrantDetails* details = GetSubscriberRewardGrantDetails(tuning, detailsKey);
  return details != nullptr ? details->grant_frequency_seconds() : tuning.subscriber_reward_grant_frequency_seconds();
}

bool IsActiveUxScriptSeries(const GlobalTuningComponent& tuning, const std::string& seriesId) {
  const auto& series = tuning.active_ux_script_series();
  return std::find(series.begin(), series.end(), seriesId) != series.end();
}

std::vector<std::int32_t> GetTeamMinLevelOptions(const TeamTuning& teams, std::int32_t highestLevelCompleted) {
  std::vector<std::int32_t> options;
  for (const std::int32_t level : teams.level_requirement_thresholds()) {
    if (level <= highestLevelCompleted) options.push_back(level);
  }
  const auto& thresholds = teams.level_requirement_thresholds();
  // A listed 0 was already copied at its own place by the loop, given a completed level of 0 or
  // more, so adding it again would offer it twice.
  if (std::find(thresholds.begin(), thresholds.end(), 0) == thresholds.end()) options.push_back(0);
  return options;
}

std::size_t GetNearestTeamMinLevelOption(const std::vector<std::int32_t>& options, std::int32_t minLevel) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < options.size(); ++i) {
    // Widened before subtracting so that distant values cannot overflow. The strict comparison
    // below leaves ties with the earlier option.
    const auto distance = std::llabs(static_cast<long long>(options[i]) - minLevel);
    if (distance < std::llabs(static_cast<long long>(options[nearest]) - minLevel)) nearest = i;
  }
  return nearest;
}

bool IsLocaleAvailable(const GlobalTuningComponent& tuning, const std::string& locale,
                       const RequirementCheck& requirements) {
  for (const LocaleTuning& entry : tuning.locale_tuning()) {
    // One failing entry settles the answer, but a passing one does not, since a later entry for
    // the same locale may still fail.
    if (entry.locale() == locale && !requirements.Passes(entry.requirements())) return false;
  }
  return true;
}

std::optional<int> GetCurrentDecorationWorldIndex(const GlobalTuningComponent& tuning, int completedWorldCount) {
  const int count = tuning.decoration_world_sequence_size();
  // Must come before the clamp, whose upper bound would be -1 and lie below its lower bound of 0.
  if (count == 0) return std::nullopt;
  return std::clamp(completedWorldCount, 0, count - 1);
}

DecorationWorldStatus GetDecorationWorldStatus(const GlobalTuningComponent& tuning, int index,
                                               const google::protobuf::RepeatedField<std::int32_t>& completedWorlds) {
  // The index is used unchecked and must lie within the sequence.
  const std::int32_t world = tuning.decoration_world_sequence(index).task_world_etid();
  const bool completed = std::find(completedWorlds.begin(), completedWorlds.end(), world) != completedWorlds.end();
  // At most one position can equal the completed count. If the world at that position is already
  // completed, no entry is active.
  if (index == completedWorlds.size() && !completed) return DecorationWorldStatus::Active;
  return completed ? DecorationWorldStatus::Completed : DecorationWorldStatus::Locked;
}

std::vector<const Grant*> GetDecorationCompletionRewards(const GlobalTuningComponent& tuning,
                                                         std::int32_t taskWorldEtid) {
  std::vector<const Grant*> rewards;
  for (const DecorationWorldTuning& world : tuning.decoration_world_sequence()) {
    if (world.task_world_etid() != taskWorldEtid) continue;
    for (const Grant& grant : world.completion_rewards()) rewards.push_back(&grant);
  }
  return rewards;
}

bool IsRvGemCapped(const GlobalTuningComponent& tuning, const Player& player, const google::protobuf::Timestamp& now) {
  // The count test alone is not enough: with a cap of 0 it passes even for a player who has
  // watched nothing, and the missing expiry then keeps that player uncapped.
  return player.rv_gem_times() >= tuning.rv_gem_daily_cap() && player.has_rv_gem_cap_expiry() &&
         player.rv_gem_cap_expiry() > now;
}

bool BotUsesTile(const GlobalTuningComponent& tuning, std::int32_t draw) {
  // With 30 percent, draws 0 to 29 show a tile and 30 to 99 do not.
  return draw < tuning.bot_using_tile_percent();
}

std::int32_t GetBotTileLevel(const GlobalTuningComponent& tuning, std::int32_t draw) {
  std::int64_t sum = 0;
  for (int i = 0; i < tuning.bot_tile_levels_percents_size(); ++i) {
    sum += tuning.bot_tile_levels_percents(i);
    // With weights 50, 30 and 20 the running sums are 50, 80 and 100, so draw 49 gives level 1,
    // draw 50 level 2 and draw 80 level 3.
    if (sum > draw) return i + 1;
  }
  return 1;
}

std::optional<google::protobuf::Timestamp> GetShopRouletteCooldownEnd(const GlobalTuningComponent& tuning,
                                                                      const Player& player,
                                                                      const google::protobuf::Timestamp& now) {
  if (!player.has_last_shop_roulette_rv()) return std::nullopt;
  const google::protobuf::Timestamp end =
      player.last_shop_roulette_rv() +
      google::protobuf::util::TimeUtil::SecondsToDuration(tuning.shop_roulette_cooldown_seconds());
  // At the exact end instant the cooldown is over: a video at 9500 with 600 seconds blocks until
  // 10100, and at 10100 nothing is returned.
  if (end > now) return end;
  return std::nullopt;
}

}  // namespace game
