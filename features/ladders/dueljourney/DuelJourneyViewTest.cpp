// The journey's screen headless: the ladder list, its spacers, the boss
// panel, the hearts, the time left and the scroll, and its pictures.

#include "features/ladders/dueljourney/DuelJourneyView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "features/devtools/AdminManager.h"
#include "features/ladders/dueljourney/DuelJourneyCommands.h"
#include "features/ladders/dueljourney/DuelJourneyListItem.h"
#include "features/ladders/dueljourney/DuelJourneyTutorialDialog.h"
#include "features/ladders/dueljourney/testing/DuelJourneyUiTestBed.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/events/EventInstance.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = Testing::DuelJourneyUiTestBed;

// Opens the screen against a test bed whose stored journey state the tests write directly. The
// phrases set here carry placeholders, so a test can check the values filled in, such as "Level
// 1", and not just the key.
class DuelJourneyViewTest : public ::testing::Test {
 protected:
  explicit DuelJourneyViewTest(Engine::HarnessConfig config = {}) : bed(config) {
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "level_label", "Level {levelNum}");
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_time_left", "Ends in {time}");
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_wordmaster", "The final duel: {name}");
    auto& boss = *bed.world.bed.Record().mutable_duel_journey_boss_counts();
    boss.clear();
  }

  // Puts the journey at a given progress and number of lives. The command runs first and the two
  // values are written after it, so they are what the next build reads. An open screen does not
  // change until its Setup is called again.
  void Hold(std::int32_t progress, std::int32_t lives = 3) {
    bed.world.Run(DuelJourneySetConfigIndexCommand::Create(Bed::Event, -1));
    bed.world.Stored().set_progress(progress);
    bed.world.Stored().set_lives_left(lives);
  }
  // Clones the screen onto the canvas and calls the plain Setup, which neither offers the
  // out-of-lives dialog nor queues a scroll. The short advance gives layout and avatar loading
  // frames to run in. A second call makes another screen, and view then points to the newer one.
  DuelJourneyView& Open() {
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(DuelJourneyView::Asset),
                                             bed.UI.Bindings.UI.SceneCanvas);
    view = node.GetComponent<DuelJourneyView>();
    view->Setup();
    bed.Harness().Advance(0.1);
    return *view;
  }
  // Where a node sits among the list content's active children.
  int Position(const Engine::Node& node) const { return node.SiblingIndex(); }

  Bed bed;
  DuelJourneyView* view = nullptr;
};

// The asset path is written in the view and worked out from an id in the main scene; this keeps
// the two equal.
TEST(DuelJourneyViewAssetTest, TheMainSceneFindsTheScreenUnderItsId) {
  EXPECT_EQ(DuelJourneyView::Asset, MainScene::ScreenAssetPath(MainScene::DuelJourneyScreenViewId));
}

TEST_F(DuelJourneyViewTest, TenLevelsListNineItemsBelowTheBoss) {
  Hold(0);
  DuelJourneyView& screen = Open();
  ASSERT_EQ(screen.ListItems().size(), 9U);
  // The list runs from the top down, so item 0 is level index 8, just under the boss.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(screen.ListItems()[i]->LevelIndex(), 8 - i);
  // Labels count from 1 while indices count from 0: the last item, index 0, reads "Level 1", and
  // the boss, index 9, reads "Level 10".
  EXPECT_EQ(screen.ListItems()[8]->levelText->Text(), "Level 1");
  EXPECT_EQ(screen.bossLevelText->Text(), "Level 10");
  EXPECT_FALSE(screen.listItemTemplate->GetNode().ActiveSelf());
  // A shorter ladder later hides the items it no longer needs.
  Hold(0);
  bed.world.manager.GetEventInstance()->Configuration->Scope.Journey->djConfig.levels.front().numLevels = 4;
  EXPECT_EQ(bed.world.manager.GetLevels().size(), 10U);  // cached for the event
}

