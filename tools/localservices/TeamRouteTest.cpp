/*
 * Runs the team actions end to end against a real SQLite file in a temporary directory, with seed
 * files written just before the route is built. Each test plays several players through Act, which
 * opens one store transaction per action, and judges the outcome by the reply's code and by the
 * team state a later Refresh or query shows. Signatures are recomputed in the test and compared
 * with those in the replies. Time stands still at a fixed start unless a test moves the fixture's
 * clock, so stamps and expiry can be checked to the second.
 */
#include "tools/localservices/TeamRoute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/HashUtils.h"
#include "common/testing/TempDirectory.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {
namespace {

using Json = TeamRoute::Json;

constexpr const char* kBuild = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
// The fixture's clock starts here, so an expected stamp is this value plus a known offset.
constexpr std::int64_t kStart = 1'800'000'000;
// Goes into the seed and into the expectations alike: a request posted at kStart expires at
// 1'800'000'600.
constexpr std::int64_t kLifetime = 600;

// Small teams and one click a request, so the limits show with few players.
std::filesystem::path WriteSeeds(const std::filesystem::path& directory) {
  // With a team size of 3, a creator and two joins fill a team and the next join is refused. The
  // empty objects and arrays are spelled out because empty braces would become null in this JSON
  // library.
  const Json teams = {
      {"configuration", {{"MaxGuildSizeDefault", 3}, {"TeamRequestConfiguration", Json::object()}}},
      {"emblemOptions", {"emblem_acorn", "emblem_comet"}},
      {"requests",
       {{"CoinRequest",
         {{"clickerMax", 1},
          {"lifetimeSeconds", kLifetime},
          {"clickerPayload", {{"Grants", Json::array()}}},
          {"receiverPayload", {{"Grants", {{{"grantType", "ResourceGrant"}, {"grantAmount", 3}}}}}}}}}}};
  std::filesystem::create_directories(directory);
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // on disk before the route reads them.
  std::ofstream(directory / "teams.json") << teams.dump();
  std::ofstream(directory / "social.json") << Json{{"blockedWords", {"grumble"}}}.dump();
  // Returning the path lets the call stand inside the route's initializer, which puts the writing
  // ahead of the route's constructor.
  return directory;
}

// The signed text rebuilt from its parts, as the game checks it.
std::string Expected(const std::string& payload, const std::string& requestId, std::int64_t poster,
                     std::int64_t clicker) {
  // The order of the parts matters: for poster 1 and clicker 2 the text ends in the request id
  // followed by "-1-2". Changing the order here or in the route alone makes the signature checks
  // fail.
  return Common::HashUtils::CreateMD5(payload + "-" + kBuild + "-" + requestId + "-" + std::to_string(poster) + "-" +
                                      std::to_string(clicker));
}

// The body for both "Create" and "Edit". In these tests policy 0 lets players in at once, 1 makes
// them wait for approval and 2 refuses them. MyLevel stays 5 even where minLevel is higher, and
// the creation still succeeds.
Json Create(const std::string& name, std::int64_t policy = 0, std::int64_t minLevel = 0,
            const std::string& emblem = "emblem_acorn") {
  return {{"TeamName", name}, {"Emblem", emblem}, {"JoinPolicy", policy}, {"MinLevel", minLevel}, {"MyLevel", 5}};
}

class TeamRouteTest : public ::testing::Test {
 protected:
  // An action the route does not know yields a null reply. The reply is filled inside the
  // transaction and handed out after it, so the next call sees what this one stored.
  Json Act(std::int64_t player, const std::string& action, const Json& body = Json::object()) {
    Json reply;
    store.Transact([&](sqlite3* db) {
      const auto answer = route.Handle({db, player, now, 7001, "en", "DE"}, action, body);
      reply = answer.value_or(Json());
    });
    return reply;
  }
  // The fallback is -1 because 0 means success: a reply object without a code then fails the
  // check. A null reply makes value() throw, which fails the test as well.
  static std::int64_t Code(const Json& reply) { return reply.value("ErrorCode", -1); }
  std::int64_t TeamIdOf(std::int64_t player) {
    std::int64_t id = 0;
    store.Transact([&](sqlite3* db) { id = route.GuildOf(db, player); });
    return id;
  }

