/*
 * Checks the match-end summary against a small hand-built match with two seats, 1,500 points to
 * 1,200. A test changes the fixture's match or state and then calls Summary(), which hands the
 * current state to the match and builds a new summary from it, so later edits need another call.
 * Tables cover the outcomes and the special counts; the other tests cover slot selection, a
 * conceded match, grants and the refusals.
 */
#include "match/play/MatchEndSummary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Outcome = MatchEndSummary::Outcome;
using Services::Social::Match;
using Testing::MatchTestBed;
using Testing::Slot;

constexpr std::int64_t kMe = MatchTestBed::PlayerId;
constexpr std::int64_t kThem = 77;

// The slot comes in by value, so the bonus is put on a copy and the caller's slot stays plain.
game::PlayerTurnScore WithBonus(game::PlayerTurnScore slot, game::ScoreType bonusType, int bonus) {
  *slot.mutable_bonus_score() = Slot(bonusType, bonus);
  return slot;
}

game::MatchGameStateTurn Turn(std::int64_t playerId, const std::vector<game::PlayerTurnScore>& slots) {
  game::MatchGameStateTurn turn;
  turn.set_player_id(playerId);
  for (const game::PlayerTurnScore& slot : slots) *turn.add_scores() = slot;
  return turn;
}

class MatchEndSummaryTest : public ::testing::Test {
 protected:
  // A finished classic server match of the player (1,500 points) against kThem (1,200).
  MatchEndSummaryTest() {
    match.UniqueId = "m";
    match.Status = Match::MatchStatus_Complete;
    match.Players = {kMe, kThem};
    state.set_match_id("m");
    state.set_mode("classic");
    game::MatchGamePlayer* me = state.add_players();
    me->set_player_id(kMe);
    me->set_score(1500);
    game::MatchGamePlayer* them = state.add_players();
    them->set_player_id(kThem);
    them->set_score(1200);
  }
  // The summary of the match with the state as the test left it.
  MatchEndSummary Summary() {
    // Without this step the match has no game state and the constructor throws, which the refusal
    // test uses by building a summary directly.
    match.SetDeserializedGameState(state);
    return MatchEndSummary(match, kMe);
  }
  // The player's classic card.
  void File(const std::vector<game::PlayerTurnScore>& slots) { (*state.mutable_turns())[kMe] = Turn(kMe, slots); }

  MatchTestBed bed;
  Match match;
  game::MatchGameState state;
};

TEST_F(MatchEndSummaryTest, TheOutcomeComesFromTheWinnersAndIsMirroredForTheOpponent) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> winners;
    Outcome outcome;
    bool playerWon, playerDrew, opponentWon, opponentDrew;
  };
  // The flags after the outcome are the player's won and drew, then the opponent's. With {kMe, 0}
  // the 0 decides and both sides draw; with {} the player is not found, so the player has lost and
  // the opponent counts as the winner.
  const std::vector<Case> cases = {
      {"player won", {kMe}, Outcome::Won, true, false, false, false},
      {"opponent won", {kThem}, Outcome::Lost, false, false, true, false},
      {"both listed, no 0", {kThem, kMe}, Outcome::Won, true, false, false, false},
      {"draw", {0}, Outcome::Draw, false, true, false, true},
      {"0 beside the player", {kMe, 0}, Outcome::Draw, false, true, false, true},
      {"no winners", {}, Outcome::Lost, false, false, true, false},
  };
  for (const Case& c : cases) {
    match.WinningPlayers = c.winners;
    const MatchEndSummary summary = Summary();
    EXPECT_EQ(summary.matchId, "m") << c.name;
    EXPECT_EQ(summary.outcome, c.outcome) << c.name;
    EXPECT_EQ(summary.playerPerformance.did_win(), c.playerWon) << c.name;
    EXPECT_EQ(summary.playerPerformance.did_draw(), c.playerDrew) << c.name;
    EXPECT_EQ(summary.opponentPerformance.did_win(), c.opponentWon) << c.name;
    EXPECT_EQ(summary.opponentPerformance.did_draw(), c.opponentDrew) << c.name;
    EXPECT_EQ(summary.playerPerformance.total_points_won(), 1500) << c.name;
    EXPECT_EQ(summary.opponentPerformance.total_points_won(), 1200) << c.name;
  }
}

TEST_F(MatchEndSummaryTest, PerformancesHoldOnlyTheScoreAndTheOutcome) {
  state.mutable_players(0)->set_player_id(kThem);  // seat order does not matter: "my" seat is found by id
  state.mutable_players(1)->set_player_id(kMe);
  match.WinningPlayers = {kMe};
  const MatchEndSummary summary = Summary();
  // The ids were swapped but the scores stayed on their seats, so the player now has the second
  // seat's 1200.
  EXPECT_EQ(summary.playerPerformance.total_points_won(), 1200);
  EXPECT_EQ(summary.opponentPerformance.total_points_won(), 1500);
  for (const game::MatchCompletionPerformance* performance :
       {&summary.playerPerformance, &summary.opponentPerformance}) {
    // Works on a copy: once the three expected fields are cleared, a serialized size of 0 bytes
    // means that no other field was set. Filling a further field in GetPerformance would fail
    // here.
    game::MatchCompletionPerformance rest = *performance;
    rest.clear_did_win();
    rest.clear_did_draw();
    rest.clear_total_points_won();
    EXPECT_EQ(rest.ByteSizeLong(), 0u) << rest.ShortDebugString();
  }
  EXPECT_FALSE(summary.timerDisabled);
  EXPECT_FALSE(summary.grants.has_value());
}

