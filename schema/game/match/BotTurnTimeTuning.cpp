/*
 * Turns a fraction into a bot's turn delay by summing the entries' chances, after the tuning's own
 * zero-delay cases are ruled out.
 */
#include "schema/game/match/BotTurnTimeTuning.h"

namespace game {

std::int32_t PickBotTurnTimeSeconds(const google::protobuf::RepeatedPtrField<BotTurnTimeTuning>& turnTimes,
                                    float fraction) {
  float sum = 0;
  for (const BotTurnTimeTuning& entry : turnTimes) {
    sum += entry.pick_chance();
    // With chances 0.25 and 0.75, a fraction of 0.25 takes the first entry and 0.5 the second.
    if (sum >= fraction) return entry.time_seconds();
  }
  return 0;
}

std::int32_t GetBotTurnTimeSeconds(const MatchTuningComponent& tuning, float fraction) {
  if (tuning.bots_play_immediately() || tuning.bot_turn_times().empty()) return 0;
  return PickBotTurnTimeSeconds(tuning.bot_turn_times(), fraction);
}

}  // namespace game
