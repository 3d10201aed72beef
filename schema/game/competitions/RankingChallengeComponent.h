#pragma once

#include <cstdint>

#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "schema/game/templates/RandomRolls.h"

namespace game {

// A bot's score of the day from one roll: roll × `botDailyScoreMult`
// (saturating at the int32 limits).
std::int32_t GetRankingChallengeBotDailyScore(const RankingChallengeComponent& challenge, std::int32_t roll);
// The command that sets the bots' scores of a day: one inclusive roll from
// `botDailyScoreMin` to `botDailyScoreMax` per bot of the state, in order
// (every roll is the minimum when the maximum is not above it), replacing
// earlier scores. False, with nothing changed, for a day the state does not hold.
bool SetRankingChallengeBotScores(const RankingChallengeComponent& challenge, RankingChallengeState& state,
                                  int dayIndex, const RollInclusive& roll);

// Another play is offered while today's play count is below `maxPlaysPerDay`.
bool OffersAnotherRankingChallengePlay(const RankingChallengeComponent& challenge, std::int32_t playsToday);
// The further play is offered for a rewarded video only after exactly one play today.
bool OffersRankingChallengeVideoPlay(std::int32_t playsToday);
// Coins for a further play: the `playCosts` entry at today's play count, the
// last entry past the end; 0 for an empty list.
std::int32_t GetRankingChallengePlayCost(const RankingChallengeComponent& challenge, std::int32_t playsToday);

}  // namespace game
