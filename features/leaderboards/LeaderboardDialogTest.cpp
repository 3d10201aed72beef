// The global and friends leaderboard dialog over a loopback social service:
// the first tab, one query per showing and its 100 rows, the friends tab's
// three looks, the friends list with the player and the invite row, and the
// Facebook connect through the SDK stand-in; pictures at phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "common/testing/FakeLocalizer.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"
#include "features/events/EventsTestBed.h"
#include "features/leaderboards/LeaderboardCell.h"
#include "features/leaderboards/LeaderboardDialog.h"
#include "features/leaderboards/LeaderboardDialogTemplates.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "game/templates/content_localization.pb.h"
#include "platform/signin/StandInFacebookSdk.h"
#include "services/social/FacebookBindings.h"
#include "services/social/FriendManager.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/leaderboards/LeaderboardManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Services::Social::PlayerProfile;
namespace Social = Services::Social;

constexpr const char* kBoard = "progression_score";
// Kept to digits only, because the tests turn it into a number with stoll and also paste it
// unquoted into JSON.
constexpr const char* kFacebookUser = "100000000000101";

std::shared_ptr<PlayerProfile> Profile(std::int64_t id, std::int32_t progression = 0) {
  return PlayerProfile::Parse({{"PlayerId", id},
                               {"AppId", 5},
                               {"ScreenName", "P" + std::to_string(id) + "#0001"},
                               {"AvatarUrl", "Avatar:Anon"},
                               {"ProgressionScore", progression}});
}

// A key of this run only: the stand-in signs its tokens with it.
std::string RunKey() {
  std::random_device device;
  return std::to_string(device()) + std::to_string(device());
}

// The social service of the tests: a board of `boardSize` players ranked by
// id, profiles resolved for none, and the connect reply a test sets.
class FakeSocialService {
 public:
  // The handler keeps a pointer to this object and reads its fields at each request, so a test can
  // change the board size or the connect reply after installing.
  void Install(Social::SocialLoopbackBed& bed) {
    bed.server.Respond([this](const httplib::Request& request, httplib::Response& response) {
      response.status = 200;
      response.set_content(Answer(request), "application/json");
    });
  }
  // Picks the reply by the Action parameter. Two actions are answered without looking at the body;
  // everything else is taken for a batch of leaderboard queries, and a body without Queries gets a
  // failed reply.
  std::string Answer(const httplib::Request& request) {
    const std::string action = request.get_param_value("Action");
    // Successful but empty, so a player missing from the profile cache stays missing. The gap the
    // global tab test expects depends on this.
    if (action == "ResolveProfiles") return R"({"Successful":true,"ErrorCode":0,"Results":{}})";
    if (action == "SocialNetwork") return connectReply;
    const JsonValue body = Common::Json::Deserialize(request.body);
    if (!body.contains("Queries")) return R"({"Successful":false,"ErrorCode":1004})";
    JsonValue queries = JsonValue::object();
    // Each answer goes back under the id its query came with. The counter counts queries and not
    // requests, so one request with two queries adds 2.
    for (const auto& [id, query] : body["Queries"].items()) {
      ++queriesSeen;
      sizesAsked.push_back(query.value("QueryRangeSize", 0));
      JsonValue ids = JsonValue::array();
      JsonValue scores = JsonValue::array();
      // The shorter of the board and the asked range wins: 150 players and a range of 100 give ids
      // 1000 to 1099 with scores 10000 down to 9901. A query without a range size gets empty
      // arrays.
      for (int i = 0; i < std::min(boardSize, query.value("QueryRangeSize", 0)); ++i) {
        ids.push_back(1000 + i);
        scores.push_back(10'000 - i);
      }
      queries[id] = {{"PlayerIds", ids}, {"Scores", scores}};
    }
    return JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"Queries", queries}}.dump();
  }

  int boardSize = 150;
  // Counted on the server's thread.
  std::atomic<int> queriesSeen = 0;
  // Filled on the server's thread, so read it only after the reply to the query has come in.
  std::vector<int> sizesAsked;
  std::string connectReply = R"({"Successful":false,"ErrorCode":1004})";
};

