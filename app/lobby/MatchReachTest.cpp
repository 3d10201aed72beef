// From the lobby of the booted game, by taps: a player whom the turn-based
// experiment puts in its turn-based arm starts a new game against a bot, plays it turn by turn through the recaps of
// the bot's turns and the turn chests, and the match end pays the rewards it shows; a player in a league sees the
// match's league points land on their row; a match end opened again still offers the doubled claim owed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/lobby/LobbyScreenView.h"
#include "match/commands/ClaimDoubledMatchRewardsCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchEndLeaguePanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Past the suggested matches (level 3) and the turn chests, short of the events and the leagues.
constexpr int kLevels = 4;
// In the leagues, which open at level 20.
constexpr int kLeagueLevels = 20;
// Pixels between two widgets that a player sees as apart.
constexpr float kClearance = 20;

class MatchReachTest : public Testing::MatchOnLocalServices {};

TEST_F(MatchReachTest, ANewGameOfATurnBasedPlayerIsPlayedTurnByTurnToItsEndWhichPaysWhatItShows) {
  EnrolInTheTurnBasedArm();
  BootToTheLobbyAt(kLevels);
  const std::int64_t coinsBefore = Balance(KnownETs::Coins);
  const std::int64_t xpBefore = Balance(KnownETs::Xp);
  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  const Services::Social::Match* match = context->Social->Matches()->FindMatch(matchId);
  ASSERT_NE(match, nullptr) << "a match on the service";
  EXPECT_TRUE(match->IsBotMatch);
  ASSERT_NE(match->DeserializedGameState(), nullptr);
  EXPECT_TRUE(match->DeserializedGameState()->enable_turn_based());
  EXPECT_EQ(match->DeserializedGameState()->mode(), "classic_tb");

  // What the player holds once the turn chests have paid, before the match end pays.
  std::int64_t coinsBeforeTheEnd = coinsBefore;
  std::int64_t xpBeforeTheEnd = xpBefore;
  Seen seen;
  bool rewardsShown = false;
  const std::optional<Move> close = PlayToTheEnd(
      matchId, seen,
      [&](const Move& move) {
        if (move.kind != Kind::Claim || rewardsShown) return;
        rewardsShown = true;
        ExpectEachRewardDrawsAnIcon();
        Shoot("turn-based-match-end-rewards");
      },
      [&](bool over) {
        if (over) return false;
        coinsBeforeTheEnd = Balance(KnownETs::Coins);
        xpBeforeTheEnd = Balance(KnownETs::Xp);
        return false;
      });
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return end->ShowAnimationDone(); }, 3000));

  EXPECT_TRUE(rewardsShown) << "the rewards are shown to be claimed";
  const game::MatchGameState& state = *context->Social->Matches()->FindMatch(matchId)->DeserializedGameState();
  EXPECT_EQ(state.submitted_turns_size(), 26) << "both players scored their 13 slots one turn at a time";
  EXPECT_EQ(seen.recaps, 13) << "each of the bot's turns is recapped once";
  EXPECT_TRUE(seen.chestWidget) << "the turn chest sits on the table";
  EXPECT_GT(seen.chestOverlays, 0) << "a filled turn chest opens on the screen";
  EXPECT_GT(coinsBeforeTheEnd, coinsBefore) << "the filled turn chests paid";

  // The header and the scores are the match's own.
  const std::int32_t mine = game::MyPlayer(state)->score();
  const std::int32_t bot = game::OpponentPlayer(state)->score();
  const char* outcome = mine > bot ? "won" : mine < bot ? "lost" : "draw";
  EXPECT_EQ(end->outcomeStateSwitch->State().value_or(""), outcome);
  EXPECT_EQ(Digits(end->playerScoreLabel->Text()), std::to_string(mine));
  EXPECT_EQ(Digits(end->opponentScoreLabel->Text()), std::to_string(bot));

  // The overlay's panel covers the control bar's caption and stands clear of the gem counter above it.
  const Engine::Rect panel = harness.Find("**/MatchEnd/Container/Panel").ScreenRect();
  const Engine::Rect caption = harness.Find("**/MatchControlBar/FinishedCaption").ScreenRect();
  EXPECT_TRUE(panel.XMin() <= caption.XMin() && caption.XMax() <= panel.XMax() && panel.YMin() <= caption.YMin() &&
              caption.YMax() <= panel.YMax())
      << "the control bar's caption shows under the match end";
  const Engine::Rect gems = harness.Find("**/MatchEnd/Container/GemCounter").ScreenRect();
  const float gap = std::max(panel.YMin() - gems.YMax(), gems.YMin() - panel.YMax());
  EXPECT_GE(gap, kClearance) << "the gem counter sits on the panel's edge";

  // A turn-based match has no split of its totals: only the totals show, the match's own.
  EXPECT_FALSE(end->playerBaseScore->GetNode().ActiveInHierarchy()) << "no base score row";
  EXPECT_FALSE(end->playerBonusScore->GetNode().ActiveInHierarchy()) << "no upper bonus row";
  ASSERT_FALSE(end->playerTotalScore.empty());
  ASSERT_FALSE(end->opponentTotalScore.empty());
  EXPECT_TRUE(end->playerTotalScore[0]->GetNode().ActiveInHierarchy());
  EXPECT_EQ(Digits(end->playerTotalScore[0]->Text()), std::to_string(mine));
  EXPECT_EQ(Digits(end->opponentTotalScore[0]->Text()), std::to_string(bot));

  // A match on the service shows the day's goals.
  ASSERT_TRUE(end->dailyGoalsContainer);
  EXPECT_TRUE(end->dailyGoalsContainer->GetNode().ActiveSelf()) << "the daily goals show";

  // Each reward the match end showed is paid once.
  ASSERT_TRUE(end->Summary().has_value() && end->Summary()->HasGrants());
  const ShownPay shown = PayShownAt(*end);
  EXPECT_GT(shown.coins + shown.xp, 0) << "the match pays coins or experience";
  EXPECT_EQ(Balance(KnownETs::Coins) - coinsBeforeTheEnd, shown.coins);
  EXPECT_EQ(Balance(KnownETs::Xp) - xpBeforeTheEnd, shown.xp);
  Shoot("turn-based-match-end");

  // Back to the lobby; the finished match pays nothing more.
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000)) << "the close button leads to the lobby";
  EXPECT_EQ(Balance(KnownETs::Coins) - coinsBeforeTheEnd, shown.coins);
}

