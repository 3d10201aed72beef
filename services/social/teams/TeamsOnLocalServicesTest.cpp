// The team client against the local services: three players create, join
// (open and by approval), edit, kick, abdicate and leave, each change reaching
// the others through the pushed "Team" update and the team's chat room; and a
// help request clicked up to its limit, with every payload's signature checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/HashUtils.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "tools/localservices/testing/TestAccounts.h"

#ifndef VEVIDU_SAMPLE_CONTENT_PACK
#error "VEVIDU_SAMPLE_CONTENT_PACK must name the compiled sample content"
#endif

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;
// The seed's clicks per help request.
constexpr std::size_t kClickerMax = 2;

struct Player {
  std::int64_t Id = 0;
  std::unique_ptr<Storage::StorageManager> Storage;
  std::unique_ptr<SocialManager> Social;

  TeamManager& Teams() const { return *Social->Teams(); }
  ChatManager& Chat() const { return *Social->Chat(); }
  const Team* MyTeam() const { return Teams().MyTeam().get(); }
  std::size_t RosterSize() const { return MyTeam() ? MyTeam()->Roster.size() : 0; }
};

std::string RoomOf(std::int64_t teamId) { return "team-" + std::to_string(teamId); }

class TeamsOnLocalServicesTest : public ::testing::Test {
 protected:
  TeamsOnLocalServicesTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Engine::Files::SetPersistentDataPath(data.Path());
    // The help requests' payloads name templates of the sample content.
    Game::ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
  }
  ~TeamsOnLocalServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  void Until(const std::function<bool()>& done) { Engine::PumpUntil(loop, done); }
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Until([&] { return task.IsCompleted(); });
    return task.Result();
  }

  // A new account whose social client started online, with its chat connected.
  Player Start() {
    const auto account = Tools::LocalServices::CreateTestAccount(services.Host(), requests, kAppId,
                                                                 "team-device-" + std::to_string(++devices_),
                                                                 [this](const auto& task) { return Await(task); });
    Player player;
    player.Id = account.PlayerId;
    player.Storage = std::make_unique<Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(player.Storage->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId, false));
    player.Social =
        std::make_unique<SocialManager>(requests, player.Storage.get(),
                                        SocialEndpoint{.ServicesBaseUrl = services.Host().BaseUrl(),
                                                       .IntegritySalt = services.Host().Social().IntegritySalt()});
    const InitSocialResult started =
        Await(player.Social->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId, "{}", 5,
                                  false, "EN", nullptr, false, {}, nullptr, false));
    EXPECT_TRUE(started.Successful) << started.ErrorCode;
    EXPECT_TRUE(player.Teams().IsEnabled());
    EXPECT_TRUE(player.Chat().IsEnabled());
    Until([&] { return player.Chat().LastLatencyReading().has_value(); });
    return player;
  }

  bool InRoom(const Player& player, std::int64_t teamId) const {
    return player.Chat().LoadedRoom(RoomOf(teamId)) != nullptr;
  }

  // The signed text rebuilt from its parts, as the game checks a payload.
  bool Verifies(const std::string& signature, const std::string& payload, const std::string& requestId,
                std::int64_t poster, std::int64_t clicker) {
    const std::string expected =
        Common::HashUtils::CreateMD5(payload + "-" + services.Host().Teams().BuildConstant() + "-" + requestId + "-" +
                                     std::to_string(poster) + "-" + std::to_string(clicker));
    std::string upper = signature;
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == expected;
  }

  // An open team of `leader` that the others joined.
  std::int64_t TeamOf(Player& leader, const std::vector<Player*>& others) {
    EXPECT_EQ(Await(leader.Teams().CreateTeam("Otters", 10, "emblem_acorn", TeamJoinPolicy::TeamPolicyOpen, 0, 5)), 0);
    const std::int64_t teamId = leader.MyTeam() ? leader.MyTeam()->TeamId : 0;
    for (Player* other : others) EXPECT_TRUE(Await(other->Teams().JoinTeam(teamId, 5, 10)));
    const std::size_t size = others.size() + 1;
    for (Player* player : others) Until([&] { return player->RosterSize() == size; });
    Until([&] { return leader.RosterSize() == size; });
    return teamId;
  }

  Game::HubScope hubs;
  LocalServicesTestBed services;
  Common::TempDirectory data;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;
  Game::TestContentManager content{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};

 private:
  int devices_ = 0;
};

