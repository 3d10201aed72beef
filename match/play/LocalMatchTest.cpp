/*
 * Checks how a local match converts into the social match record: its fields, winners,
 * cancellation, shared game state, type keys and draw cost. Most tests take a record from
 * MakeLocalMatch, change what the case needs and call ToMatch again, since a converted match keeps
 * the plain values it was given. The fixture's bed provides the current player, whose id the
 * conversion reads; the draw cost test builds its own bed because it needs special tuning.
 */
#include "match/play/LocalMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/testing/MatchTestBed.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Testing::MatchTestBed;

constexpr std::int64_t kMe = MatchTestBed::PlayerId;

// Fills both seats, the player's first and then the bot's, because the winner lookup names nobody
// unless both are there.
game::LocalMatch MakeLocalMatch(int myScore, int botScore) {
  game::LocalMatch local;
  local.set_unique_id("practice-1");
  local.set_local_match_type(game::Practice);
  local.set_status(Match::MatchStatus_InProgress);
  local.set_is_player_turn(true);
  local.set_last_move_on(1714564800);
  local.set_turn_count(1);
  game::MatchGameState& state = *local.mutable_game_state();
  state.set_match_id("practice-1");
  state.set_local("fr-FR");
  state.set_mode("classic");
  game::MatchGamePlayer* me = state.add_players();
  me->set_player_id(kMe);
  me->set_score(myScore);
  game::MatchGamePlayer* bot = state.add_players();
  bot->set_player_id(-1);
  bot->set_score(botScore);
  return local;
}

class LocalMatchTest : public ::testing::Test {
 protected:
  // Rarely visible in the tests but needed: without it ToMatch would have no current player to
  // take the id from.
  MatchTestBed bed;
};

TEST_F(LocalMatchTest, AMatchInProgressConvertsWithoutWinners) {
  game::LocalMatch local = MakeLocalMatch(100, 50);
  const Match match = game::ToMatch(local);
  EXPECT_EQ(match.UniqueId, "practice-1");
  EXPECT_EQ(match.Status, "InProgress");
  EXPECT_EQ(match.ActivePlayer, kMe);
  EXPECT_TRUE(match.IsBotMatch);
  EXPECT_EQ(match.LastMoveOn, 1714564800);
  EXPECT_FALSE(match.Conceded);
  EXPECT_EQ(match.ConcededBy, -1);
  EXPECT_EQ(match.FormatName, "Default");
  EXPECT_EQ(match.Locale, "fr-FR");
  EXPECT_EQ(match.TurnCount, 1);
  EXPECT_EQ(match.Players, (std::vector<std::int64_t>{kMe, -1}));
  EXPECT_TRUE(match.WinningPlayers.empty());
  EXPECT_EQ(match.LocalMatch, &local);
  EXPECT_TRUE(match.IsLocalMatch());
  EXPECT_TRUE(match.IsPracticeMatch());
  EXPECT_EQ(match.StakesAmount, 0);
  EXPECT_TRUE(match.SerializedGameState.empty());

  // The active player was copied at conversion, so the change shows only in a newly converted
  // match.
  local.set_is_player_turn(false);
  EXPECT_EQ(game::ToMatch(local).ActivePlayer, -1);
}

TEST_F(LocalMatchTest, WinnersOfACompletedMatch) {
  struct Case {
    const char* name;
    int myScore;
    int botScore;
    bool conceded;
    std::vector<std::int64_t> winners;
  };
  // A draw is a list holding the id 0, not an empty list, and the last row shows a concession
  // overriding a lead of 900 to 100.
  const std::vector<Case> cases = {
      {"the player won", 900, 800, false, {kMe}},
      {"the bot won", 700, 800, false, {-1}},
      {"a draw", 800, 800, false, {0}},
      {"conceded while ahead", 900, 100, true, {-1}},
  };
  for (const Case& c : cases) {
    game::LocalMatch local = MakeLocalMatch(c.myScore, c.botScore);
    local.set_status(Match::MatchStatus_Complete);
    local.set_conceded(c.conceded);
    const Match match = game::ToMatch(local);
    EXPECT_EQ(match.WinningPlayers, c.winners) << c.name;
    EXPECT_EQ(match.WasDraw(), c.winners == std::vector<std::int64_t>{0}) << c.name;
    EXPECT_EQ(match.ConcededBy, c.conceded ? kMe : -1) << c.name;
  }
}

