/*
 * Tests the commands that play a hand: fill, draw, hold, score and submit. Most tests run on a
 * fixture whose test bed executes commands against a real player record, then check the turn
 * state, the gems, the reported analytics changes and the log. The content pack fixes the draw
 * costs and the first cards dealt, and a fixed seed makes the shuffles repeatable. Refusals are
 * checked by comparing the serialized turn state before and after. Two tests at the end do without
 * the bed: one looks at the factories alone, the other calls the draw directly with hand-made
 * collaborators.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/ListExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnDrawCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnHeldCardCommand.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"
#include "match/commands/MatchPlayerTurnSubmitScoreCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Testing::Hand;
using Testing::RenderCard;
using Testing::RenderCards;
using Testing::Slot;

constexpr std::int32_t kGems = KnownETs::PremiumCurrency;

game::Requirement Requirement(game::RequirementType type) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  return requirement;
}

game::CardDeck Curated(const char* cards) {
  game::CardDeck deck;
  *deck.mutable_deck() = Hand(cards);
  return deck;
}

// Content for the fixture: two match modes that differ in what a paid draw costs, with curated
// decks for classic only.
TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  Testing::AddPremiumCurrency(pack);
  game::MatchTuningComponent& classic = Testing::AddMatchTuning(pack, 1, "Default", "classic");
  // The cheaper cost comes first but nobody can meet its requirement. A charge of 7 therefore
  // shows that the entry was skipped for its requirement, and that neither the first nor the
  // lowest cost is simply taken.
  game::DrawCost* locked = classic.add_draw_costs();
  locked->set_cost(1);
  *locked->add_requirements() = Requirement(game::Unachieveable);
  game::DrawCost* open = classic.add_draw_costs();
  open->set_cost(7);
  *open->add_requirements() = Requirement(game::TrueRequirement);
  *classic.add_curated_decks() = Curated("Ks Kc Kh Kd Xs Qs Qc");
  *classic.add_curated_decks() = Curated("Ts Js Qs Ks As");
  // Its single cost can never be met, so a paid draw in this mode has to fall back to the default
  // of 10.
  game::MatchTuningComponent& duel = Testing::AddMatchTuning(pack, 2, "Default", "duel_journey");
  game::DrawCost* never = duel.add_draw_costs();
  never->set_cost(1);
  *never->add_requirements() = Requirement(game::Unachieveable);
  return pack;
}

// Every card of the deck once, wherever it lies.
void ExpectOneWholeDeck(const game::PlayerTurnState& state) {
  // A multiset keeps duplicates, so a card lying in two piles fails the comparison just as a
  // missing one does.
  std::multiset<int> ids;
  for (const auto* pile : {&state.cards_remaining(), &state.cards_hand(), &state.cards_discarded()}) {
    for (const game::Card& card : *pile) ids.insert(card.unique());
  }
  std::multiset<int> deck;
  // The deck is the ids 0 to 21, 22 cards: after a deal, 5 in the hand and 17 remaining.
  for (int id = 0; id < 22; ++id) deck.insert(id);
  EXPECT_EQ(ids, deck);
}

// The test framework builds a new fixture for each test, so record, clock, analytics and log start
// fresh and no test depends on another.
class HandCommandsTest : public ::testing::Test {
 protected:
  // Runs after the bed is constructed, so whatever building it drew from the shared generator does
  // not shift the shuffles of the test.
  HandCommandsTest() { Common::ListExtensions::SeedShared(77); }

  // An accepted match with its first hand dealt.
  game::PlayerTurnState& Dealt(const std::string& matchId, const std::string& mode = "classic") {
    bed.AddLocalMatch(matchId, mode);
    bed.Run(MatchPlayerTurnAcceptCommand::Create(matchId));
    bed.Run(MatchPlayerTurnFillHandCommand::Create(matchId));
    return State(matchId);
  }
  // The reference leads into the live record, so tests can hold it across commands and see their
  // changes. It expects the state to exist and does not create one, which keeps a missing state
  // from passing as an empty one.
  game::PlayerTurnState& State(const std::string& matchId) {
    return bed.Record().mutable_player_turn_states()->at(matchId);
  }
  // Writes the wallet directly, past the granting code, so setting up a balance does not show up
  // in Charges.
  void SetGems(std::int32_t amount) { (*bed.Record().mutable_wallet())[kGems] = amount; }
  // Includes units that expire, unlike the plain wallet entry: 50 in the wallet and 20 expiring
  // read as 70.
  std::int32_t Gems() { return bed.ActivePlayer().GetResourceValue(kGems, bed.Clock.GameTime(), true); }
  // The changes of the premium currency's plain wallet value reported to analytics.
  std::vector<FakeAnalytics::Change> Charges() {
    std::vector<FakeAnalytics::Change> charges;
    for (const FakeAnalytics::Change& change : bed.Analytics.Changes) {
      if (change.EntityTemplateId == kGems && !change.IsExpiring) charges.push_back(change);
    }
    return charges;
  }
  // For draws that should succeed; tests of refused draws call bed.Run themselves. Returns whether
  // the discards were shuffled back in.
  bool Draw(const std::string& matchId, const std::vector<std::int32_t>& held) {
    const game::PlayerCommandResult result = bed.Run(MatchPlayerTurnDrawCommand::Create(matchId, held));
    EXPECT_TRUE(result.successful());
    EXPECT_TRUE(result.has_match_player_turn_draw_result());
    return result.match_player_turn_draw_result().reshuffled();
  }

  Testing::MatchTestBed bed{Pack()};
  Engine::TestLogSink log;
};

TEST_F(HandCommandsTest, FillHandDealsFromTheTopUpToFive) {
  bed.AddLocalMatch("m");
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  const std::string top = RenderCards(State("m").cards_remaining());
  bed.Run(MatchPlayerTurnFillHandCommand::Create("m"));
  // Five cards of two characters and four spaces make 14 characters, so this is the top five cards
  // in order.
  EXPECT_EQ(RenderCards(State("m").cards_hand()), top.substr(0, 14));
  EXPECT_EQ(RenderCards(State("m").cards_hand()), "Ks Kc Kh Kd Xs") << "the first slot's curated cards";
  EXPECT_EQ(State("m").cards_remaining_size(), 17);

  const game::PlayerTurnState before = State("m");
  bed.Run(MatchPlayerTurnFillHandCommand::Create("m"));
  // Comparing the serialized state covers all its fields, including the piles and counters not
  // named here.
  EXPECT_EQ(State("m").SerializeAsString(), before.SerializeAsString()) << "a full hand changes nothing";
  EXPECT_EQ(State("m").free_draws_amt(), 2);
  EXPECT_TRUE(Charges().empty());
}

TEST_F(HandCommandsTest, TheSharedGeneratorsSeedRepeatsTheDeal) {
  for (const std::string id : {"a", "b", "c"}) bed.AddLocalMatch(id);
  Common::ListExtensions::SeedShared(31);
  bed.Run(MatchPlayerTurnAcceptCommand::Create("a"));
  Common::ListExtensions::SeedShared(31);
  bed.Run(MatchPlayerTurnAcceptCommand::Create("b"));
  EXPECT_EQ(RenderCards(State("a").cards_remaining()), RenderCards(State("b").cards_remaining()));
  // Accepted without reseeding, so the generator goes on from where the deal of b left it. The
  // seven curated cards on top are the same in all three matches; the difference has to come from
  // the 15 below them.
  bed.Run(MatchPlayerTurnAcceptCommand::Create("c"));
  EXPECT_NE(RenderCards(State("c").cards_remaining()), RenderCards(State("a").cards_remaining()));
}

TEST_F(HandCommandsTest, FullDrawsCountDownTheFreeDrawsThenChargeAndReshuffleWhenThePileRunsOut) {
  game::PlayerTurnState& state = Dealt("m");
  SetGems(100);
  struct Step {
    int freeDraws;
    int costDraws;
    int remaining;
    int discarded;
    bool reshuffled;
    int gems;
  };
  // Each draw keeps nothing, so five cards go from hand to discards and five come in. From 17
  // remaining that gives 12, 7 and 2. The fourth draw raises the discards to 20, takes the last 2
  // cards, reshuffles and takes 3 more, which leaves 17 remaining and no discards.
  const std::vector<Step> steps = {
      {1, 0, 12, 5, false, 100},
      {0, 0, 7, 10, false, 100},
      {0, 1, 2, 15, false, 93},  // the third draw of a slot is the first paid one
      {0, 2, 17, 0, true, 86},   // the last 2, then 3 of the 20 discards shuffled back
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    EXPECT_EQ(Draw("m", {}), step.reshuffled) << "draw " << i + 1;
    EXPECT_EQ(state.free_draws_amt(), step.freeDraws) << "draw " << i + 1;
    EXPECT_EQ(state.cost_draw_count(), step.costDraws) << "draw " << i + 1;
    EXPECT_EQ(state.cards_remaining_size(), step.remaining) << "draw " << i + 1;
    EXPECT_EQ(state.cards_discarded_size(), step.discarded) << "draw " << i + 1;
    EXPECT_EQ(state.cards_hand_size(), 5) << "draw " << i + 1;
    EXPECT_EQ(Gems(), step.gems) << "draw " << i + 1;
    ExpectOneWholeDeck(state);
  }
  const std::vector<FakeAnalytics::Change> charges = Charges();
  // Four draws but two charges: the free ones must not report a change of zero.
  ASSERT_EQ(charges.size(), 2u);
  for (const FakeAnalytics::Change& charge : charges) {
    EXPECT_EQ(charge.Delta, -7);
    EXPECT_EQ(charge.Context, GrantContextType::Draw);
  }
  // The reported new value is the balance after the charge: 100 to 93, then 93 to 86.
  EXPECT_EQ(charges[1].NewVal, 86);
}

TEST_F(HandCommandsTest, TheChargeIsDatedByTheGameClockAndRaisesTheResourceChange) {
  game::PlayerTurnState& state = Dealt("m");
  state.set_free_draws_amt(0);
  SetGems(50);
  // Units that lapse before the draw: at the game clock's now they are gone, and the charge comes from the wallet.
  bed.ActivePlayer().GrantExpiringResource(kGems, 20, bed.Clock.GameTime(), 2, GrantContext(GrantContextType::Draw));
  EXPECT_EQ(Gems(), 70);
  // Moves the clock 2.5 seconds on, past the lifetime of 2 given to the expiring units.
  bed.Loop().Advance(2.5, 0.5);
  EXPECT_EQ(Gems(), 50);
  // All five cards are kept, and the draw is charged even so, because no free draws are left.
  const game::PlayerCommandResult result = bed.Run(MatchPlayerTurnDrawCommand::Create("m", {0, 1, 2, 3, 4}));
  EXPECT_EQ(bed.Record().wallet().at(kGems), 43);
  EXPECT_EQ(Gems(), 43);
  // Without this flag the checks in the loop would pass unnoticed if no resource event had been
  // raised.
  bool raised = false;
  for (const game::ModelEvent& event : result.model_events()) {
    if (event.has_resource_changed()) {
      raised = true;
      EXPECT_EQ(event.resource_changed().resource_changed(), "105191");
      EXPECT_EQ(event.resource_changed().amount_changed(), -7);
    }
  }
  EXPECT_TRUE(raised);
}

TEST_F(HandCommandsTest, APaidDrawThePlayerCannotAffordChangesNothing) {
  game::PlayerTurnState& state = Dealt("m");
  state.set_free_draws_amt(0);
  // One gem short of the cost of 7, the closest balance that must be refused.
  SetGems(6);
  const std::string before = state.SerializeAsString();

  // Goes through bed.Run because the Draw helper expects success.
  const game::PlayerCommandResult result = bed.Run(MatchPlayerTurnDrawCommand::Create("m", {}));
  EXPECT_FALSE(result.successful()) << "a refusal is no draw";
  EXPECT_EQ(result.error_message(), "a draw in match m costs 7 and the player holds 6");
  EXPECT_FALSE(bed.Simulation().IsPanicked()) << "the caller hears a refusal, the game goes on";
  EXPECT_EQ(state.SerializeAsString(), before);
  // The refused draw must not have added a second turn state either.
  EXPECT_EQ(bed.Record().player_turn_states_size(), 1);
  EXPECT_TRUE(Charges().empty());
  EXPECT_EQ(Gems(), 6);
  ASSERT_EQ(log.LinesAt(Engine::LogLevel::Warn).size(), 1u);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Warn)[0].message,
            "MatchPlayerTurnDraw refused - a draw in match m costs 7 and the player holds 6");

  SetGems(7);
  bed.Run(MatchPlayerTurnDrawCommand::Create("m", {}));
  EXPECT_EQ(Gems(), 0) << "exactly the cost is enough";
  EXPECT_EQ(state.cost_draw_count(), 1);
}

TEST_F(HandCommandsTest, TheDrawCostIsTheFirstOneThePlayerMeetsElseTen) {
  struct Case {
    std::string matchId;
    std::string mode;
    bool known;
    int cost;
  };
  const std::vector<Case> cases = {
      {"classic", "classic", true, 7},
      {"duel", "duel_journey", true, 10},  // no entry's requirements are met
      {"gone", "classic", false, 10},      // a match that cannot be found
  };
  for (const Case& c : cases) {
    game::PlayerTurnState& state = Dealt(c.matchId, c.mode);
    // With no free draws left the next draw is a paid one, which makes the cost visible in the
    // gems.
    state.set_free_draws_amt(0);
    // Removes the match but leaves its turn state, so the draw still has a hand to work on and
    // only the lookup of the match's costs fails.
    if (!c.known) bed.Record().mutable_local_matches()->erase(c.matchId);
    SetGems(100);
    log.Clear();
    Draw(c.matchId, {});
    EXPECT_EQ(Gems(), 100 - c.cost) << c.matchId;
    EXPECT_EQ(log.Matching("Could not find match with id gone").size(), c.known ? 0u : 1u) << c.matchId;
  }
}

TEST_F(HandCommandsTest, KeptCardsCloseUpAtTheFrontInHandOrderAndTheRestAreDiscardedInOrder) {
  game::PlayerTurnState& state = Dealt("m");
  // A copy, not a reference: the draw rewrites the hand in the state, and the old cards are needed
  // for comparison.
  const auto hand = state.cards_hand();
  const std::string next = RenderCard(state.cards_remaining(0)) + " " + RenderCard(state.cards_remaining(1)) + " " +
                           RenderCard(state.cards_remaining(2));
  // The positions are given out of order on purpose. From Ks Kc Kh Kd Xs, positions 1 and 3 stay
  // as Kc Kd, then three new cards follow, while Ks Kh Xs go to the discards.
  Draw("m", {3, 1});
  EXPECT_EQ(RenderCards(state.cards_hand()), RenderCard(hand[1]) + " " + RenderCard(hand[3]) + " " + next);
  EXPECT_EQ(RenderCards(state.cards_discarded()),
            RenderCard(hand[0]) + " " + RenderCard(hand[2]) + " " + RenderCard(hand[4]));
  // The curated order goes on: the sixth and seventh cards come with the next draws.
  EXPECT_EQ(RenderCard(state.cards_hand(2)) + " " + RenderCard(state.cards_hand(3)), "Qs Qc");
}

TEST_F(HandCommandsTest, KeepingEverythingDealsNothingButStillUsesADraw) {
  game::PlayerTurnState& state = Dealt("m");
  const std::string hand = RenderCards(state.cards_hand());
  EXPECT_FALSE(Draw("m", {0, 1, 2, 3, 4}));
  EXPECT_EQ(RenderCards(state.cards_hand()), hand);
  EXPECT_EQ(state.cards_discarded_size(), 0);
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_EQ(state.free_draws_amt(), 1);

  // A position named twice keeps its card once.
  EXPECT_FALSE(Draw("m", {2, 2}));
  // One card is kept and four are replaced; counting the repeated position twice would have
  // discarded only three.
  EXPECT_EQ(state.cards_discarded_size(), 4);
  EXPECT_EQ(state.cards_hand_size(), 5);
}

TEST_F(HandCommandsTest, AKeptPositionOutsideTheHandFailsTheCommandBeforeAnyChange) {
  game::PlayerTurnState& state = Dealt("m");
  // Makes this a paid draw the player can afford, so a charge taken before the positions are
  // checked would show.
  state.set_free_draws_amt(0);
  SetGems(100);
  const std::string before = state.SerializeAsString();
  // Position 0 is valid and 5 is just past the last one, 4. The valid one comes first, so handling
  // positions one at a time would leave traces. The command is enqueued and pumped by hand because
  // it is expected to fail rather than return a result.
  const auto task = bed.Enqueue(MatchPlayerTurnDrawCommand::Create("m", {0, 5}));
  for (int i = 0; i < 5; ++i) bed.Loop().Pump();
  EXPECT_FALSE(task.IsCompletedSuccessfully());
  EXPECT_EQ(state.SerializeAsString(), before);
  EXPECT_TRUE(Charges().empty());
}

TEST_F(HandCommandsTest, HoldsAreAddedOnceAndReleasedOnce) {
  Dealt("m");
  // Holds name a card by its unique id, not by its position in the hand, so 20 is a valid value.
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 20, true));
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 20, true));
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 3, true));
  EXPECT_EQ(std::vector<int>(State("m").held_cards().begin(), State("m").held_cards().end()),
            (std::vector<int>{20, 3}));
  // Releasing a card that is not held must leave the list alone; the release of 20 then leaves 3.
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 9, false));
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 20, false));
  EXPECT_EQ(std::vector<int>(State("m").held_cards().begin(), State("m").held_cards().end()), (std::vector<int>{3}));
  // The draw does not read the holds; they stay until the next deal.
  Draw("m", {});
  EXPECT_EQ(State("m").held_cards_size(), 1);
}

TEST_F(HandCommandsTest, ScoringASlotDealsTheNextSlotFresh) {
  game::PlayerTurnState& state = Dealt("m");
  // Two draws, a hold and a paid draw count set by hand bring each counter and list away from its
  // starting value, so the checks after scoring prove a real reset.
  Draw("m", {});
  Draw("m", {});
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 4, true));
  state.set_cost_draw_count(3);

  const game::PlayerTurnScore fives = Slot(game::Kings, 160);
  bed.Run(MatchPlayerTurnScoredCommand::Create("m", fives));
  ASSERT_EQ(state.scores_size(), 1);
  EXPECT_EQ(state.scores(0).SerializeAsString(), fives.SerializeAsString());
  // With one score on the card, the deal moves on to the second curated deck instead of repeating
  // the first.
  EXPECT_EQ(RenderCards(state.cards_hand()), "Ts Js Qs Ks As") << "the second slot's curated cards";
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_EQ(state.cards_discarded_size(), 0);
  EXPECT_EQ(state.free_draws_amt(), 2);
  EXPECT_EQ(state.cost_draw_count(), 0);
  EXPECT_EQ(state.held_cards_size(), 0);
  ExpectOneWholeDeck(state);

  // A scratched slot re-deals the same way; past the curated decks the deal is plain.
  bed.Run(MatchPlayerTurnScoredCommand::Create("m", Slot(game::RoyalFlush, 0)));
  EXPECT_EQ(state.scores_size(), 2);
  EXPECT_EQ(state.cards_hand_size(), 5);
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_EQ(state.free_draws_amt(), 2);
}

TEST_F(HandCommandsTest, TheThirteenthSlotStillDealsAHand) {
  game::PlayerTurnState& state = Dealt("m");
  // Scores the slots in enum order, each with 0, until the card holds all 13.
  for (int slot = game::Tens; slot <= game::RoyalFlush; ++slot) {
    bed.Run(MatchPlayerTurnScoredCommand::Create("m", Slot(static_cast<game::ScoreType>(slot), 0)));
  }
  EXPECT_EQ(state.scores_size(), 13);
  EXPECT_EQ(state.cards_hand_size(), 5);
  ExpectOneWholeDeck(state);
}

// A card holds each slot once: a second score of a slot, or any score on a
// full card (a match reopened after a failed submission carries one), is
// refused with a warning and changes nothing.
TEST_F(HandCommandsTest, ASlotAlreadyScoredOrAFullCardRefusesTheScore) {
  // Holds 13 scores with Tens in it twice and Sum not at all: Tens up front, then the 12 slots
  // other than Sum. Scoring Sum can therefore be refused only because the card is full, not
  // because the slot is taken.
  std::vector<game::ScoreType> fullButSum = {game::Tens};
  for (int slot = game::Tens; slot <= game::RoyalFlush; ++slot) {
    if (slot != game::Sum) fullButSum.push_back(static_cast<game::ScoreType>(slot));
  }
  struct Case {
    std::string match;
    std::vector<game::ScoreType> before;
    game::ScoreType slot;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"scored", {game::Kings, game::Sum}, game::Kings, "the slot is scored already"},
      {"full", fullButSum, game::Sum, "the card is full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.match);
    game::PlayerTurnState& state = Dealt(c.match);
    // Scores are put on the record directly, since the command itself would refuse the second Tens
    // and would deal a new hand each time.
    for (const game::ScoreType type : c.before) *state.add_scores() = Slot(type, 10);
    const std::string before = state.SerializeAsString();
    log.Clear();
    // A refused score still returns success; the warning in the log is the only sign of it, unlike
    // a refused draw, which is an error result.
    EXPECT_TRUE(bed.Run(MatchPlayerTurnScoredCommand::Create(c.match, Slot(c.slot, 50))).successful());
    EXPECT_EQ(State(c.match).SerializeAsString(), before);
    EXPECT_EQ(log.Matching("Refused a score in match " + c.match + ": " + c.refusal).size(), 1U);
  }
  // A slot still open on a card with room scores as before.
  game::PlayerTurnState& open = Dealt("open");
  *open.add_scores() = Slot(game::Kings, 10);
  EXPECT_TRUE(bed.Run(MatchPlayerTurnScoredCommand::Create("open", Slot(game::Aces, 50))).successful());
  EXPECT_EQ(open.scores_size(), 2);
}

TEST_F(HandCommandsTest, HoldsScoresAndDrawsOfAMatchWithoutATurnStateLeaveNothing) {
  bed.AddLocalMatch("m");
  const std::string before = bed.Record().local_matches().at("m").SerializeAsString();
  // Enough to pay for a draw, so the refusal below comes from the missing turn and not from the
  // gems.
  SetGems(50);
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 3, true));
  bed.Run(MatchPlayerTurnScoredCommand::Create("m", Slot(game::Sum, 120)));
  // A draw there would pay for a turn of no cards, made up on the spot.
  const game::PlayerCommandResult draw = bed.Run(MatchPlayerTurnDrawCommand::Create("m", {}));
  EXPECT_FALSE(draw.successful());
  EXPECT_EQ(draw.error_message(), "the record holds no turn of match m");
  EXPECT_TRUE(bed.Record().player_turn_states().empty());
  EXPECT_EQ(bed.Record().local_matches().at("m").SerializeAsString(), before);
  EXPECT_TRUE(Charges().empty());
  EXPECT_EQ(Gems(), 50);

  // The other hand commands make and keep a fresh state.
  bed.Run(MatchPlayerTurnFillHandCommand::Create("fill"));
  bed.Run(MatchPlayerTurnSubmitScoreCommand::Create("submit", Slot(game::Sum, 120)));
  for (const std::string id : {"fill", "submit"}) {
    ASSERT_EQ(bed.Record().player_turn_states().count(id), 1u) << id;
    // The value of a newly made state, which tells it apart from a default message, where the
    // field would be 0.
    EXPECT_EQ(bed.Record().player_turn_states().at(id).last_recap_index(), -1) << id;
  }
}

TEST_F(HandCommandsTest, SubmittingAScoreOnlyAppendsItAndMakesStatisticsWhenMissing) {
  game::PlayerTurnState& state = Dealt("m");
  Draw("m", {});
  bed.Run(MatchPlayerTurnHeldCardCommand::Create("m", 4, true));
  // A copy taken before the submission, so it does not change along with the state.
  game::PlayerTurnState before = state;
  bed.Record().clear_player_stats();

  bed.Run(MatchPlayerTurnSubmitScoreCommand::Create("m", Slot(game::Aces, 150)));
  ASSERT_EQ(state.scores_size(), 1);
  // Takes out the one field that was meant to change, so the rest can be compared as a whole.
  state.clear_scores();
  EXPECT_EQ(state.SerializeAsString(), before.SerializeAsString()) << "hand, draws and holds unchanged";
  ASSERT_TRUE(bed.Record().has_player_stats());
  EXPECT_EQ(bed.Record().player_stats().games_played(), 0);

  bed.Record().mutable_player_stats()->set_games_played(12);
  bed.Run(MatchPlayerTurnSubmitScoreCommand::Create("m", Slot(game::Sum, 150)));
  EXPECT_EQ(bed.Record().player_stats().games_played(), 12) << "an existing record is kept";
}

TEST_F(HandCommandsTest, EachCommandNamesItselfOnceAtInfo) {
  bed.AddLocalMatch("m");
  SetGems(50);
  const std::vector<std::pair<game::PlayerCommand, std::string>> cases = {
      {MatchPlayerTurnFillHandCommand::Create("m"), "Executing MatchPlayerTurnFillHand command."},
      {MatchPlayerTurnDrawCommand::Create("m", {}), "Executing MatchPlayerTurnDraw command."},
      {MatchPlayerTurnHeldCardCommand::Create("m", 1, true), "Executing MatchPlayerTurnHeldCard command."},
      {MatchPlayerTurnScoredCommand::Create("m", Slot(game::Sum, 1)), "Executing MatchPlayerTurnScored command."},
      {MatchPlayerTurnSubmitScoreCommand::Create("m", Slot(game::Sum, 1)),
       "Executing MatchPlayerTurnSubmitScore command."},
  };
  // The order matters: filling the hand creates the turn state, without which the draw after it
  // would be refused. The log is cleared each round so that a line counts for one command only.
  for (const auto& [command, line] : cases) {
    log.Clear();
    EXPECT_TRUE(bed.Run(command).successful()) << line;
    const auto lines = log.Matching(line);
    ASSERT_EQ(lines.size(), 1u) << line;
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
  }
}

// Needs no fixture, because the factories touch neither a player nor installed services.
TEST(HandCommandFactoryTest, FactoriesOnlyStoreTheirArguments) {
  const auto draw = MatchPlayerTurnDrawCommand::Create("m", {4, 0, 2});
  ASSERT_TRUE(draw.has_match_player_turn_draw());
  EXPECT_EQ(draw.match_player_turn_draw().match_id(), "m");
  EXPECT_EQ(std::vector<int>(draw.match_player_turn_draw().held_cards().begin(),
                             draw.match_player_turn_draw().held_cards().end()),
            (std::vector<int>{4, 0, 2}));
  // The header stays unset here; filling it in is not the factories' job.
  EXPECT_FALSE(draw.has_header());
  const auto held = MatchPlayerTurnHeldCardCommand::Create("m", 21, false).match_player_turn_held_card();
  EXPECT_EQ(held.card_unique_id(), 21);
  EXPECT_FALSE(held.is_held());
  const game::PlayerTurnScore score = Slot(game::FullHouse, 300);
  EXPECT_EQ(MatchPlayerTurnScoredCommand::Create("m", score).match_player_turn_scored().score().score(), 300);
  EXPECT_EQ(MatchPlayerTurnSubmitScoreCommand::Create("x", score).match_player_turn_submit_score().match_id(), "x");
  EXPECT_EQ(MatchPlayerTurnFillHandCommand::Create("f").match_player_turn_fill_hand().match_id(), "f");
}

// The draw built from plain collaborators with nothing installed process-wide:
// a record bound to its content, a match-play service without a social match
// table, and the execution called directly. The service does not know the
// match, so a paid draw costs the default 10.
TEST(MatchPlayerTurnDrawWithPlainCollaboratorsTest, APaidDrawChargesTheWalletAndAFreeDrawChargesNothing) {
  // Stops the test if something is installed, since the draw could then lean on it and the test
  // would prove nothing about plain collaborators.
  ASSERT_EQ(ServiceLocator::Pellmora(), nullptr);
  ASSERT_EQ(ServiceLocator::SimulationManager(), nullptr);
  ASSERT_EQ(GameState::Player(), nullptr);
  TestContentPack pack;
  Testing::AddPremiumCurrency(pack);
  TestContentManager content(pack);
  Player player;
  player.Init(&content.Manager(), Common::DateTime::UtcNow());
  (*player.Record().mutable_wallet())[kGems] = 25;
  // Free draws are left at their default of 0, so the first draw is already a paid one.
  game::PlayerTurnState& state = (*player.Record().mutable_player_turn_states())["m"];
  *state.mutable_cards_hand() = Hand("Ts Js Qs Ks As");
  *state.mutable_cards_remaining() = Hand("Tc Jc Qc Kc Ac Th");
  const PellmoraGameManager pellmora;
  PlayerCommandExecutionContext context;
  Engine::TestLogSink log;
  const auto draw = [&](const std::vector<std::int32_t>& kept) {
    const game::PlayerCommand envelope = MatchPlayerTurnDrawCommand::Create("m", kept);
    return MatchPlayerTurnDrawCommand::ExecuteCommand(envelope.match_player_turn_draw(), player, envelope, {}, context,
                                                      pellmora)
        .Result();
  };

  // Keeps Ts Js, discards Qs Ks As and takes Tc Jc Qc from the front of the six remaining cards.
  // The pile does not run out, so nothing is reshuffled, and 25 gems less 10 leave 15.
  const game::PlayerCommandResult paid = draw({0, 1});
  EXPECT_TRUE(paid.successful());
  EXPECT_FALSE(paid.match_player_turn_draw_result().reshuffled());
  EXPECT_EQ(player.Record().wallet().at(kGems), 15);
  EXPECT_EQ(state.cost_draw_count(), 1);
  EXPECT_EQ(RenderCards(state.cards_hand()), "Ts Js Tc Jc Qc");
  EXPECT_EQ(RenderCards(state.cards_discarded()), "Qs Ks As");
  EXPECT_EQ(RenderCards(state.cards_remaining()), "Kc Ac Th");

  // One free draw is now available, so the next draw uses it up while the paid count and the
  // wallet stay as they were.
  state.set_free_draws_amt(1);
  EXPECT_TRUE(draw({0, 1, 2, 3, 4}).successful());
  EXPECT_EQ(state.free_draws_amt(), 0);
  EXPECT_EQ(state.cost_draw_count(), 1);
  EXPECT_EQ(player.Record().wallet().at(kGems), 15);
  EXPECT_EQ(RenderCards(state.cards_hand()), "Ts Js Tc Jc Qc");
}

}  // namespace
}  // namespace Vevidu::Game