// Covers both ends of the list, its middle and the boss. Progress 0 has no level below it,
// progress 8 has no list item above it, and at 9 the current level is not in the list at all.
TEST_F(DuelJourneyViewTest, TheSpacersFrameTheCurrentLevel) {
  struct Case {
    std::int32_t progress;
    bool top;
    bool bottom;
  };
  for (const Case c : {Case{0, true, false}, Case{4, true, true}, Case{8, false, true}, Case{9, false, false}}) {
    SCOPED_TRACE("progress " + std::to_string(c.progress));
    Hold(c.progress);
    // The first case opens the screen and later ones rebuild the same one, so spacers left in the
    // list by the case before are tested too.
    DuelJourneyView& screen = view != nullptr ? *view : Open();
    screen.Setup();
    EXPECT_EQ(screen.spacerTop->ActiveSelf(), c.top);
    EXPECT_EQ(screen.spacerBottom->ActiveSelf(), c.bottom);
    // At the boss there is no current item to compare with; 8 - 9 would index before the start of
    // the list.
    if (c.progress > 8) continue;
    const Engine::Node& current = screen.ListItems()[8 - c.progress]->GetNode();
    EXPECT_EQ(screen.ListItems()[8 - c.progress]->itemStateSwitch->State(), std::optional<std::string>("current"));
    if (c.top) {
      EXPECT_EQ(Position(*screen.spacerTop) + 1, Position(current));
    } else {
      // An unused spacer must be out of the list content, not merely hidden in it.
      EXPECT_EQ(screen.spacerTop->Parent(), screen.listViewportRectT.Get());
    }
    if (c.bottom) {
      EXPECT_EQ(Position(*screen.spacerBottom) - 1, Position(current));
    }
  }
}

// Walks the panel through its three states. Progress 8 is the last level before the boss and still
// locked, 9 is the boss fight itself, and 10 means the boss is beaten, the one case where the
// reward disappears and the message changes.
TEST_F(DuelJourneyViewTest, TheBossPanelFollowsTheProgress) {
  struct Case {
    std::int32_t progress;
    const char* state;
    bool reward;
  };
  for (const Case c :
       {Case{0, "locked", true}, Case{8, "locked", true}, Case{9, "current", true}, Case{10, "complete", false}}) {
    SCOPED_TRACE("progress " + std::to_string(c.progress));
    Hold(c.progress);
    DuelJourneyView& screen = view != nullptr ? *view : Open();
    screen.Setup();
    EXPECT_EQ(screen.bossStateSwitch->State(), std::optional<std::string>(c.state));
    EXPECT_EQ(screen.bossRewardObj->ActiveSelf(), c.reward);
    EXPECT_EQ(screen.bossMessageText->Text(),
              c.reward ? "Climb the ladder if you dare." : "You have beaten me, this time.");
    // Once the boss is beaten the whole list must read as completed, with no item left as current.
    if (c.progress == 10) {
      for (const auto* item : screen.ListItems())
        EXPECT_EQ(item->itemStateSwitch->State(), std::optional<std::string>("completed"));
    }
  }
}

TEST_F(DuelJourneyViewTest, TheHeartsShowTheLivesLeft) {
  Hold(3, 2);
  DuelJourneyView& screen = Open();
  std::vector<std::string> hearts;
  for (const auto* heart : screen.Hearts()) {
    // Hearts kept hidden for reuse are left out. A heart with no state is listed as "?", so it
    // shows up in the comparison instead of being dropped.
    if (heart->GetNode().ActiveSelf()) hearts.push_back(heart->State().value_or("?"));
  }
  EXPECT_EQ(hearts, (std::vector<std::string>{"full", "full", "empty"}));
  EXPECT_FALSE(screen.lifeHeartTemplate->GetNode().ActiveSelf());
}

