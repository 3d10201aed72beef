// The leaderboard actions of the local social service on its own store: how
// boards are told apart, how rows rank and where a neighbourhood starts, and
// the requests it refuses whole.

#include "tools/localservices/LeaderboardRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {
namespace {

using Json = LeaderboardRoute::Json;

// Runs the route against a real store in a directory of its own for each test, so no scores carry
// over from one test to the next.
class LeaderboardRouteTest : public ::testing::Test {
 protected:
  // Goes through Transact because Handle expects to run inside an open transaction; the reply is
  // carried out by reference.
  Json Call(std::int64_t player, const std::string& action, const Json& body, std::int64_t now = 1000) {
    Json reply;
    store.Transact([&](sqlite3* db) { reply = route.Handle(db, player, now, action, body); });
    return reply;
  }
  // The assertion is fatal for this helper alone: on failure it returns here, and the calling test
  // goes on.
  void Record(std::int64_t player, std::int64_t score, const Json& params = nullptr, std::int64_t now = 1000) {
    const Json body = {
        {"Scores", {{{"LeaderboardName", "weekly"}, {"LeaderboardScore", score}, {"LeaderboardParams", params}}}}};
    ASSERT_TRUE(Call(player, "RecordLeaderboard", body, now)["Successful"].get<bool>());
  }
  // Carries each key that the route reads, with null for the absent ones, so that a test can
  // replace a single field.
  static Json Query(const std::string& type, std::int64_t start, std::int64_t size, const Json& params = nullptr) {
    return {{"LeaderboardName", "weekly"}, {"LeaderboardParams", params}, {"QueryType", type},
            {"QueryRangeMin", start},      {"QueryRangeSize", size},      {"GeneratedLeaderboardName", nullptr}};
  }
  // The player ids that one query answers.
  std::vector<std::int64_t> Rows(std::int64_t player, const Json& query) {
    const Json reply = Call(player, "Query", {{"Queries", {{"q", query}}}});
    EXPECT_TRUE(reply["Successful"].get<bool>()) << reply.dump();
    return reply["Queries"]["q"]["PlayerIds"].get<std::vector<std::int64_t>>();
  }

