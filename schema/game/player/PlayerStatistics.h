#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/time/DateTime.h"
#include "game/player/player_history.pb.h"

namespace game {

// Named apart from the achievement requirement `MatchOutcome`, which shares the namespace.
enum class MatchResult { Win, Loss, Draw };

// One counted match resolved (a social match without stakes whose format is
// neither "Fast" nor "Duel"): games, wins or losses with streaks and the
// head-to-head maps, the highest score, the best score of the day (days are
// told apart by their UTC day of the year alone) and the running mean score,
// rounded half to even. The player's "GamesPlayedToday" counter is the
// resolving command's to raise.
void RecordMatchResolved(PlayerStatistics& stats, MatchResult outcome, std::int32_t score, std::int64_t opponentId,
                         bool opponentIsBot, Vevidu::Common::DateTime gameTime);

// One turn of a social match ended: the best turn and the running mean turn
// score of round index 0 (integer mean, truncated).
void RecordSocialTurnEnded(PlayerStatistics& stats, std::int32_t turnScore);

// The keep-streak purchase: the lost streak comes back and the lost one is forgotten.
void RestoreWinStreak(PlayerStatistics& stats, std::int32_t streak);

// The published copy of the equipped card tile; -1 unequips and has level 1.
void SetEquippedTile(PlayerStatistics& stats, std::int32_t tileEtid, std::int32_t tileLevel);

// The statistics as other players read them ("MatchStats" of the social
// profile): the record's JSON form, lowerCamelCase names, defaults left out.
std::string ToMatchStatsJson(const PlayerStatistics& stats);

// Another player's published statistics: only the keys that profiles show,
// each with its default when missing (equipped tile -1 at level 1, else 0,
// empty or false); other keys are ignored. Nothing when the text is not a
// JSON object.
std::optional<PlayerStatistics> ParseMatchStats(std::string_view json);

}  // namespace game
