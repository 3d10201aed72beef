// The team chat view over a signed-in social client on a loopback peer: the
// rows a rebuild makes from the room, the team's requests and the helps, the
// rows that arrive live, the online label, and the view with a row of every
// kind drawn at the phone sizes. Every author's profile is cached, so no
// rebuild waits for the peer.

#include "features/teams/TeamChatView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/UpdateManager.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "common/time/DateTime.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/TeamChatTemplates.h"
#include "features/teams/TeamCoinCounter.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamsTestContent.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/chat/ChatRoom.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/testing/TeamObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"
#include "ui/UiTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Content = Testing::TeamsTestContent;
using Services::Social::ChatMessage;
using Services::Social::ChatMessageType;
namespace TeamObjects = Services::Social::TeamObjects;

constexpr std::int64_t kMe = PlayerTestBed::PlayerId;
constexpr std::int64_t kAnn = 42;
constexpr std::int64_t kBo = 43;
constexpr std::int64_t kNow = 2'000'000;
constexpr std::int64_t kFourteenDays = GameTeamManager::MaxClickDisplaySeconds;

std::filesystem::path Screens() {
  auto directory = std::filesystem::current_path() / "screens" / "teams";
  std::filesystem::create_directories(directory);
  return directory;
}

JsonValue Request(const std::string& id, std::int64_t poster, std::int64_t postedOn, JsonValue clickers = JsonValue::array(),
                  std::int32_t clickersMax = 3, std::int64_t expiresOn = kNow + 3600,
                  const std::string& type = "CoinRequest") {
  JsonValue request = TeamObjects::Request(id, poster, std::move(clickers), clickersMax);
  request["PostedOn"] = postedOn;
  request["ExpiresOn"] = expiresOn;
  request["Type"] = type;
  return request;
}

// The player's requests: an open one with a help a second short of 14 days
// old and one of exactly 14 days; one that expires now and one that is full,
// each with a recent help. Ann's: an open coin request with a help, and an
// open request of another type.
JsonValue OurTeam() {
  const JsonValue mine = JsonValue::array(
      {Request("open", kMe, kNow - 500,
               JsonValue::array({TeamObjects::Clicker(kAnn, kNow - (kFourteenDays - 1)),
                                 TeamObjects::Clicker(kBo, kNow - kFourteenDays)})),
       Request("expired", kMe, kNow - 400, JsonValue::array({TeamObjects::Clicker(kAnn, kNow - 300)}), 3, kNow),
       Request("full", kMe, kNow - 350, JsonValue::array({TeamObjects::Clicker(kBo, kNow - 250)}), 1)});
  const JsonValue anns = JsonValue::array(
      {Request("anns", kAnn, kNow - 200, JsonValue::array({TeamObjects::Clicker(kBo, kNow - 150)})),
       Request("gift", kAnn, kNow - 190, JsonValue::array(), 3, kNow + 3600, "GiftRequest")});
  return TeamObjects::Team(7, JsonValue::array({TeamObjects::Member(kMe, 0, mine), TeamObjects::Member(kAnn, 0, anns),
                                                TeamObjects::Member(kBo)}));
}

ChatMessage Message(const std::string& id, ChatMessageType type, std::int64_t sender, std::int64_t sentOn,
                    const std::string& text) {
  ChatMessage message;
  message.UniqueId = id;
  message.MessageType = type;
  message.SentBy = sender;
  message.SentOn = sentOn;
  message.Text = text;
  message.RoomId = "team-7";
  return message;
}

