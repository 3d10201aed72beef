#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/GameScreenTemplates.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/GameScreenView_TurnBased.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnProgressChestView.h"
#include "match/screen/testing/GameScreenHost.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;

// The classic screen as a player sees it in each phase of a match, on every
// phone, reached by taps (and, for the time's up, by the clock).
class GameScreenScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  GameScreenScreenshotTest() : host_({.width = GetParam().width, .height = GetParam().height}) {}

  GameScreenView& Screen() {
    GameScreenView* screen = host_.Classic();
    if (screen == nullptr) throw std::logic_error("The classic screen is not shown");
    return *screen;
  }
  Engine::Rect RectOf(const std::string& glob) { return host_.Harness().Find(glob).ScreenRect(); }
  Engine::Rect RectOf(Engine::Node& node) { return Engine::NodeQuery({&node}, &host_.Harness().Shown()).ScreenRect(); }

  // Each element shown inside the screen, none over another.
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

  // The hand's cards in their slots.
  std::vector<Engine::Node*> HandCards() {
    std::vector<Engine::Node*> cards;
    for (const game::Card& card : host_.TurnState().cards_hand()) {
      if (GameCard* shown = Screen().cardController->GetGameCard(card)) cards.push_back(&shown->GetNode());
    }
    return cards;
  }

  // What a turn needs in reach: the board with its 13 slots, the hand, the
  // bar's draw button, timer and gems, the back and settings buttons, none
  // over another and all on the screen.
  void ExpectPlayable() {
    ExpectApart({"**/Game/PlayerScoreBoard", "**/Game/MatchControlBar/**/DrawButton",
                 "**/Game/MatchControlBar/**/Timer", "**/Game/MatchControlBar/GemWidget",
                 "**/Game/MatchControlBar/OpponentProfile", "**/Game/BackButton", "**/Game/SettingsButton"});
    const auto slots = host_.Harness().Find("**/Game/PlayerScoreBoard/Item_*");
    EXPECT_EQ(slots.Count(), 13);
    for (Engine::Node* slot : slots.All()) EXPECT_TRUE(Inside(RectOf(*slot), GetParam())) << slot->Name();
    const std::vector<Engine::Node*> hand = HandCards();
    ASSERT_EQ(static_cast<int>(hand.size()), GameCardController::HandSize);
    const Engine::Rect bar = RectOf("**/Game/MatchControlBar");
    const Engine::Rect board = RectOf("**/Game/PlayerScoreBoard");
    for (const char* side : {"BackButton", "SettingsButton"}) {
      EXPECT_FALSE(Overlap(RectOf(std::string("**/Game/") + side), bar)) << side;
    }
    for (Engine::Node* card : hand) {
      const Engine::Rect rect = RectOf(*card);
      EXPECT_TRUE(Inside(rect, GetParam())) << card->Name();
      EXPECT_FALSE(Overlap(rect, board)) << card->Name();
      EXPECT_FALSE(Overlap(rect, bar)) << card->Name() << " under the control bar";
    }
    const auto handSlots = host_.Harness().Find("**/Game/CardTable/Slots/Hand*");
    EXPECT_EQ(handSlots.Count(), GameCardController::HandSize);
    for (Engine::Node* slot : handSlots.All()) {
      EXPECT_FALSE(Overlap(RectOf(*slot), bar)) << slot->Name() << " under the control bar";
    }
  }

  // No control on the screen is smaller than a fingertip or lies under another, and no two texts meet:
  // the score sheet's slots and the bar's cards as much as the buttons round the table. The findings
  // the game's table of checks lists as by design (the stacked pile) stay out.
  void ExpectFingerSized(const std::string& screen) {
    host_.Harness().Frame();
    const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
    const auto findings =
        Engine::ScreenScan::Run(host_.Harness().Shown(), host_.Harness().Pixels(), table.RulesFor(screen));
    for (const auto& finding : findings) {
      if (table.Excuses(screen, finding)) continue;
      const bool aboutTouch = finding.check == Engine::ScreenScan::Check::TouchTarget ||
                              finding.check == Engine::ScreenScan::Check::Covered;
      EXPECT_FALSE(aboutTouch) << finding.rule << " " << finding.node << ": " << finding.text;
    }
  }

  // A text label laid out on one line, inside its own rectangle.
  void ExpectOneLine(const std::string& glob) {
    auto found = host_.Harness().Find(glob);
    ASSERT_TRUE(found.Exists()) << glob;
    const auto* label = found.One().GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr) << glob;
    EXPECT_EQ(label->Layout().lineCount, 1) << glob << ": " << label->Text();
    EXPECT_TRUE(label->Layout().fits) << glob << ": " << label->Text();
  }

  // A press and release where a player's finger would reach the node.
  void TapNode(Engine::Node& node) {
    const std::optional<Engine::Vec2> at = ScriptedMatchPlayer::TouchPoint(node);
    ASSERT_TRUE(at.has_value()) << node.Name() << " is out of a finger's reach";
    host_.Harness().PointerDown(*at);
    host_.Harness().PointerUp(*at);
  }
  void Until(const std::function<bool()>& done) { ASSERT_TRUE(host_.Harness().AdvanceUntil(done, 30)); }
  void Shot(const std::string& phase) {
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot(phase + "_" + GetParam().Name())));
  }

  GameScreenHost host_;
};