  // The order matters: the store's file lies in the directory and the route migrates its schema on
  // the store. Destruction runs the other way round.
  Common::TempDirectory directory;
  ServiceStore store{directory / "services.sqlite"};
  LeaderboardRoute route{store};
};

TEST_F(LeaderboardRouteTest, ABoardIsItsNameWithItsParametersInAnyOrder) {
  // Json keeps insertion order, so these parameters really differ in order from the ones queried
  // below.
  Record(1, 10, {{"b", "2"}, {"a", "1"}});
  Record(2, 20);
  EXPECT_EQ(Rows(9, Query("QueryTop", 0, 10, {{"a", "1"}, {"b", "2"}})), (std::vector<std::int64_t>{1}));
  // An empty object names the same board as the null parameters player 2 was recorded with.
  EXPECT_EQ(Rows(9, Query("QueryTop", 0, 10, Json::object())), (std::vector<std::int64_t>{2}));
  Json generated = Query("QueryTop", 0, 10);
  // An empty name would be refused if it were read; the query succeeds because the generated name
  // is taken first.
  generated["LeaderboardName"] = "";
  generated["GeneratedLeaderboardName"] = "weekly";
  EXPECT_TRUE(Rows(9, generated).empty()) << "a generated name never meets a named board";
}

TEST_F(LeaderboardRouteTest, RowsRankByBestScoreThenByTimeThenById) {
  // Player 3 is recorded before player 1 with equal score and time, so insertion order cannot pass
  // for the order by id.
  Record(3, 50, nullptr, 1000);
  Record(1, 50, nullptr, 1000);
  Record(2, 50, nullptr, 900);
  Record(4, 60, nullptr, 2000);
  Record(4, 20, nullptr, 3000);  // lower: the best stays, and its time too
  Record(2, 50, nullptr, 5000);  // equal: the earlier time stays
  EXPECT_EQ(Rows(9, Query("QueryTop", 0, 10)), (std::vector<std::int64_t>{4, 2, 1, 3}));
  // Start 2 skips players 4 and 2.
  EXPECT_EQ(Rows(9, Query("QueryTop", 2, 10)), (std::vector<std::int64_t>{1, 3}));
  EXPECT_TRUE(Rows(9, Query("QueryTop", 0, 0)).empty());
}

TEST_F(LeaderboardRouteTest, ANeighbourhoodCentresOnTheCallerInsideTheBoard) {
  // Player p has rank 10 - p: player 10 leads, player 1 is last.
  for (std::int64_t player = 1; player <= 10; ++player) Record(player, player * 10);
  struct Case {
    std::int64_t player;
    std::int64_t size;
    std::vector<std::int64_t> rows;
  };
  // Player 5 has rank 5. Size 3 starts at 5 - 1 = 4, and size 4 at 5 - 2 = 3, so an even size
  // shows one more row ahead of the caller than behind. Players 10 and 1 have their windows pushed
  // back inside the board, size 20 gets the whole board, and player 42 has no score and so no
  // rows.
  const std::vector<Case> cases = {
      {10, 3, {10, 9, 8}},
      {5, 3, {6, 5, 4}},
      {5, 4, {7, 6, 5, 4}},
      {1, 3, {3, 2, 1}},
      {5, 20, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {42, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.player) + " of " + std::to_string(c.size));
    EXPECT_EQ(Rows(c.player, Query("QueryNeighborhood", 0, c.size)), c.rows);
  }
}

TEST_F(LeaderboardRouteTest, AMalformedRequestIsRefusedWholeAndRecordsNothing) {
  const Json good = {{"LeaderboardName", "weekly"}, {"LeaderboardScore", 5}, {"LeaderboardParams", nullptr}};
  // Spoils one field of an otherwise valid query, so the refusal can come from that field alone.
  const auto withQuery = [](const std::string& key, const Json& value) {
    Json query = Query("QueryTop", 0, 10);
    query[key] = value;
    return Json{{"Queries", {{"q", query}}}};
  };
  // The valid entry goes first: a route that wrote entry by entry would have recorded it before
  // meeting the bad one.
  const auto withScore = [&](const std::string& key, const Json& value) {
    Json bad = good;
    bad[key] = value;
    return Json{{"Scores", {good, bad}}};
  };
  struct Case {
    std::string name;
    std::string action;
    Json body;
  };
  // The row limit is tested at 101, the first size above it. A null parameter value is valid, but
  // an empty list in its place is not.
  const std::vector<Case> cases = {
      {"no queries", "Query", Json::object()},
      {"queries in a list", "Query", {{"Queries", Json::array()}}},
      {"a query that is no object", "Query", {{"Queries", {{"q", 3}}}}},
      {"an unknown query type", "Query", withQuery("QueryType", "QueryAll")},
      {"too many rows", "Query", withQuery("QueryRangeSize", LeaderboardRoute::MaxRows + 1)},
      {"a negative start", "Query", withQuery("QueryRangeMin", -1)},
      {"a fractional start", "Query", withQuery("QueryRangeMin", 1.5)},
      {"a parameter that is no text", "Query", withQuery("LeaderboardParams", {{"LEVEL_NAME", 3}})},
      {"no board name", "Query", withQuery("LeaderboardName", "")},
      {"no scores", "RecordLeaderboard", Json::object()},
      {"a fractional score", "RecordLeaderboard", withScore("LeaderboardScore", 2.5)},
      {"parameters in a list", "RecordLeaderboard", withScore("LeaderboardParams", Json::array())},
      {"no board name in a score", "RecordLeaderboard", withScore("LeaderboardName", nullptr)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = Call(1, c.action, c.body);
    EXPECT_FALSE(reply["Successful"].get<bool>());
    EXPECT_EQ(reply["ErrorCode"], LeaderboardRoute::RequestParseError);
  }
  // Queries the board that the valid entry names, weekly without parameters.
  EXPECT_TRUE(Rows(9, Query("QueryTop", 0, 10)).empty()) << "the good score of a refused request is not kept";
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
