#include "match/screen/GameScreenView_TurnBased.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/CanvasGroup.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/GameScreenTemplates.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/ScriptedMatchPlayer.h"
#include "match/screen/testing/GameScreenHost.h"
#include "match/testing/TestCards.h"
#include "schema/game/match/PlayerTurnScore.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::GameScreenHost;

constexpr const char* Id = GameScreenHost::MatchId;
constexpr std::int64_t kBot = -1;
// Fine enough for the recap's tenth-second gaps, coarse enough to keep the tests quick.
constexpr double kFrame = 0.02;

// The turn-based screen over a local match against the bot, opened in a
// chosen state, watched frame by frame on fine frames.
class TurnBasedScreenTest : public ::testing::Test {
 protected:
  TurnBasedScreenTest() : host(Engine::HarnessConfig{.fixedDelta = kFrame}) {}
  explicit TurnBasedScreenTest(const ScreenSize& size)
      : host(Engine::HarnessConfig{.width = size.width, .height = size.height, .fixedDelta = kFrame}) {}

  // The match accepted, a hand dealt and the status set.
  void Accepted(game::PlayerTurnStatus status, float timeRemaining = 60) {
    host.AddMatch(Id, true);
    host.Run(MatchPlayerTurnAcceptCommand::Create(Id));
    host.Run(MatchPlayerTurnFillHandCommand::Create(Id));
    host.TurnState().set_status(status);
    host.TurnState().set_time_remaining(timeRemaining);
  }
  game::LocalMatch& Local() { return host.Match.Record().mutable_local_matches()->at(Id); }
  // A turn of one slot filed in the match, its points added to the player's score.
  void File(std::int64_t playerId, const game::PlayerTurnScore& slot, std::int32_t bonusPoints = 0) {
    game::MatchGameStateTurn& turn = *Local().mutable_game_state()->add_submitted_turns();
    turn.set_player_id(playerId);
    *turn.add_scores() = slot;
    turn.set_bonus_points(bonusPoints);
    turn.set_score(game::TotalScore(slot) + bonusPoints);
    for (game::MatchGamePlayer& player : *Local().mutable_game_state()->mutable_players()) {
      if (player.player_id() == playerId) player.set_score(player.score() + turn.score());
    }
  }
  static game::PlayerTurnScore BotSlot(game::ScoreType type, std::int32_t score, const char* hand, const char* cards) {
    game::PlayerTurnScore slot = Testing::Slot(type, score, cards);
    *slot.mutable_hand() = Testing::Hand(hand);
    return slot;
  }

  GameScreenView_TurnBased& Screen() {
    GameScreenView_TurnBased* screen = host.TurnBased();
    if (screen == nullptr) throw std::logic_error("The turn-based screen is not shown");
    return *screen;
  }
  bool WaitingShown() { return Screen().playerWaitingSequence->container->GetNode().ActiveInHierarchy(); }
  bool RecapShown() { return Screen().recapContainer->GetNode().ActiveInHierarchy(); }
  // The copies in flight: card widgets right under the screen.
  std::vector<Engine::Node*> Flights() {
    std::vector<Engine::Node*> found;
    for (Engine::Node* child : Screen().GetNode().Children()) {
      if (child->ActiveInHierarchy() && child->GetComponent<GameCard>() != nullptr) found.push_back(child);
    }
    return found;
  }
  // Copies of the flying ball under the screen, the original being its own child too.
  int Balls() {
    int balls = 0;
    for (Engine::Node* child : Screen().GetNode().Children()) {
      if (child != Screen().flyingBall.Get() && child->Name() == Screen().flyingBall->Name() &&
          child->ActiveInHierarchy())
        ++balls;
    }
    return balls;
  }
  // Copies of slots, wherever the scoring left them: right under the screen or on a board.
  std::vector<Engine::Node*> SlotCopies() {
    std::vector<Engine::Node*> found;
    const auto collect = [&found](Engine::Node& parent, const GameScoreBoard* board) {
      for (Engine::Node* child : parent.Children()) {
        const auto* slot = child->GetComponent<GameScoreBoardItem>();
        if (slot == nullptr) continue;
        const bool own = board != nullptr &&
                         std::ranges::any_of(board->items, [slot](const auto& item) { return item.Get() == slot; });
        if (!own) found.push_back(child);
      }
    };
    collect(Screen().GetNode(), nullptr);
    for (GameScoreBoard* board : {Screen().playerScoreBoard.Get(), Screen().opponentScoreBoard.Get()}) {
      if (board != nullptr) collect(board->GetNode(), board);
    }
    return found;
  }
  std::string OpponentTotal() { return Screen().opponentScoreBoard->ScoreLabel()->Text(); }

