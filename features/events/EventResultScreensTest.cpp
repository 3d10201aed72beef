// The score-event result screens over a real event client: the play button
// from the player's event state, the ticket shortfall, the claim when the
// event ends while the screen shows, the way back to the lobby's events tab,
// and pictures at the phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/EventCommands.h"
#include "features/events/EventResultCells.h"
#include "features/events/EventScreenTemplates.h"
#include "features/events/ScoreEventManager.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/events/testing/EventScreensWorld.h"
#include "features/shop/ShopTemplates.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/testing/LocalMatchDriver.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ILobbyTabSwitch.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
using Testing::EventScreensWorld;
using Testing::kHigh;

class EventResultScreensTest : public ::testing::Test, protected EventScreensWorld {};

TEST_F(EventResultScreensTest, ThePlayButtonFollowsTheTriesAndTheUnfinishedMatch) {
  struct Case {
    const char* name;
    std::int32_t myScore;
    std::optional<std::pair<int, int>> tries;  // tries started, tries paid with a video
    bool unfinishedMatch;
    std::string button;
  };
  const std::vector<Case> cases = {
      {"no state and no score", 0, std::nullopt, false, "free"},
      {"a free try left", 0, std::pair{0, 0}, false, "free"},
      {"free tries used, no video yet", 0, std::pair{1, 0}, false, "rv"},
      {"the video used too", 0, std::pair{1, 1}, false, "ticket"},
      {"a score never plays free", 300, std::pair{0, 1}, false, "ticket"},
      {"an unfinished match of the event resumes free", 300, std::pair{3, 1}, true, "free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(3, c.myScore);
    events.bed.Record().mutable_event_high_score_states()->clear();
    events.bed.Record().mutable_local_matches()->clear();
    events.bed.Record().mutable_player_turn_states()->clear();
    if (c.tries) State(c.tries->first, c.tries->second);
    if (c.unfinishedMatch) {
      auto& match = (*events.bed.Record().mutable_local_matches())[HighScoreEventKind::MatchId];
      match.set_event_id(kHigh);
      match.set_status("InProgress");
      (*events.bed.Record().mutable_player_turn_states())[HighScoreEventKind::MatchId];
    }
    HighScoreEventScreenView& screen = Open();
    EXPECT_EQ(Button(screen), c.button);
    EXPECT_EQ(screen.StateSwitch->State().value_or(""),
              c.myScore > 0 ? BaseEventScreenView::ResultsState : BaseEventScreenView::RewardState);
    Engine::Object::Destroy(&screen.GetNode());
    Frames(2);
  }
}

TEST_F(EventResultScreensTest, AVideoPlayStartsTheTryOnlyWhenTheVideoRewarded) {
  struct Case {
    const char* name;
    bool available;
    bool rewards;
    std::size_t spawns;
    bool played;
  };
  const std::vector<Case> cases = {
      {"no video ready", false, true, 0, false},
      {"watched to its reward", true, true, 1, true},
      {"closed before its reward", true, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::FakeRewardedVideoAds videos;
    videos.videoAvailable = c.available;
    videos.rewards = c.rewards;
    ServiceLocator::SetRewardedVideos(&videos);
    events.bed.Record().mutable_event_high_score_states()->clear();
    events.bed.Stats.Counts.clear();
    Start(3, 0);
    State(1, 0);
    HighScoreEventScreenView& screen = Open();
    ASSERT_EQ(Button(screen), "rv");
    screen.OnPlayEventRV();
    Frames(10);
    ASSERT_EQ(videos.spawned.size(), c.spawns);
    if (c.spawns > 0) {
      EXPECT_EQ(videos.spawned[0].source, HighScoreEventKind::MatchId);
      EXPECT_TRUE(videos.spawned[0].promptResult.ShouldShow);
      EXPECT_EQ(videos.spawned[0].promptResult.Reason, HighScoreEventKind::MatchId);
      EXPECT_EQ(videos.spawned[0].currencyRewarded, "");
      EXPECT_EQ(videos.spawned[0].amountRewarded, -1);
      EXPECT_TRUE(videos.spawned[0].tryUseSkipIts) << "a skip token may stand in for the video";
    }
    std::vector<std::string> entries;
    for (const auto& call : events.bed.Stats.Counts)
      if (call.Action == StatsAction::high_score_event_play)
        entries.push_back(std::get<std::string>(call.Properties.at(StatsProp::entry)));
    EXPECT_EQ(entries, c.played ? std::vector<std::string>{"RV"} : std::vector<std::string>{});
    ServiceLocator::SetRewardedVideos(nullptr);
    Engine::Object::Destroy(&screen.GetNode());
    Frames(2);
  }
}

TEST_F(EventResultScreensTest, TooFewTicketsOpenTheTicketDialogAndStartNothing) {
  Start(3, 0);
  State(1, 1);
  Wallet(KnownETs::ResourceEventTicket) = 1;  // a try costs 2
  HighScoreEventScreenView& screen = Open();
  ASSERT_EQ(Button(screen), "ticket");
  screen.OnPlayEventTicket();
  Frames(10);
  EXPECT_FALSE(ui.Bindings.UI.Root->GetComponentsInChildren<TicketPurchaseDialog>().empty());
  EXPECT_EQ(PlayCounts(), 0);
  EXPECT_EQ(events.bed.Record().event_high_score_states().at(kHigh).num_tries(), 1);
}

TEST_F(EventResultScreensTest, AnEndWhileShowingClaimsOnce) {
  struct Case {
    const char* name;
    int above;
    bool played;
    std::int32_t coins;  // granted by the tier the row falls in
  };
  const std::vector<Case> cases = {
      {"ranked in a tier with grants", 1, true, 50},
      {"ranked outside every tier", 10, true, 0},
      {"never played", 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.bed.Record().mutable_event_high_score_states()->clear();
    Wallet(Testing::EventsTestContent::Coins) = 0;
    Start(c.above, c.played ? 400 : 0, kNoon + kMinute);
    if (c.played) State(1, 0);
    events.social.Reply({Ok({{"UpdatedLeaderboard", Board(c.above, c.played ? 400 : 0)}}).dump()});
    HighScoreEventScreenView& screen = Open();
    EXPECT_EQ(Button(screen), c.played ? "rv" : "free");
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kMinute));
    for (int i = 0; i < 400 && !events.bed.Record().event_high_score_states().empty(); ++i) Frames(1);
    Frames(240);
    EXPECT_TRUE(events.bed.Record().event_high_score_states().empty());
    EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), c.coins);
    // Only a claim renders again: a player who never played keeps the button as it was.
    EXPECT_EQ(Button(screen), c.played ? "ended" : "free");
    EXPECT_TRUE(screen.IsOver());
    Engine::Object::Destroy(&screen.GetNode());
    Frames(2);
  }
}

