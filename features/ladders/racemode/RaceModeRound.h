#pragma once

#include <cstdint>
#include <vector>

#include "common/time/DateTime.h"
#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// The rules of one race record at one moment: the round's state, the moment
// the designated bot wins, the bots' scores (a pure function of the clock, so
// they are never stored) and the standings. It reads the record, its config
// and the clock it was given and changes nothing.
class RaceModeRound {
 public:
  using RoundState = game::RaceModeState::RoundState;

  // A finished round stays visible this long after its end.
  static constexpr double VisibleDaysAfterEnd = 6.0;

  // `config` is the record's config as the manager looks it up; null when the
  // content has none, and then the tier lookups throw.
  RaceModeRound(const game::RaceModeState& state, const game::RaceModeConfig* config, std::int64_t playerId,
                Common::DateTime now);

  RoundState GetRoundState() const;
  Common::DateTime GetBotWinsAt() const;
  // The first bot's id cut to its low 32 bits; 1 without bots.
  std::int32_t RoundRandomizer() const;
  // Only for a round with bots; the remainder wrapped into the list.
  std::int32_t GetWinningBotIndex() const;
  // One per bot, in `bot_ids` order.
  std::vector<std::int32_t> GetBotScores() const;
  std::int32_t GetScore(std::int64_t playerId) const;
  // 0 for the leader, -1 outside the race. The player stays ahead of bots
  // with the same score, and bots keep their order among themselves.
  std::int32_t GetCurrentRank(std::int64_t playerId) const;

  // Throws std::out_of_range without a config or for a tier outside its list.
  const game::RaceModeTier& GetTier() const;
  std::int32_t GetGoalScore() const;
  std::vector<game::Grant> GetRewards() const;
  std::int32_t GetPlayerScore() const { return state_.score(); }

 private:
  // Share of the way to the bot-wins moment, in [0, 1].
  float Progress() const;

  game::RaceModeState state_;
  const game::RaceModeConfig* config_;
  std::int64_t playerId_;
  Common::DateTime now_;
};

}  // namespace Vevidu::Game