TEST_P(GameScreenScreenshotTest, TheIntroThenATurnWithHoldsADrawAndAScoredSlot) {
  host_.AddMatch();
  ASSERT_TRUE(host_.Open());
  Shot("intro");

  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  // The deal's flips and the bar's fade.
  host_.Harness().Advance(2);
  ExpectPlayable();
  std::vector<Engine::Node*> hand = HandCards();
  ASSERT_EQ(static_cast<int>(hand.size()), GameCardController::HandSize);
  TapNode(*hand[0]);
  TapNode(*hand[2]);
  host_.Harness().Advance(0.5);
  EXPECT_EQ(host_.TurnState().held_cards_size(), 2) << "both taps held their card";
  ExpectPlayable();
  Shot("turn");

  ASSERT_TRUE(host_.Harness().Tap("**/Game/MatchControlBar/**/DrawButton"));
  host_.Harness().Advance(0.3);
  Shot("draw");
  Until([this] { return host_.TurnState().free_draws_amt() < 2 && !Screen().PlayState().isDrawAnimating; });

  ASSERT_TRUE(host_.Harness().Tap("**/Game/PlayerScoreBoard/Item_Sum"));
  host_.Harness().Advance(0.4);
  Shot("scoring");
  Until([this] { return host_.TurnState().scores_size() == 1 && !Screen().PlayState().isScoringAnimating; });
  host_.Harness().Advance(2);
  ExpectPlayable();
}

// The buttons round the table take a finger's tap, each in its own area.
TEST_P(GameScreenScreenshotTest, TheButtonsRoundTheTableTakeAFingersTapApart) {
  host_.AddMatch();
  ASSERT_TRUE(host_.Open());
  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(2);
  host_.Harness().Frame();
  const auto findings = Engine::ScreenScan::Run(host_.Harness().Shown(), host_.Harness().Pixels(), {});
  for (const char* button : {"/Game/BackButton", "/Game/SettingsButton", "/Game/HelpButton", "/DrawButton"}) {
    for (const auto& finding : findings) {
      const bool aboutTouch = finding.rule == "touch-target" || finding.rule == "touch-area";
      EXPECT_FALSE(aboutTouch && finding.node.ends_with(button)) << finding.node << ": " << finding.text;
    }
  }
}

TEST_P(GameScreenScreenshotTest, EveryControlOfATurnTakesAFingersTap) {
  host_.AddMatch();
  ASSERT_TRUE(host_.Open());
  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(2);
  ExpectFingerSized(GameScreenTemplates::ClassicAsset);
}

TEST_P(GameScreenScreenshotTest, TheTimesUpThenTheMatchEndWithLargeNumbersAndALongName) {
  host_.AddMatch();
  host_.Run(MatchPlayerTurnAcceptCommand::Create(GameScreenHost::MatchId));
  host_.Run(MatchPlayerTurnFillHandCommand::Create(GameScreenHost::MatchId));
  host_.TurnState().set_status(game::TurnStarted);
  host_.TurnState().set_time_remaining(2);
  ASSERT_TRUE(host_.Open());
  // The host's player has a million gems; the opponent gets a name too long for its card.
  Screen().ActiveControlBar().opponentProfileWidget->nameText->SetText("Bartholomew the Magnificent Third");
  host_.Harness().Advance(0.5);
  ExpectOneLine("**/Game/MatchControlBar/GemWidget/Amount");
  ExpectOneLine("**/Game/MatchControlBar/OpponentProfile/Name");
  ExpectOneLine("**/Game/MatchControlBar/PlayerProfile/Name");

  Until([this] { return Screen().timesUpSequence->container->GetNode().ActiveInHierarchy(); });
  host_.Harness().Advance(0.5);
  Shot("timesup");

  Until([this] { return Screen().matchEndSequence->ShowAnimationDone(); });
  // The match end covers the whole screen, the rules button with it.
  Engine::Node* rules = Screen().GetNode().Find("HelpButton");
  ASSERT_NE(rules, nullptr);
  EXPECT_FALSE(ScriptedMatchPlayer::TouchPoint(*rules).has_value()) << "the rules button shows through the match end";
  Shot("end");
}

TEST_P(GameScreenScreenshotTest, WaitingForTheOpponent) {
  host_.AddMatch();
  host_.Run(MatchPlayerTurnAcceptCommand::Create(GameScreenHost::MatchId));
  host_.TurnState().set_status(game::RoundOver);
  ASSERT_TRUE(host_.Open());
  host_.Harness().Advance(1);
  Shot("waiting");
}