// The peer first: a test loop resets the task pump when it is made.
class TeamChatViewTest : public ::testing::Test {
 protected:
  TeamChatViewTest() {
    TeamCommands::Register(bed.Registry);
    RegisterUiTemplates();
    RegisterTeamChatTemplates();
    bed.Time.Set(Common::DateTime(1970, 1, 1, 0, 0, 0, Common::DateTimeKind::Utc) +
                 Common::TimeSpan::FromSeconds(static_cast<double>(kNow)));
    for (const auto& [key, phrase] : std::vector<std::pair<std::string, std::string>>{
             {"guild_capacity_label", "{curr}/{max} online"},
             {"CoinRequest_title", "Coins, please!"},
             {"CoinRequest_body", "Help me with a few coins"},
             {"CoinRequest_claimed_title", "A team mate helped"},
             {"CoinRequest_claimed_body", "Your gift is waiting"},
             {"guild_sending", "Sending..."},
             {"guild_claiming", "Claiming..."},
             {"guild_claimed", "Claimed"},
             {"reward_amount", "{amount}"},
             {"ago_recent", "just now"},
             {"ago_minutes", "{amount} min ago"},
             {"ago_hours", "{amount} h ago"},
             {"ago_days", "{amount} days ago"},
             {"ago_weeks", "{amount} weeks ago"}}) {
      localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
    }
    JsonValue blocks = {{"TeamConfiguration",
                         {{"MaxGuildSizeDefault", 20},
                          {"TeamRequestConfiguration",
                           {{"CoinRequest",
                             {{"ReceiverLimitCount", 1},
                              {"ReceiverLimitFreq", 28800},
                              {"ClickerLimitCount", 5},
                              {"ClickerLimitFreq", 3600}}}}}}},
                        {"TeamEmblemOptions", {"Wave"}},
                        {"MyTeam", OurTeam()},
                        {"CurrentPlayer", {{"PlayerId", kMe}, {"AppId", 5}, {"ScreenName", "Me#41"}, {"AvatarUrl", "Avatar:Cat"}}},
                        {"Successful", true},
                        {"ErrorCode", 0}};
    peer.Reply({blocks.dump()});
    const auto signedIn = peer.Await(peer.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "EN",
                                                      nullptr, false, {}, nullptr, false));
    EXPECT_TRUE(signedIn.Successful);
    for (const auto& [id, name] : std::vector<std::pair<std::int64_t, std::string>>{
             {kMe, "Me#41"}, {kAnn, "Ann#12"}, {kBo, "Bo#77"}}) {
      auto profile = std::make_shared<Services::Social::PlayerProfile>();
      profile->PlayerId = id;
      profile->ScreenName = name;
      profile->AvatarUrl = "Avatar:Cat";
      peer.social.Profiles()->Add(profile);
    }
    teams = std::make_unique<GameTeamManager>(*peer.social.Teams(), peer.social.Profiles());
  }
  ~TeamChatViewTest() override {
    if (host != nullptr) Engine::Object::DestroyImmediate(host);
    teams.reset();
    Common::UpdateManager::DestroyInstance();
  }

  static std::shared_ptr<Services::Social::ChatRoom> Room(std::vector<ChatMessage> history) {
    Services::Social::ChatRoomJoinResultMessage joined;
    joined.Successful = true;
    joined.RoomId = "team-7";
    joined.RoomType = Services::Social::ChatRoomType::Team;
    joined.History = std::move(history);
    for (const std::int64_t id : {kMe, kAnn, kBo}) joined.OtherPlayers.push_back({.PlayerId = id, .GameMeta = ""});
    return Services::Social::ChatRoom::ParseFromJoinResult(joined, nullptr, nullptr);
  }

  // A plain dialog: the coin counter above the chat view.
  TeamChatView& Open() {
    Engine::NodeBuilder root(Engine::Node::Create("ChatHost", ui.Bindings.UI.DialogCanvas));
    host = &root.GetNode();
    root.Stretch().Image(TemplatePalette::Panel);
    NodeBuilderCounter(root);
    auto templ = Engine::Assets::Main().LoadTemplate("UI/Teams/TeamChatView", false);
    Engine::Node& node = Engine::Node::Clone(*templ, host);
    Engine::NodeBuilder(node).Stretch(0, 140, 0, 0);
    view = node.GetComponent<TeamChatView>();
    view->Init(counter, TeamChatServices{.Teams = teams.get(),
                                         .Chat = nullptr,
                                         .Profiles = peer.social.Profiles(),
                                         .LocalPlayerId = kMe});
    return *view;
  }
  void NodeBuilderCounter(Engine::NodeBuilder& root) {
    Engine::NodeBuilder section = root.Child("Coins").Anchor(Engine::AnchorPreset::TopRight, {-30, -20}).Size(300, 100);
    section.Panel(Engine::Color::FromBytes(240, 190, 60), 30);
    counter = &root.Add<TeamCoinCounter>();
    counter->CoinCurrencySection = section.GetNode();
    counter->CoinDooberTarget = section.GetNode();
    counter->CoinCount = *section.Child("Count").Stretch().Label<TextLabel>("0", 44).Get<TextLabel>();
  }
  void Load(std::vector<ChatMessage> history) {
    room = Room(std::move(history));
    view->OnChatRoomLoaded(room);
    for (int i = 0; i < 120 && !view->LastReload().IsCompleted(); ++i) ui.Harness.Frame();
    ASSERT_TRUE(view->LastReload().IsCompleted());
  }
  Services::Social::Team& MyTeam() { return *teams->MyTeamRecord(); }

  struct Row {
    ChatItemType type;
    std::int64_t author;
    std::int64_t sentOn;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const auto& row : view->CurrentData()) rows.push_back({row->ItemType, row->Author, row->SentOn});
    return rows;
  }

  Services::Social::SocialLoopbackBed peer;
  UiTestBed ui{Engine::HarnessConfig{.raster = true}};
  PlayerTestBed bed{Content::Pack()};
  Common::FakeLocalizer localizer;
  std::unique_ptr<GameTeamManager> teams;
  std::shared_ptr<Services::Social::ChatRoom> room;
  Engine::Node* host = nullptr;
  TeamCoinCounter* counter = nullptr;
  TeamChatView* view = nullptr;
};