// A connect reply that brings two friends.
std::string Connected(bool requiresConfirm) {
  // Each friend's score equals the id, 21 or 22, and both names are built from the id too.
  JsonValue reply = {{"Successful", true},
                     {"ErrorCode", 0},
                     {"RequiresConfirm", requiresConfirm},
                     {"FBMe", {{"FacebookId", std::stoll(kFacebookUser)}, {"FirstName", "Ada"}}},
                     {"NewProfile", JsonValue::parse(R"({"PlayerId":4242,"AppId":5,"ScreenName":"Me#0001"})")},
                     {"NewFriends", JsonValue::array()}};
  for (const std::int64_t id : {21, 22}) {
    reply["NewFriends"].push_back(
        {{"PlayerId", id}, {"AppId", 5}, {"ScreenName", "F" + std::to_string(id) + "#0001"}, {"ProgressionScore", id}});
  }
  return reply.dump();
}

// The dialog's world: the UI first, so the player and the social client run over its harness.
class LeaderboardWorld {
 public:
  explicit LeaderboardWorld(Engine::HarnessConfig config = {}) : ui(config) {
    LeaderboardDialogTemplates::Register();
    // These phrases are their own keys, so a test can tell which alert is open by comparing its
    // header with the key.
    for (const char* key : {"leaderboard_loading_title", "fb_connect_confirm_title", "fb_connect_success_title",
                            "fb_connect_error_title", "fb_invite_copy"})
      localizer.SetPhrase(game::General, key, key);
    for (const auto& [key, phrase] : std::vector<std::pair<const char*, const char*>>{
             {"leaderboard_header", "Leaderboards"},
             {"leaderboard_tab_global", "Global"},
             {"leaderboard_tab_friends", "Friends"},
             {"leaderboard_invite_button", "Invite Friends"},
             {"leaderboard_connect_button", "Connect"},
             {"leaderboard_no_friends_body", "None of your friends plays yet. Invite them!"},
             {"leaderboard_not_connected_body", "Connect with Facebook to see how your friends are doing."},
             {"leaderboard_close", "Close"}})
      localizer.SetPhrase(game::General, key, phrase);
    // The fake answers are in place before the managers below are set up, so whatever they ask is
    // answered by this service.
    service.Install(events.social);
    // The id comes from the player's record, so the profile, the leaderboards and the expected
    // friend order all speak of the same player.
    me = events.bed.Record().id();
    Social::InitSocialResult init;
    init.Successful = true;
    init.Me = Profile(me, 500);
    social().CreateProfiles().Init(social(), init);
    leaderboards.Init(social(), me);
    // Every player on the board but two has a profile in the cache.
    for (int i = 0; i < 150; ++i) {
      if (i != 3 && i != 120) social().Profiles()->Add(Profile(1000 + i));
    }
  }

  Social::SocialManager& social() { return events.social.social; }
  // Each pair is a player id and a progression score, the value the friends list is ranked by.
  void SetFriends(const std::vector<std::pair<std::int64_t, std::int32_t>>& friends) {
    std::vector<std::shared_ptr<PlayerProfile>> profiles;
    for (const auto& [id, score] : friends) profiles.push_back(Profile(id, score));
    social().CreateFriends().Init(social(), profiles);
  }
  // Call it before Open, which hands over whatever bindings exist at that moment, or null without
  // this call. A failed assertion here leaves only this method, and the test body goes on.
  void WithFacebook() {
    Platform::SignIn::StandInFacebookSettings settings;
    settings.signingKey = RunKey();
    settings.users.FacebookUsers.push_back({.Id = kFacebookUser, .Name = "Ada Lovelace", .FirstName = "Ada"});
    // The login user must be one of the users listed above; both use the same constant.
    settings.loginUserId = kFacebookUser;
    sdk = std::make_unique<Platform::SignIn::StandInFacebookSdk>(settings);
    facebook = std::make_unique<Social::FacebookBindings>(
        *sdk, Social::FacebookBuildSettings{"1234567890123456", "0123456789abcdef0123456789abcdef", "pellmora", 5});
    ASSERT_TRUE(events.social.Await(facebook->Init(nullptr, &social(), false)));
  }

  // Shows the dialog, draws ten frames and returns the first dialog found in the tree. An earlier
  // dialog must therefore be closed and gone, or the reference could be to the old one. It throws
  // because a method that returns a reference cannot use the ASSERT macros.
  LeaderboardDialog& Open(bool preConfirmed = true) {
    LeaderboardDialogServices services{.Social = &social(),
                                       .Leaderboards = &leaderboards,
                                       .Facebook = facebook.get(),
                                       .FacebookPermissions = {"public_profile", "user_friends"},
                                       .PreConfirmed = preConfirmed};
    closed = LeaderboardDialog::Display(kBoard, std::move(services));
    Frames(10);
    auto found = ui.Bindings.UI.Root->GetComponentsInChildren<LeaderboardDialog>();
    if (found.empty()) throw std::logic_error("The dialog did not open");
    return *found.front();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ui.Harness.Frame();
  }
  // Frames until the condition holds. The bound is real time, since replies
  // come from the server's thread: a count of frames ran out first in a fast build.
  void FramesUntil(const std::function<bool()>& condition) {
    // The condition is tested before each frame, so one that already holds draws nothing. The
    // frames are drawn from inside the predicate, which lets the social loop and the UI advance
    // together.
    Engine::PumpUntil(events.social.loop, [&] {
      if (condition()) return true;
      Frames(1);
      return false;
    });
  }
  static std::string Tab(LeaderboardDialog& dialog) {
    // Without an active tab the name is empty, which equals neither tab's name.
    return dialog.TabButtons->ActiveTab ? dialog.TabButtons->ActiveTab->TabName : "";
  }
  // Nothing loading, and the global tab's rows in when that tab shows.
  static bool Settled(LeaderboardDialog& dialog) {
    return LoadingScreen::Instance() == nullptr &&
           (Tab(dialog) != LeaderboardDialog::TabNameGlobal || !dialog.GlobalContents->Items().empty());
  }
  static void Select(LeaderboardDialog& dialog, const char* tab) {
    // Goes through the button's click handler, as a tap would. An unknown tab name throws from
    // at().
    dialog.TabButtons->TabNameToTabs().at(tab)->OnClicked();
  }
  static std::vector<const LeaderboardCellData*> Rows(const ScrollingListView& list) {
    std::vector<const LeaderboardCellData*> rows;
    // An item of another type becomes a null entry instead of being dropped, so indexes here match
    // those of the list.
    for (const auto& item : list.Items()) rows.push_back(dynamic_cast<const LeaderboardCellData*>(item.get()));
    return rows;
  }
  AlertDialog* OpenAlert() {
    // The tree can also hold alerts that are not showing, so only one active in the hierarchy
    // counts. Null means none is open.
    auto found = ui.Bindings.UI.Root->GetComponentsInChildren<AlertDialog>();
    for (AlertDialog* alert : found) {
      if (alert->GetNode().ActiveInHierarchy()) return alert;
    }
    return nullptr;
  }

  UiTestBed ui;
  Testing::EventsTestBed events;
  Common::FakeLocalizer localizer;
  FakeSocialService service;
  Social::LeaderboardManager leaderboards;
  // Declared before the bindings that are built on it, so it is destroyed after them.
  std::unique_ptr<Platform::SignIn::StandInFacebookSdk> sdk;
  std::unique_ptr<Social::FacebookBindings> facebook;
  std::int64_t me = 0;
  // Starts as a completed task; Open replaces it with the one for the dialog on show, which
  // completes once that dialog has closed.
  Engine::Task<bool> closed = Engine::Task<bool>::FromResult(false);
};

// One world per test at the harness's default size. The picture test builds its own worlds
// instead, since it needs a different size each time.
class LeaderboardDialogTest : public ::testing::Test, protected LeaderboardWorld {};

// Without friends the dialog starts on the global tab and asks for the board once; with a single
// friend it starts on the friends tab and asks for nothing.
TEST_F(LeaderboardDialogTest, TheFirstTabFollowsTheFriendCount) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int32_t>> friends;
    std::string tab;
    int queries;
  };
  for (const Case& c : std::vector<Case>{{"no friends", {}, "Global", 1}, {"a friend", {{21, 5}}, "Friends", 0}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one service, so the count has to start again for each.
    service.queriesSeen = 0;
    SetFriends(c.friends);
    LeaderboardDialog& dialog = Open();
    FramesUntil([&] { return Settled(dialog); });
    // More frames after settling give an unwanted extra query the time to show up in the count.
    Frames(30);
    EXPECT_EQ(Tab(dialog), c.tab);
    EXPECT_EQ(service.queriesSeen, c.queries) << "the global board is asked for only on its tab";
    dialog.Close();
    Frames(30);
    EXPECT_TRUE(closed.IsCompleted());
  }
}

TEST_F(LeaderboardDialogTest, TheGlobalTabShowsTheTopHundredOnceAndSkipsMissingProfiles) {
  // One friend makes the dialog open on the friends tab, so the board is first asked for when the
  // test selects the global tab, after the log sink is in place.
  SetFriends({{21, 5}});
  LeaderboardDialog& dialog = Open();
  const Engine::TestLogSink logs;
  Select(dialog, LeaderboardDialog::TabNameGlobal);
  FramesUntil([&] { return !dialog.GlobalContents->Items().empty() && LoadingScreen::Instance() == nullptr; });
  // One element means one query, and its value is the range that query asked for.
  EXPECT_EQ(service.sizesAsked, std::vector<int>{100});
  const auto rows = Rows(*dialog.GlobalContents);
  ASSERT_EQ(rows.size(), 99U) << "rank 4 has no profile; rank 121 is past the top 100";
  EXPECT_EQ(rows.front()->Record->Position, 0);
  // The player with id 1003 has no profile, so the row at index 3 already belongs to 1004.
  EXPECT_EQ(rows[3]->Record->PlayerId, 1004);
  // Positions come from the board and are not renumbered around the hole: 99 rows still end at
  // position 99.
  EXPECT_EQ(rows.back()->Record->Position, 99);
  const auto errors = logs.MessagesAt(Engine::LogLevel::Error);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Loaded profile was null"), 1);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "hidden once the rows are in";

  // Leaving the tab and coming back must reuse the rows already loaded.
  Select(dialog, LeaderboardDialog::TabNameFriends);
  Select(dialog, LeaderboardDialog::TabNameGlobal);
  Frames(30);
  EXPECT_EQ(service.queriesSeen, 1) << "a second visit asks again for nothing";
}

TEST_F(LeaderboardDialogTest, AFailedQueryLeavesTheGlobalTabEmptyAndHidesTheLoadingScreen) {
  service.boardSize = 0;
  // Takes the place of the handler the world installed, so every request from here on gets this
  // failure, whatever its action.
  events.social.server.Respond([](const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    response.set_content(R"({"Successful":false,"ErrorCode":2000})", "application/json");
  });
  // With no friends the global tab is the first one, so opening the dialog is enough to send the
  // query.
  SetFriends({});
  LeaderboardDialog& dialog = Open();
  FramesUntil([&] { return LoadingScreen::Instance() == nullptr; });
  Frames(30);
  EXPECT_TRUE(dialog.GlobalContents->Items().empty());
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
}

// Friends are looked at before the Facebook connection: one friend is enough for the list even
// when not connected. Only with no friends does the connection choose between the look without
// friends and the connect look.
TEST_F(LeaderboardDialogTest, TheFriendsTabShowsOneOfThreeLooks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int32_t>> friends;
    bool facebookConnected;
    bool withFriends, noFriends, notConnected;
  };
  const std::vector<Case> cases = {
      {"friends, not connected: the count decides", {{21, 5}}, false, true, false, false},
      {"no friends, connected", {}, true, false, true, false},
      {"no friends, not connected", {}, false, false, false, true},
  };
  WithFacebook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFriends(c.friends);
    auto mine = Profile(me, 500);
    if (c.facebookConnected) {
      // The Facebook settings inside the player's own profile are what make the bindings count as
      // connected; the plain profile above has none.
      mine = PlayerProfile::Parse(JsonValue::parse(
          R"({"PlayerId":4242,"AppId":5,"ScreenName":"Me#0001","SocialNetworkSettings":{"FacebookSettings":{"FacebookId":)" +
          std::string(kFacebookUser) + "}}}"));
    }
    social().Profiles()->UpdateMyProfile(mine);
    // Checks the setup before the dialog is judged, so a profile that failed to switch the
    // connection is not mistaken for a wrong look.
    ASSERT_EQ(facebook->IsConnected(), c.facebookConnected);
    LeaderboardDialog& dialog = Open();
    Select(dialog, LeaderboardDialog::TabNameFriends);
    Frames(5);
    EXPECT_EQ(dialog.ConnectedWithFriends->ActiveSelf(), c.withFriends);
    EXPECT_EQ(dialog.ConnectedWithNoFriends->ActiveSelf(), c.noFriends);
    EXPECT_EQ(dialog.NotConnected->ActiveSelf(), c.notConnected);
    dialog.Close();
    // Lets the closed dialog leave the tree before the next round opens one and takes the first it
    // finds.
    Frames(30);
  }
}