// Off until the booted match end gets past its claim here: with the league's points among the rewards it has been
// seen to stop after the claim, before the league panel's continue.
TEST_F(MatchReachTest, APlayerInALeagueSeesTheMatchsLeaguePointsLandOnTheirRowOfTheLeague) {
  EnrolInTheTurnBasedArm();
  BootToTheLobbyAt(kLeagueLevels);
  GameLeagueManager& leagues = *context->Leagues;
  ASSERT_TRUE(FramesUntil([&] { return leagues.IsRegistered(); }, 3000)) << "the unlocked league registers by itself";
  ASSERT_TRUE(Await(leagues.RefreshLeaderboard()));
  const auto& board = leagues.Service().LeagueLeaderboard();
  ASSERT_TRUE(board != nullptr && board->Me.has_value()) << "the player's row of the league";
  const std::int32_t pointsBefore = board->Me->Score;

  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  Seen seen;
  bool leaguePanelShown = false;
  std::int32_t pointsShown = 0;
  const std::optional<Move> close = PlayToTheEnd(matchId, seen, [&](const Move& move) {
    MatchEndSequence* end = ShownMatchEnd();
    if (end == nullptr) return;
    if (move.kind == Kind::Claim) {
      ChestOpenedRewardItem* points = end->rewardsPanel->GetRewardItem(game::LeagueScoreGrant);
      ASSERT_NE(points, nullptr) << "the match's league points are among its rewards";
      pointsShown = std::stoi("0" + Digits(points->amountText->Text()));
      Shoot("match-end-league-points-reward");
    }
    if (move.kind == Kind::Continue && end->leaguePanel->WaitsForContinue() && !leaguePanelShown) {
      leaguePanelShown = true;
      EXPECT_EQ(end->leaguesContent->alpha, 1) << "the league panel shows";
      // The row the points flew onto ends at the player's score on the league.
      auto* list = end->leaguePanel->leaguesListArea->GetComponentInChildren<LeagueListView>(true);
      ASSERT_NE(list, nullptr) << "the game's league table is in the panel";
      LeagueLeaderboardCell* row = list->GetPlayerCell();
      ASSERT_NE(row, nullptr) << "the player's row is on screen";
      ASSERT_FALSE(row->ScoreLabel.empty());
      EXPECT_EQ(Digits(row->ScoreLabel[0]->Text()), std::to_string(board->Me->Score));
      Shoot("match-end-league-panel");
    }
  });
  ASSERT_TRUE(close.has_value()) << "the match end offers the way back";
  MatchEndSequence* end = ShownMatchEnd();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(pointsShown, leagues.GetLeaguePointsForAction("PlayMatch", 1, true))
      << "playing a match is worth its league action's points";
  EXPECT_TRUE(leaguePanelShown) << "the league panel shows and waits for its continue";
  EXPECT_TRUE(end->leaguePanel->IsLeaguesLeaderboardReady());
  EXPECT_GE(board->Me->Score, pointsBefore + pointsShown) << "the points reached the league";
  EXPECT_EQ(end->leaguesContent->alpha, 0) << "continue led back to the main panel";
}

