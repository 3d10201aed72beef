#include "services/social/matches/Match.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "game/player/player.pb.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Services::Social {
namespace {

constexpr std::int64_t kMe = 42;
constexpr std::int64_t kThem = 7;

// The clock and the player are handed over by address, so both are members that live as long as
// the test.
class MatchTest : public ::testing::Test {
 protected:
  MatchTest() {
    me.set_id(kMe);
    Game::ServiceLocator::SetTime(&clock);
    Game::HubScope::StandInPlayer(nullptr, &me);
  }

  // A classic match of both players with a game state, in progress.
  static Match InProgress() {
    Match match;
    match.UniqueId = "m1";
    match.Status = Match::MatchStatus_InProgress;
    match.Players = {kMe, kThem};
    game::MatchGameState state;
    state.set_match_id("m1");
    state.set_mode("classic");
    for (const std::int64_t id : {kMe, kThem}) state.add_players()->set_player_id(id);
    match.SetDeserializedGameState(state);
    return match;
  }

  game::Player me;
  Game::FakeTimeManager clock{Common::DateTime(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc)};
  // Declared last, so it is destroyed first, while the player and the clock still exist.
  Game::HubScope hubs;
};

TEST_F(MatchTest, OutcomeAndKindTests) {
  Match match;
  // No winners at all is not yet a draw; a draw is a winner list holding the id 0.
  EXPECT_FALSE(match.WasDraw());
  match.WinningPlayers = {kThem};
  EXPECT_FALSE(match.WasDraw());
  match.WinningPlayers = {0};
  EXPECT_TRUE(match.WasDraw());

  match.Conceded = true;
  // A conceded match counts as cancelled at turn count 1 but no longer at 2.
  match.TurnCount = 1;
  EXPECT_TRUE(match.WasCancelled());
  match.TurnCount = 2;
  EXPECT_FALSE(match.WasCancelled());

  EXPECT_TRUE(match.IsClassicMatch());
  match.FormatName = "Duel";
  EXPECT_TRUE(match.IsDuelMatch());
  EXPECT_FALSE(match.IsClassicMatch());
  // The stake of 60 alone makes this a stakes match, whatever the format name says.
  match.FormatName = "Default";
  match.StakesAmount = 60;
  EXPECT_TRUE(match.IsStakesMatch());
  EXPECT_FALSE(match.IsClassicMatch());

  game::LocalMatch local;
  local.set_local_match_type(game::RankingChallenge);
  // The stake goes back to 0 so that it cannot be what makes the last check false.
  match.StakesAmount = 0;
  match.LocalMatch = &local;
  EXPECT_TRUE(match.IsLocalMatch());
  EXPECT_TRUE(match.IsRankingChallenge());
  EXPECT_FALSE(match.IsPracticeMatch());
  EXPECT_FALSE(match.IsClassicMatch());
}

TEST_F(MatchTest, OpponentModeAndLocale) {
  Match match;
  EXPECT_EQ(match.Mode(), "unknown");
  EXPECT_EQ(match.GetMatchLocale(), "en-US");
  // -1 stands for no opponent, both with an empty player list and with the player alone in it.
  EXPECT_EQ(match.OpponentId(), -1);
  match.Players = {kMe};
  EXPECT_EQ(match.OpponentId(), -1);
  match.Players = {kMe, kThem};
  EXPECT_EQ(match.OpponentId(), kThem);
  match.Locale = "de-DE";
  EXPECT_EQ(match.GetMatchLocale(), "de-DE");
  // The mode is read from the game state, which is why the bare match above gives "unknown".
  EXPECT_EQ(InProgress().Mode(), "classic");
}

TEST_F(MatchTest, ASharedGameStateIsTheOwnersObject) {
  // Declared before both matches, so it outlives the pointers they hold to it.
  game::MatchGameState shared;
  Match first;
  Match second;
  first.ShareGameState(&shared);
  second.ShareGameState(&shared);
  // Written through one match and read through the other, which would fail if either had taken a
  // copy.
  first.DeserializedGameState()->set_mode("duel_journey");
  EXPECT_EQ(second.Mode(), "duel_journey");
  EXPECT_EQ(second.DeserializedGameState(), &shared);
}

TEST_F(MatchTest, NextRoundNeedsAMatchGoingOnAndNoFiledTurnOfMine) {
  Match match = InProgress();
  match.ActivePlayer = kThem;
  // With nothing saved, the player may go ahead even while the opponent is the active player.
  EXPECT_TRUE(match.CanPlayerPlayNextRound());

  // A saved turn waits for the player's move.
  (*me.mutable_player_turn_states())["m1"].mutable_saved_turn()->set_score(120);
  // The saved turn blocks the next round only while the opponent is active; making the player
  // active lifts the block.
  EXPECT_FALSE(match.CanPlayerPlayNextRound());
  match.ActivePlayer = kMe;
  EXPECT_TRUE(match.CanPlayerPlayNextRound());

  (*match.DeserializedGameState()->mutable_turns())[kMe].set_score(500);
  // A turn filed in the game state blocks the round even though the player is active.
  EXPECT_FALSE(match.CanPlayerPlayNextRound());

  Match complete = InProgress();
  complete.Status = Match::MatchStatus_Complete;
  EXPECT_FALSE(complete.CanPlayerPlayNextRound());
  EXPECT_TRUE(complete.CheckComplete());
  EXPECT_FALSE(Match().CanPlayerPlayNextRound());
}

TEST_F(MatchTest, TheStateCanCompleteAMatchThatIsStillInProgress) {
  Match match = InProgress();
  EXPECT_FALSE(match.CheckComplete());
  // One filed turn for each of the two players completes the match, though its status still says
  // in progress.
  for (const std::int64_t id : {kMe, kThem}) (*match.DeserializedGameState()->mutable_turns())[id].set_score(1);
  EXPECT_TRUE(match.CheckComplete());
}

TEST_F(MatchTest, PrintInfoDescribesScoresTurnsAndTheSavedTurn) {
  Match match = InProgress();
  match.ActivePlayer = kMe;
  // Index 0 is the player and 1 the opponent, in the order InProgress adds them.
  match.DeserializedGameState()->mutable_players(0)->set_score(300);
  match.DeserializedGameState()->mutable_players(1)->set_score(250);
  (*match.DeserializedGameState()->mutable_turns())[kThem].set_score(250);
  (*me.mutable_player_turn_states())["m1"].mutable_saved_turn()->set_score(300);
  // The player's turn prints as null because only the opponent's is filed; the saved 300 has its
  // own line. The next round is open since the player is active.
  EXPECT_EQ(match.PrintInfo(),
            "m1\n"
            "ActivePlayer: Player\n"
            "Complete: False\n"
            "Can Play Next: True\n"
            "--- Players ---\n"
            "\t Player: 300\n"
            "\t Opponent: 250\n"
            "--- Turns ---\n"
            "\t Player: null - Opponent: 250\n"
            "Saved Turn: 300\n");
}

TEST_F(MatchTest, PrintInfoWithoutAGameState) {
  Match match;
  match.UniqueId = "bare";
  match.ActivePlayer = kThem;
  EXPECT_EQ(match.PrintInfo(),
            "bare\nActivePlayer: Opponent\nComplete: False\nCan Play Next: False\n--- Players ---\n--- Turns ---\n"
            "\t Player: null - Opponent: null\nSaved Turn: null\n");
}

TEST(MatchManagerTest, StoringAMatchOfAKnownIdReplacesItInPlace) {
  MatchManager matches;
  // Three stores under two ids must leave two entries, with "a" holding the newer match.
  for (const std::string id : {"a", "b"}) {
    auto match = std::make_unique<Match>();
    match->UniqueId = id;
    matches.StoreMatch(std::move(match));
  }
  auto newer = std::make_unique<Match>();
  newer->UniqueId = "a";
  newer->TurnCount = 3;
  matches.StoreMatch(std::move(newer));

  const MatchManager::MatchMap& all = matches.AllMatches();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at("a")->TurnCount, 3);
  // The lookup gives the stored object itself, not a copy, and null for an unknown id.
  EXPECT_EQ(matches.FindMatch("b"), all.at("b").get());
  EXPECT_EQ(matches.FindMatch("c"), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Social