TEST_F(LeaderboardDialogTest, TheFriendsListRanksByScoreWithThePlayerAndEndsWithTheInviteRow) {
  SetFriends({{21, 900}, {22, 100}, {23, 700}});
  LeaderboardDialog& dialog = Open();
  Frames(10);
  const auto rows = Rows(*dialog.FriendContents);
  // Three friends, the player and the invite row.
  ASSERT_EQ(rows.size(), 5U);
  std::vector<std::int64_t> order;
  // Stops one short of the end, because the last row carries no record to read.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->Record->Position, static_cast<std::int32_t>(i));
    order.push_back(rows[i]->Record->PlayerId);
  }
  // The player's score of 500 falls between 700 and 100, which puts the own row third.
  EXPECT_EQ(order, (std::vector<std::int64_t>{21, 23, me, 22}));
  EXPECT_FALSE(rows.back()->Record) << "the invite row comes last";

  // The rows as drawn: "#" and the rank from 1, the own row marked, the invite look last.
  std::vector<std::string> ranks;
  std::vector<bool> mine;
  bool inviteShown = false;
  for (LeaderboardCell* cell : dialog.FriendContents->GetNode().GetComponentsInChildren<LeaderboardCell>()) {
    // The list may hold cells that are hidden or have no row yet; those say nothing about what is
    // drawn.
    if (!cell->GetNode().ActiveInHierarchy() || cell->Data == nullptr) continue;
    if (cell->InviteState->ActiveSelf()) {
      inviteShown = true;
      EXPECT_FALSE(cell->ProfileState->ActiveSelf());
      continue;
    }
    ranks.push_back(cell->Ranklabel->Text());
    mine.push_back(cell->MeBackground->ActiveSelf());
    // Exactly one of the two backgrounds shows on every ranked row.
    EXPECT_NE(cell->NormalBackground->ActiveSelf(), cell->MeBackground->ActiveSelf());
  }
  // Cells come in tree order, which need not be rank order. Sorting as text works for single
  // digits only: "#10" would land before "#2".
  std::sort(ranks.begin(), ranks.end());
  EXPECT_EQ(ranks, (std::vector<std::string>{"#1", "#2", "#3", "#4"}));
  EXPECT_EQ(std::count(mine.begin(), mine.end(), true), 1);
  EXPECT_TRUE(inviteShown);
}