  // Frames until `done`, calling `watch` with the seconds passed after each frame; whether it came.
  bool Watch(const std::function<bool()>& done, double seconds, const std::function<void(double)>& watch = {}) {
    for (double t = 0; t < seconds; t += kFrame) {
      host.Harness().Frame();
      if (watch) watch(t + kFrame);
      if (done()) return true;
    }
    return false;
  }
  bool TurnDealt() {
    return host.TurnState().status() == game::TurnStarted && host.TurnState().cards_hand_size() == 5 &&
           host.TurnBased() != nullptr && Screen().MatchHandler() != nullptr &&
           Screen().MatchHandler()->TurnInProgress();
  }
  void Tap(Engine::Node& node) {
    const std::optional<Engine::Vec2> at = ScriptedMatchPlayer::TouchPoint(node);
    ASSERT_TRUE(at.has_value()) << node.Name() << " takes no touch";
    host.Harness().PointerDown(*at);
    host.Harness().PointerUp(*at);
  }

  GameScreenHost host;
};

// Reopened on the player's move: no waiting overlay, the recap plays at once,
// its three scoring cards leave 0, 0.1 and 0.2 s apart after the pause, and
// the next turn is dealt once the recap is remembered.
TEST_F(TurnBasedScreenTest, ReopenedInRoundOverOnThePlayersMoveSkipsTheWaitingAndRecapsTheBotsTurn) {
  Accepted(game::RoundOver);
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(game::ThreeOfAKind, 150, "Kc Qs Kd Jd Kh", "Kc Kd Kh"));
  ASSERT_TRUE(host.Open());

  bool waited = false;
  double recapAt = -1;
  std::map<std::string, double> moved;
  std::map<std::string, Engine::Vec3> scaleAtStart;
  double flightsAt = -1;
  std::vector<std::string> totals;
  const bool dealt = Watch([this] { return TurnDealt() && !RecapShown(); }, 20,
                           [&](double t) {
                             waited = waited || WaitingShown();
                             if (recapAt < 0 && RecapShown()) recapAt = t;
                             for (Engine::Node* copy : Flights()) {
                               if (flightsAt < 0) flightsAt = t;
                               const std::string name = copy->GetComponent<GameCard>()->Card.DebugString();
                               if (!scaleAtStart.contains(name)) scaleAtStart[name] = copy->Rect().LocalScale();
                               if (!moved.contains(name) && copy->Rect().LocalScale().x != scaleAtStart[name].x)
                                 moved[name] = t;
                             }
                             if (totals.empty() || totals.back() != OpponentTotal()) totals.push_back(OpponentTotal());
                           });
  ASSERT_TRUE(dealt);
  EXPECT_FALSE(waited) << "it is already the player's move";
  EXPECT_GE(recapAt, 0);
  ASSERT_EQ(moved.size(), 3U) << "the three Kings fly, the Queen and the Jack stay";
  std::vector<double> starts;
  for (const auto& [card, at] : moved) starts.push_back(at - flightsAt);
  std::sort(starts.begin(), starts.end());
  EXPECT_NEAR(starts[0], 0, 0.035);
  EXPECT_NEAR(starts[1], 0.1, 0.035);
  EXPECT_NEAR(starts[2], 0.2, 0.035);
  EXPECT_TRUE(Flights().empty()) << "every copy is gone once it landed";
  EXPECT_EQ(host.TurnState().last_recap_index(), 1);
  EXPECT_EQ(Screen().opponentScoreBoard->GetItem(game::ThreeOfAKind)->scoreLabels.front()->Text(), "150");
  EXPECT_EQ(totals.back(), "150");
}

