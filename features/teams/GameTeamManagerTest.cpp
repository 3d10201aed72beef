#include "features/teams/GameTeamManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "common/UpdateManager.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/net/TestHttpServer.h"
#include "features/teams/RecordTeamCreatedCommand.h"
#include "features/teams/RequestRewardCommand.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamsTestContent.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamSummary.h"
#include "services/social/teams/testing/TeamObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Content = Testing::TeamsTestContent;
namespace TeamObjects = Services::Social::TeamObjects;

constexpr std::int64_t kMe = PlayerTestBed::PlayerId;

std::string Ok(JsonValue blocks = JsonValue::object()) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks.dump();
}

JsonValue TeamBlocks(JsonValue myTeam = nullptr) {
  JsonValue blocks = {{"TeamConfiguration",
                       {{"MaxGuildSizeDefault", 20},
                        {"TeamRequestConfiguration",
                         {{"CoinRequest",
                           {{"ReceiverLimitCount", 1},
                            {"ReceiverLimitFreq", 28800},
                            {"ClickerLimitCount", 5},
                            {"ClickerLimitFreq", 3600}}}}}}},
                      {"TeamEmblemOptions", {"Wave", "Leaf"}}};
  if (!myTeam.is_null()) blocks["MyTeam"] = std::move(myTeam);
  return blocks;
}

// A team of the player (role given) and two mates, 42 and 43.
JsonValue OurTeam(std::int32_t myRole = 0, JsonValue myRequests = JsonValue::array(),
                  JsonValue theirRequests = JsonValue::array()) {
  return TeamObjects::Team(
      7, JsonValue::array({TeamObjects::Member(kMe, myRole, std::move(myRequests)),
                           TeamObjects::Member(42, 0, std::move(theirRequests)), TeamObjects::Member(43)}));
}

// The player's game over a social client signed in on a loopback peer that
// answers the scripted replies in turn.
class GameTeamManagerTest : public ::testing::Test {
 protected:
  explicit GameTeamManagerTest(Content::Options content = {}) : bed(Content::Pack(content)) {
    TeamCommands::Register(bed.Registry);
  }
  ~GameTeamManagerTest() override {
    manager.reset();
    Common::UpdateManager::DestroyInstance();
  }

  void SignIn(JsonValue blocks) {
    blocks["CurrentPlayer"] = {{"PlayerId", kMe}, {"AppId", 5}, {"ScreenName", "Me#41"}, {"AvatarUrl", "Avatar:Cat"}};
    peer.Reply({Ok(std::move(blocks))});
    const auto result = peer.Await(peer.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "EN", nullptr,
                                                    false, {}, nullptr, false));
    ASSERT_TRUE(result.Successful);
    manager = std::make_unique<GameTeamManager>(*peer.social.Teams(), peer.social.Profiles());
  }
  void Unlock() { bed.Run(SetFlagCommand::Create(Content::TeamsFlag, 1)); }
  std::size_t Actions(const std::string& action) const {
    std::size_t count = 0;
    for (const auto& post : peer.Posts("/SocialCompressed")) {
      if (post.target.find("TeamAction=" + action) != std::string::npos) ++count;
    }
    return count;
  }
  // Seconds of the device's clock, one frame each, with the scheduler's step.
  void Pass(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      bed.Loop.Frame(1.0);
      Common::UpdateManager::Instance().Update();
    }
  }
  std::int64_t Now() { return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(bed.Time.GameTime())); }
  std::int32_t Coins() { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); }
  std::size_t Counted(StatsAction action) const {
    std::size_t count = 0;
    for (const auto& call : bed.Stats.Counts) count += call.Action == action ? 1 : 0;
    return count;
  }

  // The peer first: a test loop resets the task pump when it is made.
  Services::Social::SocialLoopbackBed peer;
  PlayerTestBed bed;
  std::unique_ptr<GameTeamManager> manager;
};

class GameTeamManagerWithoutTeamTuningTest : public GameTeamManagerTest {
 protected:
  GameTeamManagerWithoutTeamTuningTest() : GameTeamManagerTest({.WithTeamTuning = false}) {}
};