// In each case, alert is the header key expected, or null for no alert; answer is the result of
// the connect task; listed tells whether the friends list shows afterwards.
TEST_F(LeaderboardDialogTest, ConnectOutcomes) {
  struct Case {
    const char* name;
    std::string reply;
    bool cancel;
    bool preConfirmed;
    const char* alert;
    bool answer;
    bool listed;
  };
  const std::vector<Case> cases = {
      {"success: the alert, then the friends list", Connected(false), false, true, "fb_connect_success_title", true,
       true},
      {"confirmation needed: the alert, the tab as it was", Connected(true), false, false, "fb_connect_confirm_title",
       false, false},
      {"the service fails", R"({"Successful":false,"ErrorCode":1004})", false, true, "fb_connect_error_title", false,
       false},
      {"the player refuses: only logged", Connected(false), true, true, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFriends({});
    // The successful case leaves friends and possibly a connected profile behind, so both are put
    // back before each round; otherwise the connect look would not show.
    social().Profiles()->UpdateMyProfile(Profile(me, 500));
    WithFacebook();
    // Comes after WithFacebook, which makes a new SDK each round; a cancel set earlier would be
    // lost with the old one.
    if (c.cancel) sdk->CancelNextLogin();
    service.connectReply = c.reply;
    LeaderboardDialog& dialog = Open(c.preConfirmed);
    Select(dialog, LeaderboardDialog::TabNameFriends);
    ASSERT_TRUE(dialog.NotConnected->ActiveSelf());
    const Engine::TestLogSink logs;
    const Engine::Task<bool> answer = dialog.BeginFacebookConnect();
    // The task stays open while an alert waits for the player, so waiting for its completion alone
    // would hang. A refused login completes it without an alert.
    FramesUntil([&] { return answer.IsCompleted() || OpenAlert() != nullptr; });
    AlertDialog* alert = OpenAlert();
    if (c.alert == nullptr) {
      EXPECT_EQ(alert, nullptr);
      const auto infos = logs.MessagesAt(Engine::LogLevel::Info);
      EXPECT_NE(std::find(infos.begin(), infos.end(), "Player refused facebook connect"), infos.end());
    } else {
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->HeaderText->Text(), c.alert);
      // Closing is what lets the task finish. In the confirmation case it also counts as not
      // agreeing, so the result is false and the tab stays as it was.
      alert->Close();
    }
    FramesUntil([&] { return answer.IsCompleted(); });
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.answer);
    Frames(5);
    EXPECT_EQ(dialog.ConnectedWithFriends->ActiveSelf(), c.listed);
    EXPECT_EQ(dialog.NotConnected->ActiveSelf(), !c.listed);
    if (c.listed) {
      EXPECT_EQ(Rows(*dialog.FriendContents).size(), 4U) << "two friends, the player and the invite row";
    }
    dialog.Close();
    Frames(30);
  }
}

