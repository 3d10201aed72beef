/*
 * Drives a TeamManager against scripted service replies and checks what it posts, what it stores
 * and whom it notifies. SignIn comes first in a test, because the social initialisation creates
 * the manager that `teams` points to. A test then sets a reply on the bed, awaits an action and
 * looks at the last request, the stored team and the signed-in player's profile. Changes of the
 * current team are gathered in `updates` as a list of ids, so their order can be compared in one
 * go. Pushed updates need no awaited action: they enter through ProcessTeamRequestUpdate or
 * through the chat manager.
 */
#include "services/social/teams/TeamManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "player/ports/IStats.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/chat/ChatSocketMessages.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamMemberRequestState.h"
#include "services/social/teams/testing/TeamObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// SignIn sends this id as CurrentPlayer and OurTeam puts it in the roster, so GetMember(kMe) finds
// the signed-in player's own entry.
constexpr std::int64_t kMe = 41;

// A null argument leaves the MyTeam key out instead of sending it as null; this is how the tests
// sign in a player without a team.
JsonValue TeamBlocks(JsonValue myTeam = nullptr) {
  JsonValue blocks = {
      {"TeamConfiguration",
       {{"MaxGuildSizeDefault", 20},
        {"TeamRequestConfiguration", {{"CoinRequest", {{"ClickerLimitCount", 5}, {"ClickerLimitFreq", 3600}}}}}}},
      {"TeamEmblemOptions", {"Wave", "Leaf"}}};
  if (!myTeam.is_null()) blocks["MyTeam"] = std::move(myTeam);
  return blocks;
}

// The roster order matters to callers: index 0 is kMe, 1 is player 42 and 2 is player 43, and the
// roster test picks members by index. `myRequests` ends up on kMe's entry.
JsonValue OurTeam(std::int64_t teamId = 7, JsonValue myRequests = JsonValue::array()) {
  return TeamObjects::Team(teamId, JsonValue::array({TeamObjects::Member(kMe, 2, std::move(myRequests)),
                                                     TeamObjects::Member(42), TeamObjects::Member(43)}));
}

// Ok() without blocks is a success that names no team, which the refresh and leave tests use to
// clear the current one.
std::string Ok(JsonValue blocks = JsonValue::object()) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks.dump();
}

// The team counts, as "action/team_type/team_policy/source".
class TeamStats : public Game::IStats {
 public:
  // Other actions are dropped before their properties are read, so they need not carry the three
  // read here. For a join or leave, at() and std::get throw when a property is absent or isn't a
  // string, so an incomplete count can't be recorded as if it were whole.
  void Count(Game::StatsAction action, const Game::StatsProperties& properties) override {
    if (action != Game::StatsAction::teams_join && action != Game::StatsAction::teams_leave) return;
    const auto text = [&](Game::StatsProp prop) { return std::get<std::string>(properties.at(prop)); };
    Counted.push_back(std::string(action == Game::StatsAction::teams_join ? "join" : "leave") + "/" +
                      text(Game::StatsProp::team_type) + "/" + text(Game::StatsProp::team_policy) + "/" +
                      text(Game::StatsProp::source));
  }
  std::vector<std::string> Counted;
};

