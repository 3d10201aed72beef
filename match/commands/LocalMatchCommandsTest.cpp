/*
 * Checks the commands that create, advance and concede matches against a bot, by running their
 * envelopes through a test bed and reading the player's local_matches afterwards. Most of the
 * setup goes through the fixture: Create and Submit run real commands and require success, while
 * AddFinished writes a record directly so that a test can choose its time stamp. The bed's clock
 * is shared by the commands and by NowUnixSeconds, so expected stamps are taken from it after the
 * command has run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/CreateLocalMatchCommand.h"
#include "match/commands/MatchLocalConcedeCommand.h"
#include "match/commands/MatchLocalSubmitTurnCommand.h"
#include "match/testing/MatchTestBed.h"
#include "schema/game/match/MatchGameState.h"

namespace Vevidu::Game {
namespace {

using Envelope = game::PlayerCommand;

// The player id that creation gives the second seat; turns submitted under it score for the bot.
constexpr std::int64_t kBot = -1;

// The state as a caller hands it to creation: no players are set, because seating them is the
// command's work.
game::MatchGameState PreparedState(const std::string& matchId, const std::string& mode, bool turnBased = false) {
  game::MatchGameState state;
  state.set_match_id(matchId);
  state.set_local("fr-FR");
  state.set_mode(mode);
  state.set_bot_difficulty_etid(111689);
  state.set_enable_turn_based(turnBased);
  return state;
}

game::MatchGameStateTurn Turn(std::int64_t playerId, std::int32_t score) {
  return game::CreatePlayerTurn(playerId, score, 0, {}, 12);
}

class LocalMatchCommandsTest : public ::testing::Test {
 protected:
  std::int64_t Me() { return bed.Record().id(); }
  // The cast drops the fraction of a second, which gives the whole seconds that last_move_on is
  // compared with.
  std::int64_t NowUnixSeconds() {
    return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(bed.Clock.GameTime()));
  }
  // The reference points into the live record, so a later command changes what it shows; a test
  // that needs the earlier value must copy it.
  const game::LocalMatch& Local(const std::string& matchId) { return bed.Record().local_matches().at(matchId); }
  void Create(const std::string& matchId, const std::string& mode, bool turnBased = false,
              game::LocalMatchType type = game::Practice) {
    // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on, with the
    // failure recorded.
    ASSERT_TRUE(
        bed.Run(CreateLocalMatchCommand::Create(matchId, type, PreparedState(matchId, mode, turnBased), "", "", 0))
            .successful());
  }
  void Submit(const std::string& matchId, std::int64_t playerId, std::int32_t score) {
    ASSERT_TRUE(bed.Run(MatchLocalSubmitTurnCommand::Create(matchId, Turn(playerId, score))).successful());
  }
  // A finished practice match whose last move was at `lastMoveOn`.
  void AddFinished(const std::string& matchId, std::int64_t lastMoveOn, game::LocalMatchType type = game::Practice) {
    // No command runs here, so neither the clock nor the trimming done by a concession touches the
    // record while a test is being set up.
    game::LocalMatch& local = bed.AddLocalMatch(matchId);
    local.set_local_match_type(type);
    local.set_status("Complete");
    local.set_last_move_on(lastMoveOn);
  }
  // Protobuf maps have no fixed iteration order, so the ids go into a sorted set that can be
  // compared as a whole.
  std::set<std::string> FiledIds() {
    std::set<std::string> ids;
    for (const auto& [id, local] : bed.Record().local_matches()) ids.insert(id);
    return ids;
  }

  Testing::MatchTestBed bed{Testing::MatchTestBed::BasicPack()};
  Engine::TestLogSink log;
};

TEST_F(LocalMatchCommandsTest, CreateFilesAMatchInProgressWithThePlayerThenTheBotSeated) {
  // The last argument is the mode. It differs from the mode in the game state, so the check of
  // state.mode() below shows which of the two counts.
  const game::PlayerCommandResult result = bed.Run(
      CreateLocalMatchCommand::Create("duel_journey", game::DuelJourney, PreparedState("duel_journey", "duel_journey"),
                                      "bot_icon_3", "Rosalind", 8812, "ignored"));
  EXPECT_TRUE(result.successful());
  // Success carries no payload: the new match is found in the player's record, not in the result.
  EXPECT_EQ(result.PlayerCommandResultInternal_case(), game::PlayerCommandResult::PLAYERCOMMANDRESULTINTERNAL_NOT_SET);
  EXPECT_EQ(log.Matching("Executing CreateLocalMatch command.").size(), 1u);

  const game::LocalMatch& local = Local("duel_journey");
  EXPECT_EQ(local.unique_id(), "duel_journey");
  EXPECT_EQ(local.local_match_type(), game::DuelJourney);
  EXPECT_EQ(local.status(), "InProgress");
  EXPECT_TRUE(local.is_player_turn());
  EXPECT_EQ(local.turn_count(), 0);
  EXPECT_FALSE(local.conceded());
  EXPECT_EQ(local.last_move_on(), NowUnixSeconds());
  EXPECT_EQ(local.opponent_icon(), "bot_icon_3");
  EXPECT_EQ(local.opponent_name(), "Rosalind");
  EXPECT_EQ(local.event_id(), 8812);
  EXPECT_EQ(local.difficulty(), "");
  EXPECT_EQ(local.bot_difficulty_etid(), 0) << "the bot's difficulty travels in the game state";

  const game::MatchGameState& state = local.game_state();
  EXPECT_EQ(state.mode(), "duel_journey");
  EXPECT_EQ(state.local(), "fr-FR");
  EXPECT_EQ(state.bot_difficulty_etid(), 111689);
  // This has to be an ASSERT, since the lines below index both seats.
  ASSERT_EQ(state.players_size(), 2);
  EXPECT_EQ(state.players(0).player_id(), Me());
  EXPECT_EQ(state.players(1).player_id(), kBot);
  EXPECT_EQ(state.players(0).score(), 0);
  EXPECT_EQ(state.players(1).score(), 0);

  const Envelope withMode = CreateLocalMatchCommand::Create("x", game::Practice, {}, "", "", 0, "classic");
  EXPECT_EQ(withMode.create_local_match().mode(), "") << "the mode argument is not stored";
}

TEST_F(LocalMatchCommandsTest, CreateUnderAFiledIdReplacesTheOldRecord) {
  // The old record gets values that a new match would not have, so a creation that merged into it
  // instead of replacing it would leave one of them behind.
  game::LocalMatch& old = bed.AddLocalMatch("high_score_event");
  old.set_turn_count(2);
  old.set_status("Complete");
  old.set_opponent_name("Old bot");
  old.mutable_game_state()->mutable_players(0)->set_score(180);

  Create("high_score_event", "high_score_event", false, game::HighScoreEvent);
  const game::LocalMatch& local = Local("high_score_event");
  EXPECT_EQ(local.status(), "InProgress");
  EXPECT_EQ(local.turn_count(), 0);
  EXPECT_EQ(local.opponent_name(), "");
  EXPECT_EQ(local.local_match_type(), game::HighScoreEvent);
  ASSERT_EQ(local.game_state().players_size(), 2);
  EXPECT_EQ(local.game_state().players(0).score(), 0);
  // A size of 1 shows that the id was reused and no second entry was filed.
  EXPECT_EQ(bed.Record().local_matches_size(), 1);
}

TEST_F(LocalMatchCommandsTest, CreateWithoutAGameStateIsRefusedAndFilesNothing) {
  // The envelope is filled by hand so that the game state field is never set at all.
  Envelope command;
  command.mutable_create_local_match()->set_unique_id("practice-9");
  const game::PlayerCommandResult result = bed.Run(command);
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Cannot create local match practice-9 without a game state");
  EXPECT_TRUE(bed.Record().local_matches().empty());
}

TEST_F(LocalMatchCommandsTest, EachMatchModelIsCompleteWithItsLastTurn) {
  struct Case {
    const char* mode;
    bool turnBased;
    int turnsToComplete;
  };
  // The last column is the total of both sides' turns: one each for classic, 13 each for
  // classic_tb, and the player's alone for ranking_challenge.
  const Case cases[] = {{"classic", false, 2}, {"classic_tb", true, 26}, {"ranking_challenge", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string id = std::string("m-") + c.mode;
    Create(id, c.mode, c.turnBased);
    int myPoints = 0;
    int botPoints = 0;
    for (int turn = 1; turn <= c.turnsToComplete; ++turn) {
      // Odd turns are the player's and even ones the bot's. With turn * 10 points, classic ends at
      // 10 to 20, and classic_tb at 1690 (10 + 30 up to 250) to 1820 (20 + 40 up to 260).
      const bool mine = turn % 2 == 1;
      Submit(id, mine ? Me() : kBot, turn * 10);
      (mine ? myPoints : botPoints) += turn * 10;
      EXPECT_EQ(Local(id).turn_count(), turn);
      // Checking after every turn also catches a match that completes too early: turn 25 of
      // classic_tb must still be in progress.
      EXPECT_EQ(Local(id).status(), turn == c.turnsToComplete ? "Complete" : "InProgress") << "turn " << turn;
    }
    const game::MatchGameState& state = Local(id).game_state();
    EXPECT_EQ(state.players(0).score(), myPoints);
    EXPECT_EQ(state.players(1).score(), botPoints);
    // Turn-based matches collect their turns in submitted_turns and the others in turns; the list
    // not in use has to stay empty.
    EXPECT_EQ(state.submitted_turns_size(), c.turnBased ? c.turnsToComplete : 0);
    EXPECT_EQ(state.turns_size(), c.turnBased ? 0 : c.turnsToComplete);
    EXPECT_TRUE(Local(id).is_player_turn()) << "no local command changes whose move it is";
  }
}

TEST_F(LocalMatchCommandsTest, ACompleteMatchStillTakesAndCountsATurnStampedWithTheGameClock) {
  // This mode is complete after a single turn, so the bot's turn below arrives at a match that is
  // already over.
  Create("p", "ranking_challenge");
  Submit("p", Me(), 150);
  ASSERT_EQ(Local("p").status(), "Complete");
  const std::int64_t firstMove = Local("p").last_move_on();

  // The clock has to move between the turns, or a stamp left over from the first one would pass
  // the comparison with the present time.
  bed.Loop().Advance(90, 1);
  Submit("p", kBot, 40);
  EXPECT_EQ(Local("p").status(), "Complete");
  EXPECT_EQ(Local("p").turn_count(), 2);
  EXPECT_EQ(Local("p").game_state().players(1).score(), 40);
  EXPECT_EQ(Local("p").last_move_on(), NowUnixSeconds());
  EXPECT_GE(Local("p").last_move_on() - firstMove, 89) << "the game clock, not the command header";
  EXPECT_EQ(log.Matching("Executing MatchLocalSubmitTurn command.").size(), 2u);
}

TEST_F(LocalMatchCommandsTest, ATurnForAnUnknownMatchIsAnErrorAndChangesNothing) {
  Create("p", "classic");
  // This is a copy on purpose: a reference would be compared with itself below and could never
  // differ.
  const game::LocalMatch before = Local("p");
  const game::PlayerCommandResult result = bed.Run(MatchLocalSubmitTurnCommand::Create("nope", Turn(Me(), 30)));
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Could not find local match with id nope");
  EXPECT_EQ(Local("p").SerializeAsString(), before.SerializeAsString());
  EXPECT_EQ(bed.Record().local_matches_size(), 1);
}

TEST_F(LocalMatchCommandsTest, ATurnTheGameStateCannotSeatIsAnErrorAndIsNotCounted) {
  game::LocalMatch& broken = bed.AddLocalMatch("p");
  // Without players there is no seat for the turn's player id, so the game state has to turn it
  // down.
  broken.mutable_game_state()->clear_players();
  const game::PlayerCommandResult result = bed.Run(MatchLocalSubmitTurnCommand::Create("p", Turn(Me(), 30)));
  EXPECT_FALSE(result.successful());
  // The count and the stamp may only follow once the game state has taken the turn; zero in both
  // shows that they did not run ahead.
  EXPECT_EQ(Local("p").turn_count(), 0);
  EXPECT_EQ(Local("p").last_move_on(), 0);
  EXPECT_TRUE(Local("p").game_state().turns().empty());
}

// With the conceded match there are three finished practice matches, stamped 100, 200 and now, so
// the one at 100 goes. The duel at 50 and the running match at 10 are older still and stay, which
// shows that age counts only among finished practice matches.
TEST_F(LocalMatchCommandsTest, ConcedingKeepsOnlyTheTwoNewestFinishedPracticeMatches) {
  AddFinished("practice-old", 100);
  AddFinished("practice-mid", 200);
  AddFinished("duel_journey", 50, game::DuelJourney);
  bed.AddLocalMatch("practice-running").set_last_move_on(10);
  Create("practice-new", "classic");

  // Moving the clock after creation tells the stamp of the concession from the one that creation
  // set.
  bed.Loop().Advance(5, 1);
  EXPECT_TRUE(bed.Run(MatchLocalConcedeCommand::Create("practice-new")).successful());
  const game::LocalMatch& conceded = Local("practice-new");
  EXPECT_EQ(conceded.status(), "Complete");
  EXPECT_TRUE(conceded.conceded());
  EXPECT_EQ(conceded.last_move_on(), NowUnixSeconds());
  EXPECT_EQ(FiledIds(), (std::set<std::string>{"practice-new", "practice-mid", "duel_journey", "practice-running"}))
      << "finished matches of other kinds and matches in progress stay";
  EXPECT_EQ(log.Matching("Executing MatchLocalConcede command.").size(), 1u);
}

TEST_F(LocalMatchCommandsTest, TheConcededMatchSurvivesTheTrimWhenOthersEndedInTheSameSecond) {
  bed.Loop().Advance(5, 1);
  AddFinished("practice-a", NowUnixSeconds());
  AddFinished("practice-b", NowUnixSeconds());
  Create("practice-z", "classic");  // its id sorts after both

  // Time cannot rank three matches with equal stamps, and order by id alone would drop practice-z.
  // The conceded match must keep its place, which leaves one for practice-a.
  EXPECT_TRUE(bed.Run(MatchLocalConcedeCommand::Create("practice-z")).successful());
  EXPECT_EQ(FiledIds(), (std::set<std::string>{"practice-a", "practice-z"}));
  EXPECT_TRUE(Local("practice-z").conceded());
}

TEST_F(LocalMatchCommandsTest, ConcedingAnEventMatchMarksItAndTrimsOnlySurplusPracticeMatches) {
  AddFinished("practice-a", 300);
  AddFinished("practice-b", 200);
  AddFinished("practice-c", 100);
  AddFinished("total_score_event", 1, game::TotalScoreEvent);
  Create("high_score_event", "high_score_event", false, game::HighScoreEvent);

  // Conceding an event match trims as well: of the practice matches at 300, 200 and 100 the last
  // one goes, while the finished event stamped 1 is not counted.
  EXPECT_TRUE(bed.Run(MatchLocalConcedeCommand::Create("high_score_event")).successful());
  EXPECT_EQ(Local("high_score_event").status(), "Complete");
  EXPECT_TRUE(Local("high_score_event").conceded());
  EXPECT_EQ(FiledIds(), (std::set<std::string>{"practice-a", "practice-b", "total_score_event", "high_score_event"}));

  // Two finished practice matches are not a surplus.
  Create("duel_journey", "duel_journey", false, game::DuelJourney);
  EXPECT_TRUE(bed.Run(MatchLocalConcedeCommand::Create("duel_journey")).successful());
  EXPECT_EQ(FiledIds().count("practice-b"), 1u);
}

TEST_F(LocalMatchCommandsTest, ConcedingAnUnknownMatchIsAnErrorAndChangesNothing) {
  // Three finished practice matches are one more than a successful concession would leave, so a
  // trim that ran before the failed lookup would show in the count.
  AddFinished("practice-a", 300);
  AddFinished("practice-b", 200);
  AddFinished("practice-c", 100);
  const game::PlayerCommandResult result = bed.Run(MatchLocalConcedeCommand::Create("gone"));
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(result.error_message(), "Could not find local match with id gone");
  EXPECT_EQ(FiledIds().size(), 3u) << "no trimming either";
}

}  // namespace
}  // namespace Vevidu::Game
