/*
 * Checks how requests owed to a service are added to and settled from the player record. Each test
 * gets its own temporary directory and test bed, runs commands through the enqueue path and then
 * reads the record back, mainly as an ordered list of tokens. The token is the identity
 * throughout: it decides what counts as a duplicate and what a settle removes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "player/Player.h"
#include "player/commands/AddOwedServiceRequestsCommand.h"
#include "player/commands/SettleOwedServiceRequestsCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/competitions/OwedServiceRequest.h"
#include "schema/game/match/MatchEndReport.h"

namespace Vevidu::Game {
namespace {

game::OwedServiceRequest Score(const std::string& token, std::int64_t eventId, std::int32_t amount) {
  game::OwedServiceRequest request;
  request.set_token(token);
  auto& score = *request.mutable_event_score();
  score.set_event_id(eventId);
  score.set_score_name("Points");
  score.set_amount(amount);
  return request;
}

// The token is derived from the event id, so two registrations for one event collide as
// duplicates; event 4 gives "register-4".
game::OwedServiceRequest Registration(std::int64_t eventId) {
  game::OwedServiceRequest request;
  request.set_token(game::RegistrationToken(eventId));
  request.mutable_event_registration()->set_event_id(eventId);
  return request;
}

class OwedServiceRequestCommandsTest : public ::testing::Test {
 protected:
  OwedServiceRequestCommandsTest() : bed(dir.Path()) { EXPECT_TRUE(bed.Init().Successful); }

  // Returns void because ASSERT_TRUE requires it. The assertion keeps Result() from being read on
  // an unfinished task, but it leaves only this helper, and the calling test goes on.
  void Run(game::PlayerCommand command) {
    const auto task = game::Enqueue(&bed.Manager(), std::move(command));
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result().successful()) << task.Result().error_message();
  }
  std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (const auto& request : bed.Player().Record().owed_service_requests()) tokens.push_back(request.token());
    return tokens;
  }
  const game::Player& Record() { return bed.Player().Record(); }

  // Declared before the bed, since members are built in this order and destroyed in reverse: the
  // bed needs the path when it is constructed and is gone before the directory object is.
  Common::TempDirectory dir;
  PlayerTestBed bed;
};

// A step run again after a kill adds the same tokens: each is kept once, with what it first said.
TEST_F(OwedServiceRequestCommandsTest, ATokenHeldAlreadyIsSkippedAndTheRestKeepTheirOrder) {
  Run(AddOwedServiceRequestsCommand::Create({Registration(4), Score("a", 4, 30)}));
  Run(AddOwedServiceRequestsCommand::Create({Score("a", 4, 99), Score("b", 4, 5), Registration(4), Score("", 4, 7)}));
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"register-4", "a", "b"})) << "a token-less request is never kept";
  // The second "a" says 99, but the first amount of 30 stands, so the sum is 30 + 5 = 35. The 7
  // without a token is not counted.
  EXPECT_EQ(game::WaitingEventScore(Record(), 4, "Points"), 35);
  EXPECT_EQ(game::WaitingEventScore(Record(), 4, "Other"), 0);
  EXPECT_EQ(game::WaitingEventScore(Record(), 5, "Points"), 0);
  EXPECT_TRUE(game::IsRegistrationOwed(Record(), 4));
  EXPECT_FALSE(game::IsRegistrationOwed(Record(), 5));
}

// Owed for a step of a match end's report, the requests and the step's mark are one write; a step listed done, or
// of a report the record no longer keeps, owes nothing again.
TEST_F(OwedServiceRequestCommandsTest, ARequestOwedForAReportStepListsItDoneInTheSameWriteAndOnlyOnce) {
  game::MatchEndReport& report = *bed.Player().Record().add_match_end_reports();
  report.set_match_id("m");
  report.add_done_steps("event-score");
  const struct {
    const char* name;
    std::string matchId;
    std::string step;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a step still to make", "m", "league", {"m/league"}},
      {"a step listed done", "m", "event-score", {"m/league"}},
      {"a report no longer kept", "gone", "league", {"m/league"}},
  };
  // The cases share one record and run in order: the first adds "m/league", and the other two must
  // leave that single token as it is.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::MatchEndReportStep step;
    step.set_match_id(c.matchId);
    step.set_step(c.step);
    game::OwedServiceRequest points;
    // Gives "m/league", "m/event-score/4" and "gone/league". None is held when its case runs, so a
    // request that is skipped is skipped because of its step and not as a duplicate token.
    points.set_token(c.matchId + "/" + c.step + (c.step == "league" ? "" : "/4"));
    points.mutable_league_score()->set_amount(10);
    Run(AddOwedServiceRequestsCommand::Create({points}, step));
    EXPECT_EQ(Tokens(), c.tokens);
  }
  // The step listed at the start and "league" make 2.
  EXPECT_EQ(game::FindMatchEndReport(Record(), "m")->done_steps_size(), 2);
  EXPECT_TRUE(game::IsReportStepDone(*game::FindMatchEndReport(Record(), "m"), "league"));
}

TEST_F(OwedServiceRequestCommandsTest, ASettleLetsItsTokensGoAndAnUnknownOneChangesNothing) {
  Run(AddOwedServiceRequestsCommand::Create({Registration(4), Score("a", 4, 30), Score("b", 6, 5)}));
  Run(SettleOwedServiceRequestsCommand::Create({"register-4", "b", "unknown"}));
  EXPECT_EQ(Tokens(), std::vector<std::string>{"a"});
  EXPECT_FALSE(game::IsRegistrationOwed(Record(), 4));
  // "b" was let go just above, so this covers a settle that is run twice.
  Run(SettleOwedServiceRequestsCommand::Create({"b"}));
  EXPECT_EQ(Tokens(), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace Vevidu::Game