// The bed's social manager signed in as player 41, its team manager made by
// the initialisation from the team blocks of the initial reply.
class TeamManagerTest : public ::testing::Test {
 protected:
  void SignIn(JsonValue blocks = TeamBlocks(OurTeam())) {
    blocks["CurrentPlayer"] = {{"PlayerId", kMe}, {"AppId", 5}, {"ScreenName", "Me#41"}, {"AvatarUrl", "Avatar:Cat"}};
    // The reply has to be in place before Init runs, since it is the answer that Init turns into
    // the managers and the profile.
    bed.Reply({Ok(std::move(blocks))});
    const auto result = bed.Await(bed.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "EN", nullptr,
                                                  false, {}, nullptr, false));
    ASSERT_TRUE(result.Successful);
    ASSERT_NE(bed.social.Teams(), nullptr);
    teams = bed.social.Teams();
    // Subscribed after Init, so `updates` holds just what happens later in the test. A null team
    // is written as -1, the same value the profile's GuildId takes once the team is gone.
    subscription = teams->OnCurrentTeamUpdated.Subscribe(
        [this](const std::shared_ptr<Team>& team) { updates.push_back(team == nullptr ? -1 : team->TeamId); });
  }
  // Counts from the start of the test, so callers take the number before an action and compare the
  // difference.
  std::size_t SocialPosts() const { return bed.Posts("/SocialCompressed").size(); }
  // Needs at least one earlier post, because back() on an empty list is undefined. The same goes
  // for LastTarget.
  JsonValue LastBody() const { return JsonValue::parse(bed.Posts("/SocialCompressed").back().body); }
  std::string LastTarget() const { return bed.Posts("/SocialCompressed").back().target; }
  PlayerProfile& Me() const { return *bed.social.Profiles()->MeRecord(); }
  // `sentBy` is whoever caused the update, not necessarily the poster: a click by 42 on kMe's
  // request is sent by 42, while the request in `meta` still names kMe as its PlayerId.
  static ChatMessage Update(std::int64_t sentBy, std::string meta) {
    ChatMessage message;
    message.Subject = "TeamRequest";
    message.SentBy = sentBy;
    message.GameMetaData = std::move(meta);
    return message;
  }

  // Members are destroyed in reverse order, so `subscription` goes first, before the vector its
  // callback writes to and the bed that holds the manager, and `hubs` outlives them both.
  Game::HubScope hubs;
  SocialLoopbackBed bed;
  // Not owned; null until SignIn has run.
  TeamManager* teams = nullptr;
  std::vector<std::int64_t> updates;
  Engine::Subscription subscription;
};

// Each case runs Init on a manager of its own with hand-made raw blocks. The signed-in manager
// serves only the three checks at the end.
TEST_F(TeamManagerTest, TheInitialReplyEnablesTeamsOnlyWithConfigurationAndEmblems) {
  SignIn();
  struct Case {
    const char* name;
    JsonValue raw;
    bool enabled;
    std::vector<std::string> emblems;
    bool hasTeam;
    std::vector<std::string> logged;
  };
  JsonValue noConfiguration = TeamBlocks(OurTeam());
  noConfiguration.erase("TeamConfiguration");
  // A configuration that is present but not an object still lets the emblems be read, although
  // teams stay disabled. With the key missing altogether, the emblem list stays empty too.
  JsonValue configurationOfAnotherKind = TeamBlocks(OurTeam());
  configurationOfAnotherKind["TeamConfiguration"] = 5;
  // The empty string and the number are both skipped with the same log line. The one valid emblem
  // left is enough to keep teams enabled.
  JsonValue mixedEmblems = TeamBlocks(OurTeam());
  mixedEmblems["TeamEmblemOptions"] = JsonValue::array({"", 3, "Leaf"});
  JsonValue noEmblems = TeamBlocks(OurTeam());
  noEmblems.erase("TeamEmblemOptions");
  JsonValue emptyEmblems = TeamBlocks(OurTeam());
  emptyEmblems["TeamEmblemOptions"] = JsonValue::array();
  // Without a roster the team is refused, but that costs only the team: the manager stays enabled
  // with both emblems.
  JsonValue badTeam = OurTeam();
  badTeam.erase("Roster");
  const std::vector<Case> cases = {
      {"everything", TeamBlocks(OurTeam()), true, {"Wave", "Leaf"}, true, {}},
      {"no team", TeamBlocks(), true, {"Wave", "Leaf"}, false, {}},
      {"no configuration", noConfiguration, false, {}, false, {}},
      {"configuration of another kind",
       configurationOfAnotherKind,
       false,
       {"Wave", "Leaf"},
       false,
       {"No configuration provided, teams will not be enabled"}},
      {"mixed emblems", mixedEmblems, true, {"Leaf"}, true, {"Emblem wasn't a string?", "Emblem wasn't a string?"}},
      {"no emblems", noEmblems, false, {}, false, {"No valid emblem options available, disabling teams"}},
      {"empty emblems", emptyEmblems, false, {}, false, {"No valid emblem options available, disabling teams"}},
      {"team refused", TeamBlocks(badTeam), true, {"Wave", "Leaf"}, false, {"Failed to parse team correctly"}},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so a line logged by an earlier case can't satisfy a later one.
    Engine::TestLogSink log;
    TeamManager fresh;
    std::vector<std::shared_ptr<Team>> raised;
    auto sub = fresh.OnCurrentTeamUpdated.Subscribe([&](const std::shared_ptr<Team>& team) { raised.push_back(team); });
    InitSocialResult init;
    init.RawResponse = c.raw;
    EXPECT_EQ(bed.Await(fresh.Init(bed.social, init, nullptr)), c.enabled) << c.name;
    EXPECT_EQ(fresh.IsEnabled(), c.enabled) << c.name;
    EXPECT_EQ(fresh.EmblemOptions(), c.emblems) << c.name;
    EXPECT_EQ(fresh.MyTeam() != nullptr, c.hasTeam) << c.name;
    // The subscription was made before Init, so this shows that the initial team is stored without
    // raising an update.
    EXPECT_TRUE(raised.empty()) << c.name;
    for (const std::string& line : c.logged) {
      EXPECT_FALSE(log.Matching(line).empty()) << c.name << ": " << line;
    }
  }
  // 3600 is the ClickerLimitFreq from TeamBlocks. A request type that the configuration doesn't
  // list gives null.
  EXPECT_EQ(teams->GetRequestConfiguration("CoinRequest")->ClickerLimitFreq, 3600);
  EXPECT_EQ(teams->GetRequestConfiguration("LifeRequest"), nullptr);
  EXPECT_EQ(teams->MyTeam()->TeamId, 7);
}

