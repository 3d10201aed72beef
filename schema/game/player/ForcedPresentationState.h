#pragma once

#include <google/protobuf/map.h>

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/player/player_account.pb.h"

namespace game {

// `Player.forced_presentations`, by the prompt's template id.
using ForcedPresentations = google::protobuf::Map<std::int32_t, ForcedPresentationState>;

// The prompt was shown at `batchTime`: the level and turn waits start over;
// the daily turn counter and the reject streak stay.
void RecordForcedPresentationViewed(ForcedPresentationState& state, Vevidu::Common::DateTime batchTime);

// The player's answer to the prompt: a decline lengthens the reject streak,
// an acceptance ends it.
void RecordForcedPresentationResult(ForcedPresentationState& state, bool accepted);

// A word level was completed: every prompt's level wait grows by 1.
void RecordLevelCompletedForPresentations(ForcedPresentations& presentations);

// A match turn ended at `turnTime`: every prompt's turn wait and daily turn
// counter grow by 1 and the turn is stamped.
void RecordTurnEndedForPresentations(ForcedPresentations& presentations, Vevidu::Common::DateTime turnTime);

// The seconds between forced showings after a run of declines: from
// `minRejectStreak` on they double per decline, min(86400, 2^(streak - min
// + 1) x seconds); below it they stay.
std::int32_t GetRejectStretchedSeconds(std::int32_t rejectStreak, std::int32_t minRejectStreak, std::int32_t seconds);

}  // namespace game