TEST_F(DuelJourneyViewTest, TheScrollTakesItsTimeByListIndex) {
  struct Case {
    std::int32_t k;
    double seconds;
  };
  // The time is k / 14 * 1.5 seconds, so index 14 takes 1.5, index 7 takes 0.75 and index 0 takes
  // none.
  for (const Case c : {Case{14, 1.5}, Case{7, 0.75}, Case{0, 0}})
    EXPECT_DOUBLE_EQ(DuelJourneyView::ScrollSeconds(c.k), c.seconds);
  // A scroll to level 0 at the bottom of the list runs, then ends.
  Hold(0);
  DuelJourneyView& screen = Open();
  screen.ScrollToLevel();
  EXPECT_TRUE(screen.Scrolling());
  // Level 0 is list index 8 of nine, so the scroll waits 0.5 seconds and runs for about 0.86.
  // Three seconds leave ample room for both.
  bed.Harness().Advance(3);
  EXPECT_FALSE(screen.Scrolling());
  // Stopping during the delay must cancel the scroll as well, before it has moved anything.
  screen.ScrollToLevel();
  screen.StopScrollAnim();
  EXPECT_FALSE(screen.Scrolling());
}

// The current level's card ends the scroll inside the viewport, wherever the ladder stands.
TEST_F(DuelJourneyViewTest, TheScrollBringsTheCurrentLevelIntoTheViewport) {
  // The cast picks the constructor overload that takes a draw list pointer; with a null one the
  // query serves here only for the node's rectangle on screen.
  const auto rectOf = [](Engine::Node& node) {
    return Engine::NodeQuery({&node}, static_cast<const Engine::DrawList*>(nullptr)).ScreenRect();
  };
  // Touching edges count as inside, so a card flush with the viewport's border passes.
  const auto inside = [](const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() && inner.YMin() >= outer.YMin() &&
           inner.YMax() <= outer.YMax();
  };
  // These are the bottom, the middle and the top of the ladder, list indices 8, 4 and 0. Between
  // them they try a long scroll, a shorter one and one with no duration.
  for (const std::int32_t progress : {0, 4, 8}) {
    SCOPED_TRACE(progress);
    Hold(progress);
    DuelJourneyView& screen = Open();
    screen.ScrollToLevel();
    bed.Harness().Advance(3);
    DuelJourneyListItem* current = nullptr;
    // Finds the card by the level it shows rather than by its place in the list, so the check does
    // not repeat the index arithmetic of the scroll it tests.
    for (DuelJourneyListItem* item : screen.ListItems()) {
      if (item->GetNode().ActiveSelf() && item->LevelIndex() == progress) current = item;
    }
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(inside(rectOf(current->itemStateSwitch->GetNode()), rectOf(*screen.listViewportRectT)));
    // Each progress gets a screen of its own. The old one is destroyed, and given a moment to go,
    // before the next is opened on the same canvas.
    Engine::Object::Destroy(&screen.GetNode());
    bed.Harness().Advance(0.1);
  }
}

// Checks that each item has exactly one avatar inside its icon container, and that a second Setup
// neither reloads nor doubles it.
TEST_F(DuelJourneyViewTest, EachRungShowsItsOpponentsAvatarAndKeepsItWhenTheScreenIsSetUpAgain) {
  Hold(2);
  DuelJourneyView& screen = Open();
  const auto& levels = bed.world.manager.GetLevels();
  std::vector<Engine::Node*> shown;
  for (DuelJourneyListItem* item : screen.ListItems()) {
    SCOPED_TRACE("rung " + std::to_string(item->LevelIndex()));
    ASSERT_NE(item->loadedIconObj.Get(), nullptr);
    EXPECT_EQ(item->loadedIconObj->Parent(), item->iconContainer.Get());
    EXPECT_EQ(item->iconContainer->ChildCount(), 1);
    EXPECT_FALSE(levels.at(static_cast<std::size_t>(item->LevelIndex())).opponentIcon.empty());
    shown.push_back(item->loadedIconObj.Get());
  }
  screen.Setup();
  bed.Harness().Advance(0.1);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Comparing the pointers shows that the same node was kept; an equal child count alone would
    // also pass if the avatar had been replaced.
    EXPECT_EQ(screen.ListItems()[i]->loadedIconObj.Get(), shown[i]) << "rung " << i;
    EXPECT_EQ(screen.ListItems()[i]->iconContainer->ChildCount(), 1) << "rung " << i;
  }
}