TEST_F(TeamManagerTest, ADisabledManagerAnswersRegistrationAndRefreshAtOnce) {
  // With none of the team blocks in the reply the manager is still created, just disabled, so
  // callers get an object and not a null.
  SignIn(JsonValue::object());
  ASSERT_FALSE(teams->IsEnabled());
  const std::size_t before = SocialPosts();
  EXPECT_FALSE(bed.Await(teams->DoRegistration(100, 3)));
  EXPECT_FALSE(bed.Await(teams->RefreshMyTeam()));
  EXPECT_EQ(SocialPosts(), before);
  // The other actions still post.
  bed.Reply({Ok({{"Results", JsonValue::array({TeamObjects::Summary(4)})}})});
  const auto found = bed.Await(teams->DoSearch("ott", 10, 0));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->size(), 1u);
  EXPECT_EQ(SocialPosts(), before + 1);
}

TEST_F(TeamManagerTest, CreateSendsOnlyOpenOrApprovalAndAppliesTheTeam) {
  SignIn(TeamBlocks());
  struct Case {
    TeamJoinPolicy policy;
    std::int32_t sent;
  };
  // Closed goes out as 0, the same number as open; approval alone is sent as 1.
  for (const Case& c : {Case{TeamJoinPolicy::TeamPolicyOpen, 0}, Case{TeamJoinPolicy::TeamPolicyApproval, 1},
                        Case{TeamJoinPolicy::TeamPolicyClosed, 0}}) {
    bed.Reply({Ok({{"NewTeam", OurTeam(9)}})});
    EXPECT_EQ(bed.Await(teams->CreateTeam("Otters", 500, "Leaf", c.policy, 2, 8)), 0);
    const JsonValue body = LastBody();
    EXPECT_EQ(body["JoinPolicy"], c.sent);
    EXPECT_EQ(body["Emblem"], "Leaf");
    EXPECT_EQ(body["TeamName"], "Otters");
  }
  EXPECT_NE(LastTarget().find("TeamAction=Create"), std::string::npos);
  // The same id three times: an update is raised for each applied team, even when the id hasn't
  // changed.
  EXPECT_EQ(updates, (std::vector<std::int64_t>{9, 9, 9}));
  EXPECT_EQ(Me().GuildId, 9);

  bed.Reply({R"({"Successful": false, "ErrorCode": 15009})"});
  // Create and edit answer with the service's error code, 0 meaning success. The refusal here
  // comes from the scripted reply, and it leaves team 9 in place.
  EXPECT_EQ(bed.Await(teams->EditTeam(std::string(40, 'x'), "Leaf", TeamJoinPolicy::TeamPolicyOpen, 2, 8)), 15009);
  EXPECT_EQ(teams->MyTeam()->TeamId, 9);
}

