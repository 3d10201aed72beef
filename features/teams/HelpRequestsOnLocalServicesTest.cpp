// Help requests between two players on the local services, through their game
// team managers: the poster's send and cool-down, the helper's click with its
// signed reward, the poster's claim, and the count of unclaimed gifts under
// the game clock. The stand-in signs with the build constant the game checks.
// Both players' commands run on one player record bed, which takes the id of
// whoever acts; their once-only keys differ, so the record keeps them apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "common/time/DateTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamsTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamMemberRequest.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "tools/localservices/testing/TestAccounts.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::TeamsTestContent;
using Services::Social::TeamMemberRequest;

constexpr std::int64_t kAppId = 7001;
constexpr const char* kCoins = TeamMemberRequest::RequestTypeCoins;

struct TeamPlayer {
  std::int64_t Id = 0;
  std::unique_ptr<Services::Storage::StorageManager> Storage;
  std::unique_ptr<Services::Social::SocialManager> Social;
  std::unique_ptr<GameTeamManager> Teams;

  Services::Social::Team* MyTeam() const { return Social->Teams()->MyTeam().get(); }
  const TeamMemberRequest* RequestOf(std::int64_t poster, const std::string& id) const {
    Services::Social::Team* team = MyTeam();
    Services::Social::TeamMember* member = team != nullptr ? team->GetMember(poster) : nullptr;
    return member != nullptr ? member->GetTeamMemberRequest(id) : nullptr;
  }
};

class HelpRequestsOnLocalServicesTest : public ::testing::Test {
 protected:
  HelpRequestsOnLocalServicesTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    TeamCommands::Register(bed.Registry);
    bed.Environment.XCodeBuildVersion = services.Host().Teams().BuildConstant();
  }
  ~HelpRequestsOnLocalServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  void Until(const std::function<bool()>& done) { Engine::PumpUntil(bed.Loop, done); }
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Until([&] { return task.IsCompleted(); });
    return task.Result();
  }

  std::unique_ptr<TeamPlayer> Start() {
    const auto account = Tools::LocalServices::CreateTestAccount(services.Host(), requests, kAppId,
                                                                 "help-device-" + std::to_string(++devices_),
                                                                 [this](const auto& task) { return Await(task); });
    auto player = std::make_unique<TeamPlayer>();
    player->Id = account.PlayerId;
    player->Storage = std::make_unique<Services::Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(player->Storage->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId, false));
    player->Social = std::make_unique<Services::Social::SocialManager>(
        requests, player->Storage.get(),
        Services::Social::SocialEndpoint{.ServicesBaseUrl = services.Host().BaseUrl(),
                                         .IntegritySalt = services.Host().Social().IntegritySalt()});
    const auto started =
        Await(player->Social->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId, "{}", 5,
                                   false, "EN", nullptr, false, {}, nullptr, false));
    EXPECT_TRUE(started.Successful) << started.ErrorCode;
    Until([&] { return player->Social->Chat()->LastLatencyReading().has_value(); });
    player->Teams = std::make_unique<GameTeamManager>(*player->Social->Teams(), player->Social->Profiles());
    player->Teams->Init();
    return player;
  }
  // The game record acts as `player` from here on.
  void ActAs(const TeamPlayer& player) { bed.Record().set_id(player.Id); }
  std::int32_t Coins() { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); }
  bool HasKey(const std::string& key) {
    const auto& keys = bed.Record().recent_requests_clicked();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
  void SetGameClock(std::int64_t unixSeconds) {
    bed.Time.Set(Common::DateTime(1970, 1, 1, 0, 0, 0, Common::DateTimeKind::Utc) +
                 Common::TimeSpan::FromSeconds(static_cast<double>(unixSeconds)));
  }

  Tools::LocalServices::LocalServicesTestBed services;
  PlayerTestBed bed{Content::Pack()};
  Common::HttpRequestManager requests;

 private:
  int devices_ = 0;
};

