/*
 * Passes one registry to the registrars of the player and the game's features in turn, so that a
 * pipeline gets the whole set through a single call. No state is kept between calls, and the
 * registry is the one thing the registrars are given. A feature with a registrar of its own has to
 * be added to this list to reach the pipelines that rely on it.
 */
#include "app/core/GameCommands.h"

#include "features/achievements/AchievementCommands.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/ads/WatchToEarnCommands.h"
#include "features/devtools/AdminManager.h"
#include "features/events/EventCommands.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/racemode/RaceModeCommands.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "features/leagues/LeagueCommands.h"
#include "features/motd/MOTDCommands.h"
#include "features/rewards/dailybonus/DailyBonusCommands.h"
#include "features/rewards/pickprize/PickPrizeCommands.h"
#include "features/rewards/prizewheel/PrizeWheelCommands.h"
#include "features/rewards/temple/TempleCommands.h"
#include "features/store/StoreCommands.h"
#include "features/teams/TeamCommands.h"
#include "features/tiles/TileCommands.h"
#include "features/words/WordCommands.h"
#include "features/xpromo/XPromoCommands.h"
#include "player/pipeline/PlayerCommands.h"

namespace Vevidu::Game {

// The registry belongs to the caller and is only filled here, so two pipelines can each bring
// their own and receive the same list.
void GameCommands::Register(PlayerCommandRegistry& registry) {
  PlayerCommands::Register(registry);
  StoreCommands::Register(registry);
  AchievementCommands::Register(registry);
  EventCommands::Register(registry);
  LeagueCommands::Register(registry);
  DailyLeaderboardCommands::Register(registry);
  // Advertising is spread over three registrars: this one, the forced prompts and watch-to-earn.
  // Dropping one would leave the other two in place.
  AdLogCommands::Register(registry);
  ForcedPromptCommands::Register(registry);
  WatchToEarnCommands::Register(registry);
  MOTDCommands::Register(registry);
  XPromoCommands::Register(registry);
  WordCommands::Register(registry);
  PrizeWheelCommands::Register(registry);
  TempleCommands::Register(registry);
  TeamCommands::Register(registry);
  TileCommands::Register(registry);
  DuelJourneyCommands::Register(registry);
  DailyBonusCommands::Register(registry);
  AdminCommands::Register(registry);
  PickPrizeCommands::Register(registry);
  RaceModeCommands::Register(registry);
  RankingChallengeCommands::Register(registry);
}

}  // namespace Vevidu::Game
