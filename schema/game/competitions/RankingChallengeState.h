#pragma once

#include <cstdint>
#include <vector>

#include "game/competitions/player_ladders.pb.h"

namespace game {

inline constexpr int kRankingChallengeBotCount = 50;
inline constexpr int kRankingChallengeDays = 7;

// A fresh record for a weekly event: 7 empty days and 50 bots drawn, each
// entry at most once, from a copy of the social service's bot list by a generator seeded with
// the low 32 bits of the event id, so the same week and the same list always
// give the same bots in the same order. A list of fewer than 50 ids gives
// every one of them, in draw order.
RankingChallengeState NewRankingChallengeState(std::int64_t weeklyEventId, const std::vector<std::int64_t>& botIds);

// The bot's score for the week: the sum of its scores on the days that have one.
std::int64_t GetWeeklyBotScore(const RankingChallengeState& state, std::int64_t botId);

}  // namespace game
