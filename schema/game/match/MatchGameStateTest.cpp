/*
 * Checks the match record's functions against a loaded player and a two-player classic match, then
 * pins down the record's JSON form. The fixture registers a fake clock and stands in a player
 * record by pointer, so a test changes who "my" player is by editing that record. Tests of
 * turn-based or ranking matches switch the flag or mode on the shared state first. The JSON tests
 * build their own record and use neither the clock nor the loaded player.
 */
#include "schema/game/match/MatchGameState.h"

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "game/player/player.pb.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

constexpr std::int64_t kMe = 1001;
// A negative id shows that participants are matched by plain equality, with no assumption that ids
// are positive.
constexpr std::int64_t kBot = -1;

game::PlayerTurnScore Slot(game::ScoreType type, int score) {
  game::PlayerTurnScore slot;
  slot.set_type(type);
  slot.set_score(score);
  return slot;
}

// The score and the slots are set independently, so a test can give a total that its slots do not
// add up to.
game::MatchGameStateTurn Turn(std::int64_t playerId, int score, std::vector<game::PlayerTurnScore> slots = {}) {
  game::MatchGameStateTurn turn;
  turn.set_player_id(playerId);
  turn.set_score(score);
  for (auto& slot : slots) *turn.add_scores() = slot;
  return turn;
}

// Starts each test with me listed first and the bot second, both at score 0, and with no turns.
// The members go in reverse order of declaration, so `hubs` is destroyed while `clock` and `me`,
// whose addresses the constructor handed out, still exist.
class MatchGameStateTest : public ::testing::Test {
 protected:
  MatchGameStateTest() {
    Vevidu::Game::ServiceLocator::SetTime(&clock);
    Vevidu::Game::HubScope::StandInPlayer(nullptr, &me);
    me.set_id(kMe);
    state.set_match_id("m-1");
    state.set_mode("classic");
    game::AddPlayer(state, kMe);
    game::AddPlayer(state, kBot);
  }

  // Saves a finished classic turn of mine in my turn state, as the turn-end command does.
  void SaveMyTurn(const game::MatchGameStateTurn& turn) {
    *(*me.mutable_player_turn_states())[state.match_id()].mutable_saved_turn() = turn;
  }

  game::Player me;
  Vevidu::Game::FakeTimeManager clock{DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc)};
  Vevidu::Game::HubScope hubs;
  game::MatchGameState state;
};

TEST_F(MatchGameStateTest, MyPlayerIsTheCurrentPlayersParticipant) {
  ASSERT_NE(game::MyPlayer(state), nullptr);
  EXPECT_EQ(game::MyPlayer(state)->player_id(), kMe);
  ASSERT_NE(game::OpponentPlayer(state), nullptr);
  EXPECT_EQ(game::OpponentPlayer(state)->player_id(), kBot);

  // "My" player follows whichever player record is loaded.
  me.set_id(kBot);
  EXPECT_EQ(game::MyPlayer(state)->player_id(), kBot);
  EXPECT_EQ(game::OpponentPlayer(state)->player_id(), kMe);
}

TEST_F(MatchGameStateTest, MissingParticipantsAreNull) {
  game::MatchGameState alone;
  game::AddPlayer(alone, kMe);
  EXPECT_NE(game::MyPlayer(alone), nullptr);
  EXPECT_EQ(game::OpponentPlayer(alone), nullptr);

  // The loaded player now has an id that the match does not list, so MyPlayer finds nobody, while
  // GetPlayer with an explicit id still works because it does not consult the loaded player.
  me.set_id(42);
  EXPECT_EQ(game::MyPlayer(alone), nullptr);
  EXPECT_EQ(game::GetPlayer(alone, kMe, false)->player_id(), kMe);
  EXPECT_EQ(game::GetPlayer(alone, kMe, true), nullptr);

  // With no player loaded both lookups give null, although `state` still lists two participants.
  // The opponent is defined as whoever is not me, so it cannot be told without me.
  Vevidu::Game::HubScope::StandInPlayer(nullptr, nullptr);
  EXPECT_EQ(game::MyPlayer(state), nullptr);
  EXPECT_EQ(game::OpponentPlayer(state), nullptr);
}

TEST_F(MatchGameStateTest, AddPlayerKeepsFirstAdditionOrderAndIgnoresRepeats) {
  game::AddPlayer(state, kMe);
  game::AddPlayer(state, 7);
  game::AddPlayer(state, kBot);
  // Two of the three calls repeat listed ids, so only 7 is new and the size goes from 2 to 3.
  ASSERT_EQ(state.players_size(), 3);
  EXPECT_EQ(state.players(0).player_id(), kMe);
  EXPECT_EQ(state.players(1).player_id(), kBot);
  EXPECT_EQ(state.players(2).player_id(), 7);
}

