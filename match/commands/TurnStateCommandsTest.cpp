/*
 * Checks the small commands that create and change a player's turn state for one match, and the
 * list of match commands that gets registered. Most tests accept the match "m" first, which
 * creates the state with its deck, often fill the hand, run the command in question and compare
 * the state before and after. Whole states are compared in serialized form, so an unwanted change
 * in some other field shows up too. The fixture shares one bed and one log sink among the steps of
 * a test, so log counts add up unless the log is cleared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/ListExtensions.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/MatchCommands.h"
#include "match/commands/MatchPlayerTurnAcceptCommand.h"
#include "match/commands/MatchPlayerTurnClearSavedTurnCommand.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnSetRecapIndexCommand.h"
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"
#include "match/commands/MatchPlayerTurnStartCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {
namespace {

using Envelope = game::PlayerCommand;
using Testing::Hand;
using Testing::RenderCards;

// The curated deck names just three cards. Accepting a match still has to yield a full deck of 22,
// with these three in front.
TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  game::MatchTuningComponent& classic = Testing::AddMatchTuning(pack, 1, "Default", "classic");
  game::CardDeck deck;
  *deck.mutable_deck() = Hand("Ah Ad As");
  *classic.add_curated_decks() = deck;
  return pack;
}

class TurnStateCommandsTest : public ::testing::Test {
 protected:
  // The seed is fixed before a command can shuffle, which keeps the order of the cards the same
  // from run to run.
  TurnStateCommandsTest() {
    Common::ListExtensions::SeedShared(11);
    bed.AddLocalMatch("m");
  }

  // Looks the entry up without creating it, so a test has to run a command that makes the state
  // before calling this.
  game::PlayerTurnState& State() { return bed.Record().mutable_player_turn_states()->at("m"); }

  Testing::MatchTestBed bed{Pack()};
  Engine::TestLogSink log;
};

TEST_F(TurnStateCommandsTest, AcceptMakesTheTurnStateWithADeckAndTwoFreeDraws) {
  EXPECT_TRUE(bed.Run(MatchPlayerTurnAcceptCommand::Create("m")).successful());
  const game::PlayerTurnState& state = State();
  EXPECT_EQ(state.status(), game::Intro);
  EXPECT_EQ(state.free_draws_amt(), 2);
  EXPECT_EQ(state.cards_remaining_size(), 22);
  // Three cards of two characters and two spaces make eight characters, so this compares exactly
  // the curated cards at the front of the pile.
  EXPECT_EQ(RenderCards(state.cards_remaining()).substr(0, 8), "Ah Ad As");
  EXPECT_EQ(state.cards_hand_size(), 0);
  EXPECT_EQ(state.cards_discarded_size(), 0);
  EXPECT_EQ(state.last_recap_index(), -1);
  // A set drops repeated values, so 22 entries for 22 cards prove that no two cards share an id,
  // including the curated ones and those added to complete the deck.
  std::set<int> ids;
  for (const game::Card& card : state.cards_remaining()) ids.insert(card.unique());
  EXPECT_EQ(ids.size(), 22u);
  EXPECT_EQ(log.Matching("Executing MatchPlayerTurnAccept command.").size(), 1u);
}

// The filled hand and the spent free draws make the state differ from a newly accepted one. A
// second accept that dealt again or gave back the two draws would change the serialized state.
TEST_F(TurnStateCommandsTest, AcceptingAgainKeepsTheDeck) {
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  bed.Run(MatchPlayerTurnFillHandCommand::Create("m"));
  State().set_free_draws_amt(0);
  const std::string before = State().SerializeAsString();
  EXPECT_TRUE(bed.Run(MatchPlayerTurnAcceptCommand::Create("m")).successful());
  EXPECT_EQ(State().SerializeAsString(), before);
  EXPECT_EQ(log.Matching("Match m was accepted before; its deck is kept").size(), 1u);
}

// Each field gets a value other than its default, so that both clearing and keeping can be seen.
// Scores, used power-ups and the claimed flag belong to the turn and go; the hand, held cards,
// recap index, saved turn and free draws outlast the start.
TEST_F(TurnStateCommandsTest, StartClearsTheTurnButKeepsTheCards) {
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  bed.Run(MatchPlayerTurnFillHandCommand::Create("m"));
  game::PlayerTurnState& state = State();
  state.set_status(game::RoundOver);
  state.add_scores()->set_score(40);
  (*state.mutable_used_power_ups())[3] = 1;
  state.set_claimed_round_over_rv(true);
  state.add_held_cards(7);
  state.set_last_recap_index(4);
  state.mutable_saved_turn()->set_score(900);
  state.set_free_draws_amt(1);
  const std::string hand = RenderCards(state.cards_hand());

  bed.Run(MatchPlayerTurnStartCommand::Create("m", 305.5f));
  EXPECT_EQ(state.status(), game::TurnStarted);
  EXPECT_FLOAT_EQ(state.time_remaining(), 305.5f);
  EXPECT_EQ(state.scores_size(), 0);
  EXPECT_TRUE(state.used_power_ups().empty());
  EXPECT_FALSE(state.claimed_round_over_rv());
  EXPECT_EQ(RenderCards(state.cards_hand()), hand);
  EXPECT_EQ(state.held_cards_size(), 1);
  EXPECT_EQ(state.last_recap_index(), 4);
  EXPECT_EQ(state.saved_turn().score(), 900);
  EXPECT_EQ(state.free_draws_amt(), 1);

  // Starts again from a state with 305.5 seconds left, so the 0 has to come from the command and
  // cannot be a leftover default.
  bed.Run(MatchPlayerTurnStartCommand::Create("m", 0));
  EXPECT_EQ(state.time_remaining(), 0) << "a disabled timer starts at 0";
}

// The negative time of -3.25 shows that the value is stored without being clamped to zero.
TEST_F(TurnStateCommandsTest, ValuesAreStoredAsGivenAndNothingElseChanges) {
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  bed.Run(MatchPlayerTurnFillHandCommand::Create("m"));
  struct Case {
    Envelope command;
    std::string logLine;
  };
  const std::vector<Case> cases = {
      {MatchPlayerTurnSetStatusCommand::Create("m", game::RoundOver), "MatchPlayerTurnSetStatus"},
      {MatchPlayerTurnSetTimeRemainingCommand::Create("m", -3.25f), "MatchPlayerTurnSetTimeRemaining"},
      {MatchPlayerTurnSetRecapIndexCommand::Create("m", 11), "MatchPlayerTurnSetRecapIndex"},
  };
  for (const Case& c : cases) {
    // Copies the current state anew in each pass, because the changes add up: the second command
    // runs on a state that is already RoundOver. Just the field of the command at hand is then
    // changed in the copy.
    game::PlayerTurnState expected = State();
    if (c.command.has_match_player_turn_set_status()) expected.set_status(game::RoundOver);
    if (c.command.has_match_player_turn_set_time_remaining()) expected.set_time_remaining(-3.25f);
    if (c.command.has_match_player_turn_set_recap_index()) expected.set_last_recap_index(11);
    // Drops the lines of the setup and of earlier passes, so the count of one below belongs to
    // this command alone.
    log.Clear();
    EXPECT_TRUE(bed.Run(c.command).successful()) << c.logLine;
    EXPECT_EQ(State().SerializeAsString(), expected.SerializeAsString()) << c.logLine;
    EXPECT_EQ(log.Matching("Executing " + c.logLine + " command.").size(), 1u) << c.logLine;
  }
  // Ending a turn through its own command also deals the next hand and restores the free draws;
  // setting the same status by hand must do neither.
  EXPECT_EQ(State().status(), game::RoundOver) << "no re-deal and no draw reset";
}

// Clearing is allowed when no turn is saved and then leaves the state as it was. The command still
// logs, so the two runs give two lines.
TEST_F(TurnStateCommandsTest, ClearingTheSavedTurn) {
  bed.Run(MatchPlayerTurnAcceptCommand::Create("m"));
  const std::string before = State().SerializeAsString();
  bed.Run(MatchPlayerTurnClearSavedTurnCommand::Create("m"));
  EXPECT_EQ(State().SerializeAsString(), before) << "nothing to clear";
  State().mutable_saved_turn()->set_score(420);
  bed.Run(MatchPlayerTurnClearSavedTurnCommand::Create("m"));
  EXPECT_FALSE(State().has_saved_turn());
  EXPECT_EQ(log.Matching("Executing MatchPlayerTurnClearSavedTurn command.").size(), 2u);
}

TEST_F(TurnStateCommandsTest, EveryTurnStateCommandMakesAMissingStateFirst) {
  // None of these ids was accepted or added as a match. Each command gets an id of its own, so a
  // state made by one cannot hide that another failed to make its own.
  const std::vector<Envelope> commands = {
      MatchPlayerTurnStartCommand::Create("a", 30),
      MatchPlayerTurnSetStatusCommand::Create("b", game::StartTurn),
      MatchPlayerTurnSetTimeRemainingCommand::Create("c", 9),
      MatchPlayerTurnSetRecapIndexCommand::Create("d", 2),
      MatchPlayerTurnClearSavedTurnCommand::Create("e"),
  };
  for (const Envelope& command : commands) bed.Run(command);
  for (const std::string id : {"a", "b", "c", "d", "e"}) {
    EXPECT_EQ(bed.Record().player_turn_states().count(id), 1u) << id;
  }
  EXPECT_EQ(bed.Record().player_turn_states().at("b").status(), game::StartTurn);
  // The clear command writes no recap index, so the -1 comes from the way a missing state is set
  // up.
  EXPECT_EQ(bed.Record().player_turn_states().at("e").last_recap_index(), -1);
}

TEST(MatchCommandRegistryTest, TheElevenPlayerTurnCommandsAreRegisteredNoneUrgent) {
  PlayerCommandRegistry registry;
  const PellmoraGameManager pellmora;
  MatchCommands::Register(registry, pellmora, nullptr);
  // The complete list, compared as a set: a command newly registered or dropped fails the test
  // until this list is changed as well, while the order of registration does not matter.
  const std::set<PlayerCommandRegistry::Case> expected = {Envelope::kMatchPlayerTurnFillHand,
                                                          Envelope::kMatchPlayerTurnDraw,
                                                          Envelope::kMatchPlayerTurnHeldCard,
                                                          Envelope::kMatchPlayerTurnScored,
                                                          Envelope::kMatchPlayerTurnSubmitScore,
                                                          Envelope::kMatchPlayerTurnAccept,
                                                          Envelope::kMatchPlayerTurnStart,
                                                          Envelope::kMatchPlayerTurnSetStatus,
                                                          Envelope::kMatchPlayerTurnSetTimeRemaining,
                                                          Envelope::kMatchPlayerTurnSetRecapIndex,
                                                          Envelope::kMatchPlayerTurnClearSavedTurn,
                                                          Envelope::kMatchPlayerTurnEnd,
                                                          Envelope::kRoundOverRvGranted,
                                                          Envelope::kClaimedTurnReward,
                                                          Envelope::kCreateLocalMatch,
                                                          Envelope::kMatchLocalSubmitTurn,
                                                          Envelope::kMatchLocalConcede,
                                                          Envelope::kSetBotDelay,
                                                          Envelope::kResolvedMatch,
                                                          Envelope::kKeepStreak,
                                                          Envelope::kSetStreakCommand,
                                                          Envelope::kInitializeHighstakesMatch,
                                                          Envelope::kDepositTableStakes,
                                                          Envelope::kConcludeStakesMatch,
                                                          Envelope::kRecordBotMatchCreated,
                                                          Envelope::kClaimHardBotOffer,
                                                          Envelope::kClaimDoubledMatchRewards,
                                                          Envelope::kSettleMatchEndReport};
  const auto registered = registry.RegisteredCases();
  EXPECT_EQ(std::set<PlayerCommandRegistry::Case>(registered.begin(), registered.end()), expected);
  // Each of these commands must be registered as neither urgent nor server-only, so a new command
  // with another trait needs a check of its own.
  for (const auto commandCase : expected) {
    EXPECT_FALSE(registry.Find(commandCase)->Traits.Urgent);
    EXPECT_FALSE(registry.Find(commandCase)->Traits.ServerOnly);
  }
}

}  // namespace
}  // namespace Vevidu::Game
