/*
 * Drives two score boards, the local player's and the opponent's, over match records the tests
 * edit directly. A test writes hands, scores or submitted turns into the record, then calls Setup
 * or UpdateScores so the board reads them again, and checks the states and texts of its widgets.
 * In the classic match "m" the scores live in the turn state; in the turn-based match "tb" they
 * are submitted turns tagged with a player id. Nothing is redrawn by editing the record alone, so
 * the edit has to come before the call that reads it.
 */
#include "match/screen/GameScoreBoard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/NodeBuilder.h"
#include "game/match/player_match.pb.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/testing/MatchScreenTestWorld.h"
#include "match/testing/TestCards.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::Hand;
using Testing::MatchScreenTestWorld;
using Testing::Slot;

// The opponent's player id: Submit tags turns with it and Setup picks the opponent's side by it.
constexpr std::int64_t kThem = -1;

// A missing switch and a switch that was given no state both read "<unset>". That keeps them apart
// from "none" and "empty", which are states a board sets on purpose.
std::string StateOf(const Engine::Ref<StateSwitch>& state) {
  return state && state->State() ? *state->State() : "<unset>";
}
// Reads the first label alone, so the item needs at least one.
std::string Text(const GameScoreBoardItem& item) { return item.scoreLabels.front()->Text(); }
// Draws the ticks as a string in slot order: two filled out of five give "xx...". A tick that was
// never set counts as unfilled.
std::string Ticks(const GameScoreBoardItem& item) {
  std::string ticks;
  for (const auto& tick : item.topScoreTicks) ticks += StateOf(tick) == "filled" ? 'x' : '.';
  return ticks;
}

// A classic local match "m" and a turn-based one "tb", with the local board
// and the opponent's on the screen.
class GameScoreBoardTest : public ::testing::Test {
 protected:
  // The boards sit at opposite edges of the screen, so a tap on a slot of one does not land on the
  // other. The closing frame lets the world run once before a test body starts.
  GameScoreBoardTest() {
    world_.Bed.AddLocalMatch("m");
    tb_ = &world_.Bed.AddLocalMatch("tb", "classic", true);
    mine_ = &world_.Add<GameScoreBoard>(GameScoreBoard::PlayerAsset, "Mine");
    theirs_ = &world_.Add<GameScoreBoard>(GameScoreBoard::OpponentAsset, "Theirs");
    Engine::NodeBuilder(mine_->GetNode()).Anchor(Engine::AnchorPreset::Bottom, {0, 40});
    Engine::NodeBuilder(theirs_->GetNode()).Anchor(Engine::AnchorPreset::Top, {0, -40});
    world_.Harness.Frame();
  }

  // The map's operator[] creates an empty turn state when the match has none yet, so a test can
  // write to it without preparing it.
  game::PlayerTurnState& Turn(const std::string& matchId) {
    return (*world_.Bed.Record().mutable_player_turn_states())[matchId];
  }
  // Adds one submitted turn with one score to the turn-based match. The classic match does not see
  // it; its scores go in through Turn("m").
  void Submit(std::int64_t player, game::PlayerTurnScore score) {
    game::MatchGameStateTurn& turn = *tb_->mutable_game_state()->add_submitted_turns();
    turn.set_player_id(player);
    *turn.add_scores() = std::move(score);
  }
  // Dereferences without a check; the first test asserts that GetItem finds an item for each type
  // from Tens to RoyalFlush on both boards.
  GameScoreBoardItem& Item(GameScoreBoard& board, game::ScoreType type) { return *board.GetItem(type); }

  MatchScreenTestWorld world_;
  game::LocalMatch* tb_ = nullptr;
  GameScoreBoard* mine_ = nullptr;
  GameScoreBoard* theirs_ = nullptr;
};

// The loop steps through the enum by number, so a value added between Tens and RoyalFlush needs
// its own slot on both boards, and the count of 13 has to follow.
TEST_F(GameScoreBoardTest, EveryBoardHasOneItemPerSlot) {
  for (GameScoreBoard* board : {mine_, theirs_}) {
    ASSERT_EQ(board->Items().size(), 13u);
    for (int type = game::Tens; type <= game::RoyalFlush; ++type) {
      ASSERT_NE(board->GetItem(static_cast<game::ScoreType>(type)), nullptr) << type;
    }
  }
}