// A card tapped while the bot's turn is recapped, before the next deal, is not held: the deal lets every hold
// go, so a hold taken then would stay in the record with no marker on the card.
TEST_F(TurnBasedScreenTest, ACardTappedDuringTheRecapIsNotHeldOnceTheTurnIsDealt) {
  Accepted(game::RoundOver);
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(game::ThreeOfAKind, 150, "Kc Qs Kd Jd Kh", "Kc Kd Kh"));
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Watch([this] { return RecapShown(); }, 10));
  GameCard* first = nullptr;
  for (GameCard* card : Screen().cardController->Instances()) {
    if (card->CurLocation == GameCard::CardLocation::Hand && card->CurIndex == 0) first = card;
  }
  ASSERT_NE(first, nullptr) << "the table shows the hand during the recap";
  Tap(first->GetNode());
  ASSERT_TRUE(Watch([this] { return TurnDealt() && !RecapShown(); }, 20));
  host.Harness().Frame();
  EXPECT_TRUE(host.TurnState().held_cards().empty());
  for (GameCard* card : Screen().cardController->Instances()) {
    const bool recorded =
        std::ranges::find(host.TurnState().held_cards(), card->Card.unique()) != host.TurnState().held_cards().end();
    EXPECT_EQ(card->IsHeld, recorded) << card->Card.DebugString();
  }
}

// An opponent's upper slot shows the flying ball while its upper total stays
// below the bonus's threshold, or when the slot earned the bonus; the bonus
// itself then lands on the total after the slot's own points.
struct UpperRecapCase {
  const char* name;
  std::int32_t earlierUpper;
  std::int32_t bonusPoints;
  bool ball;
};

class UpperRecapTest : public TurnBasedScreenTest, public ::testing::WithParamInterface<UpperRecapCase> {};

