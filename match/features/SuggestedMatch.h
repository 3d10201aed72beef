#pragma once

#include <cstdint>

#include "game/match/tuning_match.pb.h"

namespace Vevidu::Game {

// One suggested opponent of the lobby: a bot of the social service, the one
// statistic shown for it and its background picture (1 to 4).
struct SuggestedMatch {
  SuggestedMatch(std::int64_t botId, game::SuggestedMatchStat stat, std::int32_t bg)
      : BotId(botId), Stat(stat), BackgroundId(bg) {}

  std::int64_t BotId;
  game::SuggestedMatchStat Stat;
  std::int32_t BackgroundId;
};

}  // namespace Vevidu::Game