TEST_F(TeamsOnLocalServicesTest, EveryRosterChangeReachesTheOtherMembersAndTheTeamRoom) {
  Player ann = Start();
  Player bo = Start();
  Player cy = Start();
  EXPECT_EQ(ann.Teams().EmblemOptions().front(), "emblem_acorn");
  EXPECT_EQ(ann.MyTeam(), nullptr);
  std::vector<std::int64_t> boUpdates;
  const auto subscription = bo.Teams().OnCurrentTeamUpdated.Subscribe(
      [&](const std::shared_ptr<Team>& team) { boUpdates.push_back(team ? std::int64_t(team->Roster.size()) : -1); });

  // Create and an open join: the leader hears of the new member.
  ASSERT_EQ(Await(ann.Teams().CreateTeam("Otters", 10, "emblem_acorn", TeamJoinPolicy::TeamPolicyOpen, 0, 5)), 0);
  ASSERT_NE(ann.MyTeam(), nullptr);
  const std::int64_t teamId = ann.MyTeam()->TeamId;
  EXPECT_EQ(ann.MyTeam()->GetRole(ann.Id), TeamRole::Admin);
  Until([&] { return InRoom(ann, teamId); });
  ASSERT_TRUE(Await(bo.Teams().JoinTeam(teamId, 5, 10)));
  EXPECT_EQ(bo.RosterSize(), 2U);
  Until([&] { return InRoom(bo, teamId); });
  Until([&] { return ann.RosterSize() == 2; });

  // An edit to approval reaches the member.
  ASSERT_EQ(Await(ann.Teams().EditTeam("Otter Den", "emblem_comet", TeamJoinPolicy::TeamPolicyApproval, 3, 5)), 0);
  Until([&] { return bo.MyTeam() && bo.MyTeam()->TeamName == "Otter Den"; });
  EXPECT_EQ(bo.MyTeam()->Emblem, "emblem_comet");
  EXPECT_EQ(bo.MyTeam()->JoinPolicy, TeamJoinPolicy::TeamPolicyApproval);

  // A join by approval: the request waits until the leader approves it.
  EXPECT_FALSE(Await(cy.Teams().JoinTeam(teamId, 5, 0)));
  EXPECT_EQ(cy.MyTeam(), nullptr);
  for (const Player* member : {&ann, &bo}) {
    Until([&] { return member->MyTeam() && member->MyTeam()->PendingRequests.size() == 1; });
  }
  ASSERT_TRUE(Await(ann.Teams().ApproveJoinRequest(ann.MyTeam()->PendingRequests.front())));
  Until([&] { return cy.RosterSize() == 3 && bo.RosterSize() == 3; });
  Until([&] { return InRoom(cy, teamId); });

  // A kick: the kicked player loses the team and its room; the others see two.
  const TeamMember cyMember = *ann.MyTeam()->GetMember(cy.Id);
  ASSERT_TRUE(Await(ann.Teams().KickPlayer(cyMember)));
  Until([&] { return cy.MyTeam() == nullptr && !InRoom(cy, teamId); });
  Until([&] { return bo.RosterSize() == 2; });
  EXPECT_TRUE(InRoom(bo, teamId));

  // Abdicate, then the former leader leaves.
  const TeamMember boMember = *ann.MyTeam()->GetMember(bo.Id);
  ASSERT_TRUE(Await(ann.Teams().AbdicateLeadershipTo(boMember)));
  Until([&] { return bo.MyTeam() && bo.MyTeam()->GetRole(bo.Id) == TeamRole::Admin; });
  EXPECT_EQ(ann.MyTeam()->GetRole(ann.Id), TeamRole::Officer);
  ASSERT_TRUE(Await(ann.Teams().LeaveTeam(10)));
  EXPECT_EQ(ann.MyTeam(), nullptr);
  Until([&] { return bo.RosterSize() == 1; });
  Until([&] { return !InRoom(ann, teamId); });
  // Every change reached the member by its own refresh: joined, edited, a third, kicked, abdicated, left.
  EXPECT_EQ(boUpdates, (std::vector<std::int64_t>{2, 2, 2, 3, 2, 2, 1}));
}