TEST_P(UpperRecapTest, TheBallFliesBelowTheThresholdOrWithTheBonusAndTheBonusLandsLast) {
  const UpperRecapCase& c = GetParam();
  Accepted(game::RoundOver);
  // The bot's earlier upper slots, already recapped.
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(game::Aces, c.earlierUpper, "As Ad Ah Ac Xs", "As Ad Ah Ac Xs"));
  File(host.Match.Record().id(), Testing::Slot(game::Jacks, 20, "Jh Jd"));
  File(kBot, BotSlot(game::Kings, 160, "Ks Kd Kh Kc Qs", "Ks Kd Kh Kc"), c.bonusPoints);
  host.TurnState().set_last_recap_index(1);
  ASSERT_TRUE(host.Open());

  int mostBalls = 0;
  std::vector<std::string> totals;
  ASSERT_TRUE(Watch([this] { return TurnDealt() && !RecapShown(); }, 20,
                    [&](double) {
                      mostBalls = std::max(mostBalls, Balls());
                      if (totals.empty() || totals.back() != OpponentTotal()) totals.push_back(OpponentTotal());
                    }));
  EXPECT_EQ(mostBalls > 0, c.ball);
  const std::int32_t full = c.earlierUpper + 160 + c.bonusPoints;
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back(), std::to_string(full));
  if (c.bonusPoints > 0) {
    // The slot lands without the bonus, then the bonus brings the full score.
    ASSERT_GE(totals.size(), 2U);
    EXPECT_EQ(totals[totals.size() - 2], std::to_string(full - c.bonusPoints));
    EXPECT_FALSE(Screen().opponentScoreBoard->topScoreProgressLabel->GetNode().ActiveSelf())
        << "the bonus label flew into the total";
  } else {
    EXPECT_TRUE(Screen().opponentScoreBoard->topScoreProgressLabel->GetNode().ActiveSelf());
  }
  EXPECT_EQ(host.TurnState().last_recap_index(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpperRecapTest,
                         ::testing::Values(UpperRecapCase{"BelowTheThreshold", 200, 0, true},
                                           UpperRecapCase{"ReachingItWithoutBonusPoints", 290, 0, false},
                                           UpperRecapCase{"EarningTheBonus", 290, 350, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball an opponent's upper slot earns pops up over that slot's score, flies to the bonus bar and is gone:
// the screen checks' table gives it the seconds it passes in and excuses what it covers meanwhile, and it is
// gone well within them, every copy of it.
TEST_F(TurnBasedScreenTest, TheFlyingBallIsGoneWithinTheSecondsTheScreenChecksGiveIt) {
  Accepted(game::RoundOver);
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(game::Kings, 160, "Ks Kd Kh Kc Qs", "Ks Kd Kh Kc"));
  ASSERT_TRUE(host.Open());
  std::map<const Engine::Node*, double> shownAt;
  std::string path;
  double longest = 0;
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  // Read while the ball flies: its exception is bound to the board its centre is over.
  const auto excusedWhileItFlies = [&] {
    const std::string slot = Screen().opponentScoreBoard->GetItem(game::Kings)->GetNode().Path();
    const std::string beyond = Screen().GetNode().Path() + "/BackButton";
    for (const char* rule : {"covers-text", "covers-control"}) {
      const Engine::ScreenScan::Finding over{
          .check = Engine::ScreenScan::Check::Covered, .rule = rule, .node = path, .by = slot};
      EXPECT_TRUE(table.Excuses(GameScreenTemplates::TurnBasedAsset, over)) << rule;
      Engine::ScreenScan::Finding elsewhere = over;
      elsewhere.by = beyond;
      EXPECT_FALSE(table.Excuses(GameScreenTemplates::TurnBasedAsset, elsewhere)) << rule;
      EXPECT_FALSE(table.Excuses("UI/Screens/Lobby", over)) << rule << " on a screen that shows no ball";
    }
  };
  ASSERT_TRUE(Watch([this] { return TurnDealt() && !RecapShown(); }, 20,
                    [&](double t) {
                      std::map<const Engine::Node*, double> still;
                      for (Engine::Node* child : Screen().GetNode().Children()) {
                        if (child == Screen().flyingBall.Get() || child->Name() != Screen().flyingBall->Name() ||
                            !child->ActiveInHierarchy())
                          continue;
                        const bool first = path.empty();
                        path = child->Path();
                        // Over the slot it pops up from, as it first shows.
                        if (first) excusedWhileItFlies();
                        still[child] = shownAt.contains(child) ? shownAt[child] : t;
                      }
                      for (const auto& [ball, since] : shownAt) {
                        if (!still.contains(ball)) longest = std::max(longest, t - since);
                      }
                      shownAt = std::move(still);
                    }));
  ASSERT_FALSE(path.empty()) << "the Kings' ball flew";
  EXPECT_TRUE(shownAt.empty()) << "every ball is gone";
  const auto bound = table.PassesWithin(GameScreenTemplates::TurnBasedAsset, path);
  ASSERT_TRUE(bound.has_value() && bound->seconds.has_value()) << path << " passes within a time";
  EXPECT_GT(longest, 0);
  EXPECT_LT(longest, *bound->seconds / 2) << "gone well within its bound";
}

// After a submission the waiting overlay shows for its three seconds even
// though the bot answered with the submission, then the bot's turn is recapped.
TEST_F(TurnBasedScreenTest, AfterASubmissionTheWaitingOverlayShowsAtLeastThreeSecondsThenTheRecap) {
  host.AddMatch(Id, true);
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Watch([this] { return TurnDealt(); }, 30));
  Tap(Screen().playerScoreBoard->GetItem(game::Sum)->GetNode());

  double waitingFrom = -1;
  double waitingTo = -1;
  double recapAt = -1;
  ASSERT_TRUE(Watch([&recapAt] { return recapAt >= 0; }, 20,
                    [&](double t) {
                      if (WaitingShown() && waitingFrom < 0) waitingFrom = t;
                      if (!WaitingShown() && waitingFrom >= 0 && waitingTo < 0) waitingTo = t;
                      if (RecapShown() && recapAt < 0) recapAt = t;
                    }));
  ASSERT_GE(waitingFrom, 0);
  ASSERT_GE(waitingTo, 0);
  EXPECT_GE(waitingTo - waitingFrom, PlayerWaitingSequence::MinimumWaitMilliseconds / 1000.0);
  EXPECT_GE(recapAt, waitingTo);
  EXPECT_EQ(Local().game_state().submitted_turns_size(), 2) << "the bot answered at once";
  ASSERT_TRUE(Watch([this] { return TurnDealt() && !RecapShown(); }, 20));
  EXPECT_EQ(host.TurnState().last_recap_index(), 1);
}

// The player's slot sent and the bot's answer being scored on its board, the
// player leaves by the back button: the scoring never resumes onto the
// hidden screen, the player's slot stays submitted, and the answer, never
// seen to its end, is recapped again when the match is opened again.
TEST_F(TurnBasedScreenTest, LeavingWhileTheBotsSlotIsScoredEndsTheScoringAndRecapsItOnReopening) {
  Engine::TestLogSink log;
  host.AddMatch(Id, true);
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Watch([this] { return TurnDealt(); }, 30));
  const std::int32_t recapped = host.TurnState().last_recap_index();
  Tap(Screen().playerScoreBoard->GetItem(game::Sum)->GetNode());
  // The bot's slot is hidden while its copy plays the score in its place.
  auto scoringTheAnswer = [this] {
    for (const Engine::Ref<GameScoreBoardItem>& item : Screen().opponentScoreBoard->items) {
      const auto* group = item ? item->GetNode().GetComponent<Engine::CanvasGroup>() : nullptr;
      if (group != nullptr && group->alpha == 0) return true;
    }
    return false;
  };
  ASSERT_TRUE(Watch(scoringTheAnswer, 20));
  ASSERT_TRUE(host.Harness().Tap("**/Game_TurnBased/BackButton"));
  ASSERT_TRUE(Watch([this] { return host.ActiveScreen() != nullptr && host.ActiveScreen()->Id() == "Lobby"; }, 5));
  host.Harness().Advance(3);
  EXPECT_TRUE(log.Matching("Uncaught").empty()) << log.Matching("Uncaught").front().message;
  ASSERT_EQ(Local().game_state().submitted_turns_size(), 2) << "the player's slot and the bot's answer";
  EXPECT_EQ(Local().game_state().submitted_turns(0).scores(0).type(), game::Sum);
  EXPECT_EQ(host.TurnState().last_recap_index(), recapped);

  ASSERT_TRUE(host.Open());
  bool shown = false;
  ASSERT_TRUE(
      Watch([this] { return TurnDealt() && !RecapShown(); }, 20, [&](double) { shown = shown || RecapShown(); }));
  EXPECT_TRUE(shown);
  EXPECT_EQ(host.TurnState().last_recap_index(), 1);
  EXPECT_TRUE(log.Matching("Uncaught").empty());
  // Nothing of the scoring cut short is left: no slot hidden, no copy of one over the board.
  EXPECT_FALSE(scoringTheAnswer());
  for (Engine::Node* copy : SlotCopies()) ADD_FAILURE() << "a copy of " << copy->Name() << " is left";
}

// A slot filled in an earlier turn, tapped again, changes nothing and sends nothing.
TEST_F(TurnBasedScreenTest, ASlotAlreadySubmittedTappedAgainChangesNothing) {
  Accepted(game::TurnStarted);
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(game::Sum, 150, "Kc Qs Kd Jd Kh", "Kc Qs Kd Jd Kh"));
  host.TurnState().set_last_recap_index(1);
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Watch([this] { return TurnDealt(); }, 10));
  GameScoreBoardItem& tens = *Screen().playerScoreBoard->GetItem(game::Tens);
  const std::string shown = tens.scoreLabels.front()->Text();
  const std::string before = host.Match.Record().SerializeAsString();

  Tap(tens.GetNode());
  host.Harness().Advance(2);
  EXPECT_FALSE(Screen().PlayState().isScoringAnimating);
  EXPECT_EQ(host.TurnState().status(), game::TurnStarted);
  EXPECT_EQ(Local().game_state().submitted_turns_size(), 2);
  EXPECT_EQ(tens.scoreLabels.front()->Text(), shown);
  // Only the clock's saves of the time left may have changed the record.
  game::Player after = host.Match.Record();
  game::Player expected;
  expected.ParseFromString(before);
  (*after.mutable_player_turn_states())[Id].set_time_remaining(0);
  (*expected.mutable_player_turn_states())[Id].set_time_remaining(0);
  EXPECT_EQ(after.SerializeAsString(), expected.SerializeAsString());

  // Another slot still scores, and is the turn's only one: a tap that reaches
  // the board after it (the recap takes no touch) scores nothing more.
  Tap(Screen().playerScoreBoard->GetItem(game::Sum)->GetNode());
  ASSERT_TRUE(Watch([this] { return Local().game_state().submitted_turns_size() >= 3; }, 10));
  EXPECT_EQ(Local().game_state().submitted_turns(2).scores(0).type(), game::Sum);
  ASSERT_TRUE(Watch([this] { return RecapShown(); }, 10));
  Screen().OnScoreSelected(game::Kings);
  ASSERT_TRUE(Watch([this] { return TurnDealt() && !RecapShown(); }, 20));
  EXPECT_EQ(Local().game_state().submitted_turns_size(), 4) << "the player's Sum and the bot's answer";
  EXPECT_FALSE(Screen().PlayState().isScoringAnimating);
}