TEST_F(MatchGameStateTest, IsRankingChallengeNeedsTheExactMode) {
  EXPECT_FALSE(game::IsRankingChallenge(state));
  state.set_mode("ranking_challenge");
  EXPECT_TRUE(game::IsRankingChallenge(state));
  // A longer mode that starts with the right text must fail, which a prefix comparison would let
  // through.
  state.set_mode("ranking_challenge_tb");
  EXPECT_FALSE(game::IsRankingChallenge(state));
}

TEST_F(MatchGameStateTest, CreatePlayerTurnCountsTheBonusOnceAndStampsTheGameClock) {
  google::protobuf::RepeatedPtrField<game::PlayerTurnScore> slots;
  *slots.Add() = Slot(game::Tens, 40);
  *slots.Add() = Slot(game::FullHouse, 110);

  // The slots add up to 150 while the arguments say 500 and 350, so the expected 850 shows that
  // the score comes from the arguments and is not recomputed from the slots.
  const game::MatchGameStateTurn turn = game::CreatePlayerTurn(kMe, 500, 350, slots, 17);

  EXPECT_EQ(turn.player_id(), kMe);
  EXPECT_EQ(turn.score(), 850);
  EXPECT_EQ(turn.bonus_points(), 350);
  EXPECT_EQ(turn.seconds_left(), 17);
  ASSERT_EQ(turn.scores_size(), 2);
  EXPECT_EQ(turn.scores(1).type(), game::FullHouse);
  EXPECT_EQ(turn.played_at().seconds(), 1714564800);  // 2024-05-01T12:00:00Z
  EXPECT_EQ(turn.played_at().nanos(), 0);
}

TEST_F(MatchGameStateTest, ClassicTurnsAreFiledByPlayerAndCompleteWithEveryParticipant) {
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kMe, 300)));
  // One filed turn against two participants is not yet complete.
  EXPECT_FALSE(game::CheckComplete(state));
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kBot, 280)));
  EXPECT_TRUE(game::CheckComplete(state));

  // A second turn of mine replaces the filed one but still adds to my total.
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kMe, 50)));
  EXPECT_EQ(state.turns_size(), 2);
  EXPECT_EQ(state.turns().at(kMe).score(), 50);
  EXPECT_EQ(game::MyPlayer(state)->score(), 350);
  EXPECT_EQ(game::OpponentPlayer(state)->score(), 280);
  EXPECT_TRUE(state.submitted_turns().empty());
  // The replacement left the map at two entries for two participants, so the match stays complete.
  EXPECT_TRUE(game::CheckComplete(state));
}

TEST_F(MatchGameStateTest, ATurnOfAStrangerIsCreditedToTheOpponentAndFiledUnderItsOwnId) {
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(555, 120)));
  EXPECT_EQ(game::OpponentPlayer(state)->score(), 120);
  EXPECT_EQ(game::MyPlayer(state)->score(), 0);
  // Credit and filing follow different ids: the 120 points went to the bot, but the turn sits
  // under 555 and the bot has no entry.
  EXPECT_EQ(state.turns().count(555), 1u);
  EXPECT_EQ(state.turns().count(kBot), 0u);
}

TEST_F(MatchGameStateTest, TurnBasedMatchesAppendAndCompleteAtExactlyTwentySixTurns) {
  state.set_enable_turn_based(true);
  // Even values of i are mine, so these 25 turns are 13 of mine and 12 of the bot's. The bot's
  // turn below makes it 13 each, which at 10 points apiece gives the totals of 130.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(i % 2 == 0 ? kMe : kBot, 10)));
  EXPECT_FALSE(game::CheckComplete(state));
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kBot, 10)));
  EXPECT_TRUE(game::CheckComplete(state));
  EXPECT_EQ(state.submitted_turns_size(), 26);
  EXPECT_TRUE(state.turns().empty());
  EXPECT_EQ(game::MyPlayer(state)->score(), 130);
  EXPECT_EQ(game::OpponentPlayer(state)->score(), 130);

  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kMe, 10)));
  EXPECT_FALSE(game::CheckComplete(state));  // equality, not at least
}

TEST_F(MatchGameStateTest, RankingChallengeCompletesWithItsSingleTurnWhateverTheModel) {
  state.set_mode("ranking_challenge");
  state.set_enable_turn_based(true);
  (*state.mutable_turns())[kMe] = Turn(kMe, 400);
  // The turn was put straight into the map because SubmitMatchTurn would append it to
  // submitted_turns while the turn-based flag is set. One entry completes the challenge; the
  // second one added next makes 2, which no longer equals 1.
  EXPECT_TRUE(game::CheckComplete(state));
  (*state.mutable_turns())[kBot] = Turn(kBot, 400);
  EXPECT_FALSE(game::CheckComplete(state));
}

