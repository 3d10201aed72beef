#include "tools/explorer/GamesBots.h"

#include <algorithm>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Tools::Explorer {
namespace {

const game::DailyLeaderboardComponent* BoardTuning() {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et =
      templates != nullptr ? templates->GetEntityTemplateById(Game::KnownETs::FeatureDailyLeaderboards) : nullptr;
  return et != nullptr && et->components().has_daily_leaderboard() ? &et->components().daily_leaderboard() : nullptr;
}

std::int32_t Clamped(std::int64_t score) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(score, 0, INT32_MAX));
}

}  // namespace

void GamesBots::Note(const game::Player& record) {
  for (const auto& [id, entry] : record.daily_leaderboard_state().daily_leaderboard_event_states())
    boards_.insert_or_assign(id, entry);
  // A day's bots are rolled once, when the day is first shown: a later record that holds none keeps the roll.
  for (const auto& [id, week] : record.ranking_challenge_states()) {
    game::RankingChallengeState& seen = weeks_[id];
    while (seen.daily_states_size() < week.daily_states_size()) seen.add_daily_states();
    for (int day = 0; day < week.daily_states_size(); ++day) {
      if (!week.daily_states(day).bot_scores().empty())
        *seen.mutable_daily_states(day)->mutable_bot_scores() = week.daily_states(day).bot_scores();
    }
  }
}

std::int64_t GamesBots::OnDailyBoard(std::int64_t eventId, const std::string& type, std::int64_t servicesPlace,
                                     std::int64_t score) const {
  const auto entry = boards_.find(eventId);
  const game::DailyLeaderboardComponent* tuning = BoardTuning();
  game::DailyLeaderboardType boardType{};
  if (servicesPlace < 0 || entry == boards_.end() || tuning == nullptr ||
      !game::DailyLeaderboardType_Parse("DailyLeaderboardType_" + type, &boardType))
    return servicesPlace;
  std::int64_t place = servicesPlace;
  for (const auto& [bot, target] : entry->second.bot_id_to_target_max_score()) {
    const std::int32_t shown = game::GetBotShownScore(target, Clamped(score), entry->second.estimated_player_score());
    if (shown > score && game::IsBotListedOnDailyBoard(*tuning, boardType, shown)) ++place;
  }
  return place;
}

std::int64_t GamesBots::InRankingChallenge(std::int64_t weekId, int dayIndex, std::int64_t servicesPlace,
                                           std::int64_t score) const {
  const auto week = weeks_.find(weekId);
  if (servicesPlace < 0 || week == weeks_.end()) return servicesPlace;
  std::map<std::int64_t, std::int64_t> totals;
  for (int day = 0; day < week->second.daily_states_size(); ++day) {
    if (dayIndex != -1 && day != dayIndex) continue;
    for (const auto& [bot, botScore] : week->second.daily_states(day).bot_scores()) totals[bot] += botScore;
  }
  return servicesPlace + std::ranges::count_if(totals, [score](const auto& bot) { return bot.second > score; });
}

}  // namespace Vevidu::Tools::Explorer