TEST_F(EventResultScreensTest, TheEndClaimPaysTheRankOfTheBoardLoadedAtTheEnd) {
  // The cached board puts the player second (50 coins); by the end the player leads (100).
  Start(1, 400, kNoon + kMinute);
  State(1, 0);
  Wallet(Testing::EventsTestContent::Coins) = 0;
  HighScoreEventScreenView& screen = Open();
  events.social.Reply(
      {Ok({{"UpdatedLeaderboard", Testing::Objects::Board(kHigh, {{Testing::kMe, 6000}, {100, 5000}})}}).dump()});
  events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kMinute));
  for (int i = 0; i < 400 && !events.bed.Record().event_high_score_states().empty(); ++i) Frames(1);
  Frames(240);
  EXPECT_TRUE(events.bed.Record().event_high_score_states().empty());
  EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 100);
  Engine::Object::Destroy(&screen.GetNode());
  Frames(2);
}

TEST_F(EventResultScreensTest, AnEndClaimWithoutABoardReadAfterTheEndWaitsForTheFinalBoard) {
  // The board loaded while the event ran puts the player second (50 coins); others could still pass the player
  // until the end, so its rank is not the final one. A reply at the end that gives no whole board is no board.
  Common::JsonValue rowNoObject = Testing::Objects::Board(kHigh, {{Testing::kMe, 6000}, {100, 5000}});
  rowNoObject["Scores"].push_back("no row");
  struct Case {
    const char* name;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"the refresh fails", R"({"Successful": false, "ErrorCode": 1000})"},
      {"a row of the board is no object", Ok({{"UpdatedLeaderboard", rowNoObject}}).dump()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.bed.Record().mutable_event_high_score_states()->clear();
    events.bed.Record().mutable_claimed_event_rewards()->Clear();
    Start(1, 400, kNoon + kMinute);
    State(1, 0);
    Wallet(Testing::EventsTestContent::Coins) = 0;
    HighScoreEventScreenView& screen = Open();
    events.social.Reply({c.reply});
    const std::size_t asked = events.social.server.Received().size();
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kMinute));
    // The claim has asked for the board and either waits again or collected.
    FramesUntil([&] {
      return events.social.server.Received().size() > asked &&
             (!screen.IsOver() || !events.bed.Record().event_high_score_states().contains(kHigh));
    });
    EXPECT_TRUE(events.bed.Record().event_high_score_states().contains(kHigh)) << "the entry is kept";
    EXPECT_TRUE(events.bed.Record().claimed_event_rewards().empty());
    EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 0);

    // The final board puts the player first: that rank is paid, once.
    events.social.Reply(
        {Ok({{"UpdatedLeaderboard", Testing::Objects::Board(kHigh, {{Testing::kMe, 6000}, {100, 5000}})}}).dump()});
    FramesUntil([&] { return events.bed.Record().event_high_score_states().empty(); });
    Frames(480);
    EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 100);
    Engine::Object::Destroy(&screen.GetNode());
    Frames(2);
  }
}