TEST_F(GameTeamManagerTest, TheRefreshIntervalFollowsTheKindOfTeam) {
  JsonValue newbie = OurTeam();
  newbie["NewbieGuild"] = true;
  struct Case {
    const char* name;
    JsonValue team;
    float interval;
    std::size_t refreshesIn1210Seconds;
  };
  const Case cases[] = {
      {"no team", nullptr, 600, 2},
      {"a newbie team", newbie, 600, 2},
      {"a regular team", OurTeam(), 120, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn(TeamBlocks(c.team));
    // Each refresh answers the same team.
    peer.Reply({c.team.is_null() ? Ok() : Ok({{"NewTeam", c.team}})});
    const std::size_t before = Actions("Refresh");
    manager->Init();
    EXPECT_EQ(manager->UpdateFrequencySeconds(), c.interval);
    Pass(1210);
    // Frames of the network take no engine time, so no further refresh falls due meanwhile.
    Engine::PumpUntil(bed.Loop, [&] { return Actions("Refresh") - before >= c.refreshesIn1210Seconds; });
    EXPECT_EQ(Actions("Refresh") - before, c.refreshesIn1210Seconds);
    manager.reset();
  }
}

TEST_F(GameTeamManagerTest, JoiningARegularTeamShortensTheIntervalAtTheNextCheck) {
  SignIn(TeamBlocks());
  manager->Init();
  EXPECT_EQ(manager->UpdateFrequencySeconds(), 600);
  peer.Reply({Ok({{"NewTeam", OurTeam()}})});
  Services::Social::TeamSummary team;
  team.TeamId = 7;
  EXPECT_TRUE(peer.Await(manager->JoinTeam(team, "search")));
  EXPECT_EQ(manager->UpdateFrequencySeconds(), 120);
}

TEST_F(GameTeamManagerTest, RegistrationWaitsForTheUnlockAndIsTriedOncePerRun) {
  SignIn(TeamBlocks());
  // The registration fails: the player stays unregistered.
  peer.Reply({R"({"Successful":false,"ErrorCode":15000})"});
  manager->Init();
  bed.Run(SetFlagCommand::Create("unrelated", 1));
  (void)peer.Await(manager->Recommend());
  EXPECT_EQ(Actions("Register"), 0U) << "the feature is locked";
  Unlock();
  Engine::PumpUntil(bed.Loop, [&] { return Actions("Register") >= 1; });
  EXPECT_EQ(Actions("Register"), 1U);
  EXPECT_FALSE(manager->HasRegistered());
  bed.Run(SetFlagCommand::Create("unrelated", 2));
  // A later request of the same client: any second registration would have gone out before it.
  (void)peer.Await(manager->Recommend());
  EXPECT_EQ(Actions("Register"), 1U) << "a failed registration waits for the next run";
}

TEST_F(GameTeamManagerTest, ACreatedTeamIsChargedOnceAndARefusedOneNotAtAll) {
  SignIn(TeamBlocks());
  (*bed.Record().mutable_wallet())[Content::Coins] = 100;
  peer.Reply({R"({"Successful":false,"ErrorCode":15008})"});
  EXPECT_EQ(peer.Await(manager->CreateTeam("Ot", "Wave", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 1)), 15008);
  Pass(2);
  EXPECT_EQ(Coins(), 100);
  peer.Reply({Ok({{"NewTeam", OurTeam(2)}})});
  EXPECT_EQ(peer.Await(manager->CreateTeam("Otters", "Wave", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 1)), 0);
  Pass(2);
  EXPECT_EQ(Coins(), 100 - Content::CreateCost);
  EXPECT_EQ(bed.Player().GetFlag(RecordTeamCreatedCommand::PendingFlag, 0), 0);
}

// The pending flag is on the device before the service is asked, so a run that died before the charge leaves it;
// the next run charges it once when the player leads a team, and drops it otherwise.
TEST_F(GameTeamManagerTest, ACreationLeftPendingByARunThatDiedIsSettledByTheTeamTheServiceReports) {
  const struct {
    const char* name;
    JsonValue team;
    std::int32_t charged;
  } cases[] = {
      {"the player leads the team it made", OurTeam(2), Content::CreateCost},
      {"the player is in another's team", OurTeam(0), 0},
      {"no team was made", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (*bed.Record().mutable_wallet())[Content::Coins] = 100;
    bed.Run(SetFlagCommand::Create(RecordTeamCreatedCommand::PendingFlag, 1));
    SignIn(TeamBlocks(c.team));
    manager->Init();
    Pass(2);
    EXPECT_EQ(Coins(), 100 - c.charged);
    EXPECT_EQ(bed.Player().GetFlag(RecordTeamCreatedCommand::PendingFlag, 0), 0) << "settled once";
    manager.reset();
  }
}

// The charge comes after the service has made the team, so a charge that would fail asks nothing of the service.
TEST_F(GameTeamManagerTest, ATeamThePlayerCannotPayForIsNotCreated) {
  SignIn(TeamBlocks());
  (*bed.Record().mutable_wallet())[Content::Coins] = Content::CreateCost - 1;
  peer.Reply({Ok({{"NewTeam", OurTeam(2)}})});
  EXPECT_EQ(peer.Await(manager->CreateTeam("Otters", "Wave", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 1)),
            GameTeamManager::CreationRefusedCode);
  Pass(2);
  EXPECT_EQ(Actions("Create"), 0U);
  EXPECT_EQ(Coins(), Content::CreateCost - 1);
}

TEST_F(GameTeamManagerWithoutTeamTuningTest, ContentWithoutTeamTuningCreatesNoTeamAndFailsNoCommand) {
  SignIn(TeamBlocks());
  peer.Reply({Ok({{"NewTeam", OurTeam(2)}})});
  EXPECT_EQ(peer.Await(manager->CreateTeam("Otters", "Wave", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 1)),
            GameTeamManager::CreationRefusedCode);
  Pass(2);
  EXPECT_EQ(Actions("Create"), 0U);
  EXPECT_EQ(Counted(StatsAction::command_failed), 0U);
}

TEST_F(GameTeamManagerTest, AJoinRequestToAnApprovalTeamIsCountedEvenWhenRefused) {
  SignIn(TeamBlocks());
  peer.Reply({R"({"Successful":false,"ErrorCode":1})"});
  Services::Social::TeamSummary approval;
  approval.TeamId = 8;
  approval.JoinPolicy = Services::Social::TeamJoinPolicy::TeamPolicyApproval;
  Services::Social::TeamSummary open;
  open.TeamId = 9;
  EXPECT_FALSE(peer.Await(manager->JoinTeam(approval, "team_info")));
  EXPECT_FALSE(peer.Await(manager->JoinTeam(open, "search")));
  EXPECT_EQ(Counted(StatsAction::teams_join_request), 1U);
}

TEST_F(GameTeamManagerTest, CanJoinTeamRules) {
  SignIn(TeamBlocks());
  bed.Record().set_highest_level_completed(5);
  struct Case {
    const char* name;
    std::int32_t minLevel, count, capacity;
    bool awaiting, inATeam, canJoin;
  };
  const Case cases[] = {
      {"room and level", 5, 19, 20, false, false, true},   {"full", 1, 20, 20, false, false, false},
      {"level too low", 6, 1, 20, false, false, false},    {"awaiting approval", 1, 1, 20, true, false, false},
      {"already in a team", 1, 1, 20, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.social.Profiles()->MeRecord()->GuildId = c.inATeam ? 7 : 0;
    Services::Social::TeamSummary team;
    team.MinLevel = c.minLevel;
    team.TeamMemberCount = c.count;
    team.TeamMemberCapacity = c.capacity;
    team.IsAwaiting = c.awaiting;
    EXPECT_EQ(manager->CanJoinTeam(team), c.canJoin);
  }
}

TEST_F(GameTeamManagerTest, CanClickRequestRules) {
  const JsonValue mine = TeamObjects::Request("mine", kMe);
  const JsonValue full = TeamObjects::Request("full", 42, JsonValue::array({TeamObjects::Clicker(43)}), 1);
  const JsonValue helped = TeamObjects::Request("helped", 42, JsonValue::array({TeamObjects::Clicker(kMe)}));
  const JsonValue open = TeamObjects::Request("open", 42);
  SignIn(TeamBlocks(OurTeam(0, JsonValue::array({mine}), JsonValue::array({full, helped, open}))));
  const auto request = [&](const std::string& id) {
    for (const auto& member : manager->MyTeamRecord()->Roster) {
      for (const auto& candidate : member.OutstandingRequests) {
        if (candidate.UniqueId == id) return candidate;
      }
    }
    return Services::Social::TeamMemberRequest();
  };
  Services::Social::TeamMemberRequest gone = request("open");
  gone.PlayerId = 99;  // a poster who left the team
  EXPECT_FALSE(manager->CanClickRequest(request("mine")));
  EXPECT_FALSE(manager->CanClickRequest(request("full")));
  EXPECT_FALSE(manager->CanClickRequest(request("helped")));
  EXPECT_FALSE(manager->CanClickRequest(gone));
  EXPECT_TRUE(manager->CanClickRequest(request("open")));

  // A click the service answers without the request fails, and the request stays closed for the run.
  peer.Reply({R"({"Successful":true,"ErrorCode":0})"});
  const auto failed = peer.Await(manager->ClickRequest(request("open"), ""));
  EXPECT_FALSE(failed.successful());
  EXPECT_EQ(failed.error_message(), "Click request failed: 1003") << "a reply without its request";
  EXPECT_FALSE(manager->CanClickRequest(request("open")));
  EXPECT_TRUE(manager->ClickFailedThisSession(request("open")));
  EXPECT_FALSE(manager->IsBeingClicked(request("open")));
}

TEST_F(GameTeamManagerTest, OutstandingGiftsAreUnclaimedClicksOnOwnRequestsYoungerThan14Days) {
  const std::int64_t now = Now();
  const JsonValue mine = TeamObjects::Request(
      "mine", kMe,
      JsonValue::array({TeamObjects::Clicker(42, now - 1'209'599), TeamObjects::Clicker(43, now - 1'209'600),
                        TeamObjects::Clicker(44, now - 10, true)}));
  const JsonValue theirs = TeamObjects::Request("theirs", 42, JsonValue::array({TeamObjects::Clicker(43, now - 10)}));
  SignIn(TeamBlocks(OurTeam(0, JsonValue::array({mine}), JsonValue::array({theirs}))));
  EXPECT_EQ(manager->NumOutstandingClicks(), 1);
}

TEST_F(GameTeamManagerTest, AFailedClaimMayBeRetriedAndARunningOneIsNotSentTwice) {
  const JsonValue mine = TeamObjects::Request(
      "mine", kMe, JsonValue::array({TeamObjects::Clicker(42, Now() - 5), TeamObjects::Clicker(43, Now() - 5)}));
  SignIn(TeamBlocks(OurTeam(0, JsonValue::array({mine}))));
  const Services::Social::TeamMemberRequest request =
      manager->MyTeamRecord()->GetMember(kMe)->OutstandingRequests.front();
  peer.Reply({R"({"Successful":false,"ErrorCode":15100})"});
  EXPECT_EQ(peer.Await(manager->ClaimRequest(request, 42, "")).error_message(), "Claim request failed: 15100");
  const std::size_t posts = Actions("ClaimRequest");
  peer.Reply({R"({"Successful":false,"ErrorCode":1001})"});
  const auto first = manager->ClaimRequest(request, 42, "");
  EXPECT_EQ(peer.Await(manager->ClaimRequest(request, 42, "")).error_message(), "Already claimed request this session")
      << "a second tap while the first runs";
  EXPECT_EQ(peer.Await(first).error_message(), "Claim request failed: 1001") << "the retry was sent";
  EXPECT_EQ(Actions("ClaimRequest"), posts + 1);
  (void)peer.Await(manager->ClaimRequest(request, 43, ""));
  EXPECT_EQ(Actions("ClaimRequest"), posts + 2) << "another clicker's gift goes ahead";
  // A clicker the request does not hold gets no response from the service, which is never read.
  const auto unknown = peer.Await(manager->ClaimRequest(request, 77, ""));
  EXPECT_EQ(unknown.error_message(), "Claim request failed: no response");
  EXPECT_EQ(Actions("ClaimRequest"), posts + 2);
  EXPECT_FALSE(manager->IsBeingClaimed(request, 77));
}

// The service has used the gift up either way; only a reward that passes the record's checks is a claim.
TEST_F(GameTeamManagerTest, AClaimWhoseRewardIsRefusedFailsAndIsNotCountedAsClaimed) {
  constexpr const char* kBuildConstant = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
  bed.Environment.XCodeBuildVersion = kBuildConstant;
  const std::string payload =
      R"({"Grants":[{"grantType":"ResourceGrant","grantSubjectId":"e_Coins","grantAmount":25}]})";
  const std::string broken = R"({"Grants":[)";
  const auto sign = [&](const std::string& signedPayload) {
    return RequestRewardCommand::ExpectedSignature(signedPayload, kBuildConstant, "mine",
                                                   {.Poster = kMe, .Clicker = 42});
  };
  struct Case {
    const char* name;
    std::string payload, signature;
    bool claimed;
  };
  const Case cases[] = {
      {"a good reward", payload, sign(payload), true},
      {"a bad signature", payload, sign(payload + " "), false},
      {"a payload that does not parse", broken, sign(broken), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_recent_requests_clicked();
    (*bed.Record().mutable_wallet())[Content::Coins] = 0;
    const JsonValue mine = TeamObjects::Request("mine", kMe, JsonValue::array({TeamObjects::Clicker(42, Now() - 5)}));
    SignIn(TeamBlocks(OurTeam(0, JsonValue::array({mine}))));
    const Services::Social::TeamMemberRequest request =
        manager->MyTeamRecord()->GetMember(kMe)->OutstandingRequests.front();
    const std::size_t countedBefore = Counted(StatsAction::teams_request_claim);
    peer.Reply({Ok({{"Payload", c.payload}, {"Signature", c.signature}})});
    const auto result = peer.Await(manager->ClaimRequest(request, 42, ""));
    EXPECT_EQ(result.successful(), c.claimed) << result.error_message();
    EXPECT_EQ(Coins(), c.claimed ? 25 : 0);
    EXPECT_EQ(Counted(StatsAction::teams_request_claim) - countedBefore, c.claimed ? 1U : 0U);
    manager.reset();
  }
}

TEST_F(GameTeamManagerTest, AMissingConfigurationIsACoolDown) {
  SignIn(TeamBlocks(OurTeam()));
  EXPECT_TRUE(manager->IsOnSendCoolDown("UnknownRequest"));
  EXPECT_TRUE(manager->IsOnClickCoolDown("UnknownRequest"));
  EXPECT_FALSE(manager->IsOnSendCoolDown("CoinRequest"));
}

// A team creation whose game dies between every two of its steps. Its death is
// the disk's: from the kill point on nothing more of that run reaches the device
// (a save already with the writer lands whole or not at all, as the rename makes
// it), and a new run over the same saves signs in and sees the team the service
// holds. The team is charged exactly once when it was made, never when not. The
// service stand-in answers on the server's thread and holds its reply until the
// game's run has died where the case says.
enum class CreationKill {
  BeforeTheServiceMadeIt,    // the pending flag is on the device, the service never made the team
  AfterTheServiceMadeIt,     // the service made the team, the game never heard the reply
  AfterTheChargeBeforeSave,  // the charge ran, its save never reached the device
  AfterTheChargeSaved,       // the charge is on the device
};

class TeamCreationCrashTest : public GameTeamManagerTest,
                              public ::testing::WithParamInterface<std::pair<const char*, CreationKill>> {
 protected:
  TeamCreationCrashTest() {
    peer.server.Respond([this](const httplib::Request& request, httplib::Response& response) {
      response.status = 200;
      if (request.get_param_value("TeamAction") != "Create") {
        response.set_content(SignInReply(), "application/json");
        return;
      }
      const bool made = Point() != CreationKill::BeforeTheServiceMadeIt;
      teamMade_ = made;
      std::unique_lock lock(mutex_);
      asked_ = true;
      // The game's run dies (or not) before it can hear the answer.
      mayAnswer_.wait_for(lock, std::chrono::seconds(20), [this] { return answered_; });
      response.set_content(made ? Ok({{"NewTeam", OurTeam(2)}}) : R"({"Successful":false,"ErrorCode":1})",
                           "application/json");
    });
  }

  CreationKill Point() const { return GetParam().second; }
  std::string SignInReply() const {
    JsonValue blocks = TeamBlocks(teamMade_ ? OurTeam(2) : nullptr);
    blocks["CurrentPlayer"] = {{"PlayerId", kMe}, {"AppId", 5}, {"ScreenName", "Me#41"}, {"AvatarUrl", "Avatar:Cat"}};
    return Ok(std::move(blocks));
  }
  // Nothing of this run reaches the device any more.
  void Die() { bed.Manager().SetPersistenceEnabled(false); }

  void CreateAndDie() {
    // Time passes on the device, so its saves are newer than the cloud copy, whose uploads die with the run.
    bed.Time.Advance(Common::TimeSpan::FromMinutes(1));
    Engine::Subscription replyHeard =
        peer.social.Teams()->OnCurrentTeamUpdated.Subscribe([this](const std::shared_ptr<Services::Social::Team>&) {
          if (Point() == CreationKill::AfterTheChargeBeforeSave) Die();
        });
    auto created = manager->CreateTeam("Otters", "Wave", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 1);
    // The save worker and the server answer in wall time, so the loop waits on it, not on a frame count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!created.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      bool asked = false;
      {
        std::lock_guard lock(mutex_);
        asked = asked_ && !answered_;
      }
      if (asked) {
        if (Point() == CreationKill::BeforeTheServiceMadeIt || Point() == CreationKill::AfterTheServiceMadeIt) Die();
        std::lock_guard lock(mutex_);
        answered_ = true;
        mayAnswer_.notify_all();
      }
      peer.loop.Frame(0.05);
      std::this_thread::yield();
    }
    ASSERT_TRUE(created.IsCompleted());
    bed.Manager().WaitForSaves();
    Die();
  }

  void NextRun() {
    manager.reset();
    bed.Restart();
    ASSERT_TRUE(bed.Init().Successful);
    SignIn(TeamBlocks());  // the stand-in answers with the team it holds
    manager->Init();
    Pass(2);
  }

  std::atomic<bool> teamMade_{false};
  std::mutex mutex_;
  std::condition_variable mayAnswer_;
  bool asked_ = false;
  bool answered_ = false;
};

TEST_P(TeamCreationCrashTest, TheTeamIsChargedOnceWhenMadeAndNeverWhenNot) {
  (*bed.Record().mutable_wallet())[Content::Coins] = 100;
  bed.Run(SetFlagCommand::Create("saved", 1));
  SignIn(TeamBlocks());
  CreateAndDie();
  ASSERT_TRUE(asked_) << "the service was asked";
  const bool made = Point() != CreationKill::BeforeTheServiceMadeIt;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the first run after the death" : "a second run");
    NextRun();
    EXPECT_EQ(Coins(), made ? 100 - Content::CreateCost : 100);
    EXPECT_EQ(bed.Player().GetFlag(RecordTeamCreatedCommand::PendingFlag, 0), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, TeamCreationCrashTest,
                         ::testing::Values(std::pair{"a_BeforeTheServiceMadeIt", CreationKill::BeforeTheServiceMadeIt},
                                           std::pair{"b_AfterTheServiceMadeIt", CreationKill::AfterTheServiceMadeIt},
                                           std::pair{"c_AfterTheChargeBeforeSave",
                                                     CreationKill::AfterTheChargeBeforeSave},
                                           std::pair{"d_AfterTheChargeSaved", CreationKill::AfterTheChargeSaved}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace Vevidu::Game