TEST_F(LeaderboardDialogTest, InvitesGoThroughTheFacebookPrompt) {
  // A friend is needed for the list, and with it the invite row, to be on show at opening.
  SetFriends({{21, 5}});
  WithFacebook();
  LeaderboardDialog& dialog = Open();
  Frames(5);
  for (LeaderboardCell* cell : dialog.FriendContents->GetNode().GetComponentsInChildren<LeaderboardCell>()) {
    // Clicks only the invite cell on screen, so the count of one below means one prompt per tap.
    if (cell->GetNode().ActiveInHierarchy() && cell->InviteState->ActiveSelf()) cell->OnInviteClicked();
  }
  Frames(5);
  const auto& calls = sdk->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AppRequest"), 1) << ::testing::PrintToString(calls);
}

// Every tab and size pair gets a fresh world, and its picture is written below the current
// directory with the tab and size in its name.
TEST(LeaderboardDialogPicturesTest, EachTabAtEachPhoneSize) {
  const auto directory = std::filesystem::current_path() / "screens" / "leaderboards";
  std::filesystem::create_directories(directory);
  for (const char* tab : {LeaderboardDialog::TabNameGlobal, LeaderboardDialog::TabNameFriends}) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(std::string(tab) + " at " + size.Name());
      LeaderboardWorld world({.width = size.width, .height = size.height});
      world.SetFriends({{21, 900}, {22, 100}});
      // Created after the world, so errors logged during its setup are not counted against the
      // dialog.
      const Engine::TestLogSink logs;
      LeaderboardDialog& dialog = world.Open();
      world.Select(dialog, tab);
      world.FramesUntil([&] { return LeaderboardWorld::Settled(dialog); });
      world.Frames(40);
      std::vector<std::string> errors;
      for (const std::string& line : logs.MessagesAt(Engine::LogLevel::Error)) {
        // Two players of the board come without a profile.
        if (line != "Loaded profile was null" &&
            line != "Leaderboard resolve returned fewer profiles than was asked for")
          errors.push_back(line);
      }
      EXPECT_EQ(errors, std::vector<std::string>{});
      EXPECT_TRUE(world.ui.Harness.Screenshot(directory /
                                              ("LeaderboardDialog_" + std::string(tab) + "_" + size.Name() + ".png")));
      // Besides the picture, the screen is scanned with the touch target check included, and a
      // single finding fails that size.
      EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty())
          << tab << " at " << size.Name();
      dialog.Close();
      world.Frames(30);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