// The boss above the ladder wears the face its bot icon names, drawn over
// its portrait card's placeholder character, and a new build replaces it.
TEST_F(DuelJourneyViewTest, TheBossPanelShowsTheBossesOwnFaceOverItsCard) {
  // The sink is in place before the screen is built, so errors logged while the portrait loads are
  // caught as well.
  const Engine::TestLogSink logs;
  Hold(2);
  DuelJourneyView& screen = Open();
  const auto& boss = bed.world.manager.GetBossCharacter(bed.world.manager.GetEventInstance());
  const std::string portrait = screen.GetNode().Path() + "/Boss/Portrait";
  // Counts the faces that will stay. A child already marked for destruction can still be in the
  // container, and counting it would make a replaced face look like two.
  const auto faces = [&] {
    int count = 0;
    for (const Engine::Node* child : screen.bossPortraitContainer->Children())
      count += child->IsPendingDestroy() ? 0 : 1;
    return count;
  };
  ASSERT_EQ(faces(), 1);
  EXPECT_EQ(bed.Harness().Find(portrait + "/**/Letter").Text(),
            Testing::DuelJourneyTestContent::BossLetter(boss.bot_icon()));
  EXPECT_TRUE(bed.Harness().Find(portrait + "/**/Face").Visible());
  // Gives the position, counted from 1, of the last item drawn at or below a path, or 0 when
  // nothing there was drawn. Later items cover earlier ones, so the larger number is on top. The 0
  // also makes the comparison below fail when the portrait draws nothing.
  const auto lastDrawn = [&](const std::string& under) {
    const auto& items = bed.Harness().Shown().items;
    std::size_t last = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].nodePath.starts_with(under)) last = i + 1;
    }
    return last;
  };
  EXPECT_GT(lastDrawn(portrait), lastDrawn(screen.GetNode().Path() + "/Boss/Icon")) << "the face covers the card";

  // Unlike the avatars in the list, the portrait is cleared and loaded again on each build, so
  // there must still be one face afterwards, not two.
  screen.Setup();
  bed.Harness().Advance(0.1);
  EXPECT_EQ(faces(), 1);
  EXPECT_TRUE(logs.MessagesAt(Engine::LogLevel::Error).empty());
}

// Clicks the button by its path in the scene, so the wiring from the button to the handler is
// tested along with the dialog. The advance gives the dialog time to open.
TEST_F(DuelJourneyViewTest, TheHelpButtonOpensTheTutorial) {
  Hold(1);
  DuelJourneyView& screen = Open();
  bed.Harness().Click(screen.GetNode().Path() + "/Status/Help");
  bed.Harness().Advance(1);
  EXPECT_NE(bed.Shown<DuelJourneyTutorialDialog>(), nullptr);
}

TEST_F(DuelJourneyViewTest, TheTimeLeftStopsAtZeroOnceTheEventEnds) {
  Hold(2);
  const auto* event = bed.world.manager.GetEventInstance();
  // Three hours before the end the text is "3h"; one second after it the text falls back to
  // "00:00:00" instead of a negative time.
  bed.world.bed.Time.Set(event->EndsOn.AddHours(-3));
  DuelJourneyView& screen = Open();
  EXPECT_EQ(screen.TimeText(), "Ends in 3h");
  // TimeText reads the clock on each call, so no frame is needed. Advancing here would let
  // OnUpdate see the ended event and leave the screen.
  bed.world.bed.Time.Set(event->EndsOn.AddSeconds(1));
  EXPECT_EQ(screen.TimeText(), "Ends in 00:00:00");
}