TEST_F(TeamManagerTest, RefreshAndLeaveClearTheTeamAndTheProfilesTeamId) {
  SignIn();
  // The same team again raises the update again.
  bed.Reply({Ok({{"NewTeam", OurTeam()}})});
  EXPECT_TRUE(bed.Await(teams->RefreshMyTeam()));
  EXPECT_EQ(Me().GuildId, 7);
  // A failed refresh keeps the team.
  bed.Reply({R"({"Successful": false, "ErrorCode": 1001})"});
  EXPECT_FALSE(bed.Await(teams->RefreshMyTeam()));
  EXPECT_EQ(teams->MyTeam()->TeamId, 7);
  // Kicked meanwhile: the refresh comes back without a team.
  Engine::TestLogSink log;
  // A successful reply without NewTeam means the player has no team, so the refresh still returns
  // true while the team becomes null and GuildId drops to -1. That differs from the failed refresh
  // before it, which changed nothing.
  bed.Reply({Ok()});
  EXPECT_TRUE(bed.Await(teams->RefreshMyTeam()));
  EXPECT_EQ(teams->MyTeam(), nullptr);
  EXPECT_EQ(Me().GuildId, -1);
  EXPECT_EQ(log.Matching("Team was updated to null mid session").size(), 1u);
  // Two entries for three refreshes: 7 for the same team again, nothing for the failure, -1 for
  // the lost team.
  EXPECT_EQ(updates, (std::vector<std::int64_t>{7, -1}));

  bed.Reply({Ok({{"NewTeam", OurTeam(8)}})});
  EXPECT_TRUE(bed.Await(teams->JoinTeam(8, 5, 100)));
  EXPECT_EQ(LastBody()["TeamId"], 8);
  bed.Reply({Ok()});
  EXPECT_TRUE(bed.Await(teams->LeaveTeam(100)));
  EXPECT_EQ(teams->MyTeam(), nullptr);
  EXPECT_EQ(Me().GuildId, -1);
  EXPECT_EQ(log.Matching("Left team successfully").size(), 1u);
  EXPECT_EQ(updates, (std::vector<std::int64_t>{7, -1, 8, -1}));
}

