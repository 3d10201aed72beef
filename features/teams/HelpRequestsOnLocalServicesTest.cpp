// Help requests between two players on the local services, through their game
// team managers: the poster's send and cool-down, the helper's click with its
// signed reward, the poster's claim, and the count of unclaimed gifts under
// the game clock. The stand-in signs with the build constant the game checks.
// Both players' commands run on one player record bed, which takes the id of
// whoever acts; their once-only keys differ, so the record keeps them apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "common/time/DateTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/teams/ChatMessageClicker.h"
#include "features/teams/ChatMessageOtherRequest.h"
#include "features/teams/GameChatManager.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamChatTemplates.h"
#include "features/teams/TeamChatView.h"
#include "features/teams/TeamCoinCounter.h"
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
#include "ui/UiTemplates.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Doober.h"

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
  std::unique_ptr<GameChatManager> Chat;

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
    player->Chat = std::make_unique<GameChatManager>(player->Social->Chat());
    player->Chat->Init();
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

  // Ann makes a team that Bo joins; Ann posts a coin request and Bo helps. The request's id, once Ann's team
  // record holds Bo's click.
  std::string PostAndHelp(const TeamPlayer& ann, const TeamPlayer& bo) {
    (*bed.Record().mutable_wallet())[Content::Coins] = 100;  // a team costs coins
    ActAs(ann);
    EXPECT_EQ(
        Await(ann.Teams->CreateTeam("Otters", "emblem_acorn", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    EXPECT_TRUE(Await(bo.Social->Teams()->JoinTeam(ann.MyTeam()->TeamId, 5, 10)));
    Until([&] { return ann.MyTeam() != nullptr && ann.MyTeam()->Roster.size() == 2; });
    const auto posted = Await(ann.Teams->PostTeamRequest(kCoins));
    if (posted == nullptr || posted->NewRequest == nullptr) return "";
    std::string requestId = posted->NewRequest->UniqueId;
    Until([&] { return bo.RequestOf(ann.Id, requestId) != nullptr; });
    ActAs(bo);
    EXPECT_TRUE(Await(bo.Teams->ClickRequest(*bo.RequestOf(ann.Id, requestId), "")).successful());
    ActAs(ann);
    Until([&] {
      const TeamMemberRequest* own = ann.RequestOf(ann.Id, requestId);
      return own != nullptr && own->Clickers.contains(bo.Id);
    });
    return requestId;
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

TEST_F(HelpRequestsOnLocalServicesTest, AGiftTheServiceCountedWhoseReplyWasLostIsPaidOnceByTheNextLoad) {
  const auto ann = Start();
  const auto bo = Start();
  const std::string requestId = PostAndHelp(*ann, *bo);
  ASSERT_FALSE(requestId.empty());
  const std::int32_t coinsBefore = Coins();
  const std::string key = requestId + "-" + std::to_string(bo->Id);

  // The service stores the claim, and the reply is cut on its way back.
  services.Host().Faults().Add({"/SocialCompressed", "Team", Tools::LocalServices::FaultKind::Truncated});
  const game::PlayerCommandResult lost =
      Await(ann->Teams->ClaimRequest(*ann->RequestOf(ann->Id, requestId), bo->Id, ""));
  EXPECT_FALSE(lost.successful());
  EXPECT_EQ(Coins(), coinsBefore);
  EXPECT_FALSE(HasKey(key));

  // A restart: a new game team manager, whose team load shows the gift claimed on the service, pays it.
  ann->Teams = std::make_unique<GameTeamManager>(*ann->Social->Teams(), ann->Social->Profiles());
  ann->Teams->Init();
  ASSERT_TRUE(Await(ann->Social->Teams()->RefreshMyTeam()));
  Until([&] { return HasKey(key); });
  Until([&] { return !ann->Teams->IsBeingClaimed(*ann->RequestOf(ann->Id, requestId), bo->Id); });
  EXPECT_EQ(Coins(), coinsBefore + 25);
  EXPECT_TRUE(ann->RequestOf(ann->Id, requestId)->Clickers.at(bo->Id).Claimed);

  // Paid, never again: the next load and a tap on the claim pay nothing.
  ASSERT_TRUE(Await(ann->Social->Teams()->RefreshMyTeam()));
  Await(ann->Teams->SettleCountedGifts());
  EXPECT_FALSE(Await(ann->Teams->ClaimRequest(*ann->RequestOf(ann->Id, requestId), bo->Id, "")).successful());
  EXPECT_EQ(Coins(), coinsBefore + 25);
}

TEST_F(HelpRequestsOnLocalServicesTest, AHelpTheServiceCountedWhoseReplyWasLostIsPaidOnceByTheNextLoad) {
  const auto ann = Start();
  const auto bo = Start();
  (*bed.Record().mutable_wallet())[Content::Coins] = 100;
  ActAs(*ann);
  ASSERT_EQ(
      Await(ann->Teams->CreateTeam("Otters", "emblem_acorn", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
  ASSERT_TRUE(Await(bo->Social->Teams()->JoinTeam(ann->MyTeam()->TeamId, 5, 10)));
  const auto posted = Await(ann->Teams->PostTeamRequest(kCoins));
  ASSERT_TRUE(posted != nullptr && posted->NewRequest != nullptr);
  const std::string requestId = posted->NewRequest->UniqueId;
  Until([&] { return bo->RequestOf(ann->Id, requestId) != nullptr; });
  ActAs(*bo);
  const std::int32_t coinsBefore = Coins();
  const std::string key = requestId + "-" + std::to_string(ann->Id);

  // The service stores Bo's click, and the reply is cut on its way back; Ann's refresh of the team at the push of
  // Bo's join is not what the rule aims at.
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Team",
                                .Kind = Tools::LocalServices::FaultKind::Truncated,
                                .FamilyAction = "ClickRequest"});
  EXPECT_FALSE(Await(bo->Teams->ClickRequest(*bo->RequestOf(ann->Id, requestId), "")).successful());
  EXPECT_EQ(Coins(), coinsBefore);
  EXPECT_FALSE(HasKey(key));

  // A restart: the team load shows Bo's click on the service, and the new manager collects its reward once.
  bo->Teams = std::make_unique<GameTeamManager>(*bo->Social->Teams(), bo->Social->Profiles());
  bo->Teams->Init();
  ASSERT_TRUE(Await(bo->Social->Teams()->RefreshMyTeam()));
  Until([&] { return HasKey(key); });
  Until([&] { return !bo->Teams->IsBeingClicked(*bo->RequestOf(ann->Id, requestId)); });
  EXPECT_EQ(Coins(), coinsBefore + 10);
  ASSERT_TRUE(Await(bo->Social->Teams()->RefreshMyTeam()));
  Await(bo->Teams->SettleCountedGifts());
  EXPECT_EQ(Coins(), coinsBefore + 10);
  EXPECT_EQ(bo->RequestOf(ann->Id, requestId)->Clickers.size(), 1U) << "the service counted one click";
}

// Each player's chat view in half of one screen, in a plain dialog with its
// coin counter; frames are the harness's, so the cells tick and coins fly.
class ChatViewsOnLocalServicesTest : public HelpRequestsOnLocalServicesTest {
 protected:
  // The harness comes after the players' loops, as it takes over the frames; the templates after the harness.
  void StartUi() {
    ui.emplace();
    RegisterUiTemplates();
    RegisterTeamChatTemplates();
  }

  struct Host {
    TeamChatView* View = nullptr;
    TeamCoinCounter* Counter = nullptr;
  };
  Host Open(const TeamPlayer& player, const std::string& name, float left) {
    Engine::NodeBuilder root(Engine::Node::Create(name, ui->Bindings.UI.DialogCanvas));
    Engine::RectTransform& rect = root.GetNode().Rect();
    rect.SetAnchors({left, 0}, {left + 0.5F, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    Engine::NodeBuilder coins = root.Child("Coins").Anchor(Engine::AnchorPreset::TopRight, {-20, -20}).Size(240, 90);
    coins.Panel(Engine::Color::FromBytes(240, 190, 60), 30);
    Host host;
    host.Counter = &root.Add<TeamCoinCounter>();
    host.Counter->CoinCurrencySection = coins.GetNode();
    host.Counter->CoinDooberTarget = coins.GetNode();
    host.Counter->CoinCount = *coins.Child("Count").Stretch().Label<TextLabel>("0", 40).Get<TextLabel>();
    host.Counter->SyncCoinsNow();
    auto templ = Engine::Assets::Main().LoadTemplate("UI/Teams/TeamChatView", false);
    Engine::Node& node = Engine::Node::Clone(*templ, &root.GetNode());
    Engine::NodeBuilder(node).Stretch(0, 130, 0, 0);
    host.View = node.GetComponent<TeamChatView>();
    host.View->Init(host.Counter, TeamChatServices{.Teams = player.Teams.get(),
                                                   .Chat = player.Chat.get(),
                                                   .Profiles = player.Social->Profiles(),
                                                   .LocalPlayerId = player.Id});
    return host;
  }
  // Harness frames until `done`, waiting on the network as long as 30 s of real time.
  void Frames(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "timed out";
      ui->Harness.Frame();
      std::this_thread::yield();
    }
  }
  static std::shared_ptr<ChatItemData> FindRow(const TeamChatView& view, ChatItemType type,
                                               const std::string& requestId, std::int64_t author) {
    for (const auto& row : view.CurrentData()) {
      if (row->ItemType == type && row->Request && row->Request->UniqueId == requestId && row->Author == author) {
        return row;
      }
    }
    return nullptr;
  }
  template <class TCell>
  TCell* CellOf(const TeamChatView& view, const std::shared_ptr<ChatItemData>& row) {
    return dynamic_cast<TCell*>(view.ChatContents->Scroller->GetCellViewAtDataIndex(row->CellIndex));
  }
  int FlyingCoins() const {
    return static_cast<int>(ui->Bindings.UI.DialogCanvas->GetComponentsInChildren<Doober>().size());
  }

  std::optional<UiTestBed> ui;
};

TEST_F(ChatViewsOnLocalServicesTest, APostFromTheChatIsHelpedFromAMatesChatAndClaimedOnce) {
  const auto ann = Start();
  const auto bo = Start();
  StartUi();
  (*bed.Record().mutable_wallet())[Content::Coins] = 100;
  ActAs(*ann);
  ASSERT_EQ(
      Await(ann->Teams->CreateTeam("Otters", "emblem_acorn", Services::Social::TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
  ASSERT_TRUE(Await(bo->Social->Teams()->JoinTeam(ann->MyTeam()->TeamId, 5, 10)));
  Frames([&] { return ann->MyTeam() != nullptr && ann->MyTeam()->Roster.size() == 2; });
  Frames([&] { return bo->MyTeam() != nullptr && bo->MyTeam()->Roster.size() == 2; });
  Frames([&] { return ann->Chat->TeamChat() != nullptr && bo->Chat->TeamChat() != nullptr; });

  const Host annChat = Open(*ann, "AnnChat", 0);
  const Host boChat = Open(*bo, "BoChat", 0.5F);
  Frames([&] { return !annChat.View->IsReloading() && !boChat.View->IsReloading(); });

  // Ann asks from her chat: one send, her own row, and the request button on cool-down.
  ASSERT_TRUE(ui->Harness.Tap(annChat.View->GetNode().Path() + "/Footer/RequestButton"));
  std::string requestId;
  Frames([&] {
    for (const auto& row : annChat.View->CurrentData()) {
      if (row->ItemType == ChatItemType::MyRequest) requestId = row->Request->UniqueId;
    }
    return !requestId.empty();
  });
  EXPECT_EQ(ann->Teams->CountRequestsSinceTime(kCoins, 0), 1);
  EXPECT_TRUE(annChat.View->RequestCoolDownButton->ActiveSelf());
  EXPECT_FALSE(ui->Harness.Find(annChat.View->GetNode().Path() + "/Footer/RequestButton").Visible())
      << "the cool-down stands in for the request button, which is not drawn under it";

  // Bo's chat gains the request as a row while it is open; Bo helps it.
  ActAs(*bo);
  std::shared_ptr<ChatItemData> request;
  Frames([&] { return (request = FindRow(*boChat.View, ChatItemType::OtherRequest, requestId, ann->Id)) != nullptr; });
  ui->Harness.Advance(1.1);
  auto* cell = CellOf<ChatMessageOtherRequest>(*boChat.View, request);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->HelpButton->ActiveInHierarchy());
  const std::int32_t coinsBefore = Coins();
  const std::int32_t counterBefore = boChat.Counter->CoinSyncAmount();
  ASSERT_TRUE(ui->Harness.Tap(cell->HelpButton->Path()));
  // The button goes at once; the sending panel stays until the answer.
  EXPECT_FALSE(cell->HelpButton->ActiveSelf());
  EXPECT_TRUE(cell->SendingState->ActiveSelf());
  Frames([&] { return !bo->Teams->IsBeingClicked(*request->Request); });
  EXPECT_EQ(Coins(), coinsBefore + 10);
  EXPECT_FALSE(cell->SendingState->ActiveSelf());
  EXPECT_FALSE(cell->HelpButton->ActiveSelf());
  EXPECT_TRUE(cell->HelpInvalidButton->ActiveSelf());
  // Ten coins leave one by one, 100 ms apart, and the counter counts each up on arrival.
  std::vector<double> departures;
  int flying = FlyingCoins();
  if (flying > 0) departures.push_back(Engine::Clock::Main().RealtimeSinceStartupPrecise());
  for (int frame = 0; frame < 300 && boChat.Counter->CoinSyncAmount() < counterBefore + 10; ++frame) {
    ui->Harness.Frame();
    const int now = FlyingCoins();
    if (now > flying) departures.push_back(Engine::Clock::Main().RealtimeSinceStartupPrecise());
    flying = now;
  }
  EXPECT_EQ(boChat.Counter->CoinSyncAmount(), counterBefore + 10);
  ASSERT_EQ(departures.size(), 10U);
  for (std::size_t i = 1; i < departures.size(); ++i) EXPECT_NEAR(departures[i] - departures[i - 1], 0.1, 0.02) << i;

  // Ann's chat gains Bo's help as a row; she claims it once.
  ActAs(*ann);
  std::shared_ptr<ChatItemData> help;
  Frames([&] { return (help = FindRow(*annChat.View, ChatItemType::ClickerMessage, requestId, bo->Id)) != nullptr; });
  ui->Harness.Advance(1.1);
  auto* clicker = CellOf<ChatMessageClicker>(*annChat.View, help);
  ASSERT_NE(clicker, nullptr);
  ASSERT_TRUE(clicker->ClaimButton->ActiveInHierarchy());
  ASSERT_TRUE(ui->Harness.Tap(clicker->ClaimButton->Path()));
  EXPECT_TRUE(clicker->ClaimingState->ActiveSelf());
  Frames([&] { return !ann->Teams->IsBeingClaimed(*help->Request, bo->Id); });
  ui->Harness.Advance(1.1);
  EXPECT_EQ(Coins(), coinsBefore + 35);
  EXPECT_TRUE(clicker->AlreadyClaimedState->ActiveSelf());
  EXPECT_FALSE(clicker->ClaimButton->ActiveSelf());
  // A second claim in the run is refused before any request goes out.
  const auto again = ann->Teams->ClaimRequest(*help->Request, bo->Id, "");
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(again.Result().successful());
  EXPECT_EQ(Coins(), coinsBefore + 35);
}

TEST_F(ChatViewsOnLocalServicesTest, AGiftTheRecordRefusesTellsThePlayer) {
  const auto ann = Start();
  const auto bo = Start();
  const std::string requestId = PostAndHelp(*ann, *bo);
  ASSERT_FALSE(requestId.empty());
  StartUi();
  Frames([&] { return ann->Chat->TeamChat() != nullptr; });
  const Host annChat = Open(*ann, "AnnChat", 0);
  Frames([&] { return !annChat.View->IsReloading(); });
  std::shared_ptr<ChatItemData> help;
  Frames([&] { return (help = FindRow(*annChat.View, ChatItemType::ClickerMessage, requestId, bo->Id)) != nullptr; });
  ui->Harness.Advance(1.1);
  auto* clicker = CellOf<ChatMessageClicker>(*annChat.View, help);
  ASSERT_NE(clicker, nullptr);
  const std::int32_t coinsBefore = Coins();

  // The reward's signature no longer matches this build's constant: the record refuses it.
  bed.Environment.XCodeBuildVersion = "another-build";
  ASSERT_TRUE(ui->Harness.Tap(clicker->ClaimButton->Path()));
  Frames([&] { return !ann->Teams->IsBeingClaimed(*help->Request, bo->Id); });
  ui->Harness.Advance(1.1);
  EXPECT_EQ(Coins(), coinsBefore);
  EXPECT_FALSE(ui->Bindings.UI.Root->GetComponentsInChildren<AlertDialog>().empty()) << "the player is told";
  EXPECT_FALSE(clicker->AlreadyClaimedState->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
