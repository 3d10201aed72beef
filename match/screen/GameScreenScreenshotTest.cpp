#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/testing/TestCards.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;

// The match screens as a player sees them, in each phase the turn reaches, on every phone.
class GameScreenScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  GameScreenScreenshotTest() : host_({.width = GetParam().width, .height = GetParam().height}) {}

  // Each element inside the screen, none over another.
  void ExpectApart(const std::vector<std::string>& globs) {
    std::vector<Engine::Rect> seen;
    for (const std::string& glob : globs) {
      auto found = host_.Harness().Find(glob);
      ASSERT_TRUE(found.Exists()) << glob;
      EXPECT_TRUE(found.Visible()) << glob;
      const Engine::Rect rect = found.ScreenRect();
      EXPECT_TRUE(Inside(rect, GetParam())) << glob;
      for (const Engine::Rect& other : seen) EXPECT_FALSE(Overlap(rect, other)) << glob;
      seen.push_back(rect);
    }
  }
  // The hand's five cards, the draw button, the back and settings buttons and
  // the board (whose 13 slots are inside it) apart; every slot on screen.
  void ExpectPlayable(const std::string& screen) {
    ExpectApart({"**/" + screen + "/PlayerScoreBoard", "**/" + screen + "/MatchControlBar/DrawButton",
                 "**/" + screen + "/BackButton", "**/" + screen + "/SettingsButton"});
    auto slots = host_.Harness().Find("**/" + screen + "/PlayerScoreBoard/**/Item*");
    for (Engine::Node* slot : slots.All()) {
      EXPECT_TRUE(Inside(Engine::NodeQuery({slot}, &host_.Harness().Shown()).ScreenRect(), GetParam()));
    }
    std::vector<Engine::Rect> hand;
    for (Engine::Node* card : host_.Harness().Find("**/" + screen + "/**/GameCard_*").All()) {
      if (!card->ActiveInHierarchy()) continue;
      hand.push_back(Engine::NodeQuery({card}, &host_.Harness().Shown()).ScreenRect());
    }
    const Engine::Rect board = host_.Harness().Find("**/" + screen + "/PlayerScoreBoard").ScreenRect();
    const Engine::Rect draw = host_.Harness().Find("**/" + screen + "/MatchControlBar/DrawButton").ScreenRect();
    for (const Engine::Rect& card : hand) {
      EXPECT_TRUE(Inside(card, GetParam()));
      EXPECT_FALSE(Overlap(card, board));
      EXPECT_FALSE(Overlap(card, draw));
    }
  }
  void Until(const std::function<bool()>& done) { ASSERT_TRUE(host_.Harness().AdvanceUntil(done, 30)); }
  std::string Shot(const std::string& phase) { return host_.Screenshot(phase + "_" + GetParam().Name()).string(); }

  GameScreenHost host_;
};

TEST_P(GameScreenScreenshotTest, TheClassicScreenThroughItsPhases) {
  host_.AddMatch();
  ASSERT_TRUE(host_.Open());
  EXPECT_TRUE(std::filesystem::exists(Shot("intro")));

  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(1);
  ExpectPlayable("Game");
  EXPECT_TRUE(std::filesystem::exists(Shot("turn")));

  // Down to the last seconds: the clock runs out, then the card goes in.
  host_.TurnState().set_time_remaining(1);
  host_.Classic()->MatchHandler()->PauseTurn();
  host_.TurnState().set_time_remaining(1);
  host_.Classic()->MatchHandler()->ResumeTurn();
  GameScreenView& screen = *host_.Classic();
  Until([&screen] { return screen.timesUpSequence->container->GetNode().ActiveInHierarchy(); });
  host_.Harness().Advance(0.5);
  EXPECT_TRUE(std::filesystem::exists(Shot("timesup")));

  Until([&screen] { return screen.matchEndSequence->ShowAnimationDone(); });
  EXPECT_TRUE(std::filesystem::exists(Shot("end")));
}

TEST_P(GameScreenScreenshotTest, TheClassicScreenWaitingForTheOpponent) {
  host_.AddMatch();
  host_.Run(MatchPlayerTurnAcceptCommand::Create(GameScreenHost::MatchId));
  host_.TurnState().set_status(game::RoundOver);
  ASSERT_TRUE(host_.Open());
  host_.Harness().Advance(1);
  EXPECT_TRUE(std::filesystem::exists(Shot("waiting")));
}

TEST_P(GameScreenScreenshotTest, TheTurnBasedScreenWithBothBoards) {
  host_.AddMatch(GameScreenHost::MatchId, true);
  ASSERT_TRUE(host_.Open());
  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(1);
  ExpectPlayable("Game_TurnBased");
  ExpectApart({"**/Game_TurnBased/OpponentScoreBoard", "**/Game_TurnBased/PlayerScoreBoard"});
  EXPECT_TRUE(std::filesystem::exists(Shot("turnbased")));
}

INSTANTIATE_TEST_SUITE_P(Phones, GameScreenScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