// When the clock runs out the screen stops it at 0:00, stores the end once and
// leaves the turn open until the player scores a slot.
TEST_F(TurnBasedScreenTest, WhenTheClockRunsOutTheTurnWaitsForASlot) {
  Accepted(game::TurnStarted, 2);
  ASSERT_TRUE(host.Open());
  PellmoraMatchHandler& handler = *Screen().MatchHandler();
  ASSERT_TRUE(handler.TurnInProgress());
  ASSERT_TRUE(Watch([&handler] { return !handler.TurnInProgress(); }, 5));
  EXPECT_EQ(Screen().ActiveControlBar().timerText->Text(), "0:00");
  EXPECT_EQ(host.TurnState().time_remaining(), 0);
  const std::string stopped = host.Match.Record().SerializeAsString();
  host.Harness().Advance(3);
  EXPECT_EQ(host.Match.Record().SerializeAsString(), stopped) << "nothing is stored again";
  EXPECT_EQ(host.TurnState().status(), game::TurnStarted);
  EXPECT_FALSE(WaitingShown());

  Tap(Screen().playerScoreBoard->GetItem(game::Sum)->GetNode());
  ASSERT_TRUE(Watch([this] { return Local().game_state().submitted_turns_size() >= 1; }, 10));
  EXPECT_EQ(Local().game_state().submitted_turns(0).scores(0).type(), game::Sum);
}