// The screen on a phone of that size, at the ladder's length and progress, in a holder clear of a tall phone's
// camera cut-out (32 dp high) as the main scene holds its screens.
class JourneyOnAPhone {
 public:
  // Builds the whole scene for one phone size. The state is written before the screen is cloned
  // and set up, so the single Setup call already shows the wanted ladder.
  JourneyOnAPhone(ScreenSize size, std::int32_t levels, std::int32_t progress)
      : bed({.width = size.width, .height = size.height}) {
    // Leaves 2304 of the 2400 rows: the 32 dp cut-out is 96 pixels at three pixels to the dp.
    if (size.height == 2400) Engine::Screen::SetSafeArea(Engine::RectI{0, 0, size.width, size.height - 96});
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "level_label", "Level {levelNum}");
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_time_left", "Ends in {time}");
    bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "duel_journey_wordmaster", "The final duel: {name}");
    // The length is set before the screen asks for the levels, because the manager caches them for
    // the event and would ignore a later change.
    bed.world.manager.GetEventInstance()->Configuration->Scope.Journey->djConfig.levels.front().numLevels = levels;
    bed.world.Run(DuelJourneySetConfigIndexCommand::Create(Bed::Event, -1));
    bed.world.Stored().set_progress(progress);
    // Two lives put both full and empty hearts in the picture.
    bed.world.Stored().set_lives_left(2);
    // A fixed time within the event keeps the time left the same from run to run, and with it the
    // pictures.
    bed.world.bed.Time.Set(bed.world.manager.GetEventInstance()->StartsOn.AddHours(50));
    Engine::NodeBuilder screens = Engine::NodeBuilder(*bed.UI.Bindings.UI.SceneCanvas).Child("Screens").Stretch();
    screens.Add<Engine::SafeAreaFitter>();
    Engine::Node& node =
        Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(DuelJourneyView::Asset), &screens.GetNode());
    view = node.GetComponent<DuelJourneyView>();
    view->Setup();
    bed.Harness().Advance(0.5);
  }
  // A copy would share the screen pointer and reset the safe area a second time when destroyed, so
  // copying is ruled out.
  JourneyOnAPhone(const JourneyOnAPhone&) = delete;
  JourneyOnAPhone& operator=(const JourneyOnAPhone&) = delete;
  // The safe area is global and outlives this object; left set, it would carry over to the next
  // phone or test.
  ~JourneyOnAPhone() { Engine::Screen::SetSafeArea(std::nullopt); }

  // As the player sees it; the ladder is cut at the mask by design as it scrolls, so clipping is not checked.
  std::vector<std::string> Findings() {
    // Gathers the findings of four checks into one list, so a failing test prints all the problems
    // at once rather than the first.
    std::vector<std::string> found;
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ValueRange}) {
      for (std::string& finding : ScreenFindings(bed.Harness(), check)) found.push_back(std::move(finding));
    }
    return found;
  }

  Bed bed;
  DuelJourneyView* view = nullptr;
};

// Draws two ladders at four sizes, eight pictures in all, and scans each for findings. The file
// name carries the size and the number of levels, so the pictures do not overwrite one another.
TEST(DuelJourneyViewScreensTest, TheScreenAtEachPhoneSize) {
  const auto directory = Bed::ScreenshotDirectory("duel-journey");
  // The ladder's length decides the side of its top rung: an odd count puts it on the right, under the help button.
  struct Ladder {
    std::int32_t levels;
    std::int32_t progress;
  };
  for (const Ladder ladder : {Ladder{10, 4}, Ladder{9, 0}}) {
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      const std::string name = size.Name() + "_" + std::to_string(ladder.levels) + "_levels";
      SCOPED_TRACE(name);
      // Made before the phone, so that errors from building the screen are seen, and made anew for
      // each case, so that one case's errors do not count against the next.
      const Engine::TestLogSink logs;
      JourneyOnAPhone phone(size, ladder.levels, ladder.progress);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      EXPECT_TRUE(phone.bed.Harness().Screenshot(directory / ("DuelJourneyView_" + name + ".png")));
      EXPECT_THAT(phone.Findings(), ::testing::IsEmpty());
    }
  }
}