TEST_F(EventResultScreensTest, AnEndClaimThatCannotSeeTheBoardWaitsForItAndErasesNothing) {
  // Offline since the screen opened: no board was ever loaded.
  Start(1, 400, kNoon + kMinute, false);
  State(1, 0);
  Wallet(Testing::EventsTestContent::Coins) = 0;
  events.social.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  HighScoreEventScreenView& screen = Open();
  events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kMinute));
  Frames(480);
  EXPECT_TRUE(events.bed.Record().event_high_score_states().contains(kHigh)) << "the entry is kept";
  EXPECT_TRUE(events.bed.Record().claimed_event_rewards().empty());
  EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 0);

  // The service is back: the waiting claim pays the second place once.
  events.social.Reply(
      {Ok({{"UpdatedLeaderboard", Testing::Objects::Board(kHigh, {{100, 5000}, {Testing::kMe, 400}})}}).dump()});
  FramesUntil([&] { return events.bed.Record().event_high_score_states().empty(); });
  Frames(480);
  EXPECT_EQ(Wallet(Testing::EventsTestContent::Coins), 50);
  EXPECT_TRUE(screen.IsOver());
  Engine::Object::Destroy(&screen.GetNode());
  Frames(2);
}

TEST_F(EventResultScreensTest, BackAndHomeEachSendTheLobbyToItsEventsTab) {
  for (const char* control : {"Back", "Home"}) {
    SCOPED_TRACE(control);
    ILobbyTabSwitch::TakeAutoOpenTab();
    Start(3, 0);
    HighScoreEventScreenView& screen = Open();
    ASSERT_TRUE(ui.Harness.Tap(screen.GetNode().Path() + "/" + control)) << "the screen has the control";
    EXPECT_EQ(ILobbyTabSwitch::AutoOpenTab(), std::optional<std::string>("events"));
    Engine::Object::Destroy(&screen.GetNode());
    Frames(2);
  }
  ILobbyTabSwitch::TakeAutoOpenTab();
}

TEST_F(EventResultScreensTest, EachScoreScreenReportsItsOwnTypeName) {
  const std::vector<std::pair<const char*, std::string_view>> cases{
      {EventScreenTemplates::HighScoreScreen, "HighScoreEventScreenView"},
      {EventScreenTemplates::TotalScoreScreen, "TotalScoreEventScreenView"},
  };
  for (const auto& [screenTemplate, typeName] : cases) {
    Engine::Node& node =
        Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(screenTemplate), ui.Bindings.UI.SceneCanvas);
    auto* screen = node.GetComponent<BaseEventScreenView>();
    ASSERT_NE(screen, nullptr) << screenTemplate;
    EXPECT_EQ(screen->TypeName(), typeName);
    Engine::Object::Destroy(&node);
    Frames(2);
  }
}

// The tickets, the tiers' rewards and the rest of the screen read on their fills.
TEST(EventResultScreenPicturesTest, TheScreensTextsReadClearly) {
  EventScreensWorld world({.width = 1080, .height = 1920});
  world.Start(2, 420);
  world.Open();
  world.ui.Harness.Frame(2);
  EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
}

// The score screen as a player sees it at the window's size and each phone's: every control a finger's tap, no
// text cut, nothing covered; with the podium only, and with the player tenth, under the next tier's header.
TEST(EventResultScreenPicturesTest, TheScreenPassesEveryCheckAtEachSize) {
  for (const int others : {2, 9}) {
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(std::to_string(others) + " others at " + size.Name());
      EventScreensWorld world({.width = size.width, .height = size.height});
      world.Start(others, 420);
      world.Open();
      world.ui.Harness.Frame(2);
      for (const auto check : kEveryScreenCheck)
        EXPECT_THAT(ScreenFindings(world.ui.Harness, check), ::testing::IsEmpty());
    }
  }
}