// 200 + 240 stays below the total and shows 440 as it is. 200 + 250 reaches 450 exactly and
// already counts as complete. 200 + 320 makes 520, but the bar is held at 450.
TEST_F(GameScoreBoardTest, TheTopSectionBarStopsAtTheBonusTotal) {
  struct Case {
    std::vector<game::PlayerTurnScore> slots;
    std::int32_t shown;
    const char* state;
  };
  const std::vector<Case> cases{
      {{Slot(game::Aces, 200), Slot(game::Kings, 240)}, 440, "default"},
      {{Slot(game::Aces, 200), Slot(game::Kings, 250)}, 450, "complete"},
      {{Slot(game::Aces, 200), Slot(game::Kings, 320)}, 450, "complete"},
      // Lower slots and bonus scores do not fill the bar.
      {{Slot(game::Aces, 200), Slot(game::Sum, 300)}, 200, "default"},
  };
  for (const Case& c : cases) {
    // The cases share one match, so the scores of the case before must go first or they would add
    // to this one's sum.
    Turn("m").clear_scores();
    for (const auto& slot : c.slots) *Turn("m").add_scores() = slot;
    mine_->Setup("m", MatchScreenTestWorld::Me);
    EXPECT_EQ(mine_->topScoreProgressBar->CurSetValue(), c.shown);
    EXPECT_EQ(mine_->topScoreProgressBar->CurSetTotal(), 450);
    EXPECT_EQ(StateOf(mine_->topScoreProgressStateSwitch), c.state) << c.shown;
  }
}

// The kings score is passed in and never stored in the match, so the bar can reach 450 only by
// adding its 250 to the 200 already recorded for the aces. The state is checked twice because it
// changes after the bar's movement, not at the call.
TEST_F(GameScoreBoardTest, TheAnimatedBarSetsItsStateAfterwardsInClassicPlayOnly) {
  *Turn("m").add_scores() = Slot(game::Aces, 200);
  mine_->Setup("m", MatchScreenTestWorld::Me);
  const game::PlayerTurnScore kings = Slot(game::Kings, 250);
  mine_->SetTopScore(true, &kings);
  EXPECT_EQ(StateOf(mine_->topScoreProgressStateSwitch), "default") << "not before the bar arrives";
  world_.Harness.Advance(0.4);
  EXPECT_EQ(mine_->topScoreProgressBar->CurSetValue(), 450);
  EXPECT_EQ(StateOf(mine_->topScoreProgressStateSwitch), "complete");

  // The same sum in the turn-based match: the bar still travels to 450, yet the board leaves the
  // state at what Setup gave it.
  Submit(MatchScreenTestWorld::Me, Slot(game::Aces, 200));
  mine_->Setup("tb", MatchScreenTestWorld::Me);
  mine_->SetTopScore(true, &kings);
  world_.Harness.Advance(0.4);
  EXPECT_EQ(mine_->topScoreProgressBar->CurSetValue(), 450);
  EXPECT_EQ(StateOf(mine_->topScoreProgressStateSwitch), "default") << "the turn-based screen sets it itself";
}

// Whether the bonus counts depends on the existing flag: the same score reads 150 + 450 = 600 once
// submitted but 150 while it is merely possible. The bonus state shows RoyalFlush in both cases,
// so the player sees the bonus before taking the slot.
TEST_F(GameScoreBoardTest, ASlotShowsItsPointsStateBonusAndTicks) {
  game::PlayerTurnScore sum = Slot(game::Sum, 150, "Ts Js Qs Ks As");
  *sum.mutable_bonus_score() = Slot(game::RoyalFlush, 450);
  struct Case {
    const char* name;
    std::optional<game::PlayerTurnScore> score;
    bool existing;
    const char* text;
    const char* state;
    const char* bonus;
    const char* ticks;
  };
  // The order matters. All cases run on one item, so each has to overwrite what the last one left:
  // "two aces" must turn the bonus back to none and three ticks back to empty. Its 100 points are
  // also what the label still shows after SetEmpty below, so a case added at the end changes that
  // expectation.
  const std::vector<Case> cases{
      {"submitted zero", Slot(game::Aces, 0), true, "0", "scored-zero", "none", "....."},
      {"possible, the hand fills nothing", std::nullopt, false, "0", "select-zero", "none", "....."},
      {"submitted with a bonus", sum, true, "600", "scored", "RoyalFlush", "xxxxx"},
      {"possible with a bonus: base points", sum, false, "150", "select", "RoyalFlush", "xxxxx"},
      {"two aces", Slot(game::Aces, 100, "As Ah"), false, "100", "select", "none", "xx..."},
  };
  // One Sum item shows the Aces scores too: Set draws what it is handed and does not compare it
  // with the item's own score type.
  GameScoreBoardItem& item = Item(*mine_, game::Sum);
  for (const Case& c : cases) {
    // A case without a score passes a null pointer, which Set takes as zero points.
    item.Set(c.score ? &*c.score : nullptr, c.existing);
    EXPECT_EQ(Text(item), c.text) << c.name;
    EXPECT_EQ(StateOf(item.stateSwitch), c.state) << c.name;
    EXPECT_EQ(StateOf(item.bonusStateSwitch), c.bonus) << c.name;
    EXPECT_EQ(Ticks(item), c.ticks) << c.name;
  }
  item.SetEmpty();
  EXPECT_EQ(StateOf(item.stateSwitch), "empty");
  EXPECT_EQ(Ticks(item), ".....");
  EXPECT_EQ(Text(item), "100") << "the label keeps its last points";
}