TEST_F(MatchGameStateTest, SubmitTurnIsRefusedWithoutMeOrAnOpponent) {
  Engine::TestLogSink log;
  game::MatchGameState alone;
  alone.set_match_id("solo");
  game::AddPlayer(alone, kMe);
  // Comparing the serialized bytes covers the whole record, so a stray change to any field would
  // show, not just one to the scores.
  const std::string before = alone.SerializeAsString();

  // The turn is not mine, so it needs an opponent to credit, and this match lists nobody but me.
  EXPECT_FALSE(game::SubmitMatchTurn(alone, Turn(kBot, 100)));
  EXPECT_EQ(alone.SerializeAsString(), before);

  // My own turn needs no opponent.
  EXPECT_TRUE(game::SubmitMatchTurn(alone, Turn(kMe, 100)));
  EXPECT_EQ(game::MyPlayer(alone)->score(), 100);

  game::MatchGameState strangers;
  game::AddPlayer(strangers, 1);
  game::AddPlayer(strangers, 2);
  const std::string strangersBefore = strangers.SerializeAsString();
  // Neither 1 nor 2 is the loaded player, so the turn is refused before its own id is looked at,
  // although that id belongs to a listed participant.
  EXPECT_FALSE(game::SubmitMatchTurn(strangers, Turn(1, 100)));
  EXPECT_EQ(strangers.SerializeAsString(), strangersBefore);
  // One error for each of the two refusals; the accepted turn in between logs none.
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 2u);
}

TEST_F(MatchGameStateTest, WinnerIsTheHigherScoreAndZeroOnATie) {
  struct Case {
    int mine;
    int theirs;
    std::int64_t winner;
  };
  // A margin of one point in either direction is enough to win, and 0 to 0 counts as a tie like
  // any other equal score.
  for (const Case& c : {Case{300, 300, 0}, Case{301, 300, kMe}, Case{300, 301, kBot}, Case{0, 0, 0}}) {
    game::MyPlayer(state)->set_score(c.mine);
    game::OpponentPlayer(state)->set_score(c.theirs);
    EXPECT_EQ(game::GetWinningPlayer(state), c.winner) << c.mine << " vs " << c.theirs;
  }

  Engine::TestLogSink log;
  game::MatchGameState alone;
  game::AddPlayer(alone, kMe);
  // A missing opponent gives no value at all, which keeps it apart from the 0 of a tie.
  EXPECT_EQ(game::GetWinningPlayer(alone), std::nullopt);
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(MatchGameStateTest, ClassicLookupsCountMySavedTurnBeforeTheFiledOne) {
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kMe), 0);
  EXPECT_EQ(game::GetPlayersLastTurn(state, kMe), nullptr);
  EXPECT_TRUE(game::GetPlayerTurnScores(state, kMe).empty());

  (*state.mutable_turns())[kMe] = Turn(kMe, 100, {Slot(game::Tens, 30)});
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kMe), 1);
  EXPECT_EQ(game::GetPlayersLastTurn(state, kMe)->score(), 100);

  SaveMyTurn(Turn(kMe, 200, {Slot(game::Aces, 150), Slot(game::Sum, 200)}));
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kMe), 2);
  // Both turns count, but the saved 200 hides the filed 100, and the slots read below come from
  // the saved turn alone.
  EXPECT_EQ(game::GetPlayersLastTurn(state, kMe)->score(), 200);
  const auto scores = game::GetPlayerTurnScores(state, kMe);
  ASSERT_EQ(scores.size(), 2);
  EXPECT_EQ(scores[0].type(), game::Aces);
  EXPECT_EQ(scores[1].type(), game::Sum);

  // The saved turn is mine only: asked for the bot it does not count.
  SaveMyTurn(Turn(kBot, 999));
  // The lookup compares the id asked for with the loaded player's, not with the id inside the
  // saved turn, so even a turn carrying the bot's id is not found for the bot.
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kBot), 0);
  EXPECT_EQ(game::GetPlayersLastTurn(state, kBot), nullptr);

  // Turn states of other matches are not looked at.
  (*me.mutable_player_turn_states()).erase("m-1");
  *(*me.mutable_player_turn_states())["other"].mutable_saved_turn() = Turn(kMe, 5);
  // The one turn left is the filed one, still in the map from the start of the test.
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kMe), 1);
  EXPECT_EQ(game::GetPlayersLastTurn(state, kMe)->score(), 100);

  // A turn state without a saved turn does not count either.
  (*me.mutable_player_turn_states())["m-1"];
  // Indexing the map above created an empty entry for this match, so the entry is found and
  // has_saved_turn is what rules it out.
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kMe), 1);
}