TEST_F(HelpRequestsOnLocalServicesTest, APostedRequestIsHelpedAndItsGiftClaimedOnce) {
  const auto ann = Start();
  const auto bo = Start();
  (*bed.Record().mutable_wallet())[Content::Coins] = 100;
  ActAs(*ann);
  ASSERT_EQ(
      Await(ann->Teams->CreateTeam("Otters", "emblem_acorn", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
  const std::int64_t teamId = ann->MyTeam()->TeamId;
  ASSERT_TRUE(Await(bo->Social->Teams()->JoinTeam(teamId, 5, 10)));
  Until([&] { return ann->MyTeam() != nullptr && ann->MyTeam()->Roster.size() == 2; });
  Until([&] { return bo->MyTeam() != nullptr && bo->MyTeam()->Roster.size() == 2; });
  const std::int32_t coinsBefore = Coins();

  // Ann posts: one send recorded, and the seed's limit of one a window puts her on cool-down.
  EXPECT_FALSE(ann->Teams->IsOnSendCoolDown(kCoins));
  const auto posted = Await(ann->Teams->PostTeamRequest(kCoins));
  ASSERT_TRUE(posted != nullptr && posted->NewRequest != nullptr);
  const std::string requestId = posted->NewRequest->UniqueId;
  EXPECT_EQ(ann->Teams->CountRequestsSinceTime(kCoins, 0), 1);
  EXPECT_TRUE(ann->Teams->IsOnSendCoolDown(kCoins));
  ASSERT_NE(ann->RequestOf(ann->Id, requestId), nullptr);

  // Bo's team record gains it (by the pushed request or a refresh) and Bo helps: closed at once, in flight until the
  // answer, then granted.
  Until([&] { return bo->RequestOf(ann->Id, requestId) != nullptr; });
  ActAs(*bo);
  const TeamMemberRequest request = *bo->RequestOf(ann->Id, requestId);
  EXPECT_TRUE(bo->Teams->CanClickRequest(request));
  const auto click = bo->Teams->ClickRequest(request, "");
  EXPECT_FALSE(bo->Teams->CanClickRequest(request));
  EXPECT_TRUE(bo->Teams->IsBeingClicked(request));
  const game::PlayerCommandResult helped = Await(click);
  ASSERT_TRUE(helped.successful()) << helped.error_message();
  EXPECT_FALSE(bo->Teams->IsBeingClicked(request));
  ASSERT_EQ(helped.generic_grants_command_result().grants_size(), 1);
  EXPECT_EQ(helped.generic_grants_command_result().grants(0).grant_amount(), 10);
  EXPECT_EQ(Coins(), coinsBefore + 10);
  EXPECT_TRUE(HasKey(requestId + "-" + std::to_string(ann->Id)));

  // Ann sees the help arrive; it counts as an unclaimed gift for 14 days less a second.
  ActAs(*ann);
  Until([&] {
    const TeamMemberRequest* own = ann->RequestOf(ann->Id, requestId);
    return own != nullptr && own->Clickers.contains(bo->Id);
  });
  const std::int64_t clickedOn = ann->RequestOf(ann->Id, requestId)->Clickers.at(bo->Id).ClickedOn;
  SetGameClock(clickedOn + 1'209'599);
  EXPECT_EQ(ann->Teams->NumOutstandingClicks(), 1);
  SetGameClock(clickedOn + 1'209'600);
  EXPECT_EQ(ann->Teams->NumOutstandingClicks(), 0);
  SetGameClock(clickedOn + 5);

  const TeamMemberRequest own = *ann->RequestOf(ann->Id, requestId);
  const game::PlayerCommandResult claimed = Await(ann->Teams->ClaimRequest(own, bo->Id, ""));
  ASSERT_TRUE(claimed.successful()) << claimed.error_message();
  ASSERT_EQ(claimed.generic_grants_command_result().grants_size(), 1);
  EXPECT_EQ(claimed.generic_grants_command_result().grants(0).grant_amount(), 25);
  EXPECT_EQ(Coins(), coinsBefore + 35);
  EXPECT_TRUE(HasKey(requestId + "-" + std::to_string(bo->Id)));
  EXPECT_EQ(ann->Teams->NumOutstandingClicks(), 0);
  // A second claim in the run is refused before any request goes out.
  const auto again = ann->Teams->ClaimRequest(own, bo->Id, "");
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result().error_message(), "Already claimed request this session");
  EXPECT_EQ(Coins(), coinsBefore + 35);
}

}  // namespace
}  // namespace Vevidu::Game