// The copy that plays a bot's slot being scored keeps to that slot: it is
// never drawn over the text of the slots around it, on any phone.
class ScoredCopyTest : public TurnBasedScreenTest,
                       public ::testing::WithParamInterface<std::tuple<ScreenSize, game::ScoreType>> {
 protected:
  ScoredCopyTest() : TurnBasedScreenTest(std::get<0>(GetParam())) {}
  bool CopyShown() {
    return std::ranges::any_of(SlotCopies(), [](Engine::Node* copy) { return copy->ActiveInHierarchy(); });
  }
};

TEST_P(ScoredCopyTest, TheCopyOfTheBotsSlotCoversNoOtherSlot) {
  const game::ScoreType slot = std::get<1>(GetParam());
  Accepted(game::RoundOver);
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(slot, 120, "Ks Kd Kh Qs Jd", "Ks Kd Kh"));
  ASSERT_TRUE(host.Open());
  int framesShown = 0;
  std::vector<std::string> covering;
  ASSERT_TRUE(Watch([this] { return TurnDealt() && !RecapShown(); }, 20,
                    [&](double) {
                      if (!CopyShown()) return;
                      ++framesShown;
                      for (const std::string& finding :
                           ScreenFindings(host.Harness(), Engine::ScreenScan::Check::Covered)) {
                        if (finding.find("Game_TurnBased/Item_") != std::string::npos) covering.push_back(finding);
                      }
                    }));
  EXPECT_GT(framesShown, 0) << "the slot's copy played the score";
  EXPECT_TRUE(covering.empty()) << covering.front();
  EXPECT_FALSE(CopyShown()) << "the copy is gone once it played";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScoredCopyTest,
                         ::testing::Combine(::testing::ValuesIn(kPhoneSizes),
                                            ::testing::Values(game::Kings, game::SmallRun)),
                         [](const auto& info) {
                           return std::get<0>(info.param).Name() + "_" +
                                  GameScoreBoardItem::ScoreTypeName(std::get<1>(info.param));
                         });

// The turn-based screen as a player sees it: a turn, a recap, the waiting and the match end.
class TurnBasedScreenshotTest : public TurnBasedScreenTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  TurnBasedScreenshotTest() : TurnBasedScreenTest(GetParam()) {}

  // Three turns each, the bot's recapped.
  void EarlierTurns() {
    const std::int64_t me = host.Match.Record().id();
    File(me, Testing::Slot(game::Kings, 120, "Ks Kd Kh"));
    File(kBot, BotSlot(game::Sum, 160, "Ac Kd Qh Qs Jd", "Ac Kd Qh Qs Jd"));
    File(me, Testing::Slot(game::FullHouse, 300, "Qs Qd Qh Js Jd"));
    File(kBot, BotSlot(game::Aces, 150, "As Ad Ah Kc Qs", "As Ad Ah"));
    host.TurnState().set_last_recap_index(3);
  }
  std::string Name(const std::string& state) { return "turnbased_" + state + "_" + GetParam().Name(); }
  void ExpectPicture(const std::string& state) { EXPECT_TRUE(std::filesystem::exists(host.Screenshot(Name(state)))); }
};

