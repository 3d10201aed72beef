// The leaderboard commands' bodies and the query reply's reading, member by member.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Json.h"
#include "services/social/leaderboards/QueryLeaderboardsCommand.h"
#include "services/social/leaderboards/UpdateLeaderboardScoreCommand.h"

namespace Vevidu::Services::Social {
namespace {

// Takes the names in the order items() walks them, so comparing the result with a vector checks
// the order of the members as well as their presence.
std::vector<std::string> Keys(const Common::JsonValue& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(QueryLeaderboardsCommandTest, TheBodyCarriesEveryQueryUnderItsIdInWireOrder) {
  QueryLeaderboardsCommand command;
  // Without an id of its own the query gets a generated one. The test can't know it beforehand, so
  // it keeps the returned value to find the query in the body.
  const std::string generatedId = command.AddQuery({.QuerySize = 5,
                                                    .QueryType = LeaderboardQueryType::QueryNeighborhood,
                                                    .GeneratedLeaderboardName = "event-board-7"});
  command.AddQuery({.LeaderboardName = "weekly", .Params = {{{"LEVEL_NAME", "3"}}}, .QueryMin = 50, .QuerySize = 10},
                   "mine");
  const auto body = Common::Json::Deserialize(command.PostBody());
  EXPECT_EQ(command.ActionName(), "Query");
  // The queries stand in the order they were added, the generated id before "mine", though the
  // second was given its id by the caller.
  EXPECT_EQ(Keys(body["Queries"]), (std::vector<std::string>{generatedId, "mine"}));

  const auto& named = body["Queries"]["mine"];
  // The whole list is compared, so a member that is added, dropped or moved fails here.
  // QueryRangeMax and QueryRangeScore are written although this query sets neither.
  EXPECT_EQ(Keys(named), (std::vector<std::string>{"LeaderboardName", "LeaderboardParams", "QueryType", "QueryRangeMin",
                                                   "QueryRangeMax", "QueryRangeScore", "QueryRangeSize",
                                                   "GeneratedLeaderboardName"}));
  // The query named no type, so this also pins the default. The type travels as text, not as a
  // number.
  EXPECT_EQ(named["QueryType"], "QueryTop");
  EXPECT_EQ(named["QueryRangeMin"], 50);
  EXPECT_EQ(named["LeaderboardParams"]["LEVEL_NAME"], "3");
  // An unset name is written as null instead of being left out, which keeps the member list the
  // same for named and generated boards.
  EXPECT_TRUE(named["GeneratedLeaderboardName"].is_null());

  const auto& generated = body["Queries"][generatedId];
  EXPECT_EQ(generated["QueryType"], "QueryNeighborhood");
  EXPECT_TRUE(generated["LeaderboardParams"].is_null());
  EXPECT_EQ(generated["GeneratedLeaderboardName"], "event-board-7");
  // The value differs from run to run, so its length is what can be checked.
  EXPECT_EQ(generatedId.size(), 36U);
}

TEST(QueryLeaderboardsCommandTest, ARepeatedIdReplacesItsQueryInPlace) {
  QueryLeaderboardsCommand command;
  command.AddQuery({.LeaderboardName = "first"}, "a");
  command.AddQuery({.LeaderboardName = "second"}, "b");
  // After "a", "b", "a" the list holds "a" with "third" and then "b" with "second": the new query
  // takes over the old slot and is not moved to the end.
  command.AddQuery({.LeaderboardName = "third"}, "a");
  ASSERT_EQ(command.Queries().size(), 2U);
  EXPECT_EQ(command.Queries()[0].first, "a");
  EXPECT_EQ(command.Queries()[0].second.LeaderboardName, "third");
}

TEST(UpdateLeaderboardScoreCommandTest, TheBodyListsTheScoresInTheOrderAdded) {
  UpdateLeaderboardScoreCommand empty;
  EXPECT_EQ(empty.ActionName(), "RecordLeaderboard");
  // With nothing added the body still carries an empty array, not null and not a missing member.
  EXPECT_EQ(Common::Json::Deserialize(empty.PostBody())["Scores"], Common::JsonValue::array());

  UpdateLeaderboardScoreCommand command;
  // 9,000,000,000 is beyond what 32 bits can hold (at most 4,294,967,295 unsigned), so narrowing
  // the score anywhere on the way to the body would fail the test.
  command.AddUpdate("daily", 9'000'000'000, std::nullopt);
  command.AddUpdate("level", 12, {{{"STAGE_NAME", "b"}}});
  const auto scores = Common::Json::Deserialize(command.PostBody())["Scores"];
  ASSERT_EQ(scores.size(), 2U);
  EXPECT_EQ(Keys(scores[0]), (std::vector<std::string>{"LeaderboardName", "LeaderboardScore", "LeaderboardParams"}));
  EXPECT_EQ(scores[0]["LeaderboardScore"].get<std::int64_t>(), 9'000'000'000);
  EXPECT_TRUE(scores[0]["LeaderboardParams"].is_null());
  EXPECT_EQ(scores[1]["LeaderboardName"], "level");
  EXPECT_EQ(scores[1]["LeaderboardParams"]["STAGE_NAME"], "b");
}

TEST(UpdateLeaderboardScoreCommandTest, TheReplyGivesItsFlagAndCode) {
  struct Case {
    std::string reply;
    bool successful;
    std::int32_t code;
  };
  // Unreadable text and JSON that is not an object give 1003. An object without the members is
  // readable but counts as a failure with 1000, so a reply must say outright that it succeeded.
  const std::vector<Case> cases = {
      {R"({"Successful":true,"ErrorCode":0})", true, 0},
      {R"({"Successful":false,"ErrorCode":2000})", false, 2000},
      {R"({})", false, 1000},
      {R"([1])", false, 1003},
      {R"({"Successful":)", false, 1003},
  };
  const UpdateLeaderboardScoreCommand command;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto response = command.ParseResponse(c.reply);
    // Even broken text gives a response object carrying the failure. The assertion stops the case
    // before the pointer is used.
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Successful, c.successful);
    EXPECT_EQ(response->ErrorCode, c.code);
  }
}

class QueryReplyTest : public ::testing::Test {
 protected:
  // A reply is read against the queries its command holds, so the fixture asks for "q1" and the
  // replies below answer that id.
  QueryReplyTest() { command.AddQuery({.LeaderboardName = "weekly", .QuerySize = 3}, "q1"); }

  // The cast gives null when the response is absent or of another type, so callers assert the
  // pointer before they read from it.
  std::shared_ptr<QueryLeaderboardResponse> Parse(const std::string& text) const {
    return std::dynamic_pointer_cast<QueryLeaderboardResponse>(command.ParseResponse(text));
  }

  QueryLeaderboardsCommand command;
};

TEST_F(QueryReplyTest, AWholeReplyFailsOnlyForItsOwnReasons) {
  struct Case {
    std::string name;
    std::string reply;
    bool successful;
    std::int32_t code;
  };
  // These faults concern the reply as a whole. One unknown id spoils it even though "q1" beside it
  // has good rows, while an empty "Queries" object is a success with no results.
  const std::vector<Case> cases = {
      {"not JSON", R"({"Successful":tr)", false, 1003},
      {"not an object", R"([])", false, 1003},
      {"the service's refusal keeps its code", R"({"Successful":false,"ErrorCode":2000})", false, 2000},
      {"no results", R"({"Successful":true,"ErrorCode":0})", false, 1003},
      {"null results", R"({"Successful":true,"ErrorCode":0,"Queries":null})", false, 1003},
      {"results not an object", R"({"Successful":true,"ErrorCode":0,"Queries":[]})", false, 1003},
      {"an id not asked for", R"({"Successful":true,"ErrorCode":0,"Queries":{"q1":{"PlayerIds":[1],"Scores":[2]},
        "other":{"PlayerIds":[],"Scores":[]}}})",
       false, 1003},
      {"no member at all", R"({"Successful":true,"ErrorCode":0,"Queries":{}})", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = Parse(c.reply);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Successful, c.successful);
    EXPECT_EQ(response->ErrorCode, c.code);
    // A failed reply must not leave part of its rows behind. The case with the unknown id would
    // show that, since its "q1" could be read.
    if (!c.successful) {
      EXPECT_TRUE(response->Results.empty());
    }
  }
}