TEST_F(MatchGameStateTest, TurnBasedLookupsReadSubmittedTurnsOnly) {
  state.set_enable_turn_based(true);
  // This saved turn is a decoy: its 999 would show up in the results below if a turn-based lookup
  // read the player's turn state.
  SaveMyTurn(Turn(kMe, 999, {Slot(game::RoyalFlush, 999)}));
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kMe, 30, {Slot(game::Tens, 30)})));
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kBot, 40, {Slot(game::Jacks, 40)})));
  ASSERT_TRUE(game::SubmitMatchTurn(state, Turn(kMe, 90, {Slot(game::Queens, 90)})));

  EXPECT_EQ(game::GetPlayersLastTurn(state, kMe)->score(), 90);
  EXPECT_EQ(game::GetPlayersLastTurn(state, kBot)->score(), 40);
  EXPECT_EQ(game::GetPlayersLastTurn(state, 12345), nullptr);

  // The slots of both my turns are joined in the order submitted, with the bot's Jacks between
  // them skipped. A classic match would give the slots of one turn.
  const auto mine = game::GetPlayerTurnScores(state, kMe);
  ASSERT_EQ(mine.size(), 2);
  EXPECT_EQ(mine[0].type(), game::Tens);
  EXPECT_EQ(mine[1].type(), game::Queens);

  // The count knows classic turns only: the saved turn, nothing from the submitted ones.
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kMe), 1);
  EXPECT_EQ(game::GetNumTurnsForPlayer(state, kBot), 0);
}

// Fixes the exact text of the JSON form, so a renamed field, a changed type or a different field
// order fails here.
TEST(MatchGameStateJsonTest, TheSaveFormIsTheStandardJsonForm) {
  game::MatchGameState state;
  state.set_match_id("m-1");
  state.set_local("en-US");
  state.set_mode("classic");
  state.set_bot_difficulty_etid(111689);
  game::AddPlayer(state, kMe);
  game::AddPlayer(state, kBot);
  state.mutable_players(0)->set_score(850);

  game::MatchGameStateTurn& turn = (*state.mutable_turns())[kMe];
  turn.set_player_id(kMe);
  turn.mutable_played_at()->set_seconds(1714564800);
  turn.set_score(850);
  turn.set_seconds_left(42);
  turn.set_bonus_points(350);
  game::PlayerTurnScore* slot = turn.add_scores();
  slot->set_type(game::FullHouse);
  slot->set_score(110);
  slot->add_cards();  // the Ten of Spades, unique 0: every field at its default
  game::Card* jack = slot->add_cards();
  jack->set_unique(6);
  jack->set_suit(game::Clubs);
  jack->set_value(game::Jack);

  std::string json;
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(state, &json).ok());
  // The proto3 JSON mapping explains the shape: 64-bit integers become strings, 32-bit ones stay
  // numbers, enums go by name, and fields at their default are left out. That is why the bot has
  // no score and the first card is an empty object.
  EXPECT_EQ(json,
            R"({"matchId":"m-1","local":"en-US","mode":"classic","botDifficultyEtid":111689,)"
            R"("players":[{"playerId":"1001","score":850},{"playerId":"-1"}],)"
            R"("turns":{"1001":{"playerId":"1001","playedAt":"2024-05-01T12:00:00Z","score":850,)"
            R"("scores":[{"type":"FullHouse","score":110,"cards":[{},{"unique":6,"suit":"Clubs","value":"Jack"}]}],)"
            R"("secondsLeft":42,"bonusPoints":350}}})");

  // Reading the text back must give an equal message, which shows that the omitted defaults lose
  // nothing.
  game::MatchGameState parsed;
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(json, &parsed).ok());
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(parsed, state));

  state.set_enable_turn_based(true);
  *state.add_submitted_turns() = turn;
  // This has to follow the copy into submitted_turns, because `turn` is a reference into this map
  // and dangles once the map is cleared.
  state.mutable_turns()->clear();
  json.clear();
  ASSERT_TRUE(google::protobuf::util::MessageToJsonString(state, &json).ok());
  EXPECT_NE(json.find(R"("enableTurnBased":true,"submittedTurns":[{"playerId":"1001",)"), std::string::npos) << json;
  // The emptied map must be absent altogether. The pattern cannot match submittedTurns, which has
  // a capital T and opens an array.
  EXPECT_EQ(json.find("turns\":{"), std::string::npos) << json;
}

// The parser rejects unknown fields unless its options say to ignore them, and none are passed
// here, so one extra name fails the whole load.
TEST(MatchGameStateJsonTest, AFieldTheSchemaDoesNotKnowFailsTheLoad) {
  game::MatchGameState parsed;
  const auto status = google::protobuf::util::JsonStringToMessage(R"({"matchId":"m","turnCount":3})", &parsed);
  EXPECT_FALSE(status.ok());
}

}  // namespace
