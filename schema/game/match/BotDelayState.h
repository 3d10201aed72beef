#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/match/player_bots.pb.h"

namespace game {

// The bot's delay, overwritten in place: `delaySeconds`, holding until
// `ttlSeconds` after `commandTime`; every call also counts in `next_index`.
void SetBotDelay(BotDelayState& state, std::int64_t botId, std::int32_t delaySeconds, std::int32_t ttlSeconds,
                 Vevidu::Common::DateTime commandTime);

}  // namespace game
