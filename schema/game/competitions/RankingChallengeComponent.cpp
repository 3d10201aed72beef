/*
 * Scores the bots of a ranking challenge day and decides whether a player is offered another play
 * and at what price. Random rolls come from the caller, limits and prices from the challenge's
 * configuration. Only the bot scoring changes the state; the play rules look just at today's
 * count.
 */
#include "schema/game/competitions/RankingChallengeComponent.h"

#include <algorithm>
#include <limits>

namespace game {

std::int32_t GetRankingChallengeBotDailyScore(const RankingChallengeComponent& challenge, std::int32_t roll) {
  const std::int64_t score = static_cast<std::int64_t>(roll) * challenge.botdailyscoremult();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

bool SetRankingChallengeBotScores(const RankingChallengeComponent& challenge, RankingChallengeState& state,
                                  int dayIndex, const RollInclusive& roll) {
  if (dayIndex < 0 || dayIndex >= state.daily_states_size()) return false;
  // Scores are keyed by bot id, so a repeated call overwrites them, and an id listed twice uses
  // two rolls and keeps the second.
  auto& scores = *state.mutable_daily_states(dayIndex)->mutable_bot_scores();
  for (std::int64_t botId : state.bot_ids()) {
    const std::int32_t rolled = roll(challenge.botdailyscoremin(), challenge.botdailyscoremax());
    scores[botId] = GetRankingChallengeBotDailyScore(challenge, rolled);
  }
  return true;
}

bool OffersAnotherRankingChallengePlay(const RankingChallengeComponent& challenge, std::int32_t playsToday) {
  return playsToday < challenge.maxplaysperday();
}

bool OffersRankingChallengeVideoPlay(std::int32_t playsToday) { return playsToday == 1; }

std::int32_t GetRankingChallengePlayCost(const RankingChallengeComponent& challenge, std::int32_t playsToday) {
  const auto& costs = challenge.playcosts();
  // An empty list must be caught first: its upper bound would be -1, below the lower bound, which
  // std::clamp does not allow.
  if (costs.empty()) return 0;
  return costs[std::clamp(playsToday, 0, costs.size() - 1)];
}

}  // namespace game