TEST_F(TeamManagerTest, JoiningAndLeavingCountOncePerChangeWithTheTeamsProperties) {
  TeamStats stats;
  Game::ServiceLocator::SetStats(&stats);
  // The team of the initial reply is taken as it is, without a count.
  SignIn();
  // Both fields differ from what OurTeam gives, so the expected text changes from
  // regular/TeamPolicyApproval to newbie/TeamPolicyOpen.
  JsonValue newbie = OurTeam(9);
  newbie["NewbieGuild"] = true;
  newbie["JoinPolicy"] = 0;
  // The steps depend on their order, as each starts from the team the previous one left: 7, 7
  // again, none, 9, none. A leave is counted with the properties of the team being left, since the
  // reply no longer contains it. The actions are wrapped in functions so that none starts before
  // its own reply is set.
  const struct {
    const char* name;
    std::function<Engine::Task<bool>()> act;
    std::string reply;
    std::vector<std::string> counted;
  } steps[] = {
      {"the same team again", [&] { return teams->RefreshMyTeam(); }, Ok({{"NewTeam", OurTeam()}}), {}},
      {"kicked meanwhile", [&] { return teams->RefreshMyTeam(); }, Ok(), {"leave/regular/TeamPolicyApproval/Refresh"}},
      {"a newbie team joined",
       [&] { return teams->JoinTeam(9, 5, 100); },
       Ok({{"NewTeam", newbie}}),
       {"join/newbie/TeamPolicyOpen/Join"}},
      {"left", [&] { return teams->LeaveTeam(100); }, Ok(), {"leave/newbie/TeamPolicyOpen/Leave"}},
      {"a failed leave without a team", [&] { return teams->LeaveTeam(100); }, R"({"Successful": false})", {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    stats.Counted.clear();
    bed.Reply({step.reply});
    (void)bed.Await(step.act());
    EXPECT_EQ(stats.Counted, step.counted);
  }
  // A null team is allowed here and gives fixed words instead of a team's own properties.
  EXPECT_EQ(TeamManager::GetTeamStatsProps(nullptr, "Menu").at(Game::StatsProp::team_type),
            Game::StatsValue(std::string("none")));
  EXPECT_EQ(TeamManager::GetTeamStatsProps(nullptr, "Menu").at(Game::StatsProp::team_policy),
            Game::StatsValue(std::string("unknown")));
  // The locator was given the address of a local object, so it is reset before that object goes
  // out of scope.
  Game::ServiceLocator::SetStats(nullptr);
}

TEST_F(TeamManagerTest, RosterActionsSendTheMembersIds) {
  SignIn();
  JsonValue withPending = OurTeam();
  withPending["PendingRequests"] = JsonValue::array({{{"PlayerId", 50}}, {{"PlayerId", 51}}});
  bed.Reply({Ok({{"NewTeam", withPending}})});
  ASSERT_TRUE(bed.Await(teams->RefreshMyTeam()));
  // Used for the kick alone. That reply brings a NewTeam, so the later calls fetch MyTeam again
  // instead of relying on this reference.
  const Team& team = *teams->MyTeam();
  // This one reply serves the four actions below. It keeps the full roster and both pending
  // requests, so the indexes stay valid even after the kick of 43.
  bed.Reply({Ok({{"NewTeam", withPending}})});
  EXPECT_TRUE(bed.Await(teams->KickPlayer(team.Roster[2])));
  EXPECT_EQ(LastBody()["PlayerId"], 43);
  EXPECT_TRUE(bed.Await(teams->AbdicateLeadershipTo(teams->MyTeam()->Roster[1])));
  EXPECT_EQ(LastBody()["PlayerId"], 42);
  EXPECT_TRUE(bed.Await(teams->ApproveJoinRequest(teams->MyTeam()->PendingRequests[1])));
  EXPECT_EQ(LastBody()["PlayerId"], 51);
  EXPECT_TRUE(bed.Await(teams->IgnoreJoinRequests(teams->MyTeam()->PendingRequests)));
  // Ignoring takes the whole list and sends the ids together under PlayerIds, whereas the other
  // three actions send a single PlayerId.
  EXPECT_EQ(LastBody()["PlayerIds"], JsonValue::array({50, 51}));
  EXPECT_NE(LastTarget().find("TeamAction=IgnoreInvites"), std::string::npos);
}

TEST_F(TeamManagerTest, RegistrationStoresTheStateOnTheProfile) {
  SignIn(TeamBlocks());
  EXPECT_FALSE(teams->HasRegistered());
  std::size_t raised = 0;
  auto sub = teams->OnTeamMemberStateUpdated.Subscribe([&](const std::shared_ptr<TeamMemberState>&) { ++raised; });
  // One registration reply carries the member state, the team and the chat room. The state is what
  // turns HasRegistered to true.
  bed.Reply({Ok({{"TeamMemberState", {{"RequestState", {{"Types", {{"CoinRequest", {{"RecentClicks", {90}}}}}}}}}},
                 {"NewTeam", OurTeam()},
                 {"ChatRoom", TeamObjects::ChatRoom("team-7")}})});
  EXPECT_TRUE(bed.Await(teams->DoRegistration(250, 4)));
  EXPECT_EQ(LastBody()["ProgressionScore"], 250);
  EXPECT_FALSE(LastBody().contains("Level"));
  ASSERT_TRUE(teams->HasRegistered());
  // The limit is inclusive: the single click at 90 counts when asking for clicks since 90.
  EXPECT_EQ(teams->MyState()->RequestState.CountClicksSince("CoinRequest", 90), 1);
  EXPECT_EQ(raised, 1u);
  EXPECT_EQ(teams->MyTeam()->TeamId, 7);
}

TEST_F(TeamManagerTest, ListsAreNoneOnFailure) {
  SignIn();
  Engine::TestLogSink log;
  // The same refusal answers all three list calls, and the logged text ends with its error code.
  bed.Reply({R"({"Successful": false, "ErrorCode": 1004})"});
  EXPECT_FALSE(bed.Await(teams->DoSearch("ott", 10, 0)).has_value());
  EXPECT_FALSE(bed.Await(teams->GetTeamSummaries({4})).has_value());
  EXPECT_FALSE(bed.Await(teams->DoRecommend(3, 10, 0)).has_value());
  EXPECT_EQ(log.Matching("Failed searching - 1004").size(), 1u);
  EXPECT_EQ(log.Matching("Failed getting team summaries - 1004").size(), 1u);
  // An empty list is a valid answer: the optional has a value and the vector inside is empty, so
  // callers can tell "nothing found" from "failed".
  bed.Reply({Ok({{"TeamSummaries", JsonValue::array()}})});
  const auto none = bed.Await(teams->GetTeamSummaries({4}));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

TEST_F(TeamManagerTest, AClaimMarksTheClickerOnlyOnceTheServiceGrantsIt) {
  SignIn(
      TeamBlocks(OurTeam(7, JsonValue::array({TeamObjects::Request(
                                "r1", kMe, JsonValue::array({TeamObjects::Clicker(42), TeamObjects::Clicker(43)}))}))));
  // Held for the whole test, so the Claimed marks are read from the very request that was passed
  // in. The claim replies carry no NewTeam.
  TeamMemberRequest& request = teams->MyTeam()->GetMember(kMe)->OutstandingRequests[0];
  const std::size_t before = SocialPosts();
  Engine::TestLogSink log;
  // Player 99 never clicked this request, so the claim ends before posting. Null means nothing was
  // sent; a response with Successful false means the service was asked but didn't grant it.
  EXPECT_EQ(bed.Await(teams->ClaimRequest(request, 99, "")), nullptr);
  EXPECT_EQ(log.Matching("Failed to claim request, clicking player could not be found").size(), 1u);
  EXPECT_EQ(SocialPosts(), before);

  // An unreadable reply and a refusal leave the gift to claim again.
  for (const char* reply : {"not json", R"({"Successful": false, "ErrorCode": 1001})"}) {
    SCOPED_TRACE(reply);
    bed.Reply({reply});
    const auto failed = bed.Await(teams->ClaimRequest(request, 42, "m"));
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->Successful);
    EXPECT_FALSE(request.Clickers.at(42).Claimed);
  }
  // Two posts for the two failed attempts; the claim for 99 added none.
  EXPECT_EQ(SocialPosts(), before + 2);
  bed.Reply({Ok({{"Payload", "gift"}, {"Signature", "AB12"}})});
  const auto retried = bed.Await(teams->ClaimRequest(request, 42, "m"));
  ASSERT_NE(retried, nullptr);
  EXPECT_TRUE(retried->Successful);
  EXPECT_TRUE(request.Clickers.at(42).Claimed);
  // A second claim for the same clicker is stopped locally. The total is therefore three posts:
  // two failures and one grant.
  EXPECT_EQ(bed.Await(teams->ClaimRequest(request, 42, "m")), nullptr);
  EXPECT_EQ(log.Matching("Failed to claim request, clicking player was already claimed").size(), 1u);
  EXPECT_EQ(SocialPosts(), before + 3);

  bed.Reply({Ok({{"Payload", "gift"}, {"Signature", "AB12"}})});
  // Claims are tracked per clicker, so 43 can still be claimed after 42 on the same request.
  const auto claimed = bed.Await(teams->ClaimRequest(request, 43, "m"));
  ASSERT_NE(claimed, nullptr);
  EXPECT_EQ(claimed->ReceiverPayload, "gift");
  EXPECT_EQ(LastBody()["ClickingPlayer"], 43);
  EXPECT_EQ(LastBody()["RequestId"], "r1");
}

TEST_F(TeamManagerTest, ClicksAndPushedRequestsMergeIntoTheRoster) {
  SignIn(TeamBlocks(OurTeam(7, JsonValue::array({TeamObjects::Request(
                                   "r1", kMe, JsonValue::array({TeamObjects::Clicker(42, 100, true)}))}))));
  std::vector<std::pair<std::string, std::vector<std::int64_t>>> clicks;
  std::vector<std::string> posted;
  auto onClicks = teams->OnNewRequestClickers.Subscribe(
      [&](TeamMember&, TeamMemberRequest& request, const std::vector<RequestClicker>& added) {
        std::vector<std::int64_t> ids;
        for (const RequestClicker& clicker : added) ids.push_back(clicker.PlayerId);
        clicks.emplace_back(request.UniqueId, ids);
      });
  auto onPosted = teams->OnNewRequestPosted.Subscribe(
      [&](TeamMember&, TeamMemberRequest& request) { posted.push_back(request.UniqueId); });

  // Another member's click comes back with the request as it now stands.
  const JsonValue clicked = TeamObjects::Request(
      "r1", kMe, JsonValue::array({TeamObjects::Clicker(42, 100, false), TeamObjects::Clicker(43, 200)}));
  // The returned request lists 42 as unclaimed and adds 43. Merging it must report 43 alone and
  // must not undo the claim of 42, or that gift could be claimed twice.
  bed.Reply({Ok({{"NewRequest", clicked}, {"ClickPayload", "pay"}, {"Signature", "SIG"}})});
  const TeamMember& poster = *teams->MyTeam()->GetMember(kMe);
  const auto response = bed.Await(teams->ClickRequest(poster, poster.OutstandingRequests[0], "help"));
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(response->Signature, "SIG");
  EXPECT_EQ(LastBody()["OwningPlayerId"], kMe);
  EXPECT_EQ(LastBody()["RequestId"], "r1");
  // Looked up again after the click, because the test is about what the merge stored in the
  // roster.
  const TeamMemberRequest& stored = teams->MyTeam()->GetMember(kMe)->OutstandingRequests[0];
  ASSERT_EQ(stored.Clickers.size(), 2u);
  // A known clicker keeps its claim mark.
  EXPECT_TRUE(stored.Clickers.at(42).Claimed);

  struct Case {
    const char* name;
    ChatMessage message;
    const char* logged;
  };
  // None of these may raise an event, which is checked once after the loop. The refused request
  // has an id but no PlayerId, so BaseParse rejects it there. In the last case the sender is in
  // the roster but the poster 77 is not, so there is no member to attach the request to.
  const std::vector<Case> cases = {
      {"the same click again", Update(42, clicked.dump()), ""},
      {"no sender", Update(-1, clicked.dump()), "Couldn't process team request update, no sent by was provided"},
      {"unknown sender", Update(77, clicked.dump()), "Received a team request for an unknown member 77"},
      {"no meta", Update(42, ""), "Couldn't parse game meta team request update, no meta data was provided"},
      {"not json", Update(42, "{oops"), "Failed to process team request update, couldn't json parse the payload"},
      {"not a dictionary", Update(42, "[1]"),
       "Failed to process team request update, couldn't json parse the payload - wasn't a dictionary"},
      {"refused request", Update(42, R"({"UniqueId": "r9"})"), "Failed to parse team request properly"},
      {"poster outside the roster", Update(42, TeamObjects::Request("r9", 77).dump()), ""},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink log;
    teams->ProcessTeamRequestUpdate(c.message);
    if (*c.logged != '\0') {
      EXPECT_EQ(log.Matching(c.logged).size(), 1u) << c.name;
    }
  }
  // The one entry comes from the ClickRequest above; repeating the same clickers in the first case
  // added nothing.
  EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::vector<std::int64_t>>>{{"r1", {43}}}));
  EXPECT_TRUE(posted.empty());

  // 42 and 43 are already stored, so 44 is the only new clicker and the event lists just that id.
  const JsonValue pushed = TeamObjects::Request(
      "r1", kMe, JsonValue::array({TeamObjects::Clicker(42), TeamObjects::Clicker(43), TeamObjects::Clicker(44)}));
  teams->ProcessTeamRequestUpdate(Update(43, pushed.dump()));
  // An id that the poster doesn't have yet raises the posted event and not the clickers event.
  teams->ProcessTeamRequestUpdate(Update(42, TeamObjects::Request("r2", 42).dump()));
  EXPECT_EQ(clicks.back(), (std::pair<std::string, std::vector<std::int64_t>>{"r1", {44}}));
  EXPECT_EQ(posted, (std::vector<std::string>{"r2"}));
  EXPECT_EQ(teams->MyTeam()->GetMember(42)->OutstandingRequests.size(), 1u);
}