// A rung scrolled up to the hearts' bar passes under the help button's corner: the button's touch area is its own
// at every scroll of a rung's height, not the rung's.
TEST(DuelJourneyViewScreensTest, TheHelpButtonKeepsItsTouchAreaAsTheLadderScrollsUnderIt) {
  // Nine levels put the top rung on the help button's side, and progress 0 leaves the screen at
  // the start of the list.
  JourneyOnAPhone phone(kPhoneSizes[2], 9, 0);
  Engine::RectTransform& content = phone.view->listContainerRectT->Rect();
  const float top = content.AnchoredPosition().y;
  // The distance between two neighbouring items, spacing included, taken without its sign. Items 0
  // and 1 are both above the current level, so no spacer lies between them.
  const float rung = std::abs(phone.view->ListItems()[0]->GetNode().Rect().AnchoredPosition().y -
                              phone.view->ListItems()[1]->GetNode().Rect().AnchoredPosition().y);
  // With a height of 0 the loop would not run once and the test would pass without checking
  // anything.
  ASSERT_GT(rung, 0);
  // Moves the list through one rung's height in steps of a sixteenth. After a full rung the next
  // one stands where the last one stood, so the positions would repeat.
  for (float scrolled = 0; scrolled < rung; scrolled += rung / 16) {
    SCOPED_TRACE("scrolled " + std::to_string(scrolled));
    content.SetAnchoredPosition({content.AnchoredPosition().x, top + scrolled});
    // Findings are read from what is on screen, so the moved list needs a frame before it is
    // scanned.
    phone.bed.Harness().Frame();
    EXPECT_THAT(phone.Findings(), ::testing::IsEmpty());
  }
}

// The developer shortcut runs the admin command, then shows its result.
TEST_F(DuelJourneyViewTest, TheBossShortcutRebuildsTheScreenAtTheBoss) {
  // The shortcut goes through the admin command, so the admin service and its commands are put in
  // place before it is called.
  AdminManager admin;
  ServiceLocator::SetAdmin(&admin);
  AdminCommands::Register(bed.world.bed.Registry);
  // Starts from values that all differ from the expected result: progress 2, one life and claimed
  // rewards. The command has to change each of them for the checks below to pass.
  Hold(2, 1);
  bed.world.Stored().set_rewards_claimed(true);
  DuelJourneyView& screen = Open();
  // Confirms the starting point, so that "current" further down can only come from the rebuild.
  ASSERT_EQ(screen.bossStateSwitch->State(), std::optional<std::string>("locked"));

  // Waits for the command and for the Setup after it. The test makes no Setup call of its own, so
  // the panel, hearts and items below show that the shortcut refreshes the screen.
  bed.Await(screen.DebugSetProgressToBoss());
  // The boss is the last of ten levels, index 9.
  EXPECT_EQ(bed.world.Stored().progress(), 9);
  EXPECT_EQ(bed.world.Stored().lives_left(), 3);
  EXPECT_FALSE(bed.world.Stored().rewards_claimed());
  EXPECT_EQ(screen.bossStateSwitch->State(), std::optional<std::string>("current"));
  std::vector<std::string> hearts;
  for (const auto* heart : screen.Hearts()) {
    if (heart->GetNode().ActiveSelf()) hearts.push_back(heart->State().value_or("?"));
  }
  EXPECT_EQ(hearts, (std::vector<std::string>{"full", "full", "full"}));
  // With progress at 9, the nine items, levels 0 to 8, all lie below the current level.
  for (const auto* item : screen.ListItems()) {
    EXPECT_EQ(item->itemStateSwitch->State(), std::optional<std::string>("completed")) << item->LevelIndex();
  }
  // The locator holds a pointer to the local admin, so it is cleared before that object goes out
  // of scope.
  ServiceLocator::SetAdmin(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