TEST_F(QueryReplyTest, ABadMemberAnswersItsQueryEmpty) {
  struct Case {
    std::string name;
    std::string member;
    std::vector<std::int64_t> ids;
  };
  // A bad member costs its own query's rows and leaves the reply successful. Three ids with two
  // scores give no rows at all, not the two that could be paired.
  const std::vector<Case> cases = {
      {"rows", R"({"PlayerIds":[7,8],"Scores":[90,80]})", {7, 8}},
      {"null", R"(null)", {}},
      {"not an object", R"(5)", {}},
      {"no ids", R"({"Scores":[1]})", {}},
      {"no scores", R"({"PlayerIds":[1]})", {}},
      {"null ids", R"({"PlayerIds":null,"Scores":[1]})", {}},
      {"null scores", R"({"PlayerIds":[1],"Scores":null})", {}},
      {"jagged", R"({"PlayerIds":[1,2,3],"Scores":[5,4]})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = Parse(R"({"Successful":true,"ErrorCode":0,"Queries":{"q1":)" + c.member + "}}");
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Successful);
    ASSERT_EQ(response->Results.size(), 1U);
    EXPECT_EQ(response->Results[0].first, "q1");
    // The reply text holds no board name, so this one comes from the query that was added under
    // "q1".
    EXPECT_EQ(response->Results[0].second.ForQuery.LeaderboardName, "weekly");
    EXPECT_EQ(response->Results[0].second.PlayerIds, c.ids);
    // Both lists must be equally long, because LeaderboardManager::LoadResults reads them side by
    // side by index.
    EXPECT_EQ(response->Results[0].second.Scores.size(), c.ids.size());
  }
}

TEST_F(QueryReplyTest, ARowThatIsNotAWholeNumberMakesTheReplyUnreadable) {
  for (const std::string rows : {R"("PlayerIds":[1],"Scores":[12.5])", R"("PlayerIds":["1"],"Scores":[3])",
                                 R"("PlayerIds":[null],"Scores":[3])"}) {
    SCOPED_TRACE(rows);
    // A wrong value inside a list throws, unlike a list that is missing or null, which just
    // empties its query. A caller that uses ParseResponse directly has to expect this exception.
    EXPECT_THROW((void)Parse(R"({"Successful":true,"ErrorCode":0,"Queries":{"q1":{)" + rows + "}}}"),
                 std::runtime_error);
  }
}

}  // namespace
}  // namespace Vevidu::Services::Social