// The turn-based screen's two boards above the same table and bar.
TEST_P(GameScreenScreenshotTest, TheTurnBasedScreenWithBothBoards) {
  host_.AddMatch(GameScreenHost::MatchId, true);
  ASSERT_TRUE(host_.Open());
  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(2);
  ExpectApart({"**/Game_TurnBased/OpponentScoreBoard", "**/Game_TurnBased/PlayerScoreBoard",
               "**/Game_TurnBased/MatchControlBar/**/DrawButton", "**/Game_TurnBased/MatchControlBar/**/Timer",
               "**/Game_TurnBased/BackButton", "**/Game_TurnBased/SettingsButton"});
  const Engine::Rect bar = RectOf("**/Game_TurnBased/MatchControlBar");
  for (Engine::Node* slot : host_.Harness().Find("**/Game_TurnBased/CardTable/Slots/Hand*").All()) {
    EXPECT_FALSE(Overlap(RectOf(*slot), bar)) << slot->Name() << " under the control bar";
  }
  ExpectFingerSized(GameScreenTemplates::TurnBasedAsset);
  Shot("turnbased");
}

// On the turn-based screen the slot's copy that plays the scoring in its place is a picture: it takes no tap.
TEST_P(GameScreenScreenshotTest, AScoredSlotsPlayingCopyTakesNoTaps) {
  host_.AddMatch(GameScreenHost::MatchId, true);
  ASSERT_TRUE(host_.Open());
  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(2);
  ASSERT_TRUE(host_.Harness().Tap("**/Game_TurnBased/PlayerScoreBoard/Item_Sum"));
  // The copy plays on the board, beside the slot it stands for.
  const GameScoreBoard& board = *host_.TurnBased()->playerScoreBoard;
  const Engine::Node* slot = &board.GetItem(game::Sum)->GetNode();
  Engine::Node* copy = nullptr;
  Until([&] {
    for (Engine::Node* child : board.GetNode().Children()) {
      if (child != slot && child->Name() == slot->Name()) copy = child;
    }
    return copy != nullptr;
  });
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(Engine::CanvasGroup::EffectiveBlocksRaycasts(*copy));
}

// The turn-based screen's chest widget holds the table's corner: the no-points steps' panels stay clear of it.
TEST_P(GameScreenScreenshotTest, TheNoPointsStepsStayClearOfTheChestWidget) {
  host_.AddMatch(GameScreenHost::MatchId, true);
  ASSERT_TRUE(host_.Open());
  host_.Harness().Advance(1);
  const Engine::Rect chest = RectOf("**/Game_TurnBased/TurnProgressChest");
  ASSERT_GT(chest.width, 0);
  for (const char* step : {"Step1", "Step2"}) {
    const std::string panel = std::string("**/Game_TurnBased/TutorialContainer/NoPointsTutorial/") + step;
    EXPECT_FALSE(Overlap(RectOf(panel), chest)) << step;
  }
}

// The turn-based screen on every phone the walks play at, the smallest with them.
class TurnBasedChestCornerTest : public GameScreenScreenshotTest {};

// The chest widget bounces after each turn: in every frame of the bounce it stays clear of the score
// sheet's slots and of the back button below it, and the slots nearest it still take their own taps.
// Resting smaller, it still takes a fingertip's tap.
TEST_P(TurnBasedChestCornerTest, TheChestsBounceStaysInItsCorner) {
  host_.AddMatch(GameScreenHost::MatchId, true);
  ASSERT_TRUE(host_.Open());
  Until([this] { return host_.TurnState().status() == game::TurnStarted; });
  host_.Harness().Advance(2);
  TurnProgressChestView& chest = *host_.TurnBased()->turnProgressChestView;
  chest.Show();
  ExpectFingerSized(GameScreenTemplates::TurnBasedAsset);
  const Engine::Rect board = RectOf("**/Game_TurnBased/PlayerScoreBoard");
  const Engine::Rect back = RectOf("**/Game_TurnBased/BackButton");
  const Engine::Task<void> bounce = chest.AnimateTurnProgress();
  float widest = 0;
  for (int frame = 0; frame < 120 && !bounce.IsCompleted(); ++frame) {
    host_.Harness().Frame();
    const Engine::Rect rect = RectOf(chest.GetNode());
    widest = std::max(widest, rect.width);
    ASSERT_FALSE(Overlap(rect, board)) << "frame " << frame;
    ASSERT_FALSE(Overlap(rect, back)) << "frame " << frame;
    if (frame == 12) ExpectFingerSized(GameScreenTemplates::TurnBasedAsset);
  }
  EXPECT_TRUE(bounce.IsCompleted());
  EXPECT_GT(widest, RectOf(chest.GetNode()).width * 1.2F) << "the widget bounces";
  Shot("turnbased_chest");
}

INSTANTIATE_TEST_SUITE_P(Phones, GameScreenScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

INSTANTIATE_TEST_SUITE_P(Phones, TurnBasedChestCornerTest, ::testing::ValuesIn(kWalkSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