TEST_F(MatchReachTest, AMatchEndOpenedAgainStillOffersTheDoubledClaimOwedAndPaysItOnce) {
  EnrolInTheTurnBasedArm();
  BootToTheLobbyAt(kLevels);
  (*GameState::Player()->Record().mutable_experiment_overrides())[MatchEndRewardsPanel::DoubleRewardsExperiment] = 1;
  const std::string matchId = StartANewGame();
  ASSERT_FALSE(matchId.empty());
  Seen seen;
  // The scripted player claims plainly and leaves.
  std::optional<Move> close = PlayToTheEnd(matchId, seen);
  ASSERT_TRUE(close.has_value());
  TapAt(close->at);
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 5000));
  const std::vector<game::Grant> owed =
      ClaimDoubledMatchRewardsCommand::KeptGrants(GameState::Player()->Record(), matchId);
  ASSERT_FALSE(owed.empty()) << "the resolution kept the rewards for a doubled claim";
  std::int64_t owedXp = 0;
  for (const game::Grant& grant : owed) {
    if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Xp)
      owedXp += grant.grant_amount();
  }
  ASSERT_GT(owedXp, 0);

  // The lobby offers a resolved match no more; a play flow still opens it, and its end shows again.
  CloseWhatTheVisitShows();
  Common::TaskExtensions::WrapErrors(ServiceLocator::Pellmora()->BeginPlayMatch(matchId, "test"));
  ASSERT_TRUE(FramesUntil([] { return ShownMatchEnd() != nullptr; }, 10000)) << "the match end shows again";
  MatchEndSequence* end = ShownMatchEnd();
  EXPECT_FALSE(end->Summary()->HasGrants()) << "nothing is paid again";
  Engine::Node* doubled = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] {
        doubled = ScriptedMatchPlayer::FindShown("DoubleButton");
        return doubled != nullptr && ScriptedMatchPlayer::TouchPoint(*doubled).has_value();
      },
      3000))
      << "the doubled claim owed is offered";
  Shoot("match-end-reopened-doubled-claim");
  const std::int64_t xpBefore = Balance(KnownETs::Xp);
  TapAt(*ScriptedMatchPlayer::TouchPoint(*doubled));
  // The stand-in video asks whether to claim its reward: the player claims it.
  ConfirmDialog* video = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (video = dynamic_cast<ConfirmDialog*>(TopDialog())) != nullptr; }, 3000));
  std::optional<Engine::Vec2> claim;
  for (Engine::Node* button : {video->GreenButton.Get(), video->RedButton.Get()}) {
    if (!claim && button != nullptr && button->ActiveInHierarchy()) claim = ScriptedMatchPlayer::TouchPoint(*button);
  }
  ASSERT_TRUE(claim.has_value()) << "the video's claim button";
  TapAt(*claim);
  ASSERT_TRUE(FramesUntil([&] { return Balance(KnownETs::Xp) > xpBefore; }, 6000)) << "the video pays the doubling";
  EXPECT_EQ(Balance(KnownETs::Xp) - xpBefore, owedXp);
  EXPECT_FALSE(ClaimDoubledMatchRewardsCommand::CanClaim(GameState::Player()->Record(), matchId));
  // The doubled experience may bring a level-up, whose dialog the player closes.
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (BaseDialog* dialog = TopDialog()) dialog->Close();
        return end->ShowAnimationDone();
      },
      3000))
      << "the match end leads on";
  EXPECT_EQ(Balance(KnownETs::Xp) - xpBefore, owedXp) << "paid once";
}

}  // namespace
}  // namespace Vevidu::Game
