#include "tools/explorer/PassingWatch.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/Doober.h"

namespace Vevidu::Tools::Explorer {
namespace {

// The walk's own table, over the lobby: what it names as passing is held to its time.
class PassingWatchTest : public ::testing::Test {
 protected:
  PassingWatchTest() {
    watch_.Follow(bed_.Harness.Loop(), [this]() -> const Engine::DrawList& { return bed_.Harness.Shown(); });
  }
  // Frames until `done` answers true, the watch seeing each; at most `seconds` of game clock.
  bool WatchUntil(const std::function<bool()>& done, double seconds) {
    return bed_.Harness.AdvanceUntil(done, seconds);
  }
  std::size_t LiveDoobers() const {
    return bed_.Bindings.UI.DialogCanvas->GetComponentsInChildren<Game::Doober>(true).size();
  }
  // A still picture on the dialog canvas, at a path of its own: the containers, then the picture.
  Engine::Node& Picture(std::initializer_list<const char*> path) {
    Engine::NodeBuilder at(*bed_.Bindings.UI.DialogCanvas);
    for (const char* part : path) at = at.Child(part).Stretch();
    return at.Size(400, 200).Image(Engine::Color::White()).GetNode();
  }

  Game::UiTestBed bed_;
  Engine::ScreenCheckTable table_ = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  // What shows the nodes: the lobby, unless a test puts them over another screen.
  std::string screen_ = "UI/Screens/Lobby";
  // The tutorial step running, "" for none.
  std::string step_;
  PassingWatch watch_{[this](const std::string& node) { return table_.PassesWithin(screen_, node); },
                      [this] { return step_; }};
};

// A won reward's icon pops and flies to its counter: gone in time, it was never left behind.
TEST_F(PassingWatchTest, AnIconThatLandsInTimeIsNoFinding) {
  const auto flight =
      Game::Doober::Spawn(Engine::Vec2(200, 300), Engine::Vec2(900, 1700), true, nullptr, Game::Doober::Asset, 0);
  ASSERT_EQ(LiveDoobers(), 1U);
  ASSERT_TRUE(WatchUntil([this] { return LiveDoobers() == 0; }, 10)) << "it lands";
  EXPECT_TRUE(flight.IsCompleted());
  EXPECT_TRUE(watch_.Take().empty());
}

// An icon that never flies (its flight never played) stays where it popped, over whatever shows there.
TEST_F(PassingWatchTest, AnIconLeftBehindIsFoundOnce) {
  const auto spawned =
      Game::Doober::Spawn(Engine::Vec2(200, 300), Engine::Vec2(900, 1700), false, nullptr, Game::Doober::Asset, 0);
  ASSERT_TRUE(spawned.IsCompleted());
  std::vector<PassingWatch::LeftBehind> found;
  ASSERT_TRUE(WatchUntil(
      [&] {
        for (PassingWatch::LeftBehind& left : watch_.Take()) found.push_back(std::move(left));
        return !found.empty();
      },
      30));
  ASSERT_EQ(found.size(), 1U) << "one icon, drawn in one piece or several, is one finding";
  EXPECT_TRUE(found.front().node.starts_with("UI/DialogCanvas/Doober/")) << found.front().node;
  ASSERT_TRUE(found.front().limit);
  EXPECT_GT(found.front().seconds, *found.front().limit);
  EXPECT_LT(found.front().seconds, *found.front().limit + 0.1) << "found as soon as it stays past its time";
  // Still there, it is not found again.
  WatchUntil([] { return false; }, 2);
  EXPECT_TRUE(watch_.Take().empty());
}

// A toast shown twice, each time for less than its time, was never left behind; one that stays is.
TEST_F(PassingWatchTest, AToastCountsFromEachTimeItShows) {
  Engine::Node& toast = Picture({"AchievementsNotificationDialog", "Toast"});
  const auto passes = table_.PassesWithin("UI/Screens/Lobby", toast.Path());
  ASSERT_TRUE(passes && passes->seconds) << toast.Path() << " passes";
  const double limit = *passes->seconds;
  for (int time = 0; time < 2; ++time) {
    toast.SetActive(true);
    WatchUntil([] { return false; }, limit * 0.8);
    toast.SetActive(false);
    WatchUntil([] { return false; }, 0.1);
  }
  EXPECT_TRUE(watch_.Take().empty());
  toast.SetActive(true);
  EXPECT_TRUE(WatchUntil([this] { return !watch_.Take().empty(); }, limit * 2));
}

// Two toasts with a frame between them that a drag's frames hold: the watch sees that frame too, so neither
// toast, each shown for less than its time, was left behind.
TEST_F(PassingWatchTest, AGapBetweenTwoToastsInADragsFramesIsSeen) {
  Engine::Node& toast = Picture({"AchievementsNotificationDialog", "Toast"});
  const double limit = *table_.PassesWithin("UI/Screens/Lobby", toast.Path())->seconds;
  const double gapAt = limit * 0.8;
  WatchUntil([] { return false; }, gapAt - 0.1);
  // Gone for a frame in the middle of the drag, then the next toast shows where it was.
  Engine::Tweens::DelayedCall(0.1F, [&] { toast.SetActive(false); });
  Engine::Tweens::DelayedCall(0.1F + 1.5F / 60, [&] { toast.SetActive(true); });
  bed_.Harness.Drag(Engine::Vec2(100, 100), Engine::Vec2(100, 400), 0.3);
  ASSERT_TRUE(toast.ActiveSelf()) << "the second toast shows";
  WatchUntil([] { return false; }, gapAt - 0.3);
  EXPECT_TRUE(watch_.Take().empty());
}

// What the screens' exceptions excuse as it flies over their cells and counters lands and goes: one that stays
// where it flew was left behind.
TEST_F(PassingWatchTest, WhatFliesOverAScreenAndStaysIsLeftBehind) {
  struct Case {
    const char* screen;
    std::initializer_list<const char*> path;
  };
  for (const Case& flight : {Case{"UI/Screens/Temple", {"Temple", "GemFlight", "Socket2"}},
                             Case{"SceneElements/MainScene/LadderView", {"LadderView", "IncreaseBadge", "Text"}}}) {
    screen_ = flight.screen;
    Engine::Node& stays = Picture(flight.path);
    SCOPED_TRACE(stays.Path());
    std::vector<PassingWatch::LeftBehind> found;
    WatchUntil(
        [&] {
          for (PassingWatch::LeftBehind& left : watch_.Take()) found.push_back(std::move(left));
          return !found.empty();
        },
        30);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found.front().node, stays.Path());
    Engine::Object::Destroy(&stays);
    bed_.Harness.Frame();
  }
}

// A tutorial's hand waits for its tap as long as its step runs, and goes with it: one still shown once the
// step is over was left behind, and one shown while no step runs points at a tap nothing asks for.
TEST_F(PassingWatchTest, ATutorialsHandStaysWithItsStepAndNoLonger) {
  Engine::Node& hand = Picture({"TutorialOverlay", "TapGesture"});
  std::vector<PassingWatch::LeftBehind> stray;
  WatchUntil(
      [&] {
        for (PassingWatch::LeftBehind& left : watch_.Take()) stray.push_back(std::move(left));
        return !stray.empty();
      },
      1);
  ASSERT_EQ(stray.size(), 1U) << "shown with no step running";
  EXPECT_EQ(stray.front().node, hand.Path());
  EXPECT_TRUE(stray.front().inNoStep);
  WatchUntil([] { return false; }, 2);
  EXPECT_TRUE(watch_.Take().empty()) << "found once while it stays";
  hand.SetActive(false);
  WatchUntil([] { return false; }, 0.5);
  step_ = "first step";
  hand.SetActive(true);
  WatchUntil([] { return false; }, 30);
  EXPECT_TRUE(watch_.Take().empty()) << "its step waits for the tap";
  step_ = "second step";
  bed_.Harness.Frame(2);
  const auto found = watch_.Take();
  ASSERT_EQ(found.size(), 1U);
  EXPECT_EQ(found.front().node, hand.Path());
  EXPECT_EQ(found.front().limit, std::nullopt);
  EXPECT_FALSE(found.front().inNoStep);
}

// What the table does not name as passing may stay for good.
TEST_F(PassingWatchTest, WhatStaysByDesignIsNoFinding) {
  Picture({"ShopDialog", "Panel"});
  WatchUntil([] { return false; }, 20);
  EXPECT_TRUE(watch_.Take().empty());
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
