/*
 * Works out a race round from a record, its config and a fixed time. The tier gives the goal, the
 * first bot's id picks the bot that will reach it and shifts the moment when it does, and the
 * share of time passed until then gives the bots' scores. Round state, single scores and ranks
 * build on these, so the same input gives the same answers.
 */
#include "features/ladders/racemode/RaceModeRound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/time/TimeSpan.h"
#include "schema/game/competitions/RaceModeComponent.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

using Common::DateTime;
using Common::TimeSpan;

// The record is copied, so later changes to it do not show here. The config is only pointed to and
// must outlive the round.
RaceModeRound::RaceModeRound(const game::RaceModeState& state, const game::RaceModeConfig* config,
                             std::int64_t playerId, DateTime now)
    : state_(state), config_(config), playerId_(playerId), now_(now) {}

RaceModeRound::RoundState RaceModeRound::GetRoundState() const {
  if (!state_.has_started_at() || !state_.has_ends_at()) return game::RaceModeState::NotStarted;
  const DateTime endsAt = game::ToDateTime(state_.ends_at());
  if (now_.Subtract(endsAt).TotalDays() > VisibleDaysAfterEnd) return game::RaceModeState::NotStarted;
  // A goal of 0 or less can never be won.
  const std::int32_t goal = GetGoalScore();
  // Checked before the bot's moment, so a player who has reached the goal keeps the win however
  // late it is read.
  if (goal >= 1 && state_.score() >= goal) return game::RaceModeState::OverWon;
  if (now_ >= GetBotWinsAt()) return game::RaceModeState::OverLost;
  // TimesUp covers the gap between the end and a later bot win: with an end at 60 minutes and a
  // bot win at 67, it holds from 60 up to 67.
  return now_ >= endsAt ? game::RaceModeState::TimesUp : game::RaceModeState::Active;
}

DateTime RaceModeRound::GetBotWinsAt() const {
  const double minutes = static_cast<double>(game::GetBotWinMinutes(*config_, GetTier(), state_.bot_ids()));
  return game::ToDateTime(state_.started_at()).AddMinutes(minutes);
}

std::int32_t RaceModeRound::RoundRandomizer() const {
  if (state_.bot_ids().empty()) return 1;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.bot_ids(0)));
}

std::int32_t RaceModeRound::GetWinningBotIndex() const {
  // A negative randomizer still has to name one of the bots, or none would
  // reach the goal of a round lost to a bot.
  const std::int32_t index = RoundRandomizer() % state_.bot_ids_size();
  return index < 0 ? index + state_.bot_ids_size() : index;
}

float RaceModeRound::Progress() const {
  const DateTime startedAt = game::ToDateTime(state_.started_at());
  const auto elapsed = static_cast<float>(now_.Subtract(startedAt).TotalSeconds());
  const auto span = static_cast<float>(GetBotWinsAt().Subtract(startedAt).TotalSeconds());
  const float progress = elapsed / span;
  // If the start, the bot's moment and the current time are all equal, this is 0 / 0, and clamp
  // would let the NaN through.
  if (std::isnan(progress)) return 0.0F;
  return std::clamp(progress, 0.0F, 1.0F);
}

std::vector<std::int32_t> RaceModeRound::GetBotScores() const {
  std::vector<std::int32_t> scores;
  if (state_.bot_ids().empty()) return scores;
  const std::int32_t goal = GetGoalScore();
  const std::int32_t winner = GetWinningBotIndex();
  const float progress = Progress();
  for (int i = 0; i < state_.bot_ids_size(); ++i) {
    if (i == winner) {
      auto score = static_cast<std::int32_t>(std::floor(progress * static_cast<float>(goal)));
      // Once the player has won no bot reaches the goal.
      if (GetRoundState() == game::RaceModeState::OverWon) score = std::min(score, goal - 1);
      scores.push_back(score);
      continue;
    }
    // Other bots stop short: at most 49 % of the goal.
    const auto share = static_cast<float>(state_.bot_ids(i) % 50) / 100.0F;
    // Bot 142 with goal 20: 142 % 50 = 42, so its cap is 8.4, and half way it shows 4.2 rounded to
    // 4. The goal - 1 limit matters for very small goals.
    const float cap = std::min(share * static_cast<float>(goal), static_cast<float>(goal - 1));
    // The default rounding mode sends halves to the even neighbour.
    scores.push_back(static_cast<std::int32_t>(std::nearbyint(progress * cap)));
  }
  return scores;
}

std::int32_t RaceModeRound::GetScore(std::int64_t playerId) const {
  // Comes first, so the player's own score wins even if a bot has the same id.
  if (playerId == playerId_) return state_.score();
  if (playerId <= 0) return 0;
  const auto& bots = state_.bot_ids();
  const auto found = std::find(bots.begin(), bots.end(), playerId);
  if (found == bots.end()) return 0;
  return GetBotScores()[static_cast<std::size_t>(found - bots.begin())];
}

std::int32_t RaceModeRound::GetCurrentRank(std::int64_t playerId) const {
  if (playerId == 0) return -1;
  // The player goes in first, and the stable sort below keeps that lead among equal scores. A
  // plain sort could break ties either way.
  std::vector<std::pair<std::int64_t, std::int32_t>> entries{{playerId_, state_.score()}};
  const std::vector<std::int32_t> botScores = GetBotScores();
  for (int i = 0; i < state_.bot_ids_size(); ++i)
    entries.emplace_back(state_.bot_ids(i), botScores[static_cast<std::size_t>(i)]);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (std::size_t place = 0; place < entries.size(); ++place) {
    if (entries[place].first == playerId) return static_cast<std::int32_t>(place);
  }
  return -1;
}

const game::RaceModeTier& RaceModeRound::GetTier() const {
  if (config_ == nullptr) throw std::out_of_range("Race mode has no config");
  // The index comes from a stored record and may no longer fit the config's tier list, so it is
  // checked before use.
  if (state_.tier_index() < 0 || state_.tier_index() >= config_->tiers_size())
    throw std::out_of_range("Race mode tier " + std::to_string(state_.tier_index()) + " is outside config \"" +
                            config_->id() + "\"");
  return config_->tiers(state_.tier_index());
}

std::int32_t RaceModeRound::GetGoalScore() const { return GetTier().goal(); }

std::vector<game::Grant> RaceModeRound::GetRewards() const {
  const auto& rewards = GetTier().rewards();
  return {rewards.begin(), rewards.end()};
}

}  // namespace Vevidu::Game