// Follows one board through no hand, possible scores and submitted ones. A slot already scored
// keeps its state whatever the hand offers: Kings stays "scored-zero" although the hand holds two
// kings. Open slots show "select" or "select-zero", depending on whether the hand earns points
// there.
TEST_F(GameScoreBoardTest, TheLocalBoardShowsThePossibleAndTheSubmittedScores) {
  *Turn("m").mutable_cards_hand() = Hand("Ts Tc Th Jd Js");
  mine_->Setup("m", MatchScreenTestWorld::Me);
  EXPECT_EQ(StateOf(Item(*mine_, game::Tens).stateSwitch), "select");
  Turn("m").clear_cards_hand();
  mine_->Setup("m", MatchScreenTestWorld::Me);
  for (const auto& item : mine_->Items()) EXPECT_EQ(StateOf(item->stateSwitch), "empty") << "no hand yet";

  *Turn("m").mutable_cards_hand() = Hand("As Ac Ah Kd Ks");
  *Turn("m").add_scores() = Slot(game::Kings, 0);
  // UpdateScores reads the hand and the scores again for the match given to the last Setup, so no
  // new Setup is needed here.
  mine_->UpdateScores(false);
  EXPECT_EQ(StateOf(Item(*mine_, game::Kings).stateSwitch), "scored-zero");
  EXPECT_EQ(StateOf(Item(*mine_, game::FullHouse).stateSwitch), "select");
  EXPECT_EQ(StateOf(Item(*mine_, game::Tens).stateSwitch), "select-zero");
  EXPECT_EQ(StateOf(Item(*mine_, game::Aces).stateSwitch), "select");

  // Passing true drops the possible scores: slots not yet scored fall back to empty while
  // submitted ones stay.
  mine_->UpdateScores(true);
  EXPECT_EQ(StateOf(Item(*mine_, game::Kings).stateSwitch), "scored-zero");
  EXPECT_EQ(StateOf(Item(*mine_, game::FullHouse).stateSwitch), "empty") << "possible scores gone once scored";
}

// The highlight depends on the open slots as well as the hand. With five of a kind already scored
// it stays on while another slot could still carry the bonus, and it goes out once those are taken
// too. A slot scored with 0 is just as closed as one with points.
TEST_F(GameScoreBoardTest, TheHighlightShowsWhileTheHandCanStillMakeASpecial) {
  struct Case {
    const char* name;
    const char* hand;
    std::vector<game::PlayerTurnScore> scored;
    const char* highlight;
  };
  // The state is spelled "FiveOfAkind" with a small k, unlike the enum's FiveOfAKind. The strings
  // must match the spelling of the board's states.
  const std::vector<Case> cases{
      {"four aces and a joker", "As Ac Ah Ad Xs", {}, "FiveOfAkind"},
      {"five of a kind scored: its bonus on the open slots",
       "As Ac Ah Ad Xs",
       {Slot(game::FiveOfAKind, 500)},
       "FiveOfAkind"},
      {"five of a kind and every slot that would carry it scored",
       "As Ac Ah Ad Xs",
       {Slot(game::FiveOfAKind, 500), Slot(game::FourOfAKind, 0), Slot(game::ThreeOfAKind, 0), Slot(game::Sum, 0),
        Slot(game::Tens, 0), Slot(game::Jacks, 0), Slot(game::Queens, 0), Slot(game::Kings, 0), Slot(game::Aces, 0)},
       "none"},
      {"a royal flush", "Ts Js Qs Ks As", {}, "RoyalFlush"},
      {"nothing special", "Ts Tc Js Qh Kd", {}, "none"},
  };
  for (const Case& c : cases) {
    game::PlayerTurnState& turn = Turn("m");
    turn.clear_scores();
    *turn.mutable_cards_hand() = Hand(c.hand);
    for (const auto& slot : c.scored) *turn.add_scores() = slot;
    mine_->Setup("m", MatchScreenTestWorld::Me);
    EXPECT_EQ(StateOf(mine_->specialScoreStateSwitch), c.highlight) << c.name;
    // Without possible scores there is nothing to highlight, even when the hand is still a special
    // one.
    mine_->UpdateScores(true);
    EXPECT_EQ(StateOf(mine_->specialScoreStateSwitch), "none") << c.name << ": without possible scores";
  }
}