TEST(EventResultScreenPicturesTest, ZeroThreeAndManyMembersAtEachPhoneSize) {
  const auto directory = std::filesystem::current_path() / "screens" / "events";
  std::filesystem::create_directories(directory);
  for (const int members : {0, 3, 120}) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(std::to_string(members) + " members at " + size.Name());
      EventScreensWorld world({.width = size.width, .height = size.height});
      const Engine::TestLogSink logs;
      world.Start(members == 0 ? 0 : members - 1, members == 0 ? 0 : 420);
      HighScoreEventScreenView& screen = world.Open();
      EXPECT_EQ(screen.CellData().empty(), members == 0);
      // The small content's ticket has no icon; anything else logged is a fault.
      std::vector<std::string> errors;
      for (const std::string& line : logs.MessagesAt(Engine::LogLevel::Error)) {
        if (line.find("has no Asset component") == std::string::npos) errors.push_back(line);
      }
      EXPECT_EQ(errors, std::vector<std::string>{});
      EXPECT_TRUE(world.ui.Harness.Screenshot(
          directory / ("HighScoreEvent_" + std::to_string(members) + "_" + size.Name() + ".png")));
    }
  }
}

// In French each score screen's title is longer than the room between Back and the tickets: started as its
// scene starts it, the title shrinks clear of both at the window's size and every phone's instead of running
// under them.
TEST(EventResultScreenPicturesTest, TheFrenchTitleKeepsClearOfBackAndTheTicketsAtEachSize) {
  const auto directory = std::filesystem::current_path() / "screens" / "events";
  std::filesystem::create_directories(directory);
  for (const char* screenTemplate : {EventScreenTemplates::HighScoreScreen, EventScreenTemplates::TotalScoreScreen}) {
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(std::string(screenTemplate) + " at " + size.Name());
      EventScreensWorld world({.width = size.width, .height = size.height});
      world.Speak("fr");
      world.Start(3, 420);
      Engine::Node& sceneNode = Engine::Node::Create("MainScene", world.ui.Bindings.UI.SceneCanvas);
      Engine::NodeBuilder(sceneNode).Stretch();
      auto& scene = sceneNode.AddComponent<BaseScene>();
      Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(screenTemplate), &sceneNode);
      auto* screen = node.GetComponent<BaseEventScreenView>();
      screen->Init(scene, node.Name());
      (void)screen->Setup(BaseEventScreenView::Args{world.Event()});
      screen->OnShowing(false);
      world.Frames(30);
      const std::string root = "UI/SceneCanvas/MainScene/" + node.Name();
      const Engine::Rect back = world.ui.Harness.Find(root + "/Back").ScreenRect();
      const Engine::Rect tickets = world.ui.Harness.Find(root + "/Tickets").ScreenRect();
      Engine::Rect title;
      for (const Engine::DrawItem* item : world.ui.Harness.Shown().ForPath(root + "/Title")) title = item->bounds;
      EXPECT_THAT(node.Find("Title")->GetComponent<Engine::Label>()->Text(), ::testing::StartsWith("Événement"));
      // The player fourth on the high-score event's board, under the band's header, which writes its places as a
      // French player reads them. The world runs no total-score manager, whose screen lists no tiers.
      if (std::string_view(screenTemplate) == EventScreenTemplates::HighScoreScreen) {
        std::vector<std::string> bands;
        world.FramesUntil([&] {
          bands.clear();
          for (auto* header : node.GetComponentsInChildren<EventHighScoreResultHeaderCellView>()) {
            if (header->GetNode().ActiveInHierarchy() && header->RewardTier->GetNode().ActiveInHierarchy())
              bands.push_back(header->RewardTier->RankLabel->Text());
          }
          return !bands.empty();
        });
        EXPECT_EQ(bands, std::vector<std::string>{"4 - 10"});
      }
      EXPECT_GT(title.XMin(), back.XMax()) << "the title's text starts after Back";
      EXPECT_LT(title.XMax(), tickets.XMin()) << "the title's text ends before the tickets";
      EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
      EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
      // Read as the walks read a French game: no number written as an English ordinal.
      EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::ValueRange, {.language = "fr"}),
                  ::testing::Not(::testing::Contains(::testing::HasSubstr("as an English ordinal"))));
      EXPECT_TRUE(world.ui.Harness.Screenshot(directory / (node.Name() + "_fr_" + size.Name() + ".png")));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