TEST_P(TurnBasedScreenshotTest, ATurnWithBothBoards) {
  Accepted(game::StartTurn);
  EarlierTurns();
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Watch([this] { return TurnDealt(); }, 10));
  host.Harness().Advance(1);
  ExpectPicture("turn");
}

TEST_P(TurnBasedScreenshotTest, TheRecapOfTheBotsTurn) {
  Accepted(game::RoundOver);
  EarlierTurns();
  File(host.Match.Record().id(), Testing::Slot(game::Tens, 20, "Th Td"));
  File(kBot, BotSlot(game::ThreeOfAKind, 150, "Kc Qs Kd Jd Kh", "Kc Kd Kh"));
  ASSERT_TRUE(host.Open());
  // The hand turned, the line shown, the cards not yet on their way.
  ASSERT_TRUE(Watch([this] { return RecapShown() && Screen().recapLabelContainer->alpha >= 1; }, 10));
  host.Harness().Advance(0.3);
  ASSERT_TRUE(Flights().empty());
  ExpectPicture("recap");
  // The longest line a translation gives it shrinks into the line rather than overflow.
  Screen().recapLabel->SetText("Rival de l'événement a marqué une Petite suite");
  host.Harness().Advance(0.1);
  for (const std::string& finding : ScreenFindings(host.Harness(), Engine::ScreenScan::Check::ClippedText))
    EXPECT_EQ(finding.find("RecapLabel"), std::string::npos) << finding;
}

TEST_P(TurnBasedScreenshotTest, TheWaitingAfterASubmission) {
  Accepted(game::StartTurn);
  EarlierTurns();
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(Watch([this] { return TurnDealt(); }, 10));
  Tap(Screen().playerScoreBoard->GetItem(game::Sum)->GetNode());
  ASSERT_TRUE(Watch([this] { return WaitingShown() && Screen().playerWaitingSequence->container->alpha >= 1; }, 10));
  ExpectPicture("waiting");
  // The side buttons stay above the waiting layer, so a player can leave: the panel keeps clear of them.
  const auto rectOf = [this](const Engine::Node& node) {
    return Engine::NodeQuery({const_cast<Engine::Node*>(&node)}, &host.Harness().Shown()).ScreenRect();
  };
  const Engine::Node* panel = Screen().playerWaitingSequence->container->GetNode().Find("Panel");
  ASSERT_NE(panel, nullptr);
  const Engine::Rect waiting = rectOf(*panel);
  for (const char* name : {"BackButton", "SettingsButton"}) {
    const Engine::Node* button = Screen().GetNode().Find(name);
    ASSERT_NE(button, nullptr) << name;
    const Engine::Rect side = rectOf(*button);
    const bool apart = side.XMax() <= waiting.x || waiting.XMax() <= side.x || side.y + side.height <= waiting.y ||
                       waiting.y + waiting.height <= side.y;
    EXPECT_TRUE(apart) << name << " is drawn over the waiting panel";
  }
}

TEST_P(TurnBasedScreenshotTest, TheMatchEnd) {
  Accepted(game::RoundOver);
  const std::int64_t me = host.Match.Record().id();
  for (int type = game::Tens; type <= game::RoyalFlush; ++type) {
    File(me, Testing::Slot(static_cast<game::ScoreType>(type), 40 + 10 * type, "Ts"));
    File(kBot, BotSlot(static_cast<game::ScoreType>(type), 30 + 10 * type, "Ac Kd Qh Qs Jd", "Ac"));
  }
  Local().set_status("Complete");
  host.TurnState().set_last_recap_index(Local().game_state().submitted_turns_size() - 1);
  ASSERT_TRUE(host.Open());
  ASSERT_TRUE(host.Harness().AdvanceUntil([this] { return Screen().matchEndSequence->Summary().has_value(); }, 10));
  host.Harness().Advance(5);
  ExpectPicture("end");
}

INSTANTIATE_TEST_SUITE_P(Phones, TurnBasedScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace Vevidu::Game
