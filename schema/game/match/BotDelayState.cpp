/*
 * Records a bot's delay with its expiry and advances a counter.
 */
#include "schema/game/match/BotDelayState.h"

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

void SetBotDelay(BotDelayState& state, std::int64_t botId, std::int32_t delaySeconds, std::int32_t ttlSeconds,
                 Vevidu::Common::DateTime commandTime) {
  // Indexing the map creates the entry for a bot not yet present.
  BotDelay& delay = (*state.mutable_bot_delay_states())[botId];
  delay.set_delay_seconds(delaySeconds);
  *delay.mutable_delay_expiration() = ToTimestamp(commandTime.AddSeconds(ttlSeconds));
  // Stops at INT32_MAX, since one more increment would overflow.
  if (state.next_index() < INT32_MAX) state.set_next_index(state.next_index() + 1);
}

}  // namespace game