TEST_F(TeamManagerTest, ARequestPushedBeforeTheTeamLoadsIsDropped) {
  SignIn(TeamBlocks());
  std::size_t posted = 0;
  auto sub = teams->OnNewRequestPosted.Subscribe([&](TeamMember&, TeamMemberRequest&) { ++posted; });
  Engine::TestLogSink log;
  // A dropped push isn't kept for later: after the refresh, `posted` is 1 from the second push
  // alone.
  teams->ProcessTeamRequestUpdate(Update(42, TeamObjects::Request("r1", 42).dump()));
  EXPECT_EQ(log.Matching("Received a team request update, but we were not in a team. Dropping on floor").size(), 1u);
  // Once the team has loaded, the next push of the same request is taken.
  bed.Reply({Ok({{"NewTeam", OurTeam()}})});
  ASSERT_TRUE(bed.Await(teams->RefreshMyTeam()));
  teams->ProcessTeamRequestUpdate(Update(42, TeamObjects::Request("r1", 42).dump()));
  EXPECT_EQ(posted, 1u);
}

TEST_F(TeamManagerTest, TheChatManagerHandsPushedTeamUpdatesToTheTeams) {
  SignIn();
  ASSERT_NE(bed.social.Chat(), nullptr);
  // Takes the message by value, since it overwrites the type and then moves the message into the
  // shared one handed to the chat manager.
  const auto push = [this](ChatMessage message) {
    auto pushed = std::make_shared<NewMessage>();
    message.MessageType = ChatMessageType::DataUpdate;
    pushed->Message = std::move(message);
    bed.social.Chat()->OnMessageReceived(pushed);
  };
  std::vector<std::string> posted;
  auto sub = teams->OnNewRequestPosted.Subscribe(
      [&](TeamMember&, TeamMemberRequest& request) { posted.push_back(request.UniqueId); });
  // The subject "TeamRequest" set by Update leads the message to the team manager, where it has
  // the same effect as a direct ProcessTeamRequestUpdate call.
  push(Update(42, TeamObjects::Request("r5", 42).dump()));
  EXPECT_EQ(posted, (std::vector<std::string>{"r5"}));

  // "Team" starts a refresh, which brings the changed team.
  bed.Reply({Ok({{"NewTeam", OurTeam(7)}})});
  const std::size_t before = SocialPosts();
  ChatMessage changed;
  changed.Subject = "Team";
  push(changed);
  // The push returns no task to await, so the loop is run in small frames until the refreshed team
  // raises its update.
  Engine::PumpUntil(bed.loop, [&] {
    if (!updates.empty()) return true;
    bed.loop.Frame(0.05);
    return false;
  });
  EXPECT_EQ(updates, (std::vector<std::int64_t>{7}));
  ASSERT_EQ(SocialPosts(), before + 1);
  EXPECT_NE(LastTarget().find("TeamAction=Refresh"), std::string::npos);
}

}  // namespace
}  // namespace Vevidu::Services::Social