  // Members are built in this order and destroyed in reverse. The store needs the directory, and
  // the route needs the store, the signer and the seeds, so the route has to stay below them.
  // Every test gets a fresh fixture and thus empty tables.
  Common::TempDirectory directory;
  ServiceStore store{directory.Path() / "services.sqlite"};
  UrlSigner signer{"room-key"};
  TeamRoute route{store, signer, WriteSeeds(directory.Path() / "seeds"), kBuild};
  std::int64_t now = kStart;
};

// The steps share one set of teams and run in order, so many rows rest on earlier ones. Players 2
// and 4 have to join "Otters" before player 6 can find it full with 3 of 3, and before its leader
// can be refused leave. Moving or dropping a row can change the codes of those after it.
TEST_F(TeamRouteTest, EachRuleRefusesWithItsCodeAndLeavesTheTeamsAsTheyWere) {
  // The name is printed with a failure inside the loop, which is how a failing row is found.
  struct Step {
    const char* name;
    std::int64_t player;
    std::string action;
    Json body;
    std::int64_t code;
  };
  const std::string tooLong(17, 'x');
  // Player 1 leads "Otters" (open); player 3 leads "Badgers" (approval from level 10); player 7 leads a closed team.
  ASSERT_EQ(Code(Act(1, "Create", Create("Otters"))), 0);
  ASSERT_EQ(Code(Act(3, "Create", Create("Badgers", 1, 10))), 0);
  ASSERT_EQ(Code(Act(7, "Create", Create("Hermits", 2))), 0);
  // The ids are read back rather than assumed, since the database hands them out.
  const std::int64_t otters = TeamIdOf(1);
  const std::int64_t badgers = TeamIdOf(3);
  const std::int64_t hermits = TeamIdOf(7);
  // Levels 9 and 10 against a minimum of 10 show that the limit itself is enough to ask. "The
  // Grumblers" is refused for the seed's "grumble", so the word is found inside a longer one and
  // in another case. A member is refused a second join even when it names the team they are
  // already in.
  const std::vector<Step> steps = {
      {"a second team", 1, "Create", Create("Voles"), TeamRoute::CannotJoinSecond},
      {"a name too short", 5, "Create", Create("Ab"), TeamRoute::NameTooShort},
      {"a name too long", 5, "Create", Create(tooLong), TeamRoute::NameTooLong},
      {"a blocked word", 5, "Create", Create("The Grumblers"), TeamRoute::NameProfane},
      {"an emblem not offered", 5, "Create", Create("Voles", 0, 0, "emblem_moon"), TeamRoute::BadEmblem},
      {"a policy that does not exist", 5, "Create", Create("Voles", 3), TeamRoute::RequestParseError},
      {"a join below the level", 5, "Join", {{"TeamId", badgers}, {"Level", 9}}, TeamRoute::InsufficientLevel},
      {"a join that waits", 5, "Join", {{"TeamId", badgers}, {"Level", 10}}, TeamRoute::PendingApproval},
      {"a closed team", 5, "Join", {{"TeamId", hermits}, {"Level", 50}}, TeamRoute::BadPerms},
      {"a team that does not exist", 5, "Join", {{"TeamId", 999}}, TeamRoute::UnknownTeam},
      {"an open join", 2, "Join", {{"TeamId", otters}, {"Level", 1}}, 0},
      {"a join to a second team", 2, "Join", {{"TeamId", otters}}, TeamRoute::CannotJoinSecond},
      {"an open join", 4, "Join", {{"TeamId", otters}}, 0},
      {"a full team", 6, "Join", {{"TeamId", otters}}, TeamRoute::CannotJoinFull},
      {"the leader leaving others", 1, "Leave", {}, TeamRoute::AdminCantLeave},
      {"a member kicking the leader", 2, "KickPlayer", {{"PlayerId", 1}}, TeamRoute::BadPerms},
      {"a member editing", 2, "Edit", Create("Voles"), TeamRoute::BadPerms},
      {"a member abdicating", 2, "Abdicate", {{"PlayerId", 4}}, TeamRoute::BadPerms},
      {"a member approving", 2, "ApproveInvite", {{"PlayerId", 5}}, TeamRoute::BadPerms},
      {"a kick of an outsider", 1, "KickPlayer", {{"PlayerId", 5}}, TeamRoute::NotAMember},
      {"an approval nobody asked for", 3, "ApproveInvite", {{"PlayerId", 6}}, TeamRoute::NotAMember},
      {"an outsider leaving", 6, "Leave", {}, TeamRoute::NotAMember},
      {"an outsider asking for help", 6, "CreateRequest", {{"RequestType", "CoinRequest"}}, TeamRoute::NotAMember},
      {"a help request of no known type",
       2,
       "CreateRequest",
       {{"RequestType", "StarRequest"}},
       TeamRoute::RequestParseError},
      {"an edit to a bad name", 1, "Edit", Create("Ab"), TeamRoute::NameTooShort},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const Json reply = Act(step.player, step.action, step.body);
    EXPECT_EQ(Code(reply), step.code);
    // A missing "Successful" reads as false, so a reply with code 0 has to carry it as true.
    EXPECT_EQ(reply.value("Successful", false), step.code == 0);
  }
  // Nobody moved by a refusal; the waiting join is listed with its team.
  EXPECT_EQ(TeamIdOf(5), 0);
  EXPECT_EQ(TeamIdOf(6), 0);
  const Json badgerTeam = Act(3, "Refresh")["NewTeam"];
  // Player 5 asked twice, but only the ask at level 10 left an entry; the one at level 9 was
  // refused outright.
  EXPECT_EQ(badgerTeam["PendingRequests"], Json::parse(R"([{"PlayerId": 5}])"));
  const Json otterTeam = Act(1, "Refresh")["NewTeam"];
  EXPECT_EQ(otterTeam["TeamName"], "Otters");
  // An assertion rather than an expectation, because the next line indexes into the roster.
  ASSERT_EQ(otterTeam["Roster"].size(), 3U);
  // The roster is in join order, so the creator comes first; role 2 is the leader's.
  EXPECT_EQ(otterTeam["Roster"][0]["Role"], 2);
}

TEST_F(TeamRouteTest, TheLeadPassesOnAndTheLastMemberEndsTheTeam) {
  ASSERT_EQ(Code(Act(1, "Create", Create("Otters", 1))), 0);
  const std::int64_t otters = TeamIdOf(1);
  ASSERT_EQ(Code(Act(2, "Join", {{"TeamId", otters}})), TeamRoute::PendingApproval);
  // The approval takes the player off the waiting list and into the team.
  const Json approved = Act(1, "ApproveInvite", {{"PlayerId", 2}});
  ASSERT_EQ(Code(approved), 0);
  EXPECT_EQ(approved["NewTeam"]["PendingRequests"], Json::array());
  EXPECT_EQ(TeamIdOf(2), otters);

  // Handing on the lead swaps roles but not places: player 1 stays first in the roster with role
  // 1, and player 2 stays second with role 2.
  ASSERT_EQ(Code(Act(1, "Abdicate", {{"PlayerId", 2}})), 0);
  const Json team = Act(2, "Refresh")["NewTeam"];
  EXPECT_EQ(team["Roster"][0]["Role"], 1);
  EXPECT_EQ(team["Roster"][1]["Role"], 2);
  // The former leader may leave now; the new one may not while others stay.
  EXPECT_EQ(Code(Act(2, "Leave")), TeamRoute::AdminCantLeave);
  EXPECT_EQ(Code(Act(1, "Leave")), 0);
  EXPECT_EQ(Code(Act(2, "Leave")), 0);
  // Player 2 was the last one in, so that leave deleted the team and its id is unknown from then
  // on.
  EXPECT_EQ(Code(Act(3, "Join", {{"TeamId", otters}})), TeamRoute::UnknownTeam);
  const Json refreshed = Act(2, "Refresh");
  EXPECT_EQ(Code(refreshed), 0);
  // Outside a team a refresh still succeeds; the missing key is what tells the client there is no
  // team.
  EXPECT_FALSE(refreshed.contains("NewTeam"));
}

TEST_F(TeamRouteTest, AHelpRequestTakesItsClicksOnceEachAndSignsBothPayloads) {
  ASSERT_EQ(Code(Act(1, "Create", Create("Otters"))), 0);
  const std::int64_t otters = TeamIdOf(1);
  ASSERT_EQ(Code(Act(2, "Join", {{"TeamId", otters}})), 0);
  ASSERT_EQ(Code(Act(3, "Join", {{"TeamId", otters}})), 0);
  const Json created = Act(1, "CreateRequest", {{"RequestType", "CoinRequest"}, {"GameSpecificData", "coins"}});
  ASSERT_EQ(Code(created), 0);
  const Json& request = created["NewRequest"];
  const std::string id = request["UniqueId"];
  EXPECT_EQ(request["ClickerMax"], 1);
  EXPECT_EQ(request["ExpiresOn"], kStart + kLifetime);
  EXPECT_EQ(request["GameSpecificMetaData"], "coins");
  // The request id defaults to the one just created; another can be passed to reach the
  // unknown-request case.
  const auto click = [&](std::int64_t player, const std::string& requestId = "") {
    return Act(player, "ClickRequest",
               {{"RequestType", "CoinRequest"},
                {"RequestId", requestId.empty() ? id : requestId},
                {"OwningPlayerId", 1},
                {"GameSpecificData", ""}});
  };

  EXPECT_EQ(Code(click(1)), TeamRoute::BadPerms);
  const Json clicked = click(2);
  ASSERT_EQ(Code(clicked), 0);
  const std::string clickPayload = clicked["ClickPayload"];
  EXPECT_EQ(clicked["Signature"], Expected(clickPayload, id, 1, 2));
  // One added space, or poster and clicker swapped, has to change the signature, which shows that
  // the payload and the order of the players are both covered.
  EXPECT_NE(clicked["Signature"], Expected(clickPayload + " ", id, 1, 2));
  EXPECT_NE(clicked["Signature"], Expected(clickPayload, id, 2, 1));
  EXPECT_EQ(clicked["NewRequest"]["Clickers"].size(), 1U);
  // The request is already full at 1 of 1, so this succeeds only if the route looks for the
  // player's own earlier click before it checks the limit.
  const Json clickedAgain = click(2);
  ASSERT_EQ(Code(clickedAgain), 0) << "a repeat answers like the first";
  EXPECT_EQ(clickedAgain["Signature"], clicked["Signature"]);
  EXPECT_EQ(clickedAgain["NewRequest"]["Clickers"].size(), 1U) << "and counts nothing more";
  EXPECT_EQ(Code(click(3)), TeamRoute::RequestFull);
  EXPECT_EQ(Code(click(3, "no-such-request")), TeamRoute::UnknownRequest);

  const auto claim = [&](std::int64_t player, std::int64_t clicker) {
    return Act(player, "ClaimRequest", {{"RequestId", id}, {"ClickingPlayer", clicker}, {"GameSpecificData", ""}});
  };
  EXPECT_EQ(Code(claim(2, 2)), TeamRoute::BadPerms);
  // Player 3's click was refused as full, so no click of theirs exists to claim.
  EXPECT_EQ(Code(claim(1, 3)), TeamRoute::NotClicked);
  const Json claimed = claim(1, 2);
  ASSERT_EQ(Code(claimed), 0);
  EXPECT_EQ(claimed["Signature"], Expected(claimed["Payload"], id, 1, 2));
  const Json again = claim(1, 2);
  ASSERT_EQ(Code(again), 0) << "a repeat answers like the first";
  EXPECT_EQ(again["Payload"], claimed["Payload"]);
  EXPECT_EQ(again["Signature"], claimed["Signature"]);

  // The history counts the send and the click; an expired request leaves the roster.
  Json state;
  store.Transact([&](sqlite3* db) { state = route.MemberState(db, 2); });
  // One stamp after two click calls: the repeat was not recorded again.
  EXPECT_EQ(state["RequestState"]["Types"]["CoinRequest"]["RecentClicks"], Json::array({kStart}));
  EXPECT_EQ(Act(1, "Refresh")["NewTeam"]["Roster"][0]["OutstandingRequests"].size(), 1U);
  // Exactly at the expiry second the request is gone from the roster, while one second earlier it
  // would still be open.
  now = kStart + kLifetime;
  EXPECT_EQ(Act(1, "Refresh")["NewTeam"]["Roster"][0]["OutstandingRequests"].size(), 0U);
}

TEST_F(TeamRouteTest, SearchAndRecommendListOnlyTheTeamsThatFit) {
  ASSERT_EQ(Code(Act(1, "Create", Create("Otters"))), 0);
  ASSERT_EQ(Code(Act(2, "Create", Create("Otter Pond", 0, 20))), 0);
  ASSERT_EQ(Code(Act(3, "Create", Create("Hermits", 2))), 0);
  const auto names = [](const Json& reply) {
    std::vector<std::string> found;
    for (const auto& summary : reply["Results"]) found.push_back(summary["TeamName"]);
    return found;
  };
  EXPECT_EQ(names(Act(5, "Search", {{"SearchTerm", "otter"}})), (std::vector<std::string>{"Otters", "Otter Pond"}));
  // No name holds a percent sign, so nothing is found; read as a wildcard it would match all three
  // teams.
  EXPECT_EQ(names(Act(5, "Search", {{"SearchTerm", "%"}})), std::vector<std::string>{});
  // The offset skips "Otters", the first match by team id.
  EXPECT_EQ(names(Act(5, "Search", {{"SearchTerm", "otter"}, {"Offset", 1}})), std::vector<std::string>{"Otter Pond"});
  // At level 5 "Otter Pond" is out for its minimum of 20, and "Hermits" is out because it is
  // closed.
  EXPECT_EQ(names(Act(5, "Recommend", {{"Level", 5}})), std::vector<std::string>{"Otters"});
  // Level 30 would do for "Otters" too, but player 1 is already in it.
  EXPECT_EQ(names(Act(1, "Recommend", {{"Level", 30}})), std::vector<std::string>{"Otter Pond"});
  // The unknown id 999 is left out of the result instead of failing the whole call.
  const Json summaries = Act(5, "GetSummaries", {{"TeamIds", {TeamIdOf(1), 999}}});
  ASSERT_EQ(summaries["TeamSummaries"].size(), 1U);
  EXPECT_EQ(summaries["TeamSummaries"][0]["MemberCount"], 1);
  EXPECT_EQ(summaries["TeamSummaries"][0]["MemberCapacity"], 3);
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