TEST_F(MatchEndSummaryTest, TheScoredSlotsAreThoseOfThePlayersLastTurn) {
  // Classic: the filed card, unless the player's turn state still holds a saved one.
  File({Slot(game::Tens, 40), Slot(game::Sum, 90)});
  (*state.mutable_turns())[kThem] = Turn(kThem, {Slot(game::Kings, 160)});
  // The opponent's turn in the same map must not leak in: two slots come back, in the order they
  // were filed.
  std::vector<game::PlayerTurnScore> scores = Summary().playerScores;
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].type(), game::Tens);
  EXPECT_EQ(scores[1].type(), game::Sum);

  *bed.Record().mutable_player_turn_states()->operator[]("m").mutable_saved_turn() =
      Turn(kMe, {Slot(game::RoyalFlush, 450)});
  // The saved turn now takes precedence over the filed card, which is still in the state with its
  // two slots.
  scores = Summary().playerScores;
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].type(), game::RoyalFlush);

  // Turn-based: the one slot of the player's newest turn.
  state.set_enable_turn_based(true);
  *state.add_submitted_turns() = Turn(kMe, {Slot(game::Aces, 150)});
  *state.add_submitted_turns() = Turn(kThem, {Slot(game::Kings, 120)});
  *state.add_submitted_turns() = Turn(kMe, {Slot(game::FullHouse, 300)});
  *state.add_submitted_turns() = Turn(kThem, {Slot(game::Queens, 90)});
  // The newest of the four turns is the opponent's, so the pick must go by player: of the player's
  // two, Aces and then FullHouse, the later one is taken.
  scores = Summary().playerScores;
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].type(), game::FullHouse);
  EXPECT_EQ(scores[0].score(), 300);
}

TEST_F(MatchEndSummaryTest, AMatchConcededBeforeThePlayersFirstTurnHasNoSlots) {
  state.mutable_players(0)->set_score(0);
  (*state.mutable_turns())[kThem] = Turn(kThem, {Slot(game::Kings, 160)});
  match.Conceded = true;
  match.WinningPlayers = {kThem};
  const MatchEndSummary summary = Summary();
  EXPECT_TRUE(summary.playerScores.empty());
  // Starting at -1 makes it visible that CountSpecials writes both counters even when there is no
  // slot to go through.
  std::int32_t royalFlushes = -1;
  std::int32_t fives = -1;
  summary.CountSpecials(royalFlushes, fives);
  EXPECT_EQ(royalFlushes, 0);
  EXPECT_EQ(fives, 0);
  EXPECT_TRUE(summary.NoZeros());
  EXPECT_EQ(summary.outcome, Outcome::Lost);
}

TEST_F(MatchEndSummaryTest, SpecialsCountScoredSlotsAndBonusScoresOfTheirType) {
  struct Case {
    const char* name;
    std::vector<game::PlayerTurnScore> slots;
    int royalFlushes, fives;
    bool noZeros;
  };
  // In the first row the scored royal flush gives 1 and the royal bonus on the second slot
  // another, so 2. The five of a kind there has a score of 0 and no bonus of its type, so it gives
  // none and also makes NoZeros false.
  const std::vector<Case> cases = {
      {"a royal flush and a scratched five with a royal bonus",
       {Slot(game::RoyalFlush, 450), WithBonus(Slot(game::FiveOfAKind, 0), game::RoyalFlush, 450)},
       2,
       0,
       false},
      {"a scratched royal flush counts nothing", {Slot(game::RoyalFlush, 0), Slot(game::Aces, 150)}, 0, 0, false},
      {"a five with its own bonus counts once",
       {WithBonus(Slot(game::FiveOfAKind, 500), game::FiveOfAKind, 500), Slot(game::Sum, 120)},
       0,
       1,
       true},
      {"a bonus on another slot counts", {WithBonus(Slot(game::Kings, 200), game::FiveOfAKind, 500)}, 0, 1, true},
      {"a bonus does not hide a zero", {WithBonus(Slot(game::Tens, 0), game::RoyalFlush, 450)}, 1, 0, false},
      {"no specials, nothing scratched", {Slot(game::Tens, 40), Slot(game::LargeRun, 350)}, 0, 0, true},
  };
  for (const Case& c : cases) {
    // File replaces the player's entry in the turns map, so the slots of different rows do not add
    // up.
    File(c.slots);
    const MatchEndSummary summary = Summary();
    std::int32_t royalFlushes = -1;
    std::int32_t fives = -1;
    summary.CountSpecials(royalFlushes, fives);
    EXPECT_EQ(royalFlushes, c.royalFlushes) << c.name;
    EXPECT_EQ(fives, c.fives) << c.name;
    EXPECT_EQ(summary.NoZeros(), c.noZeros) << c.name;
  }
}

TEST_F(MatchEndSummaryTest, GrantsCountOnlyWhenThereAreSome) {
  MatchEndSummary summary = Summary();
  EXPECT_FALSE(summary.HasGrants());
  // has_value() is now true while the list is empty, so HasGrants has to check both.
  summary.grants.emplace();
  EXPECT_FALSE(summary.HasGrants());
  summary.grants->emplace_back();
  EXPECT_TRUE(summary.HasGrants());
}

TEST_F(MatchEndSummaryTest, AMatchWithoutBothSeatsOrAGameStateIsRefused) {
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_THROW((MatchEndSummary{match, kMe}), std::invalid_argument) << "no game state";
  state.mutable_players()->RemoveLast();
  EXPECT_THROW(Summary(), std::invalid_argument) << "no opponent";
  // The one seat left after the removal now carries kThem's id, so there is none with the
  // player's.
  state.mutable_players(0)->set_player_id(kThem);
  EXPECT_THROW(Summary(), std::invalid_argument) << "no seat of the player";
}

}  // namespace
}  // namespace Vevidu::Game
