// Named leaderboards end to end: scores recorded and queried by real players
// on the local services, and the replies a faulty service could send, on a
// loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/testing/HubScope.h"
#include "game/player/player.pb.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "services/social/leaderboards/QueryLeaderboardsCommand.h"
#include "services/social/testing/LocalSocialPlayers.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

// Parameters are part of what identifies a board, so the queries must pass the same ones that
// Record used.
const LeaderboardParams kLevelThree = {{{"LEVEL_NAME", "3"}}};

// One signed-in player with its leaderboards started.
struct Player {
  std::int64_t Id = 0;
  // Declared before Leaderboards and so destroyed after it, which matters because Leaderboards
  // holds a plain pointer into this object's Social.
  std::unique_ptr<LocalSocialPlayers::Player> Signed;
  LeaderboardManager Leaderboards;
};

class LeaderboardServiceTest : public ::testing::Test {
 protected:
  template <class T>
  T Await(const Engine::Task<T>& task) {
    return local.Await(task);
  }

  std::unique_ptr<Player> NewPlayer() {
    auto player = std::make_unique<Player>();
    player->Signed = local.NewPlayer();
    player->Id = player->Signed->Id;
    // The social manager belongs to the signed-in player, so signing in has to come before this.
    player->Leaderboards.Init(*player->Signed->Social, player->Id);
    return player;
  }

  void Record(Player& player, std::int64_t score, const LeaderboardParams& params = kLevelThree) {
    // True means that the service accepted the score, not that it became the player's best:
    // recording 30 after 50 passes as well.
    EXPECT_TRUE(Await(player.Leaderboards.UpdateScore("weekly", score, params)));
  }
  // Later scores rank after earlier equal ones, by the service clock.
  void PassSeconds(int seconds) {
    // Adds up the shifts and hands over the total, so two calls with 5 set offsets of 5 and then
    // 10 seconds.
    offset_ += std::chrono::seconds(seconds);
    local.services.Host().SetClockOffset(offset_);
  }

  static std::vector<std::int64_t> Ids(const LeaderboardResults& results) {
    std::vector<std::int64_t> ids;
    for (const auto& record : results.Records) ids.push_back(record.PlayerId);
    return ids;
  }
  static std::vector<std::int32_t> Positions(const LeaderboardResults& results) {
    std::vector<std::int32_t> positions;
    for (const auto& record : results.Records) positions.push_back(record.Position);
    return positions;
  }

  // The players are locals of the test bodies, so they are gone before the fixture takes this
  // down.
  LocalSocialPlayers local;

 private:
  std::chrono::nanoseconds offset_{0};
};

