#include "schema/game/competitions/RankingChallengeState.h"

#include "common/random/SeededRandom.h"

namespace game {

RankingChallengeState NewRankingChallengeState(std::int64_t weeklyEventId, const std::vector<std::int64_t>& botIds) {
  RankingChallengeState state;
  for (int day = 0; day < kRankingChallengeDays; ++day) state.add_daily_states();

  // The week's field is regenerated, never stored whole before a command
  // runs, so it comes from the layouts' seeded generator: the low 32 bits of
  // the id, read as signed.
  Vevidu::Common::SeededRandom random(static_cast<std::int32_t>(static_cast<std::uint32_t>(weeklyEventId)));
  // Drawn from a copy, so the service's list stays as it came.
  std::vector<std::int64_t> remaining = botIds;
  while (state.bot_ids_size() < kRankingChallengeBotCount && !remaining.empty()) {
    const auto pick = static_cast<std::size_t>(random.Next(0, static_cast<std::int32_t>(remaining.size())));
    state.add_bot_ids(remaining[pick]);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return state;
}

std::int64_t GetWeeklyBotScore(const RankingChallengeState& state, std::int64_t botId) {
  std::int64_t total = 0;
  for (const RankingChallengeState::DailyState& day : state.daily_states()) {
    const auto found = day.bot_scores().find(botId);
    if (found != day.bot_scores().end()) total += found->second;
  }
  return total;
}

}  // namespace game
