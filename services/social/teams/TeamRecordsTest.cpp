/*
 * Checks how the team records read JSON: which bad field makes a parse fail and with what log
 * line, what is skipped or kept instead, and what the parsed objects then answer. The table-driven
 * parse tests build a valid record with TeamObjects for each case, apply one change, and compare
 * the result and the log. The other tests feed records shaped by hand and look at the fields. Each
 * table case has its own log sink and target object, so nothing carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/PlayerProfile.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamConfiguration.h"
#include "services/social/teams/TeamMemberRequestState.h"
#include "services/social/teams/TeamSummary.h"
#include "services/social/teams/testing/TeamObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// One change to a valid record and what the parse then says.
struct ParseCase {
  const char* name;
  // Edits the valid record in place before it is parsed; an empty body leaves it valid.
  std::function<void(JsonValue&)> change;
  bool accepted;
  // Text that must match exactly one log entry. An empty string skips the log check, so such a
  // case does not assert that nothing was logged.
  const char* logged;
};

// Zero counts as missing for the team id and the capacity, and an empty language is refused like
// an absent one. The country may be absent, and a policy of 7 passes because only its sign matters
// here. A roster or pending entry that is not an object fails the whole team; those two cases
// check only the refusal.
TEST(TeamRecordsTest, TeamParseRefusesAtTheFirstMissingRequiredKey) {
  const std::vector<ParseCase> cases = {
      {"valid", [](JsonValue&) {}, true, ""},
      {"team id 0", [](JsonValue& t) { t["TeamId"] = 0; }, false, "Failed to parse team, no team id was set"},
      {"no team id", [](JsonValue& t) { t.erase("TeamId"); }, false, "Failed to parse team, no team id was set"},
      {"team id as text", [](JsonValue& t) { t["TeamId"] = "9"; }, false, "Failed to parse team, no team id was set"},
      {"no app id", [](JsonValue& t) { t.erase("AppId"); }, false, "Failed to parse team, no app id was set"},
      {"empty language", [](JsonValue& t) { t["Language"] = ""; }, false,
       "Failed to parse team - no language was provided"},
      {"no country", [](JsonValue& t) { t.erase("Country"); }, true, ""},
      {"no name", [](JsonValue& t) { t.erase("TeamName"); }, false, "Failed to parse team - no team name was provided"},
      {"no emblem", [](JsonValue& t) { t.erase("Emblem"); }, false, "Failed to parse team - no emblem was provided"},
      {"capacity 0", [](JsonValue& t) { t["MaxCapacity"] = 0; }, false,
       "failed to parse team - no max capacity was provided"},
      {"negative policy", [](JsonValue& t) { t["JoinPolicy"] = -1; }, false,
       "Failed to parse team, no join policy was set"},
      {"unknown policy kept", [](JsonValue& t) { t["JoinPolicy"] = 7; }, true, ""},
      {"no roster", [](JsonValue& t) { t.erase("Roster"); }, false, "Team was missing roster!"},
      {"roster of another kind", [](JsonValue& t) { t["Roster"] = JsonValue::object(); }, false,
       "Team was missing roster!"},
      {"roster entry not an object", [](JsonValue& t) { t["Roster"] = JsonValue::array({5}); }, false, ""},
      {"pending entry not an object", [](JsonValue& t) { t["PendingRequests"] = JsonValue::array({"x"}); }, false, ""},
  };
  for (const ParseCase& c : cases) {
    // Created before the parse and once per case, so the count of 1 below covers this case alone.
    Engine::TestLogSink log;
    JsonValue raw = TeamObjects::Team(9, JsonValue::array({TeamObjects::Member(20, 2)}));
    c.change(raw);
    Team team;
    EXPECT_EQ(team.BaseParse(raw), c.accepted) << c.name;
    // Compares the first character, since comparing the pointers would not tell whether the text
    // is empty.
    if (*c.logged != '\0') {
      EXPECT_EQ(log.Matching(c.logged).size(), 1u) << c.name;
    }
  }
}

// Entries that are objects but hold bad values do not fail the team. A bad roster member stays in
// the list, while a bad join request is left out, so the two lists shrink differently.
TEST(TeamRecordsTest, TeamKeepsItsRosterAndDropsBadJoinRequests) {
  Engine::TestLogSink log;
  JsonValue badMember = TeamObjects::Member(31, 1);
  // The negative role fails the member's own parse, which logs two lines: one for the role and one
  // for the member.
  badMember["Role"] = -2;
  // Player 20 comes twice, first with role 2 and then with role 0, and both entries stay. The
  // number 4 in the first one's request list is not an object, so it is logged and skipped,
  // leaving one request.
  JsonValue raw = TeamObjects::Team(
      9, JsonValue::array({TeamObjects::Member(20, 2, JsonValue::array({TeamObjects::Request("r1", 20), 4})), badMember,
                           TeamObjects::Member(20, 0)}));
  // The player id of -1 drops the middle entry, so 40 and 41 remain and 41 moves up to index 1.
  raw["PendingRequests"] = JsonValue::array({{{"PlayerId", 40}}, {{"PlayerId", -1}}, {{"PlayerId", 41}}});
  raw["WeeklyRequestVolume"] = 12;
  Team team;
  ASSERT_TRUE(team.BaseParse(raw));
  ASSERT_EQ(team.Roster.size(), 3u);
  // The refused member is kept with what it read, as a plain member.
  EXPECT_EQ(team.Roster[1].PlayerId, 31);
  EXPECT_EQ(team.Roster[1].Role, TeamRole::Member);
  EXPECT_EQ(log.Matching("Failed to load role for team member").size(), 1u);
  EXPECT_EQ(log.Matching("Failed to parse a team member").size(), 1u);
  EXPECT_EQ(log.Matching("Failed to parse request, was not an object").size(), 1u);
  ASSERT_EQ(team.Roster[0].OutstandingRequests.size(), 1u);
  // Members and join requests point back to the very object that parsed them, so the address of
  // the local team is compared.
  EXPECT_EQ(team.Roster[0].ContainingTeam, &team);
  ASSERT_EQ(team.PendingRequests.size(), 2u);
  EXPECT_EQ(team.PendingRequests[1].PlayerId, 41);
  EXPECT_EQ(team.PendingRequests[1].ContainingTeam, &team);
  EXPECT_EQ(team.JoinPolicy, TeamJoinPolicy::TeamPolicyApproval);
  // The weekly volume of 12 set above lands in RecentHelps, and the summary below carries it on as
  // WeeklyHelps.
  EXPECT_EQ(team.RecentHelps, 12);
  // The first entry of a player answers for him.
  EXPECT_EQ(team.GetRole(20), TeamRole::Admin);
  // A player outside the roster gets a role value of his own kind and a null member, so a caller
  // of GetMember has to check the pointer.
  EXPECT_EQ(team.GetRole(77), TeamRole::NotAMember);
  EXPECT_EQ(team.GetMember(77), nullptr);
  // The lookup returns a pointer into the member's own list, not to a copy. Ids are compared with
  // their case, so "R1" does not find "r1".
  EXPECT_EQ(team.Roster[0].GetTeamMemberRequest("r1"), &team.Roster[0].OutstandingRequests[0]);
  EXPECT_EQ(team.Roster[0].GetTeamMemberRequest("R1"), nullptr);

  // The count of 3 includes both entries of player 20. Capacity, emblem, language and country are
  // not set in this test; they come from the record TeamObjects builds.
  const TeamSummary summary = team.ToSummary();
  EXPECT_EQ(summary.TeamId, 9);
  EXPECT_EQ(summary.TeamMemberCount, 3);
  EXPECT_EQ(summary.TeamMemberCapacity, 20);
  EXPECT_EQ(summary.TeamEmblem, "Wave");
  EXPECT_EQ(summary.TeamLanguage, "EN");
  EXPECT_EQ(summary.TeamCountry, "SE");
  EXPECT_EQ(summary.WeeklyHelps, 12);
  EXPECT_FALSE(summary.IsAwaiting);
}

// An empty roster differs from a missing one: without the "Roster" key the parse is refused, as
// the first test shows.
TEST(TeamRecordsTest, AnEmptyRosterIsAValidTeam) {
  Team team;
  EXPECT_TRUE(team.BaseParse(TeamObjects::Team(9)));
  EXPECT_TRUE(team.Roster.empty());
}

// Only the last '#' cuts, so "A#b#c" keeps "A#b". A name without one is unchanged, and "#x" leaves
// an empty string rather than failing.
TEST(TeamRecordsTest, NamesDropTheirSuffixAtTheLastHash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Otters#7", "Otters"}, {"A#b#c", "A#b"}, {"Plain", "Plain"}, {"#x", ""}};
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(TeamSummary::WithoutSuffix(name), shown) << name;
  }
  Team team;
  // The team's own method has to cut the name the same way as the static one of the summary.
  ASSERT_TRUE(team.BaseParse(TeamObjects::Team(9, JsonValue::array(), "Owls#12")));
  EXPECT_EQ(team.TeamNameWithoutSuffix(), "Owls");
}

// A summary is more lenient than a team: a team id or capacity of 0 passes and only a negative one
// is refused. "IsNewbie" must be present, yet a number in place of a boolean is accepted.
TEST(TeamRecordsTest, SummaryParseAcceptsZerosAndRefusesNegatives) {
  const std::vector<ParseCase> cases = {
      {"valid", [](JsonValue&) {}, true, ""},
      {"team id 0", [](JsonValue& s) { s["TeamId"] = 0; }, true, ""},
      {"negative team id", [](JsonValue& s) { s["TeamId"] = -1; }, false, "Team summary missing team id"},
      {"no name", [](JsonValue& s) { s.erase("TeamName"); }, false, "Team summary missing team name"},
      {"negative count", [](JsonValue& s) { s["MemberCount"] = -1; }, false, "Team summary missing member count"},
      {"capacity 0", [](JsonValue& s) { s["MemberCapacity"] = 0; }, true, ""},
      {"negative capacity", [](JsonValue& s) { s["MemberCapacity"] = -3; }, false,
       "Team summary missing member capacity"},
      {"no language", [](JsonValue& s) { s.erase("TeamLanguage"); }, false, "Team summary missing language"},
      {"no emblem", [](JsonValue& s) { s.erase("TeamEmblem"); }, false, "Team summary missing emblem"},
      {"no newbie key", [](JsonValue& s) { s.erase("IsNewbie"); }, false, "Team missing newbie declaration"},
      {"newbie of another kind", [](JsonValue& s) { s["IsNewbie"] = 1; }, true, ""},
      {"negative policy", [](JsonValue& s) { s["TeamJoinPolicy"] = -1; }, false, "Team missing join policy"},
      {"negative score", [](JsonValue& s) { s["TotalProgressionScore"] = -1; }, false,
       "Team summary missing total progression score"},
  };
  for (const ParseCase& c : cases) {
    Engine::TestLogSink log;
    JsonValue raw = TeamObjects::Summary(4);
    c.change(raw);
    TeamSummary summary;
    EXPECT_EQ(summary.BaseParse(raw), c.accepted) << c.name;
    if (*c.logged != '\0') {
      EXPECT_EQ(log.Matching(c.logged).size(), 1u) << c.name;
    }
  }
  // The table looks only at the result and the log, so the values are checked here. "IsNewbie"
  // fills IsNewbieGuild, while the member count of 2 and the weekly helps of 1 come from the
  // TeamObjects record.
  JsonValue awaiting = TeamObjects::Summary(4);
  awaiting["IsAwaiting"] = true;
  awaiting["IsNewbie"] = true;
  TeamSummary summary;
  ASSERT_TRUE(summary.BaseParse(awaiting));
  EXPECT_TRUE(summary.IsAwaiting);
  EXPECT_TRUE(summary.IsNewbieGuild);
  EXPECT_EQ(summary.TeamMemberCount, 2);
  EXPECT_EQ(summary.WeeklyHelps, 1);
}

// A player id of 0 is accepted for the poster and for a clicker, but a ClickerMax of 0 is refused.
// The payloads are JSON text inside a string: one case cuts the text short, the other puts a
// number under "Grants", and either fails the whole request.
TEST(TeamRecordsTest, RequestParseRefusesAtTheFirstBadPart) {
  JsonValue badClicker = TeamObjects::Clicker(8);
  // Fails the clicker's date check. One case captures this object by reference, so it is declared
  // before the table and outlives it.
  badClicker["ClickedOn"] = -1;
  const std::vector<ParseCase> cases = {
      {"valid", [](JsonValue&) {}, true, ""},
      {"no id", [](JsonValue& r) { r["UniqueId"] = ""; }, false,
       "Failed to parse team member request, no unique id was provided"},
      {"poster 0", [](JsonValue& r) { r["PlayerId"] = 0; }, true, ""},
      {"negative poster", [](JsonValue& r) { r["PlayerId"] = -1; }, false,
       "Failed to parse team member request, player id was not provided"},
      {"no posted on", [](JsonValue& r) { r.erase("PostedOn"); }, false,
       "Failed to parse team member request, posted on time was not provided"},
      {"negative expiry", [](JsonValue& r) { r["ExpiresOn"] = -5; }, false,
       "Failed to parse team member request, expires on time was not provided"},
      {"no type", [](JsonValue& r) { r.erase("Type"); }, false,
       "Failed to parse team member request, no type was provided"},
      {"clicker max 0", [](JsonValue& r) { r["ClickerMax"] = 0; }, false,
       "Failed to parse team member request, no clicker max was provided"},
      {"no clicker max", [](JsonValue& r) { r.erase("ClickerMax"); }, false,
       "Failed to parse team member request, no clicker max was provided"},
      {"no clickers", [](JsonValue& r) { r.erase("Clickers"); }, false,
       "Failed to parse team member requests - clickers structure was not provided"},
      {"clicker not an object",
       [](JsonValue& r) {
         // The valid clicker in front shows that the entries after the first are checked too.
         r["Clickers"] = JsonValue::array({TeamObjects::Clicker(8), 3});
       },
       false, "Failed to parse team member request - clicker was not an object"},
      {"one bad clicker",
       [&badClicker](JsonValue& r) {
         // A refused clicker is not skipped: the good one before it does not save the request.
         r["Clickers"] = JsonValue::array({TeamObjects::Clicker(7), badClicker});
       },
       false, "Failed to parse request clicker, no clicked on date was provided"},
      {"clicker 0", [](JsonValue& r) { r["Clickers"] = JsonValue::array({TeamObjects::Clicker(0)}); }, true, ""},
      {"clicker payload refused", [](JsonValue& r) { r["ClickerPayload"] = R"({"Grants": [)"; }, false,
       "Failed to parse clicker payload"},
      {"receiver payload refused", [](JsonValue& r) { r["ReceiverPayload"] = R"({"Grants": 5})"; }, false,
       "Failed to parse receiver payload"},
  };
  for (const ParseCase& c : cases) {
    Engine::TestLogSink log;
    JsonValue raw = TeamObjects::Request("r1", 20);
    c.change(raw);
    TeamMemberRequest request;
    EXPECT_EQ(request.BaseParse(raw), c.accepted) << c.name;
    if (*c.logged != '\0') {
      EXPECT_EQ(log.Matching(c.logged).size(), 1u) << c.name;
    }
  }
}

// Clickers are keyed by player id, so three entries leave two. Player 8 comes first at 100 and
// then at 300 with the claim set, and the second entry replaces the first.
TEST(TeamRecordsTest, RequestKeepsTheLaterClickerOfAnIdAndItsGrants) {
  JsonValue raw = TeamObjects::Request(
      "r1", 20,
      JsonValue::array({TeamObjects::Clicker(8, 100), TeamObjects::Clicker(9), TeamObjects::Clicker(8, 300, true)}));
  TeamMemberRequest request;
  ASSERT_TRUE(request.BaseParse(raw));
  ASSERT_EQ(request.Clickers.size(), 2u);
  EXPECT_EQ(request.Clickers.at(8).ClickedOn, 300);
  EXPECT_TRUE(request.Clickers.at(8).Claimed);
  // The grants are read from the payload strings of the TeamObjects record; the amount of 25 and
  // the maximum of 3 are set there too.
  ASSERT_EQ(request.ClickerGrants.size(), 1u);
  EXPECT_EQ(request.ClickerGrants[0].grant_amount(), 25);
  EXPECT_EQ(request.ReceiverGrants.size(), 1u);
  EXPECT_EQ(request.ClickersMax, 3);
  EXPECT_EQ(request.GameSpecificUserData, "user");

  // Without clickers and without payloads the request stands, granting nothing.
  JsonValue bare = TeamObjects::Request("r2", 20);
  // An absent payload is not a malformed one: removing the key leaves the grants empty, while text
  // that cannot be read refuses the request.
  bare.erase("ClickerPayload");
  bare.erase("ReceiverPayload");
  TeamMemberRequest plain;
  ASSERT_TRUE(plain.BaseParse(bare));
  EXPECT_TRUE(plain.Clickers.empty());
  EXPECT_TRUE(plain.ClickerGrants.empty());
}

// Covers both ways a history fills, by parsing and by recording, and the counts taken from it.
TEST(TeamRecordsTest, RequestHistoryCountsFromTheThresholdOn) {
  TeamMemberState state;
  // "x" and 200.5 are not integers, so two sends remain. "Broken" holds a number instead of an
  // object and gets no entry, yet the parse succeeds.
  ASSERT_TRUE(state.BaseParse(JsonValue::parse(
      R"({"RequestState": {"Types": {"CoinRequest": {"RecentSends": [100, "x", 200.5, 300], "RecentClicks": [150]},
                                     "Broken": 4}}})")));
  const TeamMemberRequestState& history = state.RequestState;
  ASSERT_EQ(history.StateByType.size(), 1u);
  EXPECT_EQ(history.StateByType.at("CoinRequest").RecentSends, (std::vector<std::int64_t>{100, 300}));
  EXPECT_EQ(history.StateByType.at("CoinRequest").RequestType, "CoinRequest");
  struct Case {
    const char* type;
    std::int64_t threshold;
    std::int32_t sends;
    std::int32_t clicks;
  };
  // The sends are 100 and 300 and the click is 150. A threshold of 100 still counts the send at
  // 100, 101 leaves only the one at 300, 151 drops the click, and 301 drops everything. The type
  // never seen gives 0 for both.
  const std::vector<Case> cases = {
      {"CoinRequest", 0, 2, 1},   {"CoinRequest", 100, 2, 1}, {"CoinRequest", 101, 1, 1},
      {"CoinRequest", 151, 1, 0}, {"CoinRequest", 301, 0, 0}, {"LifeRequest", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(history.CountSendsSince(c.type, c.threshold), c.sends) << c.type << " " << c.threshold;
    EXPECT_EQ(history.CountClicksSince(c.type, c.threshold), c.clicks) << c.type << " " << c.threshold;
  }

  // Recording needs no earlier parse. The first send creates the entry with no clicks, and the
  // click recorded later joins the same entry without touching the send.
  TeamMemberRequestState fresh;
  fresh.RecordSend("LifeRequest", 500);
  EXPECT_EQ(fresh.CountSendsSince("LifeRequest", 500), 1);
  EXPECT_EQ(fresh.CountClicksSince("LifeRequest", 0), 0);
  fresh.RecordClick("LifeRequest", 600);
  EXPECT_EQ(fresh.CountClicksSince("LifeRequest", 600), 1);
  EXPECT_EQ(fresh.StateByType.at("LifeRequest").RecentSends.size(), 1u);

  // A state without a history block still stands, empty.
  TeamMemberState empty;
  EXPECT_TRUE(empty.BaseParse(JsonValue::object()));
  EXPECT_TRUE(empty.RequestState.StateByType.empty());
}

// A request type that is not an object is logged by name and skipped, and the rest of the
// configuration still applies.
TEST(TeamRecordsTest, ConfigurationKeepsTheRequestTypesThatAreObjects) {
  Engine::TestLogSink log;
  TeamConfiguration configuration;
  ASSERT_TRUE(configuration.BaseParse(JsonValue::parse(R"({
      "AllowNewbieGuilds": true, "MaxGuildSizeDefault": 30, "NewbieGuildSize": 50,
      "TeamRequestConfiguration": {
        "CoinRequest": {"ReceiverLimitCount": 1, "ReceiverLimitFreq": 28800, "ClickerLimitCount": 5,
                        "ClickerLimitFreq": 3600},
        "Broken": [1],
        "LifeRequest": {"ClickerLimitCount": 2}}})")));
  // The JSON keys say "Guild" where the fields say Team, so a rename on one side must not be
  // carried to the other.
  EXPECT_TRUE(configuration.AllowNewbieTeams);
  EXPECT_EQ(configuration.MaxTeamSizeDefault, 30);
  EXPECT_EQ(configuration.NewbieTeamSize, 50);
  ASSERT_EQ(configuration.RequestConfigurations.size(), 2u);
  const TeamRequestConfiguration& coins = configuration.RequestConfigurations.at("CoinRequest");
  EXPECT_EQ(coins.RequestType, "CoinRequest");
  EXPECT_EQ(coins.ReceiverLimitFreq, 28800);
  EXPECT_EQ(coins.ClickerLimitCount, 5);
  EXPECT_EQ(coins.ClickerLimitFreq, 3600);
  // This type gives just one of the limits and is kept all the same.
  EXPECT_EQ(configuration.RequestConfigurations.at("LifeRequest").ClickerLimitCount, 2);
  EXPECT_EQ(log.Matching("Failed to parse request type Broken was not an object").size(), 1u);

  // An empty object is accepted too, so no key of the configuration is required.
  TeamConfiguration none;
  EXPECT_TRUE(none.BaseParse(JsonValue::object()));
  EXPECT_TRUE(none.RequestConfigurations.empty());
}

// The pointer tells an absent state from an empty one: null without the key, an object with no
// types when the key holds {}. Code using TeamState must therefore check it first.
TEST(TeamRecordsTest, ProfilesCarryTheTeamMemberStateOnlyWhenSent) {
  JsonValue raw = {{"PlayerId", 41}, {"AppId", 5}, {"ScreenName", "Me#41"}};
  EXPECT_EQ(PlayerProfile::Parse(raw)->TeamState, nullptr);
  raw["TeamMemberState"] = JsonValue::object();
  const auto empty = PlayerProfile::Parse(raw);
  ASSERT_NE(empty->TeamState, nullptr);
  EXPECT_TRUE(empty->TeamState->RequestState.StateByType.empty());
  // A braced pair that starts with a string becomes a key and its value, while {500} becomes an
  // array of one. The history thus holds a single send at 500, which a threshold of 500 still
  // counts.
  raw["TeamMemberState"] = {{"RequestState", {{"Types", {{"CoinRequest", {{"RecentSends", {500}}}}}}}}};
  EXPECT_EQ(PlayerProfile::Parse(raw)->TeamState->RequestState.CountSendsSince("CoinRequest", 500), 1);
}

}  // namespace
}  // namespace Vevidu::Services::Social
