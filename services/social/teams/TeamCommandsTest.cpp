/*
 * Checks the team commands from both ends: what they send, against a golden file, and what they
 * make of replies, through ParseResponse. EveryCommand builds the list of commands for the first
 * two tests; the later tests build the ones they need and feed them replies, many of them made
 * with TeamObjects. CachingManager records which teams reach a real TeamManager, so a test can
 * tell a reply that was only read from one that changed the cached team. A TestLogSink has to
 * exist before the parse whose log lines it counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamListCommands.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamMemberRequestState.h"
#include "services/social/teams/TeamRequestCommands.h"
#include "services/social/teams/TeamRosterCommands.h"
#include "services/social/teams/testing/TeamObjects.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// Default-constructs the command, sets its manager, which may be null, and then lets fill set the
// fields. Calling an empty std::function would throw, hence the test before the call.
template <class Command>
std::unique_ptr<BaseTeamCommand> Make(TeamManager* manager, const std::function<void(Command&)>& fill = {}) {
  auto command = std::make_unique<Command>();
  command->OwningManager = manager;
  if (fill) fill(*command);
  return command;
}

// The order here is the order of the golden file, so moving or adding a command changes the
// expected text. SearchForTeamsCommand has to stay last, because the golden test casts the last
// entry to that type.
std::vector<std::unique_ptr<BaseTeamCommand>> EveryCommand(TeamManager* manager) {
  std::vector<std::unique_ptr<BaseTeamCommand>> all;
  // This id is above 4,294,967,295, the largest unsigned 32-bit value, so a command that narrowed
  // it would write a different number into the transcript.
  all.push_back(Make<AbdicateLeadershipCommand>(manager, [](auto& c) { c.PlayerId = 9'000'000'001; }));
  all.push_back(Make<ApprovePendingInviteCommand>(manager, [](auto& c) { c.PlayerId = 31; }));
  all.push_back(Make<ClaimRequestRewardCommand>(manager, [](auto& c) {
    c.ClickingPlayerId = 32;
    c.GameSpecificData = "claim-meta";
    c.RequestId = "9b2f52d4-8c2e-4c59-a3f0-0d6f1c2b7e11";
  }));
  all.push_back(Make<ClickRequestCommand>(manager, [](auto& c) {
    c.RequestType = "CoinRequest";
    c.GameSpecificData = "click-meta";
    c.RequestId = "9b2f52d4-8c2e-4c59-a3f0-0d6f1c2b7e11";
    c.OwningPlayerId = 20;
  }));
  all.push_back(Make<CreateTeamCommand>(manager, [](auto& c) {
    c.TeamName = "Otters";
    c.MinLevel = 4;
    c.EmblemOption = "Wave";
    c.ProgressionScore = 1200;
    c.MyLevel = 9;
    c.JoinPolicy = 1;
  }));
  all.push_back(Make<CreateRequestCommand>(manager, [](auto& c) {
    c.RequestType = "CoinRequest";
    c.GameSpecificData = "ask";
  }));
  all.push_back(Make<EditTeamCommand>(manager, [](auto& c) {
    c.TeamName = "Owls";
    c.MinLevel = 2;
    c.EmblemOption = "Leaf";
    c.MyLevel = 9;
    c.JoinPolicy = 0;
  }));
  // One small id and one too large for 32 bits go through the same list.
  all.push_back(Make<GetTeamSummariesCommand>(manager, [](auto& c) { c.TeamIds = {4, 9'000'000'002}; }));
  all.push_back(Make<IgnorePendingInvitesCommand>(manager, [](auto& c) { c.PlayerIdsToIgnore = {40, 41}; }));
  all.push_back(Make<JoinTeamCommand>(manager, [](auto& c) {
    c.TeamId = 4;
    c.Level = 7;
    c.ProgressionScore = 300;
  }));
  all.push_back(Make<KickPlayerCommand>(manager, [](auto& c) { c.PlayerId = 33; }));
  all.push_back(Make<LeaveTeamCommand>(manager, [](auto& c) { c.ProgressionScore = 310; }));
  all.push_back(Make<RecommendTeamsCommand>(manager, [](auto& c) { c.MyLevel = 7; }));
  all.push_back(Make<RefreshTeamCommand>(manager));
  all.push_back(Make<RegisterForTeamsCommand>(manager, [](auto& c) { c.ProgressionScore = 320; }));
  all.push_back(Make<SearchForTeamsCommand>(manager, [](auto& c) {
    c.SearchTerm = "ott";
    c.Count = 20;
    c.Offset = 40;
  }));
  return all;
}

// The action, its query and its body with one key a line.
std::string Transcript(const std::vector<std::unique_ptr<BaseTeamCommand>>& commands) {
  // Each command gives a header line with "== ", the action name and its query pairs, then one
  // indented line for each body key. A difference from the golden file therefore points at a
  // single key of a single command.
  std::ostringstream out;
  for (const auto& command : commands) {
    Common::HttpFields query;
    command->AppendQueryArgs(query);
    out << "== " << command->ActionName();
    for (const auto& [key, value] : query) out << " " << key << "=" << value;
    out << "\n";
    // The body is parsed again instead of being printed as it stands, so the transcript compares
    // keys and values and not the spacing of the text. A body that is not JSON throws here and
    // fails the test.
    const JsonValue body = JsonValue::parse(command->PostBody());
    for (const auto& [key, value] : body.items()) {
      out << "  " << key << ": " << Accounts::ServiceCommand::Write(value) << "\n";
    }
  }
  return out.str();
}

// The directory is a macro that has to be defined when the test is built.
std::string GoldenPath() { return std::string(VEVIDU_TEAMS_TESTDATA_DIR) + "/team_command_bodies.txt"; }

// With VEVIDU_UPDATE_GOLDEN set, the file is rewritten first and then read back and compared like
// in a normal run. Any value of the variable counts, even an empty one, since only its presence is
// tested.
TEST(TeamCommandsTest, EveryBodyMatchesTheGoldenFile) {
  const std::string transcript = Transcript(EveryCommand(nullptr));
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr) {
    // The temporary stream closes at the end of this statement, so the text is on file before it
    // is opened for reading below. Binary mode on both sides keeps line ends as they are on every
    // platform.
    std::ofstream(GoldenPath(), std::ios::binary) << transcript;
  }
  std::ifstream file(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(file) << GoldenPath() << " is missing; write it with VEVIDU_UPDATE_GOLDEN=1";
  // Braces are used because the same line with parentheses would declare a function.
  const std::string golden{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(golden, transcript);

  // The check sees a change of one value.
  auto changed = EveryCommand(nullptr);
  // The offset goes from 40 to 41 and nothing else changes, so the comparison below fails if the
  // transcript does not show that field. The cast is unchecked and relies on the last command
  // being the search.
  static_cast<SearchForTeamsCommand&>(*changed.back()).Offset = 41;
  EXPECT_NE(golden, Transcript(changed));
}

// ParseResponse returns the wider ServiceResponse type, so the cast checks that a social response
// came back. A fatal assertion cannot be used in a function that returns a value, which is why a
// null is reported here but still returned, and callers that go on to use it assert first.
std::shared_ptr<BaseSocialCommandResponse> Read(const BaseTeamCommand& command, const std::string& text) {
  auto response = std::dynamic_pointer_cast<BaseSocialCommandResponse>(command.ParseResponse(text));
  EXPECT_NE(response, nullptr) << command.TeamAction() << ": " << text;
  return response;
}

TEST(TeamCommandsTest, EveryReplyThatIsNoObjectIsUnreadable) {
  for (const auto& command : EveryCommand(nullptr)) {
    // The first text is not JSON at all; the other two are valid JSON but an array and a string.
    // All three must end with the same code and a single error line.
    for (const std::string text : {"not json", "[1]", "\"text\""}) {
      // A new sink for each text starts the count of log lines again from zero.
      Engine::TestLogSink log;
      const auto response = Read(*command, text);
      ASSERT_NE(response, nullptr);
      EXPECT_FALSE(response->Successful) << command->TeamAction() << ": " << text;
      EXPECT_EQ(response->ErrorCode, 1003) << command->TeamAction() << ": " << text;
      EXPECT_EQ(log.Matching("Failed to parse json correctly").size(), 1u) << command->TeamAction();
    }
  }
}

// A manager that only caches what the parsers hand it, starting in team 1.
struct CachingManager {
  // The first team is applied before the subscription is made, so updates starts empty and holds
  // only what the command under test causes. The callback keeps a pointer to this object, which
  // must therefore stay where it was built.
  CachingManager() {
    auto team = std::make_shared<Team>();
    // Constructors cannot use fatal assertions, so a bad setup team is reported and the test runs
    // on.
    EXPECT_TRUE(team->BaseParse(TeamObjects::Team(1, JsonValue::array({TeamObjects::Member(20, 2)}))));
    manager.UpdateMyTeam(std::move(team), "setup");
    subscription = manager.OnCurrentTeamUpdated.Subscribe(
        [this](const std::shared_ptr<Team>& team) { updates.push_back(team == nullptr ? -1 : team->TeamId); });
  }
  // No team reads as -1, the same mark the callback puts into updates, so the two can be compared
  // directly.
  std::int64_t CachedTeam() const { return manager.MyTeam() == nullptr ? -1 : manager.MyTeam()->TeamId; }

  TeamManager manager;
  std::vector<std::int64_t> updates;
  // Declared last and so destroyed first, while the updates vector and the manager still exist.
  Engine::Subscription subscription;
};

// Runs one reply per row through a command and checks the response, the updates raised and the
// team left in the cache. A new action or a changed rule for applying teams belongs in this table.
TEST(TeamCommandsTest, RepliesApplyTheirTeamAsEachActionReadsIt) {
  const JsonValue team2 = TeamObjects::Team(2, JsonValue::array({TeamObjects::Member(20)}));
  JsonValue refused = team2;
  // Team::BaseParse requires an emblem, so this copy of team 2 is refused although its other keys
  // are good.
  refused.erase("Emblem");
  // Taking a JsonValue lets each row write its reply as a brace list, which is then turned into
  // text.
  const auto with = [](JsonValue reply) { return reply.dump(); };
  struct Case {
    const char* name;
    std::function<std::unique_ptr<BaseTeamCommand>(TeamManager*)> make;
    std::string reply;
    bool successful;
    std::int32_t errorCode;
    std::vector<std::int64_t> updates;  // team ids raised, -1 for none
  };
  const auto kick = [](TeamManager* m) { return Make<KickPlayerCommand>(m); };
  const auto edit = [](TeamManager* m) { return Make<EditTeamCommand>(m); };
  const auto join = [](TeamManager* m) { return Make<JoinTeamCommand>(m); };
  const auto refresh = [](TeamManager* m) { return Make<RefreshTeamCommand>(m); };
  const auto leave = [](TeamManager* m) { return Make<LeaveTeamCommand>(m); };
  const auto create = [](TeamManager* m) { return Make<CreateTeamCommand>(m); };
  const auto abdicate = [](TeamManager* m) { return Make<AbdicateLeadershipCommand>(m); };
  const auto approve = [](TeamManager* m) { return Make<ApprovePendingInviteCommand>(m); };
  const auto ignore = [](TeamManager* m) { return Make<IgnorePendingInvitesCommand>(m); };
  // The actions differ in what a failed reply may do. A kick with Successful false leaves the
  // cache alone even when a team comes with it, while a join applies that team and still reports
  // 15007. Refresh and leave clear the team on success without a NewTeam, but keep it on failure.
  // A refused team turns the reply into 1003 and raises no update, and a missing error code reads
  // as 1000 even when Successful is true.
  const std::vector<Case> cases = {
      {"kick applies", kick, with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}}), true, 0, {2}},
      {"kick refused by the service",
       kick,
       with({{"Successful", false}, {"ErrorCode", 15012}, {"NewTeam", team2}}),
       false,
       15012,
       {}},
      {"abdicate applies", abdicate, with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}}), true, 0, {2}},
      {"approve applies", approve, with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}}), true, 0, {2}},
      {"ignore applies", ignore, with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}}), true, 0, {2}},
      {"edit without a team", edit, with({{"Successful", true}, {"ErrorCode", 0}}), true, 0, {}},
      {"edit with a team of another kind",
       edit,
       with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", 3}}),
       true,
       0,
       {}},
      {"edit whose team is refused",
       edit,
       with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", refused}}),
       false,
       1003,
       {}},
      {"edit without an error code", edit, with({{"Successful", true}}), true, 1000, {}},
      {"create applies",
       create,
       with(
           {{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}, {"ChatRoom", TeamObjects::ChatRoom("team-2")}}),
       true,
       0,
       {2}},
      {"create refused", create, with({{"Successful", false}, {"ErrorCode", 15008}}), false, 15008, {}},
      {"join failed still applies",
       join,
       with({{"Successful", false}, {"ErrorCode", 15007}, {"NewTeam", team2}}),
       false,
       15007,
       {2}},
      {"join whose team is refused",
       join,
       with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", refused}, {"ChatRoom", 1}}),
       false,
       1003,
       {}},
      {"join without a team", join, with({{"Successful", false}, {"ErrorCode", 15003}}), false, 15003, {}},
      {"refresh without a team clears", refresh, with({{"Successful", true}}), true, 1000, {-1}},
      {"refresh failed keeps", refresh, with({{"Successful", false}}), false, 1000, {}},
      {"refresh applies", refresh, with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}}), true, 0, {2}},
      {"refresh whose team is refused keeps",
       refresh,
       with({{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", refused}}),
       false,
       1003,
       {}},
      {"leave clears", leave, with({{"Successful", true}, {"ErrorCode", 0}}), true, 0, {-1}},
      {"leave refused keeps", leave, with({{"Successful", false}, {"ErrorCode", 15005}}), false, 15005, {}},
  };
  for (const Case& c : cases) {
    // Each row starts again with team 1 in the cache, so rows do not depend on their order.
    CachingManager fresh;
    const auto command = c.make(&fresh.manager);
    const auto response = Read(*command, c.reply);
    ASSERT_NE(response, nullptr) << c.name;
    EXPECT_EQ(response->Successful, c.successful) << c.name;
    EXPECT_EQ(response->ErrorCode, c.errorCode) << c.name;
    EXPECT_EQ(fresh.updates, c.updates) << c.name;
    // With no update the setup team 1 must still be there; otherwise the last update names it, so
    // {2} expects team 2 and {-1} expects none.
    const std::int64_t expected = c.updates.empty() ? 1 : c.updates.back();
    EXPECT_EQ(fresh.CachedTeam(), expected) << c.name;
  }
}

// Registering needs a member state, but the team is applied before that is checked. The response
// alone therefore does not tell whether the team changed.
TEST(TeamCommandsTest, RegisterAppliesTheTeamBeforeItNeedsTheState) {
  CachingManager cache;
  TeamManager& manager = cache.manager;
  std::vector<std::int64_t>& updates = cache.updates;
  std::vector<std::shared_ptr<TeamMemberState>> states;
  auto sub = manager.OnTeamMemberStateUpdated.Subscribe(
      [&](const std::shared_ptr<TeamMemberState>& state) { states.push_back(state); });
  RegisterForTeamsCommand command(&manager);
  const JsonValue team2 = TeamObjects::Team(2, JsonValue::array({TeamObjects::Member(20)}));

  Engine::TestLogSink log;
  // This reply has a good team and no state: it is reported as unreadable, yet team 2 has already
  // reached the manager.
  auto response = Read(command, JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", team2}}.dump());
  EXPECT_FALSE(response->Successful);
  EXPECT_EQ(response->ErrorCode, 1003);
  EXPECT_EQ(log.Matching("Failed to parse json correctly - no new state was present").size(), 1u);
  EXPECT_EQ(updates, (std::vector<std::int64_t>{2}));
  EXPECT_TRUE(states.empty());

  const JsonValue state = {{"RequestState", {{"Types", {{"CoinRequest", {{"RecentSends", {70}}}}}}}}};
  // A failed reply still applies both parts: team 3 follows team 2 in updates, one state arrives,
  // and the service's own 1004 is kept.
  response = Read(
      command,
      JsonValue{
          {"Successful", false}, {"ErrorCode", 1004}, {"NewTeam", TeamObjects::Team(3)}, {"TeamMemberState", state}}
          .dump());
  EXPECT_FALSE(response->Successful);
  EXPECT_EQ(response->ErrorCode, 1004);
  EXPECT_EQ(updates, (std::vector<std::int64_t>{2, 3}));
  ASSERT_EQ(states.size(), 1u);
  // The only send is at 70 and the question is also 70, so a count of 1 shows that the lower bound
  // is included.
  EXPECT_EQ(states[0]->RequestState.CountSendsSince("CoinRequest", 70), 1);
}

TEST(TeamCommandsTest, ListRepliesKeepTheSummariesThatParse) {
  JsonValue noLanguage = TeamObjects::Summary(5);
  noLanguage.erase("TeamLanguage");
  // Of these four entries, team 5 lacks its language and 7 is not an object, so two are left.
  // Finding team 6 at index 1 shows that the order is kept.
  const JsonValue list = JsonValue::array({TeamObjects::Summary(4), noLanguage, 7, TeamObjects::Summary(6)});
  SearchForTeamsCommand search;
  auto found = std::dynamic_pointer_cast<SearchForTeamsResponse>(
      search.ParseResponse(JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"Results", list}}.dump()));
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->Results.size(), 2u);
  EXPECT_EQ(found->Results[1].TeamId, 6);

  GetTeamSummariesCommand summaries;
  // The same list stands under both keys, so reading both into the result would give 4 summaries
  // instead of 2. The error code is left out on purpose of the row above and reads as 1000.
  auto named = std::dynamic_pointer_cast<GetTeamSummariesResponse>(
      summaries.ParseResponse(JsonValue{{"Successful", true}, {"TeamSummaries", list}, {"Results", list}}.dump()));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->TeamSummaries.size(), 2u);
  EXPECT_EQ(named->ErrorCode, 1000);

  // A failed reply reads no list.
  RecommendTeamsCommand recommend;
  auto failed = std::dynamic_pointer_cast<SearchForTeamsResponse>(
      recommend.ParseResponse(JsonValue{{"Successful", false}, {"ErrorCode", 1004}, {"Results", list}}.dump()));
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->Results.empty());
  EXPECT_EQ(failed->ErrorCode, 1004);
}

// Click and create replies share their rules for NewRequest, so each row is given to both
// commands. The request is needed only on success: the failed row has none and keeps its 15004
// instead of becoming 1003.
TEST(TeamCommandsTest, RequestRepliesCarryTheRequestAndTheSignedPayloads) {
  JsonValue badRequest = TeamObjects::Request("r1", 20);
  // A request without its Clickers list is refused, which gives the third row its bad input.
  badRequest.erase("Clickers");
  struct Case {
    const char* name;
    JsonValue reply;
    bool successful;
    std::int32_t errorCode;
    // An empty text means that the row makes no claim about the log.
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"good",
       {{"Successful", true},
        {"ErrorCode", 0},
        {"NewRequest", TeamObjects::Request("r1", 20)},
        {"ClickPayload", "pay"},
        {"Signature", "ABC"}},
       true,
       0,
       ""},
      {"no request",
       {{"Successful", true}, {"ErrorCode", 0}},
       false,
       1003,
       "Failed to parse response correctly, reply did not have a new request attached to it"},
      {"refused request",
       {{"Successful", true}, {"ErrorCode", 0}, {"NewRequest", badRequest}},
       false,
       1003,
       "Failed to parse json correctly - new team couldn't be parsed properly"},
      {"failed", {{"Successful", false}, {"ErrorCode", 15004}}, false, 15004, ""},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink log;
    ClickRequestCommand click;
    auto clicked = std::dynamic_pointer_cast<ClickRequestResponse>(click.ParseResponse(c.reply.dump()));
    CreateRequestCommand create;
    auto created = std::dynamic_pointer_cast<CreateRequestResponse>(create.ParseResponse(c.reply.dump()));
    ASSERT_NE(clicked, nullptr) << c.name;
    ASSERT_NE(created, nullptr) << c.name;
    // The two responses have different types, and a brace list in a for loop needs one, hence the
    // casts to the shared base.
    for (const BaseSocialCommandResponse* response : {static_cast<BaseSocialCommandResponse*>(clicked.get()),
                                                      static_cast<BaseSocialCommandResponse*>(created.get())}) {
      EXPECT_EQ(response->Successful, c.successful) << c.name;
      EXPECT_EQ(response->ErrorCode, c.errorCode) << c.name;
    }
    if (*c.logged != '\0') {
      // One line comes from each of the two commands, since both parse the reply under the same
      // sink.
      EXPECT_EQ(log.Matching(c.logged).size(), 2u) << c.name;
    }
    // The request must be there exactly when the reply succeeded, so a refused one may not be left
    // in the response.
    EXPECT_EQ(clicked->NewRequest != nullptr, c.successful) << c.name;
    EXPECT_EQ(created->NewRequest != nullptr, c.successful) << c.name;
  }
  ClickRequestCommand click;
  // Uses the first row, which has to stay the good one. The reply's ClickPayload arrives as
  // ClickerPayload.
  auto clicked = std::dynamic_pointer_cast<ClickRequestResponse>(click.ParseResponse(cases[0].reply.dump()));
  EXPECT_EQ(clicked->ClickerPayload, "pay");
  EXPECT_EQ(clicked->Signature, "ABC");
  EXPECT_EQ(clicked->NewRequest->UniqueId, "r1");

  ClaimRequestRewardCommand claim;
  // A claim reply names its reward Payload, and it arrives as ReceiverPayload; no NewRequest is
  // needed here.
  auto claimed = std::dynamic_pointer_cast<ClaimRequestResponse>(
      claim.ParseResponse(R"({"Successful": true, "ErrorCode": 0, "Payload": "gift", "Signature": "5EB6"})"));
  ASSERT_NE(claimed, nullptr);
  EXPECT_TRUE(claimed->Successful);
  EXPECT_EQ(claimed->ReceiverPayload, "gift");
  EXPECT_EQ(claimed->Signature, "5EB6");
}

}  // namespace
}  // namespace Vevidu::Services::Social
