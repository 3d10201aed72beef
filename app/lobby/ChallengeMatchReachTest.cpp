// From the lobby of the booted game, by taps: a ranking-challenge match. The
// challenge's page of the lobby carousel leads to its screen, whose free play
// starts the day's match; played to its end, the match shows the challenge's
// result dialog instead of the usual match end, pays the match's rewards once,
// reports its points to the day's board, and the way back leads to the
// challenge's screen, which now counts the day's play.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "features/ladders/rankingchallenge/RankingChallengeCarouselView.h"
#include "features/ladders/rankingchallenge/RankingChallengeFinishedDialog.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "features/ladders/rankingchallenge/RankingChallengeView.h"
#include "match/play/MatchEndSummary.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The level the ranking challenge opens at in our content.
constexpr int kChallengeLevels = 20;

class ChallengeMatchReachTest : public Testing::MatchOnLocalServices {
 protected:
  static RankingChallengeView* ChallengeScreen() { return dynamic_cast<RankingChallengeView*>(ActiveScreen()); }
  static RankingChallengeFinishedDialog* ShownResult() {
    return dynamic_cast<RankingChallengeFinishedDialog*>(TopDialog());
  }
  static std::string StateOf(const Engine::Ref<StateSwitch>& states) {
    return states && states->State() ? *states->State() : std::string();
  }

  // Plays the match on its screen by the scripted player's taps until the challenge's result shows; a dialog over
  // the match before it (the level-up's) is closed as a player closes it.
  RankingChallengeFinishedDialog* PlayToTheResult(const std::string& matchId) {
    ScriptedMatchPlayer player(matchId);
    for (int frame = 0; frame < kMatchFrames; frame += kFramesPerMove) {
      harness.Frame(kFramesPerMove);
      if (RankingChallengeFinishedDialog* result = ShownResult()) return result;
      EXPECT_NE(MatchScreen(), nullptr) << "the match stays on its screen";
      if (MatchScreen() == nullptr) return nullptr;
      if (BaseDialog* dialog = TopDialog()) {
        dialog->Close();
        continue;
      }
      if (std::optional<Move> move = player.Next(); move && move->kind != Kind::Close) TapAt(move->at);
    }
    return nullptr;
  }

  static std::int32_t TodaysPlays() { return RankingChallengeManager::Installed()->GetCurrentDayPlayCount(); }
  static std::int32_t TodaysScore() { return RankingChallengeManager::Installed()->GetCurrentEventScore(); }
};

TEST_F(ChallengeMatchReachTest, TheDaysMatchFromTheCarouselShowsItsResultPaysOnceAndLeadsBackToTheChallenge) {
  Engine::TestLogSink log;
  BootToTheLobbyAt(kChallengeLevels);
  ASSERT_TRUE(RankingChallengeManager::Installed()->IsActive()) << "the services run a challenge";

  const std::string page = CarouselPage<RankingChallengeCarouselView>();
  ASSERT_FALSE(page.empty()) << "the carousel shows the challenge's page";
  EXPECT_TRUE(log.Matching("has no cell identifier set").empty());
  ASSERT_TRUE(harness.Tap(page));
  ASSERT_TRUE(FramesUntil([] { return ChallengeScreen() != nullptr; }, 3000));
  CloseWhatTheVisitShows();
  EXPECT_EQ(StateOf(ChallengeScreen()->stateSwitch), "active") << "today is still to play";
  ASSERT_EQ(TodaysPlays(), 0);

  const std::int64_t coinsBefore = Balance(KnownETs::Coins);
  ASSERT_TRUE(
      FramesUntil([&] { return TapShowing(ChallengeScreen()->GetNode().Path() + "/**/Look_active/Play"); }, 600))
      << "the day's first play is free";
  ASSERT_TRUE(FramesUntil([] { return MatchScreen() != nullptr; }, 10000)) << "the match screen opens";
  const std::string matchId = MatchScreen()->MatchId();
  EXPECT_EQ(matchId, "ranking_challenge");

  RankingChallengeFinishedDialog* result = PlayToTheResult(matchId);
  ASSERT_NE(result, nullptr) << "the challenge's result shows at the match's end";
  EXPECT_EQ(ShownMatchEnd(), nullptr) << "instead of the usual match end";
  harness.Frame(30);

  // The result shows the turn's score, as high as the day's best, and the match's rewards.
  const auto& local = GameState::Player()->Record().local_matches().at(matchId);
  const std::int32_t score = game::MyPlayer(local.game_state())->score();
  EXPECT_GT(score, 0);
  EXPECT_EQ(Digits(result->playerTotalScore->Text()), std::to_string(score));
  EXPECT_EQ(StateOf(result->scoreStateSwitch), "more");
  ASSERT_NE(result->Summary(), nullptr);
  ASSERT_TRUE(result->Summary()->HasGrants()) << "the day's first match pays its rewards";
  std::int64_t paidCoins = 0;
  for (const game::Grant& grant : *result->Summary()->grants) {
    if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::Coins)
      paidCoins += grant.grant_amount();
  }
  EXPECT_TRUE(result->rewardsContainer->ActiveInHierarchy());
  EXPECT_EQ(TodaysPlays(), 1) << "the match counts as the day's play";
  ASSERT_TRUE(FramesUntil([&] { return TodaysScore() == score; }, 3000)) << "the score reaches the day's board";
  Shoot("ranking-challenge-match-end");

  // The plain claim closes the result; the match's rewards were paid once, and the screen goes back to where the
  // match was started from.
  Engine::Node* claim = nullptr;
  for (const char* name : {"Claim", "Continue"}) {
    for (Engine::Node* node : harness.Find(result->GetNode().Path() + "/**/" + name).All())
      if (node->ActiveInHierarchy() && ScriptedMatchPlayer::TouchPoint(*node)) claim = node;
  }
  ASSERT_NE(claim, nullptr) << "the result offers its claim";
  ASSERT_TRUE(Tap(*claim));
  ASSERT_TRUE(FramesUntil([] { return ChallengeScreen() != nullptr && TopDialog() == nullptr; }, 5000))
      << "the way back leads to the challenge's screen";
  harness.Frame(60);
  EXPECT_EQ(Balance(KnownETs::Coins), coinsBefore + paidCoins) << "the match's coins are paid once";
  EXPECT_EQ(TodaysPlays(), 1);
  EXPECT_EQ(StateOf(ChallengeScreen()->stateSwitch), "complete") << "today is played, plays remain";
  // The rewards' flights to their counters carry their templates' own icons: nothing asks for an empty path.
  for (const Engine::TestLogSink::Line& line : log.Matching("Failed to load asset at path"))
    EXPECT_NE(line.message, "Failed to load asset at path ");
  Shoot("ranking-challenge-after-match");
}

}  // namespace
}  // namespace Vevidu::Game