TEST_F(LocalMatchTest, AnEarlyConcessionReadsAsCancelled) {
  game::LocalMatch local = MakeLocalMatch(0, 0);
  local.set_status(Match::MatchStatus_Complete);
  local.set_conceded(true);
  // The turn count decides: conceding at 1 counts as cancelled, conceding at 2 is an ordinary
  // loss.
  local.set_turn_count(1);
  EXPECT_TRUE(game::ToMatch(local).WasCancelled());
  local.set_turn_count(2);
  EXPECT_FALSE(game::ToMatch(local).WasCancelled());
}

TEST_F(LocalMatchTest, ConversionsAreDistinctViewsOfOneGameState) {
  game::LocalMatch local = MakeLocalMatch(10, 20);
  Match first = game::ToMatch(local);
  const Match second = game::ToMatch(local);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(first.DeserializedGameState(), local.mutable_game_state());
  EXPECT_EQ(second.DeserializedGameState(), local.mutable_game_state());
  // Written through the first view and read through the second and the record itself, which a
  // copied state would fail.
  first.DeserializedGameState()->mutable_players(0)->set_score(500);
  EXPECT_EQ(second.DeserializedGameState()->players(0).score(), 500);
  EXPECT_EQ(local.game_state().players(0).score(), 500);
}

TEST_F(LocalMatchTest, ModeAndLeagueKeyOnlyForTheDuelJourney) {
  // Walks the enum by number, so a type added between these two is covered without being listed.
  for (int type = game::Practice; type <= game::RankingChallenge; ++type) {
    game::LocalMatch local;
    local.set_local_match_type(static_cast<game::LocalMatchType>(type));
    const bool duel = type == game::DuelJourney;
    EXPECT_EQ(game::GetMode(local), duel ? "duel_journey" : "") << type;
    EXPECT_EQ(game::GetLeagueActionKey(local), duel ? "DuelJourney" : "") << type;
  }
}

game::Requirement Requirement(game::RequirementType type) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  return requirement;
}

TestContentPack DrawCostPack() {
  TestContentPack pack;
  game::MatchTuningComponent& classic = Testing::AddMatchTuning(pack, 1, "Default", "classic");
  game::DrawCost* locked = classic.add_draw_costs();
  locked->set_cost(1);
  *locked->add_requirements() = Requirement(game::Unachieveable);
  game::DrawCost* open = classic.add_draw_costs();
  open->set_cost(3);
  *open->add_requirements() = Requirement(game::TrueRequirement);
  // Follows a cost that can already be met, so it shows that the search stops at the first match:
  // the result is 3, not 5.
  classic.add_draw_costs()->set_cost(5);
  game::MatchTuningComponent& locked_only = Testing::AddMatchTuning(pack, 2, "Default", "duel_journey");
  // The only cost of this mode can never be met, which leaves the fallback of 10.
  game::DrawCost* never = locked_only.add_draw_costs();
  never->set_cost(1);
  *never->add_requirements() = Requirement(game::Unachieveable);
  return pack;
}

TEST(LocalMatchDrawCostTest, TheFirstDrawCostThePlayerMeetsElseTen) {
  MatchTestBed bed(DrawCostPack());
  game::LocalMatch local = MakeLocalMatch(0, 0);
  EXPECT_EQ(game::ToMatch(local).DrawCost(), 3);
  local.mutable_game_state()->set_mode("duel_journey");
  EXPECT_EQ(game::ToMatch(local).DrawCost(), 10);

  // With a format but no game state there is no mode to look up, hence no tuning, and the cost
  // falls back to 10.
  Match withoutState;
  withoutState.FormatName = "Default";
  EXPECT_EQ(withoutState.DrawCost(), 10);
  EXPECT_FALSE(withoutState.GetMatchTuning().has_value());
}

}  // namespace
}  // namespace Vevidu::Game
