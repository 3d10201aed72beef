#pragma once

#include <cstdint>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/content_match_tuning.pb.h"
#include "game/match/tuning_match.pb.h"

namespace game {

// Seconds of the entry a fraction drawn uniformly from 0 to 1 picks: walking
// the entries in order with their chances summed, the first whose running
// sum is at least the fraction; 0 when none reaches it.
std::int32_t PickBotTurnTimeSeconds(const google::protobuf::RepeatedPtrField<BotTurnTimeTuning>& turnTimes,
                                    float fraction);

// The delay of a bot's turn in a classic match under that match tuning: 0
// when its bots play immediately or it lists no turn times, else the pick.
std::int32_t GetBotTurnTimeSeconds(const MatchTuningComponent& tuning, float fraction);

}  // namespace game