std::vector<ChatMessage> History() {
  return {Message("m1", ChatMessageType::UserMessage, kMe, kNow - 600, "Hello team"),
          Message("m2", ChatMessageType::UserLocalizedTypedMessage, kAnn, kNow - 100, "Hi! Who needs coins?"),
          Message("m3", ChatMessageType::TeamUpdate, kAnn, kNow - 90, "Ann joined the team"),
          Message("m4", ChatMessageType::UserMessage, 0, kNow - 80, "A message without a sender"),
          Message("m5", ChatMessageType::PresenceUpdate, kBo, kNow - 70, ""),
          Message("m6", ChatMessageType::DataUpdate, kBo, kNow - 60, "")};
}

TEST_F(TeamChatViewTest, ARebuildOrdersMessagesOpenCoinRequestsAndRecentHelpsOnOwnRequestsByTime) {
  Open();
  EXPECT_EQ(view->OnlineMemberCountLabel->Text(), "-");
  Load(History());
  using T = ChatItemType;
  const std::vector<Row> expected = {
      // The help a second short of 14 days old; the one of exactly 14 days has no row.
      {T::ClickerMessage, kAnn, kNow - (kFourteenDays - 1)},
      {T::MyMessage, kMe, kNow - 600},
      {T::MyRequest, kMe, kNow - 500},
      // The expired and the full request have no rows, their recent helps do.
      {T::ClickerMessage, kAnn, kNow - 300},
      {T::ClickerMessage, kBo, kNow - 250},
      // Ann's coin request without its help (not the player's); her other type has no row.
      {T::OtherRequest, kAnn, kNow - 200},
      {T::OtherMessage, kAnn, kNow - 100},
      // A team update without author whatever its sender; a user message from sender 0 stays a mate's message.
      {T::TeamUpdate, 0, kNow - 90},
      {T::OtherMessage, 0, kNow - 80},
  };
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(view->ChatContents->Rows().size(), expected.size());
  // Every author was cached: no overlay, and each row with an author has the profile.
  EXPECT_FALSE(view->ReloadingChatScreen->Displayed());
  for (const auto& row : view->CurrentData()) EXPECT_EQ(row->SentBy != nullptr, row->Author > 0);
  EXPECT_EQ(view->OnlineMemberCountLabel->Text(), "3/20 online");
}