TEST_F(TeamsOnLocalServicesTest, AHelpRequestIsClickedUpToItsLimitAndEveryPayloadIsSigned) {
  Player ann = Start();
  Player bo = Start();
  Player cy = Start();
  Player dee = Start();
  const std::int64_t teamId = TeamOf(ann, {&bo, &cy, &dee});
  ASSERT_NE(teamId, 0);
  // The clicks as the poster's events bring them: the first push brings the
  // request itself (the create reply leaves the roster alone), the next one its new clicker.
  std::vector<std::int64_t> annClickers;
  const auto posted = ann.Teams().OnNewRequestPosted.Subscribe([&](TeamMember&, TeamMemberRequest& request) {
    for (const auto& [id, clicker] : request.Clickers) annClickers.push_back(id);
  });
  const auto clickers = ann.Teams().OnNewRequestClickers.Subscribe(
      [&](TeamMember&, TeamMemberRequest&, const std::vector<RequestClicker>& added) {
        for (const auto& clicker : added) annClickers.push_back(clicker.PlayerId);
      });

  const auto created = Await(ann.Teams().CreateRequest("CoinRequest", "coins"));
  ASSERT_TRUE(created && created->Successful && created->NewRequest);
  const std::string requestId = created->NewRequest->UniqueId;
  EXPECT_EQ(static_cast<std::size_t>(created->NewRequest->ClickersMax), kClickerMax);
  EXPECT_FALSE(created->NewRequest->ClickerGrants.empty());
  // The others learn of it through the pushed update.
  const auto requestAt = [&](const Player& player) -> const TeamMemberRequest* {
    const Team* team = player.MyTeam();
    const TeamMember* poster = team ? team->GetMember(ann.Id) : nullptr;
    if (poster == nullptr) return nullptr;
    const auto found = std::ranges::find(poster->OutstandingRequests, requestId, &TeamMemberRequest::UniqueId);
    return found == poster->OutstandingRequests.end() ? nullptr : &*found;
  };
  for (Player* other : {&bo, &cy, &dee}) Until([&] { return requestAt(*other) != nullptr; });

  for (Player* clicker : {&bo, &cy}) {
    const TeamMember poster = *clicker->MyTeam()->GetMember(ann.Id);
    const auto clicked = Await(clicker->Teams().ClickRequest(poster, *requestAt(*clicker), ""));
    ASSERT_TRUE(clicked && clicked->Successful);
    EXPECT_FALSE(clicked->ClickerPayload.empty());
    EXPECT_TRUE(Verifies(clicked->Signature, clicked->ClickerPayload, requestId, ann.Id, clicker->Id));
    EXPECT_FALSE(Verifies(clicked->Signature, clicked->ClickerPayload + " ", requestId, ann.Id, clicker->Id));
    EXPECT_FALSE(Verifies(clicked->Signature, clicked->ClickerPayload, requestId, clicker->Id, ann.Id));
    EXPECT_TRUE(requestAt(*clicker)->Clickers.contains(clicker->Id));
  }
  // The limit reached, a third click is refused and adds nobody.
  const TeamMember poster = *dee.MyTeam()->GetMember(ann.Id);
  Until([&] { return requestAt(dee)->Clickers.size() == kClickerMax; });
  const auto refused = Await(dee.Teams().ClickRequest(poster, *requestAt(dee), ""));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Successful);
  EXPECT_EQ(refused->ErrorCode, 15102);

  // The poster saw both clicks arrive, and claims each once.
  Until([&] { return annClickers.size() == kClickerMax; });
  EXPECT_EQ(annClickers, (std::vector<std::int64_t>{bo.Id, cy.Id}));
  TeamMember* mine = ann.Teams().MyTeam()->GetMember(ann.Id);
  TeamMemberRequest* request = mine->GetTeamMemberRequest(requestId);
  ASSERT_NE(request, nullptr);
  const TeamMemberRequest unclaimed = *request;
  for (const Player* clicker : {&bo, &cy}) {
    const auto claimed = Await(ann.Teams().ClaimRequest(*request, clicker->Id, ""));
    ASSERT_TRUE(claimed && claimed->Successful);
    EXPECT_TRUE(Verifies(claimed->Signature, claimed->ReceiverPayload, requestId, ann.Id, clicker->Id));
    EXPECT_FALSE(Verifies(claimed->Signature, claimed->ReceiverPayload + "x", requestId, ann.Id, clicker->Id));
  }
  EXPECT_EQ(Await(ann.Teams().ClaimRequest(*request, bo.Id, "")), nullptr) << "the client knows it claimed";
  // A stale copy that still reads unclaimed is answered like the first claim: a reply lost after the service
  // stored the claim can be asked for again, and the player record pays each gift once.
  TeamMemberRequest stale = unclaimed;
  const auto again = Await(ann.Teams().ClaimRequest(stale, bo.Id, ""));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Successful);
  EXPECT_TRUE(Verifies(again->Signature, again->ReceiverPayload, requestId, ann.Id, bo.Id));
}

}  // namespace
}  // namespace Vevidu::Services::Social