// The five slots add up to 600. The four top ones among them make 100 + 100 + 100 + 150 = 450,
// which reaches the top total and earns another 350, hence 950.
TEST_F(GameScoreBoardTest, TheClassicTotalCountsBonusScoresAndTheTopBonus) {
  for (const auto& slot : {Slot(game::Tens, 100), Slot(game::Jacks, 100), Slot(game::Queens, 100),
                           Slot(game::Kings, 150), Slot(game::Sum, 150)}) {
    *Turn("m").add_scores() = slot;
  }
  mine_->Setup("m", MatchScreenTestWorld::Me);
  EXPECT_EQ(mine_->ScoreLabel()->Text(), "950");
  // The argument is added to the computed total for display, 950 + 30. SetTotalScore instead shows
  // its argument as it is, negative numbers included.
  mine_->RefreshTotalScore(30);
  EXPECT_EQ(mine_->ScoreLabel()->Text(), "980");
  mine_->SetTotalScore(-5);
  EXPECT_EQ(mine_->ScoreLabel()->Text(), "-5");
}

// The hand belongs to the local player and would offer several slots there; on the opponent's
// board none of them may appear. The local player's Aces turn sits in the same list of submitted
// turns and must be left out by its player id.
TEST_F(GameScoreBoardTest, TheOpponentsBoardShowsSubmittedSlotsOnly) {
  *Turn("tb").mutable_cards_hand() = Hand("As Ac Ah Ad Xs");
  Submit(kThem, Slot(game::Sum, 140));
  Submit(kThem, Slot(game::Kings, 0));
  Submit(MatchScreenTestWorld::Me, Slot(game::Aces, 200));
  // The total comes from the player's score in the match state, so it has to be set here besides
  // the submitted turns. The later refresh by -20 works from it: 140 - 20 = 120.
  tb_->mutable_game_state()->mutable_players(1)->set_score(140);
  theirs_->Init(nullptr);
  theirs_->Setup("tb", kThem);
  EXPECT_TRUE(theirs_->IsOpponent());
  for (const auto& item : theirs_->Items()) {
    const game::ScoreType type = item->ScoreType();
    const char* expected = type == game::Sum ? "scored" : type == game::Kings ? "scored-zero" : "empty";
    EXPECT_EQ(StateOf(item->stateSwitch), expected) << type;
  }
  EXPECT_EQ(Text(Item(*theirs_, game::Sum)), "140");
  EXPECT_EQ(StateOf(theirs_->specialScoreStateSwitch), "<unset>") << "the opponent's layout has no highlight";
  EXPECT_EQ(theirs_->ScoreLabel()->Text(), "140") << "the running score of the match state";
  theirs_->RefreshTotalScore(-20);
  EXPECT_EQ(theirs_->ScoreLabel()->Text(), "120");
}

// Both taps must land, but only the local one may report: the opponent's board was initialised
// without a callback, so its tap adds nothing to the list.
TEST_F(GameScoreBoardTest, TappingASlotOfTheLocalBoardSelectsIt) {
  std::vector<game::ScoreType> selected;
  mine_->Init([&](game::ScoreType type) { selected.push_back(type); });
  theirs_->Init(nullptr);
  *Turn("m").mutable_cards_hand() = Hand("As Ac Ah Kd Ks");
  mine_->Setup("m", MatchScreenTestWorld::Me);
  theirs_->Setup("m", kThem);
  world_.Harness.Frame();
  ASSERT_TRUE(world_.Harness.Tap("**/Mine/Item_FullHouse"));
  ASSERT_TRUE(world_.Harness.Tap("**/Theirs/Item_FullHouse"));
  EXPECT_EQ(selected, std::vector<game::ScoreType>{game::FullHouse});
}

// The label appears before the call returns, so it is checked without a frame in between. The two
// advances bracket the end of the animation: the first stops 0.05 s short of it, the second ends
// 0.05 s past it, when the task must be done and the label hidden again.
TEST_F(GameScoreBoardTest, TheScoredAnimationShowsTheFlyingPointsForItsLength) {
  GameScoreBoardItem& item = Item(*mine_, game::Aces);
  const float length = item.scoredAnimation->Length();
  ASSERT_GT(length, 0);
  Engine::Task<void> played = item.PlayScoreAnimation();
  EXPECT_TRUE(item.FlyingScoreLabel()->ActiveSelf());
  world_.Harness.Advance(length - 0.05);
  EXPECT_FALSE(played.IsCompleted());
  world_.Harness.Advance(0.1);
  EXPECT_TRUE(played.IsCompleted());
  EXPECT_FALSE(item.FlyingScoreLabel()->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
