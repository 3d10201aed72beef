#include "tools/explorer/GamesBots.h"

#include <algorithm>
#include <cmath>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Tools::Explorer {
namespace {

const game::DailyLeaderboardComponent* BoardTuning() {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et =
      templates != nullptr ? templates->GetEntityTemplateById(Game::KnownETs::FeatureDailyLeaderboards) : nullptr;
  return et != nullptr && et->components().has_daily_leaderboard() ? &et->components().daily_leaderboard() : nullptr;
}

// A bot shows its target in step with the player's score: the share of the estimate the player reached (all of it
// once the player scores without an estimate), in single precision as the board counts, rounded halves to even.
std::int64_t ShownScore(std::int32_t target, std::int64_t score, std::int32_t estimate) {
  float share = 0;
  if (estimate > 0) {
    share = static_cast<float>(score) / static_cast<float>(estimate);
  } else if (score > 0) {
    share = 1;
  }
  return static_cast<std::int64_t>(std::nearbyint(static_cast<float>(target) * std::clamp(share, 0.0F, 1.0F)));
}

// The score boards leave out the bots that show less than their tuning's least; the others list every bot.
bool Listed(const game::DailyLeaderboardComponent& tuning, const std::string& type, std::int64_t shown) {
  if (type == "HighScore") return shown >= tuning.daily_bots_high_score_min();
  if (type == "TotalScore") return shown >= tuning.daily_bots_total_score_min();
  return true;
}

}  // namespace

void GamesBots::KnowTheServicesBots(const std::vector<std::int64_t>& bots) {
  servicesBots_.insert(bots.begin(), bots.end());
}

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
  if (servicesPlace < 0 || entry == boards_.end() || tuning == nullptr) return servicesPlace;
  std::int64_t place = servicesPlace;
  for (const auto& [bot, target] : entry->second.bot_id_to_target_max_score()) {
    if (!servicesBots_.empty() && !servicesBots_.contains(bot)) continue;
    const std::int64_t shown = ShownScore(target, score, entry->second.estimated_player_score());
    if (shown > score && Listed(*tuning, type, shown)) ++place;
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
