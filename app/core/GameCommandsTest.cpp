/*
 * Fills a registry through GameCommands and looks up sample commands, so that a registrar dropped
 * from the list shows up as a null lookup. The rows pair a label for the failure message with a
 * case of the player command envelope. Presence is all that is checked; no command is run.
 */
#include "app/core/GameCommands.h"

#include <gtest/gtest.h>

#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {
namespace {

using Envelope = game::PlayerCommand;

// One command of each feature: the game's pipelines once kept their own lists,
// and the local one lacked most features' commands.
TEST(GameCommandsTest, RegistersTheCommandsOfEveryFeature) {
  // Local to the test and filled by the one call below, so a hit is owed to that call.
  PlayerCommandRegistry registry;
  GameCommands::Register(registry);
  // The cases are generated constants of the envelope, so one that is renamed or removed there
  // breaks this build instead of passing unseen. Some features have several rows, such as four for
  // pick-a-prize and five for race mode, which also catches a registrar that lost part of its
  // commands.
  const struct {
    const char* feature;
    PlayerCommandRegistry::Case commandCase;
  } cases[] = {
      {"player", Envelope::kSetFlag},
      {"store", Envelope::kApplyTrustedPurchaseCommand},
      {"achievements", Envelope::kScoreAchievement},
      {"events", Envelope::kClaimEventRewardCommand},
      {"leagues", Envelope::kClaimLeagueRewards},
      {"daily leaderboard", Envelope::kDailyLeaderboardCollect},
      {"ads", Envelope::kClaimW2EPromptReward},
      {"messages of the day", Envelope::kMarkMotdSeen},
      {"cross-promotion impression", Envelope::kRecordXpromoSeen},
      {"cross-promotion claim", Envelope::kClaimXpromoRewards},
      {"prize wheel", Envelope::kSpinPrizeWheel},
      {"temple", Envelope::kTempleBreakTile},
      {"teams", Envelope::kTeamEventBegin},
      {"tiles", Envelope::kEquipTile},
      {"duel journey", Envelope::kClaimDuelJourneyRewards},
      {"daily bonus", Envelope::kClaimDailyBonus},
      {"developer tools", Envelope::kAdmin},
      {"pick-a-prize", Envelope::kPickPrize},
      {"pick-a-prize exit", Envelope::kPickPrizeExit},
      {"pick-a-prize play again", Envelope::kPickPrizePlayAgain},
      {"pick-a-prize retry", Envelope::kPickPrizeRetry},
      {"race mode start", Envelope::kRaceModeStartRound},
      {"race mode bot scores", Envelope::kRaceModeSaveBotScores},
      {"race mode claim", Envelope::kRaceModeClaimRewards},
      {"race mode finish", Envelope::kRaceModeLoggedFinish},
      {"race mode score", Envelope::kRaceModeScore},
      {"ranking challenge begin", Envelope::kRankingChallengeBegin},
      {"ranking challenge bot scores", Envelope::kRankingChallengeSetBotScores},
      {"ranking challenge event over", Envelope::kRankingChallengeEventOver},
  };
  // EXPECT lets the loop go on after a miss, so one run names every missing row. If nothing
  // registered kTempleBreakTile, for example, the lookup would give null and the message would end
  // in "temple".
  for (const auto& c : cases) EXPECT_NE(registry.Find(c.commandCase), nullptr) << c.feature;
}

}  // namespace
}  // namespace Vevidu::Game