TEST_F(LeaderboardServiceTest, BoardsRankTheBestScoreOfEachPlayerByScoreThenByTime) {
  auto a = NewPlayer();
  auto b = NewPlayer();
  auto c = NewPlayer();
  auto d = NewPlayer();
  Record(*a, 50);
  Record(*a, 30);  // a lower score keeps the best
  Record(*d, 10);
  Record(*b, 70);
  // Puts c's 50 clearly behind a's equal score on the service clock, which gives the tie one
  // expected order.
  PassSeconds(5);
  Record(*c, 50);  // reached later than a's 50
  Record(*d, 5, {{{"LEVEL_NAME", "4"}}});

  const auto top = Await(a->Leaderboards.QueryTop("weekly", std::nullopt, 10, 0, kLevelThree));
  ASSERT_TRUE(top);
  // The scores in play are 70, 50, 50 and 10. Asking for ten rows on a board of four gives just
  // the four.
  EXPECT_EQ(Ids(*top), (std::vector<std::int64_t>{b->Id, a->Id, c->Id, d->Id}));
  // Row 1 is a, with the earlier 50 and not the later 30.
  EXPECT_EQ(top->Records[1].Score, 50);
  for (const auto& record : top->Records) {
    ASSERT_TRUE(record.LoadedProfile) << record.PlayerId;
    EXPECT_EQ(record.LoadedProfile->PlayerId, record.PlayerId);
  }

  const auto page = Await(a->Leaderboards.QueryTop("weekly", std::nullopt, 2, 1, kLevelThree));
  ASSERT_TRUE(page);
  // Two rows from start 1 cut the middle out of b, a, c, d. The positions follow the start, so
  // they are 1 and 2 and not 0 and 1.
  EXPECT_EQ(Ids(*page), (std::vector<std::int64_t>{a->Id, c->Id}));
  EXPECT_EQ(Positions(*page), (std::vector<std::int32_t>{1, 2}));

  // The last player's neighbourhood stays inside the board; its rows count from 0.
  const auto around = Await(d->Leaderboards.QueryNeighborhood("weekly", std::nullopt, 3, kLevelThree));
  ASSERT_TRUE(around);
  // d is last of four, so a window of three can't be centred on it and covers the last three rows
  // instead. The positions that follow are places in the window, not ranks on the board.
  EXPECT_EQ(Ids(*around), (std::vector<std::int64_t>{a->Id, c->Id, d->Id}));
  EXPECT_EQ(Positions(*around), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(around->Query.QueryType, LeaderboardQueryType::QueryNeighborhood);

  // Other parameters are another board; a player without a score has no neighbourhood.
  const auto other = Await(a->Leaderboards.QueryTop("weekly", std::nullopt, 10, 0, {{{"LEVEL_NAME", "4"}}}));
  ASSERT_TRUE(other);
  EXPECT_EQ(Ids(*other), (std::vector<std::int64_t>{d->Id}));
  const auto none = Await(a->Leaderboards.QueryNeighborhood("weekly", std::nullopt, 3, {{{"LEVEL_NAME", "4"}}}));
  // Having no score is an ordinary answer without records, not a failed query, which would give
  // none.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->Records.empty());
}

TEST_F(LeaderboardServiceTest, SeveralQueriesAndUpdatesTravelInOneRequest) {
  auto a = NewPlayer();
  // An empty batch is still sent, and the service accepts it. A disabled manager answers false to
  // the same call.
  EXPECT_TRUE(Await(a->Leaderboards.UpdateScores({})));
  EXPECT_TRUE(Await(a->Leaderboards.UpdateScores(
      {{.LeaderboardName = "daily", .LeaderboardScore = 4}, {.LeaderboardName = "weekly", .LeaderboardScore = 9}})));
  // The updates went out with "daily" first and the queries ask for "weekly" first, so index 0 has
  // to show 9. Answers mixed up between the boards would be seen.
  const auto answers = Await(a->Leaderboards.PerformQuery({{.LeaderboardName = "weekly", .QuerySize = 5},
                                                           {.QuerySize = 5, .GeneratedLeaderboardName = "event-1"},
                                                           {.LeaderboardName = "daily", .QuerySize = 5}}));
  ASSERT_TRUE(answers);
  ASSERT_EQ(answers->size(), 3U);
  EXPECT_EQ(answers->at(0).Scores, (std::vector<std::int64_t>{9}));
  // A board without scores still has its entry, which is why the map holds three. ForQuery tells
  // which query the empty rows belong to.
  EXPECT_TRUE(answers->at(1).PlayerIds.empty());
  EXPECT_EQ(answers->at(1).ForQuery.GeneratedLeaderboardName, "event-1");
  EXPECT_EQ(answers->at(2).PlayerIds, (std::vector<std::int64_t>{a->Id}));
}

TEST_F(LeaderboardServiceTest, TheServiceRefusesAMalformedRequestWhole) {
  auto a = NewPlayer();
  // A board with no name names nothing: the request records nothing at all.
  EXPECT_FALSE(Await(a->Leaderboards.UpdateScores(
      {{.LeaderboardName = "weekly", .LeaderboardScore = 4}, {.LeaderboardName = "", .LeaderboardScore = 9}})));
  // The service refuses a size of 1000 outright instead of shortening the list, and the manager
  // passes that on as none.
  EXPECT_FALSE(Await(a->Leaderboards.QueryTop("weekly", std::nullopt, 1000, 0, std::nullopt)));
  const auto top = Await(a->Leaderboards.QueryTop("weekly", std::nullopt, 10, 0, std::nullopt));
  ASSERT_TRUE(top);
  // This is the board that the valid first update named. Its being empty shows that the good score
  // was dropped along with the bad one.
  EXPECT_TRUE(top->Records.empty());
}

// Replies a faulty service could send, built for the ids the client sent.
class LeaderboardRepliesTest : public ::testing::Test {
 protected:
  // bed is declared before manager, so it is ready here and is still standing when the manager is
  // destroyed.
  LeaderboardRepliesTest() { manager.Init(bed.social, 41); }

  // Answers every query with `member` (its text), under `id` or the id sent.
  void AnswerEach(std::string member, std::string successful = "true", std::optional<std::string> id = {}) {
    // The handler copies the strings because it runs on later requests, when this function has
    // long returned.
    bed.server.Respond([=](const httplib::Request& request, httplib::Response& response) {
      const auto body = Common::Json::Deserialize(request.body);
      std::string queries;
      // The ids are generated by the client, so the reply can't be fixed text and is put together
      // from the ids in the request.
      for (const auto& [sent, query] : body["Queries"].items()) {
        // A comma goes before each entry but the first: ids x and y give "x":member,"y":member. A
        // given `id` replaces the one that was sent.
        queries += (queries.empty() ? "\"" : ",\"") + id.value_or(sent) + "\":" + member;
      }
      response.status = 200;
      // The code is 2000 even when the flag says true. A 1003 in a test must therefore come from
      // the client's reading of the reply and not from the server.
      response.set_content(R"({"Successful":)" + successful + R"(,"ErrorCode":2000,"Queries":{)" + queries + "}}",
                           "application/json");
    });
  }

  std::optional<LeaderboardResults> Top() {
    // The start of 50 is easy to recognise when the result repeats its query.
    return bed.Await(manager.QueryTop("weekly", std::nullopt, 3, 50, std::nullopt));
  }

  SocialLoopbackBed bed;
  LeaderboardManager manager;
};

TEST_F(LeaderboardRepliesTest, AJaggedMemberIsAnsweredEmpty) {
  AnswerEach(R"({"PlayerIds":[1,2,3],"Scores":[9,8]})");
  const auto results = Top();
  // The query itself counts as answered, so there is a result, only without rows.
  ASSERT_TRUE(results);
  EXPECT_TRUE(results->Records.empty());
  EXPECT_EQ(results->Query.QueryMin, 50);
}

TEST_F(LeaderboardRepliesTest, AFaultyReplyFailsTheQueryWithItsCode) {
  struct Case {
    std::string name;
    std::string member;
    std::string successful;
    std::optional<std::string> id;
    std::int32_t code;
  };
  const std::vector<Case> cases = {
      {"an id not sent", R"({"PlayerIds":[1],"Scores":[9]})", "true", "not-sent", 1003},
      {"a fraction among the scores", R"({"PlayerIds":[1],"Scores":[12.5]})", "true", std::nullopt, 1003},
      {"the service's refusal", R"({"PlayerIds":[],"Scores":[]})", "false", std::nullopt, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerEach(c.member, c.successful, c.id);
    // The manager reports a failure as none and gives no code. The same reply is therefore fetched
    // again with a command posted directly, whose result carries the code.
    EXPECT_FALSE(Top());
    QueryLeaderboardsCommand command;
    command.AddQuery({.LeaderboardName = "weekly"});
    // The parser throws on the fractional score, but the post turns that into a failed result with
    // 1003, so no exception reaches the caller.
    const auto posted = bed.Await(bed.social.PostCommand(command));
    EXPECT_FALSE(posted.Successful);
    EXPECT_EQ(posted.ErrorCode, c.code);
  }
}

TEST_F(LeaderboardRepliesTest, AReplyWithoutMembersAnswersTopWithNoneAndTheBatchWithNothing) {
  bed.Reply({R"({"Successful":true,"ErrorCode":0,"Queries":{}})"});
  // QueryTop promises one board's records and has none to give, while the batch below succeeds
  // with an empty map.
  EXPECT_FALSE(Top());
  const auto answers = bed.Await(manager.PerformQuery({{.LeaderboardName = "weekly"}}));
  ASSERT_TRUE(answers);
  EXPECT_TRUE(answers->empty());
}

TEST_F(LeaderboardRepliesTest, ARepeatedPlayerGetsTheProfileOnItsLaterRecordOnly) {
  Game::HubScope hubs;
  // The id 41 is the one the fixture gave the manager and also the PlayerId of init.Me, so all
  // three describe the same player.
  game::Player record;
  record.set_id(41);
  Game::HubScope::StandInPlayer(nullptr, &record);
  InitSocialResult init;
  init.Me = PlayerProfile::Parse(Common::Json::Deserialize(R"({"PlayerId":41,"AppId":5,"ScreenName":"Me#1"})"));
  // LoadResults takes its profile manager from bed.social, so it has to be set up there before the
  // query.
  bed.social.CreateProfiles().Init(bed.social, init);
  bed.server.Respond([](const httplib::Request& request, httplib::Response& response) {
    response.status = 200;
    // One handler serves both requests of the query: the leaderboard rows first, then the profiles
    // for the ids in them. It knows player 5 and leaves out player 6.
    if (request.get_param_value("Action") == "ResolveProfiles") {
      response.set_content(
          R"({"Successful":true,"ErrorCode":0,"Results":{"5":{"PlayerId":5,"AppId":5,"ScreenName":"Five#5","AvatarUrl":"Avatar:Cat"}}})",
          "application/json");
      return;
    }
    const auto body = Common::Json::Deserialize(request.body);
    // QueryTop sends a single query, so the first key is its generated id.
    const std::string id = body["Queries"].items().begin().key();
    response.set_content(
        R"({"Successful":true,"ErrorCode":0,"Queries":{")" + id + R"(":{"PlayerIds":[5,5,6],"Scores":[9,8,7]}}})",
        "application/json");
  });
  const auto results = bed.Await(manager.QueryTop("weekly", std::nullopt, 3, 0, std::nullopt));
  ASSERT_TRUE(results);
  ASSERT_EQ(results->Records.size(), 3U);
  // The rows 5, 5, 6 are indexed by player, and the second 5 overwrites the first. The profile
  // therefore goes to Records[1] alone.
  EXPECT_FALSE(results->Records[0].LoadedProfile);
  ASSERT_TRUE(results->Records[1].LoadedProfile);
  EXPECT_EQ(results->Records[1].LoadedProfile->ScreenName, "Five#5");
  // The score 8 shows that both rows of the player were kept and that the profile sits on the
  // second.
  EXPECT_EQ(results->Records[1].Score, 8);
  // A player the service could not resolve keeps its record.
  EXPECT_FALSE(results->Records[2].LoadedProfile);
  EXPECT_EQ(results->Records[2].PlayerId, 6);
}

TEST_F(LeaderboardRepliesTest, ADisabledManagerPostsNothing) {
  LeaderboardManager disabled;
  // The manager gets a working connection, so any post it made would show up in the server's list
  // at the end.
  disabled.InitDisabled(bed.social);
  EXPECT_FALSE(bed.Await(disabled.UpdateScore("weekly", 5, std::nullopt)));
  EXPECT_FALSE(bed.Await(disabled.UpdateScores({})));
  const auto top = bed.Await(disabled.QueryTop("weekly", std::nullopt, 3, 50, std::nullopt));
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->Records.empty());
  // The start of 50 comes back although nothing was asked of the service: the result repeats the
  // caller's query.
  EXPECT_EQ(top->Query.QueryMin, 50);
  const auto around = bed.Await(disabled.QueryNeighborhood("weekly", "event-1", 3, std::nullopt));
  ASSERT_TRUE(around);
  EXPECT_EQ(around->Query.GeneratedLeaderboardName, "event-1");
  const auto answers = bed.Await(disabled.PerformQuery({{.LeaderboardName = "a"}, {.LeaderboardName = "b"}}));
  ASSERT_TRUE(answers);
  // Offline the batch has an entry for both queries, unlike the empty map that a reply without
  // members gives.
  ASSERT_EQ(answers->size(), 2U);
  EXPECT_EQ(answers->at(1).ForQuery.LeaderboardName, "b");
  EXPECT_TRUE(answers->at(1).PlayerIds.empty());
  // Checked last, so that it covers the updates, the queries and the batch above together.
  EXPECT_TRUE(bed.server.Received().empty());
}

}  // namespace
}  // namespace Vevidu::Services::Social