TEST_F(TeamChatViewTest, LiveRowsFollowTheirOwnRulesAndEachRequestAndHelpShowsOnce) {
  Open();
  Load(History());
  const std::size_t rebuilt = view->CurrentData().size();
  const auto added = [&] {
    std::vector<Row> rows = Rows();
    return std::vector<Row>(rows.begin() + static_cast<std::ptrdiff_t>(rebuilt), rows.end());
  };
  using T = ChatItemType;
  // Live, a team update with a sender is that sender's message, and a message from sender 0 is an empty row.
  room->ReceiveMessage(Message("l1", ChatMessageType::TeamUpdate, kAnn, kNow + 1, "Ann changed the emblem"));
  room->ReceiveMessage(Message("l2", ChatMessageType::UserMessage, 0, kNow + 2, "?"));
  room->ReceiveMessage(Message("l3", ChatMessageType::TeamUpdate, 0, kNow + 3, "The team was renamed"));
  room->ReceiveMessage(Message("l4", ChatMessageType::PresenceUpdate, kBo, kNow + 4, ""));
  ui.Harness.Frame();
  EXPECT_EQ(added(), (std::vector<Row>{{T::OtherMessage, kAnn, kNow + 1}, {T::EmptyItem, 0, kNow + 2},
                                       {T::TeamUpdate, 0, kNow + 3}}));

  // A request already shown, one of another type and a new one posted twice: one new row.
  Services::Social::TeamMember& ann = *MyTeam().GetMember(kAnn);
  view->HandleNewRequest(ann, ann.OutstandingRequests.at(0));
  Services::Social::TeamMemberRequest fresh = ann.OutstandingRequests.at(0);
  fresh.UniqueId = "fresh";
  fresh.PostedOn = kNow + 5;
  view->HandleNewRequest(ann, fresh);
  view->HandleNewRequest(ann, fresh);
  Services::Social::TeamMemberRequest gift = fresh;
  gift.UniqueId = "other-type";
  gift.Type = "GiftRequest";
  view->HandleNewRequest(ann, gift);
  ui.Harness.Frame();
  ASSERT_EQ(added().size(), 4U);
  EXPECT_EQ(added().back(), (Row{T::OtherRequest, kAnn, kNow + 5}));

  // Helps: on a mate's request never; on the player's own once, whatever their age.
  Services::Social::RequestClicker old;
  old.PlayerId = kBo;
  old.ClickedOn = kNow - 3 * kFourteenDays;
  Services::Social::TeamMember& me = *MyTeam().GetMember(kMe);
  view->HandleNewRequestClickers(ann, fresh, {old});
  view->HandleNewRequestClickers(me, me.OutstandingRequests.at(0), {old, old});
  view->HandleNewRequestClickers(me, me.OutstandingRequests.at(0), {old});
  // Ann's help on the open request came with the rebuild already.
  Services::Social::RequestClicker known = me.OutstandingRequests.at(0).Clickers.at(kAnn);
  view->HandleNewRequestClickers(me, me.OutstandingRequests.at(0), {known});
  ui.Harness.Frame();
  ASSERT_EQ(added().size(), 5U);
  EXPECT_EQ(added().back(), (Row{T::ClickerMessage, kBo, kNow - 3 * kFourteenDays}));
  EXPECT_EQ(view->ChatContents->Rows().size(), view->CurrentData().size());
}

TEST_F(TeamChatViewTest, TheChatWithEveryRowKindAtEachPhoneSize) {
  Open();
  Load(History());
  room->ReceiveMessage(Message("l2", ChatMessageType::UserMessage, 0, kNow + 2, "?"));
  room->ReceiveMessage(Message("l5", ChatMessageType::UserMessage, kMe, kNow + 3,
                               "A longer message of mine, so that the bubble needs a second and maybe a third line "
                               "to hold all of its words."));
  counter->SyncCoinsNow();
  std::set<ChatItemType> kinds;
  for (const auto& row : view->CurrentData()) kinds.insert(row->ItemType);
  EXPECT_EQ(kinds.size(), 7U) << "every kind the chat builds";
  for (const ScreenSize& size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    view->ChatContents->Scroller->ReloadData(0);
    ui.Harness.Advance(0.3);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_chat_top_" + size.Name() + ".png")));
    view->ChatContents->ScrollToBottom(false, 1.0F);
    ui.Harness.Advance(0.3);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_chat_bottom_" + size.Name() + ".png")));
  }
}

}  // namespace
}  // namespace Vevidu::Game
