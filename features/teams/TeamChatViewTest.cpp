// The team chat view over a signed-in social client on a loopback peer: the
// rows a rebuild makes from the room, the team's requests and the helps, the
// rows that arrive live, the online label, and the view with a row of every
// kind drawn at the phone sizes. Every author's profile is cached, so no
// rebuild waits for the peer.

#include "features/teams/TeamChatView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/Json.h"
#include "common/UpdateManager.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "common/time/DateTime.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/teams/ChatMessageClicker.h"
#include "features/teams/ChatMessageMyRequest.h"
#include "features/teams/ChatMessageOther.h"
#include "features/teams/ChatMessageOtherRequest.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamCoinCounter.h"
#include "features/teams/RequestRewardCommand.h"
#include "features/teams/TeamChatTemplates.h"
#include "features/teams/TeamCoinCounter.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamsTestContent.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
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
#include "ui/testing/ScreenFindings.h"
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

JsonValue Request(const std::string& id, std::int64_t poster, std::int64_t postedOn,
                  JsonValue clickers = JsonValue::array(), std::int32_t clickersMax = 3,
                  std::int64_t expiresOn = kNow + 3600, const std::string& type = "CoinRequest") {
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
  const JsonValue anns =
      JsonValue::array({Request("anns", kAnn, kNow - 200, JsonValue::array({TeamObjects::Clicker(kBo, kNow - 150)})),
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

constexpr const char* kBuildConstant = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// The dialog's coin counter as the cells call it.
class RecordingCoinCounter : public ITeamCoinCounter {
 public:
  void SyncCoinsNow() override { ++syncs; }
  Engine::Task<void> SpawnCoinDoober(Engine::Node* source, std::int32_t indexInSeq) override {
    spawned.push_back({source, indexInSeq});
    return Engine::CompletedTask();
  }
  void ReceiveCoinSingleDoober(std::int32_t /*numInSeq*/) override { ++received; }

  int syncs = 0;
  int received = 0;
  std::vector<std::pair<Engine::Node*, std::int32_t>> spawned;
};

// The peer first: a test loop resets the task pump when it is made.
class TeamChatViewTest : public ::testing::Test {
 protected:
  // Frames are drawn in pixels only for the screenshots.
  explicit TeamChatViewTest(bool raster = false) : ui(Engine::HarnessConfig{.raster = raster}) {
    TeamCommands::Register(bed.Registry);
    RegisterUiTemplates();
    RegisterTeamChatTemplates();
    bed.Time.Set(Common::DateTime(1970, 1, 1, 0, 0, 0, Common::DateTimeKind::Utc) +
                 Common::TimeSpan::FromSeconds(static_cast<double>(kNow)));
    // The chat's own captions as they ship; the phrases below stand in for the content's.
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    for (const auto& [key, phrase] :
         std::vector<std::pair<std::string, std::string>>{{"guild_capacity_label", "{curr}/{max} online"},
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
    JsonValue blocks = {
        {"TeamConfiguration",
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
    for (const auto& [id, name] :
         std::vector<std::pair<std::int64_t, std::string>>{{kMe, "Me#41"}, {kAnn, "Ann#12"}, {kBo, "Bo#77"}}) {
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

  // A plain dialog: the coin counter above the chat view; `coins` replaces the counter the cells talk to.
  TeamChatView& Open(ITeamCoinCounter* coins = nullptr) {
    Engine::NodeBuilder root(Engine::Node::Create("ChatHost", ui.Bindings.UI.DialogCanvas));
    host = &root.GetNode();
    root.Stretch().Image(TemplatePalette::Panel);
    NodeBuilderCounter(root);
    auto templ = Engine::Assets::Main().LoadTemplate("UI/Teams/TeamChatView", false);
    Engine::Node& node = Engine::Node::Clone(*templ, host);
    Engine::NodeBuilder(node).Stretch(0, 140, 0, 0);
    view = node.GetComponent<TeamChatView>();
    view->Init(coins != nullptr ? coins : counter,
               TeamChatServices{
                   .Teams = teams.get(), .Chat = nullptr, .Profiles = peer.social.Profiles(), .LocalPlayerId = kMe});
    return *view;
  }
  void NodeBuilderCounter(Engine::NodeBuilder& root) {
    Engine::NodeBuilder section = root.Child("Coins").Anchor(Engine::AnchorPreset::TopRight, {-30, -20}).Size(300, 100);
    section.Panel(Engine::Color::FromBytes(240, 190, 60), 30);
    counter = &root.Add<TeamCoinCounter>();
    counter->CoinCurrencySection = section.GetNode();
    counter->CoinDooberTarget = section.GetNode();
    counter->CoinCount =
        *section.Child("Count").Stretch().Label<TextLabel>("0", 44, TemplatePalette::Ink).Get<TextLabel>();
  }
  void Load(std::vector<ChatMessage> history) {
    room = Room(std::move(history));
    view->OnChatRoomLoaded(room);
    for (int i = 0; i < 120 && !view->LastReload().IsCompleted(); ++i) ui.Harness.Frame();
    ASSERT_TRUE(view->LastReload().IsCompleted());
  }
  // Taps the write button, types `text` and submits or dismisses it; the text the keyboard offered.
  std::string Write(const std::string& text, bool submit) {
    const std::string button = view->GetNode().Path() + "/Footer/MessageButton";
    EXPECT_TRUE(ui.Harness.Tap(button)) << button;
    std::shared_ptr<Engine::ScreenKeyboard> keyboard = ui.Harness.Keyboard().Current();
    EXPECT_NE(keyboard, nullptr);
    if (keyboard == nullptr) return std::string();
    EXPECT_EQ(keyboard->GetOptions().characterLimit, TeamChatView::MaxChatMessageLen);
    std::string offered = keyboard->Text();
    ui.Harness.Keyboard().Type(text);
    if (submit) {
      ui.Harness.Keyboard().PressDone();
    } else {
      ui.Harness.Keyboard().Cancel();
    }
    ui.Harness.Advance(1.0);
    return offered;
  }
  // Past the view's first wait for its room, after which its overlay goes; the team service is asked again.
  void PastTheFirstRoomWait() {
    peer.Reply({JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", OurTeam()}}.dump()});
    ui.Harness.Advance(TeamChatView::RoomWaitMilliseconds / 1000.0 + 1);
    ASSERT_FALSE(view->ReloadingChatScreen->GetNode().ActiveSelf()) << "the overlay outlived the first wait";
  }
  // Frames of the game, each followed by a wait for the exchanges it sent (at most 20 s of real time), as a
  // phone's next frame would have their replies: a count of frames is then a count of exchanges, and the
  // service has recorded each request by the next frame, however busy the machine.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      bed.Manager().Update();
      Engine::HttpClient::Main().AwaitReplies(std::chrono::seconds(20));
    }
  }
  // Such frames until engine time has moved on by `seconds`.
  void Pass(double seconds) {
    const double until = Engine::Clock::Main().RealtimeSinceStartupPrecise() + seconds - 1e-9;
    while (Engine::Clock::Main().RealtimeSinceStartupPrecise() < until) Frames(1);
  }
  Services::Social::Team& MyTeam() { return *teams->MyTeamRecord(); }
  // The cell showing a row, the list jumped to it first.
  template <class TCell>
  TCell* CellOf(const std::shared_ptr<ChatItemData>& row) {
    view->ChatContents->SnapToCell(row->CellIndex, [] {});
    ui.Harness.Frame(2);
    return dynamic_cast<TCell*>(view->ChatContents->Scroller->GetCellViewAtDataIndex(row->CellIndex));
  }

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
  UiTestBed ui;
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

// The room loads again (its socket reopened) while a rebuild waits for the profiles of its authors: the first
// rebuild, whichever answer comes first, must not resume over the second's rows with its own profiles. A mate who
// posted in between, whom only the second asked about, keeps a row with their name.
TEST_F(TeamChatViewTest, ARebuildOvertakenByANewerOneLeavesTheRowsToIt) {
  constexpr std::int64_t kCy = 31;
  constexpr std::int64_t kDee = 32;
  const auto profile = [](std::int64_t id, const std::string& name) {
    return JsonValue{{"PlayerId", id}, {"AppId", 5}, {"ScreenName", name}, {"AvatarUrl", "Avatar:Cat"}};
  };
  const auto answer = [](JsonValue results) {
    return JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"Results", std::move(results)}}.dump();
  };
  Open();
  peer.Reply({answer({{std::to_string(kCy), profile(kCy, "Cy#31")}}),
              answer({{std::to_string(kCy), profile(kCy, "Cy#31")}, {std::to_string(kDee), profile(kDee, "Dee#32")}})});
  peer.HoldReplies(true);
  const ChatMessage fromCy = Message("c1", ChatMessageType::UserMessage, kCy, kNow - 50, "Anyone here?");
  room = Room({fromCy});
  view->OnChatRoomLoaded(room);
  const Engine::Task<void> first = view->LastReload();
  ui.Harness.Advance(0.5);  // past the overlay's fade: the first rebuild waits for Cy's profile
  room = Room({fromCy, Message("d1", ChatMessageType::UserMessage, kDee, kNow - 20, "Hello from Dee")});
  view->OnChatRoomLoaded(room);
  const Engine::Task<void> second = view->LastReload();
  peer.HoldReplies(false);
  for (int i = 0; i < 200 && !(first.IsCompleted() && second.IsCompleted()); ++i) Frames(1);
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
  ui.Harness.Advance(1);
  // The team's open requests and helps have rows of their own; these are the two messages'.
  std::vector<Row> messages;
  std::vector<std::string> names;
  for (const auto& row : view->CurrentData()) {
    if (row->UniqueId != "c1" && row->UniqueId != "d1") continue;
    messages.push_back({row->ItemType, row->Author, row->SentOn});
    names.push_back(row->SentBy != nullptr ? row->SentBy->ScreenName : "");
  }
  EXPECT_EQ(messages, (std::vector<Row>{{ChatItemType::OtherMessage, kCy, kNow - 50},
                                        {ChatItemType::OtherMessage, kDee, kNow - 20}}));
  EXPECT_EQ(names, (std::vector<std::string>{"Cy#31", "Dee#32"}));
  EXPECT_FALSE(view->ReloadingChatScreen->Displayed());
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
  EXPECT_EQ(
      added(),
      (std::vector<Row>{{T::OtherMessage, kAnn, kNow + 1}, {T::EmptyItem, 0, kNow + 2}, {T::TeamUpdate, 0, kNow + 3}}));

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

class TeamChatScreenshotTest : public TeamChatViewTest {
 protected:
  TeamChatScreenshotTest() : TeamChatViewTest() {}
};

TEST_F(TeamChatScreenshotTest, TheChatWithEveryRowKindAtEachPhoneSize) {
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
  // The rows' and the footer's controls take a finger's tap and keep their taps, and their texts read.
  // Scrolled to the bottom, a row cut by the list's top edge hands the taps there to the header above it,
  // as it should: only the top of the list is held to its taps.
  const auto scan = [&](const std::string& where, bool top) {
    SCOPED_TRACE(where);
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
    if (top) EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
  };
  std::vector<ScreenSize> sizes{{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize& size : sizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    view->ChatContents->Scroller->ReloadData(0);
    ui.Harness.Advance(0.3);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_chat_top_" + size.Name() + ".png")));
    scan("top at " + size.Name(), true);
    view->ChatContents->ScrollToBottom(false, 1.0F);
    ui.Harness.Advance(0.3);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_chat_bottom_" + size.Name() + ".png")));
    scan("bottom at " + size.Name(), false);
  }
}

// The reload's French title ("Chargement du chat de l'équipe") is longer than the English: it shrinks into
// its panel at each phone size rather than overflow it onto a second line.
TEST_F(TeamChatScreenshotTest, TheFrenchReloadingTitleFitsItsPanelAtEachPhoneSize) {
  Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  Open();
  ASSERT_TRUE(view->ReloadingChatScreen->Displayed()) << "no room yet";
  std::vector<ScreenSize> sizes{{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  for (const ScreenSize& size : sizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Advance(0.5);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_chat_reloading_fr_" + size.Name() + ".png")));
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/ReloadingChatScreen/"))));
  }
}

// The notice of a chat whose room has not loaded reads, whole, over the empty list at each size the
// walks check, in both languages.
TEST_F(TeamChatScreenshotTest, TheNotConnectedNoticeReadsAtEachWalkSize) {
  for (const char* language : {"en-US", "fr"}) {
    SCOPED_TRACE(language);
    Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / language);
    Open();
    PastTheFirstRoomWait();
    ASSERT_TRUE(view->NotConnectedNotice->ActiveInHierarchy());
    for (const ScreenSize& size : kWalkSizes) {
      SCOPED_TRACE(size.Name());
      ui.Harness.SetScreenSize(size.width, size.height);
      ui.Harness.Advance(0.5);
      EXPECT_TRUE(ui.Harness.Screenshot(
          Screens() / ("team_chat_not_connected_" + std::string(language) + "_" + size.Name() + ".png")));
      for (const auto check : {Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::Contrast,
                               Engine::ScreenScan::Check::Covered}) {
        EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty());
      }
    }
    Engine::Object::DestroyImmediate(host);
    host = nullptr;
    view = nullptr;
  }
}

// The reply of the team service to a help on Ann's request `id`, signed for the player.
std::string ClickReply(const Services::Social::TeamMemberRequest& request, const std::string& payload) {
  JsonValue reply = {{"Successful", true}, {"ErrorCode", 0}};
  reply["NewRequest"] =
      Request(request.UniqueId, kAnn, request.PostedOn, JsonValue::array({TeamObjects::Clicker(kMe, kNow)}));
  reply["ClickPayload"] = payload;
  reply["Signature"] = RequestRewardCommand::ExpectedSignature(payload, kBuildConstant, request.UniqueId,
                                                               {.Poster = kAnn, .Clicker = kMe});
  return reply.dump();
}

std::string Payload(std::vector<std::pair<std::int32_t, std::int32_t>> grants) {
  JsonValue list = JsonValue::array();
  for (const auto& [etid, amount] : grants) {
    list.push_back({{"grantType", "ResourceGrant"}, {"grantSubjectId", etid}, {"grantAmount", amount}});
  }
  return JsonValue{{"Grants", list}}.dump();
}

TEST_F(TeamChatViewTest, AHelpFliesUpToTenCoinsFromThePostersPictureAndOnlySyncsOrFliesUpTheRest) {
  bed.Environment.XCodeBuildVersion = kBuildConstant;
  RecordingCoinCounter coins;
  Open(&coins);
  Load({});
  const struct {
    const char* name;
    std::string payload;
    int spawned;
    int syncs;
    bool flyUp;
  } cases[] = {
      {"ten coins", Payload({{KnownETs::Coins, 10}}), 10, 0, false},
      {"eleven coins", Payload({{KnownETs::Coins, 11}}), 0, 1, false},
      {"coins and another grant", Payload({{KnownETs::Coins, 5}, {KnownETs::ScoreCurrency, 3}}), 0, 0, true},
  };
  Services::Social::TeamMember& ann = *MyTeam().GetMember(kAnn);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    coins.syncs = 0;
    coins.received = 0;
    coins.spawned.clear();
    Services::Social::TeamMemberRequest request = ann.OutstandingRequests.at(0);
    request.UniqueId = std::string("help-") + c.name;
    request.Clickers.clear();
    ann.OutstandingRequests.push_back(request);
    view->HandleNewRequest(ann, request);
    ui.Harness.Frame(2);
    const auto& row = view->ChatContents->Rows().back();
    ASSERT_EQ(row->Request->UniqueId, request.UniqueId);
    auto* cell = CellOf<ChatMessageOtherRequest>(row);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->HelpButton->ActiveSelf());
    const std::size_t soundsBefore = ui.Harness.Sounds().size();
    const std::size_t countsBefore = ui.Stats.Counts.size() + bed.Stats.Counts.size();
    peer.Reply({ClickReply(request, c.payload)});
    const Engine::Task<void> help = cell->BeginHelp();
    // Counted before the answer, the button gone at once.
    EXPECT_GT(ui.Stats.Counts.size() + bed.Stats.Counts.size(), countsBefore);
    EXPECT_FALSE(cell->HelpButton->ActiveSelf());
    EXPECT_TRUE(cell->SendingState->ActiveSelf());
    for (int i = 0; i < 600 && cell->SendingState->ActiveSelf(); ++i) Frames(1);
    Frames(5);
    EXPECT_FALSE(cell->SendingState->ActiveSelf());
    EXPECT_TRUE(cell->HelpInvalidButton->ActiveSelf());
    ASSERT_EQ(coins.spawned.size(), static_cast<std::size_t>(c.spawned));
    for (int i = 0; i < c.spawned; ++i) {
      EXPECT_EQ(coins.spawned[static_cast<std::size_t>(i)].second, i);
      EXPECT_EQ(coins.spawned[static_cast<std::size_t>(i)].first, cell->ProfilePicture.Get());
    }
    EXPECT_EQ(coins.syncs, c.syncs);
    bool registerSound = false;
    for (std::size_t i = soundsBefore; i < ui.Harness.Sounds().size(); ++i) {
      registerSound = registerSound || ui.Harness.Sounds()[i].name.find("CashRegister") != std::string::npos;
    }
    EXPECT_EQ(registerSound, c.spawned > 0 || c.flyUp);
  }
}

TEST_F(TeamChatViewTest, RequestAndClickerCellsDrawTheirStateFromTheRowAndTheManager) {
  Open();
  Load({});
  Services::Social::TeamMember& ann = *MyTeam().GetMember(kAnn);
  Services::Social::TeamMemberRequest request = ann.OutstandingRequests.at(0);
  request.UniqueId = "five";
  request.Clickers.clear();
  request.ClickersMax = 5;
  view->HandleNewRequest(ann, request);
  request.UniqueId = "thousand";
  request.ClickersMax = 1000;
  request.Clickers[kBo] = {};
  view->HandleNewRequest(ann, request);
  Services::Social::TeamMember& me = *MyTeam().GetMember(kMe);
  Services::Social::RequestClicker claimed;
  claimed.PlayerId = kBo;
  claimed.ClickedOn = kNow;
  claimed.Claimed = true;
  const std::string paidKey = GameTeamManager::ClaimKey(me.OutstandingRequests.at(1).UniqueId, kBo);
  bed.Record().add_recent_requests_clicked(paidKey);
  view->HandleNewRequestClickers(me, me.OutstandingRequests.at(1), {claimed});
  ui.Harness.Frame(2);
  const auto rowAt = [&](std::size_t fromEnd) {
    const auto& rows = view->ChatContents->Rows();
    return rows[rows.size() - fromEnd];
  };
  auto* five = CellOf<ChatMessageMyRequest>(rowAt(3));
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->ProgressLabel->Text(), "0/5");
  EXPECT_EQ(five->FillBar->FillAmount(), 0.0F);
  EXPECT_EQ(five->RequestTypeLabel->Text(), "Coins, please!");
  auto* thousand = CellOf<ChatMessageMyRequest>(rowAt(2));
  ASSERT_NE(thousand, nullptr);
  EXPECT_EQ(thousand->ProgressLabel->Text(), "1/1,000");
  EXPECT_FLOAT_EQ(thousand->FillBar->FillAmount(), 0.001F);
  auto* clicker = CellOf<ChatMessageClicker>(rowAt(1));
  ASSERT_NE(clicker, nullptr);
  // An already claimed help: the claimed panel, no button.
  EXPECT_TRUE(clicker->AlreadyClaimedState->ActiveSelf());
  EXPECT_FALSE(clicker->ClaimButton->ActiveSelf());
  EXPECT_FALSE(clicker->ClaimingState->ActiveSelf());
  EXPECT_EQ(clicker->QuantityLabel->Text(), "25");
  // Claimed on the service but never paid in the record: the button stays, so the gift can still be collected.
  bed.Record().clear_recent_requests_clicked();
  ui.Harness.Advance(1.1);
  EXPECT_FALSE(clicker->AlreadyClaimedState->ActiveSelf());
  EXPECT_TRUE(clicker->ClaimButton->ActiveSelf());
}

TEST_F(TeamChatViewTest, TextRowsAreAsHighAsTheirTextAndAMatesBadgeFollowsPresence) {
  Open();
  Load({Message("m2", ChatMessageType::UserMessage, kAnn, kNow - 100, "Hi")});
  std::shared_ptr<ChatItemData> message;
  for (const auto& row : view->CurrentData()) {
    if (row->ItemType == ChatItemType::OtherMessage) message = row;
  }
  ASSERT_NE(message, nullptr);
  auto* other = CellOf<ChatMessageOther>(message);
  ASSERT_NE(other, nullptr);
  ChatItemData empty(view);
  ChatItemData longer(view);
  for (int i = 0; i < 60; ++i) longer.ItemText += "words ";
  const auto* templ = dynamic_cast<ChatMessageOther*>(view->ChatContents->OtherMessageTemplate.Get());
  EXPECT_FLOAT_EQ(
      templ->GetCellHeight(empty),
      templ->BaseHeight + templ->TextLabel->PreferredSizeOf("", templ->TextLabelRT->Rect().GetRect().width).y);
  EXPECT_GT(templ->GetCellHeight(longer), templ->GetCellHeight(empty) + 100);
  // Ann is in the room; once she leaves, the badge goes within a second.
  ui.Harness.Advance(1.1);
  EXPECT_TRUE(other->OnlineBadge->ActiveSelf());
  Services::Social::PresenceUpdateMessage left;
  left.RoomId = "team-7";
  left.PlayerId = kAnn;
  left.Joined = false;
  room->ReceivePresenceUpdate(left);
  ui.Harness.Advance(1.1);
  EXPECT_FALSE(other->OnlineBadge->ActiveSelf());
  EXPECT_EQ(view->OnlineMemberCountLabel->Text(), "2/20 online");
}

TEST_F(TeamChatViewTest, AMessageDismissedUnsentComesBackTrimmedAndASentOneEmptiesTheBuffer) {
  Open();
  Load({});
  ui.Harness.Advance(0.5);
  ASSERT_FALSE(view->ReloadingChatScreen->GetNode().ActiveSelf());
  EXPECT_EQ(Write("  Who needs coins?  ", false), "");
  EXPECT_EQ(view->PartialTextBuffer, "Who needs coins?");
  EXPECT_EQ(Write(" ", false), "Who needs coins?");
  EXPECT_EQ(view->PartialTextBuffer, "Who needs coins?");
  // A blank text sent still empties the buffer.
  view->PartialTextBuffer = "   ";
  EXPECT_EQ(Write("", true), "   ");
  EXPECT_EQ(view->PartialTextBuffer, "");
}

// Past the first wait for the room the overlay goes and the player may write, but nothing can be sent
// yet: a submitted message waits in the buffer as a dismissed one does, and the chat says over its empty
// list that it is not connected yet rather than pass for a room with nothing in it. Once the room loads
// the notice goes and the kept text sends.
TEST_F(TeamChatViewTest, AMessageSubmittedBeforeTheRoomLoadsIsKeptAndTheChatSaysItIsNotConnected) {
  Open();
  PastTheFirstRoomWait();
  EXPECT_TRUE(view->NotConnectedNotice->ActiveInHierarchy()) << "the empty list passes for a loaded room";
  const auto* notice = view->NotConnectedNotice->GetComponentInChildren<TextLabel>(true);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text(), Common::Loc::alize(Common::Loc::GeneralSheet, "teamchat_not_connected"));
  EXPECT_THAT(notice->Text(), ::testing::HasSubstr("not connected"));

  EXPECT_EQ(Write("  Hello team  ", true), "");
  EXPECT_EQ(view->PartialTextBuffer, "Hello team") << "the message was lost";
  EXPECT_EQ(Write("", true), "Hello team");
  EXPECT_TRUE(view->NotConnectedNotice->ActiveInHierarchy());

  Load({});
  EXPECT_FALSE(view->NotConnectedNotice->ActiveSelf()) << "the room has loaded";
  EXPECT_EQ(Write("", true), "Hello team");
  EXPECT_EQ(view->PartialTextBuffer, "") << "sent with the room";
}

// Closing the team dialog destroys the view while a flow of its waits; the flow, resumed, ends without
// touching the view again (it would go on rebuilding rows of a view that is gone).
TEST_F(TeamChatViewTest, AFlowWaitingWhenTheDialogClosesEndsWithoutTouchingTheDestroyedView) {
  struct Case {
    const char* name;
    std::function<Engine::Task<void>()> start;
    bool asksTheService;  // else the keyboard is answered after the close
  };
  constexpr std::int64_t kStranger = 99;  // no cached profile: the rebuild asks the service
  const Case cases[] = {
      {"a rebuild waiting on a profile",
       [&] {
         room = Room({Message("s1", ChatMessageType::UserMessage, kStranger, kNow - 10, "Hi")});
         view->OnChatRoomLoaded(room);
         return view->LastReload();
       },
       true},
      {"a coin request waiting on the service", [&] { return view->BeginRequestCreation(); }, true},
      {"the keyboard open", [&] { return view->BeginAuthorMessage(); }, false},
  };
  // Frames of engine time while the loopback service answers in real time; at most 20 s of it.
  const auto until = [&](const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      ui.Harness.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Load({});
    ui.Harness.Advance(0.5);
    const std::size_t posts = peer.server.Received().size();
    const Engine::Task<void> flow = c.start();
    if (c.asksTheService) {
      // After each frame the server is given time to record the request, so
      // that no later frame delivers its reply before the close below.
      const auto received = [&] {
        for (int wait = 0; wait < 200 && peer.server.Received().size() <= posts; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return peer.server.Received().size() > posts;
      };
      ASSERT_TRUE(until(received));
    }
    ASSERT_FALSE(flow.IsCompleted());
    Engine::TestLogSink logs;
    Engine::Object::DestroyImmediate(host);
    host = nullptr;
    view = nullptr;
    if (!c.asksTheService) {
      ASSERT_NE(ui.Harness.Keyboard().Current(), nullptr);
      ui.Harness.Keyboard().Type("Hello");
      ui.Harness.Keyboard().PressDone();
    }
    EXPECT_TRUE(until([&] { return flow.IsCompleted(); }));
    ui.Harness.Advance(1.0);
    for (const auto& line : logs.Lines()) {
      EXPECT_NE(line.logger, "Vevidu.Game.TeamChatView") << line.message;
    }
  }
}

// A join whose reply was lost is tried again only when the chat's socket opens again: a view opened
// without its room asks for the team (whose reply joins the room) after each wait, until the room loads,
// and a view closed meanwhile asks for nothing. Its overlay covers the empty chat through the first wait
// only: a room that may never load (the socket down, the join refused) leaves no panel behind a shade for good.
TEST_F(TeamChatViewTest, AViewWithoutItsRoomAsksForTheTeamAfterEachWaitUntilTheRoomLoads) {
  peer.Reply({JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"NewTeam", OurTeam()}}.dump()});
  const auto refreshes = [&] {
    std::size_t count = 0;
    for (const auto& post : peer.Posts("/SocialCompressed")) {
      if (post.target.find("TeamAction=Refresh") != std::string::npos) ++count;
    }
    return count;
  };
  const double wait = TeamChatView::RoomWaitMilliseconds / 1000.0;

  Open();
  Pass(wait / 2);
  Engine::Object::DestroyImmediate(host);
  host = nullptr;
  view = nullptr;
  Pass(3 * wait);
  EXPECT_EQ(refreshes(), 0U) << "a closed view asked for the team";

  Open();
  EXPECT_TRUE(view->ReloadingChatScreen->Displayed());
  // No row yet, and no cell template drawn in the empty list under the shade.
  ui.Harness.Frame();
  for (const Engine::Node* cell : view->ChatContents->GetNode().Children()) {
    if (cell->Name().ends_with("Template")) EXPECT_FALSE(cell->ActiveSelf()) << cell->Name();
  }
  Pass(wait - 1);
  EXPECT_EQ(refreshes(), 0U) << "asked before the wait was over";
  EXPECT_TRUE(view->ReloadingChatScreen->GetNode().ActiveSelf()) << "a short wait shows the overlay";
  Pass(2);
  EXPECT_EQ(refreshes(), 1U);
  EXPECT_FALSE(view->ReloadingChatScreen->GetNode().ActiveSelf()) << "the overlay outlived the first wait";
  Pass(wait);
  EXPECT_EQ(refreshes(), 2U);
  EXPECT_FALSE(view->ReloadingChatScreen->GetNode().ActiveSelf());
  Load({});
  Pass(3 * wait);
  EXPECT_EQ(refreshes(), 2U) << "asked again once the room had loaded";
  EXPECT_FALSE(view->ReloadingChatScreen->Displayed());
}

}  // namespace
}  // namespace Vevidu::Game
