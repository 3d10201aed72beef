// A tutorial script run headless from the lobby, and the driver's timing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NodeBuilder.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/TabContent.h"
#include "features/rewards/presentation/SingleTimeGrantDialog.h"
#include "features/tutorials/TutorialOverlay.h"
#include "features/tutorials/UXScriptDriver.h"
#include "features/tutorials/UXScriptManager.h"
#include "features/tutorials/testing/TutorialTestBed.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "ui/core/TemplatePalette.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/scenes/MainScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = TutorialTestBed;
using R = TestResources;

// The tests look for the finished script under the player flag "UXScript_161220", so a change of
// this number has to reach those strings too.
constexpr std::int32_t kLobbyScript = 161220;
constexpr std::int32_t kGift = 161230;
// One key ties together the button's HighlightKey, the overlay's gesture target and the
// highlighted element. If they differ, highlight and gesture no longer mean the same button.
constexpr const char* kPlayKey = "lobby_play_button";

class LobbyProbe : public ScreenView {
  ENGINE_COMPONENT(LobbyProbe)
  ENGINE_REFS(ScreenView, Tabs)
 public:
  Engine::Ref<TabContainer> Tabs;
};

// A lobby with a registered play button and two home tabs.
void BuildProbeLobby(Engine::NodeBuilder& root) {
  root.Stretch();
  auto& lobby = root.Add<LobbyProbe>();
  Engine::NodeBuilder play = root.Child("PlayButton").Anchor(Engine::AnchorPreset::Center).Size(500, 160);
  play.Panel(TemplatePalette::Green, 40).Button<GameButton>();
  // The script's criterion spells this ID as LOBBY_PLAY, so the first state advances only if the
  // comparison ignores case.
  play.Get<GameButton>()->EventButtonID = "lobby_play";
  play.Add<UXHighlightableElement>().HighlightKey = kPlayKey;
  auto& tabs = root.Add<TabContainer>();
  Engine::NodeBuilder bar = root.Child("TabBar").StretchBottom(160, 0);
  tabs.TabButtonContainer = bar.GetNode();
  // The order counts: the tests read the events tab as TabButtons[1]. Each name serves as the
  // tab's name, the name of its content node and the stem of its button's node, such as
  // eventsButton.
  for (const char* name : {"home", "events"}) {
    Engine::NodeBuilder button = bar.Child(std::string(name) + "Button").Size(200, 160);
    auto& tab = button.Add<TabButton>();
    tab.TabName = name;
    tab.ActiveState = button.Child("Active").GetNode();
    tab.InactiveState = button.Child("Inactive").GetNode();
    tab.Contents = root.Child(name).Stretch().Add<TabContent>();
    tabs.TabButtons.emplace_back(tab);
  }
  lobby.Tabs = tabs;
}

// Appends an action to the state and returns it for the caller to fill in. Without a criterion the
// view event stays unset, which gives the action no advancement criteria, so the driver passes on
// without waiting. An empty criteria string still sets the event, and the action waits for it.
game::UXScriptAction& Action(game::UXScriptState& state, const char* criterion = nullptr, const char* criteria = "") {
  game::UXScriptAction& action = *state.add_actions();
  if (criterion != nullptr) {
    auto& entry = *action.mutable_view_event()->add_events();
    entry.set_event_name(criterion);
    entry.set_event_criteria(criteria);
  }
  return action;
}

// The pack holds a gift and a script of three states. The first waits for the play button, the
// second is passed over once tour_seen is at least 1, and the third switches the tab, opens the
// gift and waits for the carousel lock.
TestContentPack Content() {
  TestContentPack pack = Bed::BasePack();
  auto& gift = *pack.Add(kGift, "e_tutorial_gift").mutable_components()->mutable_single_time_grant();
  *gift.add_grants() = R::ResourceGrant(Bed::Tickets, 20);
  auto& script = *pack.Add(kLobbyScript, "e_tutorial_lobby", {game::UXScript}).mutable_components()->mutable_uxscript();
  script.set_series_id(Bed::Series);
  script.add_contexts()->set_context(game::LobbyScreenContext);
  *script.add_completion_grants() = R::ResourceGrant(Bed::Gems, 50);

  game::UXScriptState& welcome = *script.add_states();
  game::UXScriptAction& overlay = Action(welcome, "ButtonClicked", "LOBBY_PLAY");
  auto& text = *overlay.mutable_tutorial_overlay();
  text.mutable_body_text()->set_key("tutorial_welcome");
  text.set_overlay_type(game::BottomCenter);
  text.set_show_continue_button(true);
  text.set_gesture_type("tap");
  text.mutable_gesture_target()->set_name(kPlayKey);
  auto& spot = *overlay.add_highlight_elements();
  spot.set_name(kPlayKey);
  spot.set_use_spotlight(true);
  // Sends the tap on the continue button on to the highlighted button, so one tap raises the
  // ButtonClicked event the action waits for.
  spot.set_forward_continue_tap(true);
  overlay.set_show_underlay(true);
  // Transparency is the inverse of the shade's alpha: 0.25 here gives 1 - 0.25 = 0.75, the value
  // the test expects.
  overlay.set_underlay_transparency(0.25F);
  overlay.set_stats_tag("welcome");

  // Skipped once the flag is set; it would wait for ever.
  game::UXScriptState& skipped = *script.add_states();
  *skipped.mutable_requirements()->add_skip() =
      R::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "tour_seen");
  Action(skipped, "ButtonClicked", "never").mutable_hold();

  game::UXScriptState& tour = *script.add_states();
  Action(tour).mutable_show_home_tab()->set_tabname("events");
  Action(tour).mutable_single_time_reward()->set_entity_template_id(kGift);
  Action(tour, "CarouselLocked").mutable_lock_carousel()->set_carousel_item_type("Temple");
  return pack;
}

// The lobby's nodes with their parents, order, activity and place on screen.
std::string Dump(const Engine::Node& node, int depth = 0) {
  // World position rather than local, so the dump tells where a node really stands, whatever its
  // parent. The cast to int drops the fraction, and two spaces per level show the parentage.
  const Engine::Vec3 at = node.Rect().WorldPosition();
  std::string line = std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.Name() +
                     (node.ActiveSelf() ? "" : " [inactive]") + " " + std::to_string(static_cast<int>(at.x)) + "," +
                     std::to_string(static_cast<int>(at.y)) + "\n";
  for (const Engine::Node* child : node.Children()) line += Dump(*child, depth + 1);
  return line;
}

class ScriptedTutorialTest : public ::testing::Test {
 protected:
  // The template has to be registered before BeginShowScreenAsync asks for the Lobby screen, and
  // the manager is indexed and published only when the lobby stands ready.
  ScriptedTutorialTest() : bed(Content(), {.width = 1080, .height = 1920}) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, "tutorial_welcome", "Welcome! Tap <strong>Play</strong>.");
    Engine::TemplateRegistry::Main().Register(MainScene::ScreenAssetPath("Lobby"), BuildProbeLobby);
    scene = dynamic_cast<MainScene*>(bed.Harness().Await(bed.UI.UI.LoadScene("MainScene", nullptr, true)));
    ScreenView* view = bed.Harness().Await(
        scene->BeginShowScreenAsync("Lobby", {}, true, false, ScreenView::TransitionType::Swipe, ""));
    lobby = dynamic_cast<LobbyProbe*>(view);
    lobby->Tabs->Init("home");
    manager.Init();
    ServiceLocator::SetUXScripts(&manager);
    bed.Settle();
  }
  // The body runs before the members are destroyed, so the locator lets go of the manager while it
  // still exists.
  ~ScriptedTutorialTest() override { ServiceLocator::SetUXScripts(nullptr); }

  // Counts the recorded statistics with this action whose property equals the value. A record
  // without the property is passed over. For a record of this action, a property that holds
  // another type than string makes std::get throw.
  std::int32_t Count(StatsAction action, StatsProp prop, const std::string& value) {
    std::int32_t count = 0;
    for (const auto& c : bed.Player.Stats.Counts) {
      const auto found = c.Properties.find(prop);
      if (c.Action == action && found != c.Properties.end() && std::get<std::string>(found->second) == value) ++count;
    }
    return count;
  }
  const FTUEUIBindings& Layer() { return bed.UI.UI.FTUE(); }

  // Members are destroyed in reverse order: the manager goes before the bed, so it detaches a
  // running driver while the bed is still there.
  Engine::TestLogSink logs;
  Bed bed;
  Common::FakeLocalizer localizer;
  UXScriptManager manager;
  MainScene* scene = nullptr;
  LobbyProbe* lobby = nullptr;
};

TEST_F(ScriptedTutorialTest, TheLobbyTutorialPlaysToItsEndAndNeverAgain) {
  ASSERT_NE(lobby, nullptr);
  (*bed.Player.Record().mutable_flags())["tour_seen"] = 1;
  // Kept as a pointer because the script moves the node to another parent and leaves a clone in
  // its place, so a later search by path could meet the clone.
  Engine::Node* play = &bed.Harness().Find("**/PlayButton").One();
  // Dump covers the node and what is below it. The parent's name and the sibling index add its
  // place from outside, so a button put back under the right parent but in the wrong order is
  // noticed.
  auto placeOfPlay = [&] { return Dump(*play) + play->Parent()->Name() + "#" + std::to_string(play->SiblingIndex()); };
  const std::string before = placeOfPlay();

  ASSERT_TRUE(manager.LookForAndStartScripts(game::LobbyScreenContext, -1, "", -1));
  bed.Settle();
  ASSERT_TRUE(bed.Harness().Find("**/TutorialOverlay/BottomCenter").Exists());
  const auto* text = bed.Harness().Find("**/TutorialOverlay/BottomCenter/Box/Text").One().GetComponent<TextLabel>();
  EXPECT_NE(text->Text().find("Welcome!"), std::string::npos);
  EXPECT_TRUE(bed.Harness().Find("**/TutorialOverlay/BottomCenter/ContinueButton").One().ActiveSelf());
  EXPECT_TRUE(Layer().SpotlightStage->ActiveSelf()) << "the spotlight frames the play button";
  EXPECT_FALSE(Layer().HighlightContainer->ActiveSelf());
  EXPECT_EQ(play->Parent(), Layer().HighlightStage) << "lifted onto the stage, a clone keeps its place";
  bed.Harness().Advance(0.3);
  EXPECT_NEAR(Layer().ClickCatch->GetComponent<Engine::CanvasGroup>()->alpha, 0.75F, 0.01F);
  EXPECT_TRUE(bed.Harness().Screenshot(Bed::ScreenshotDirectory("tutorials") / "LobbyTutorial_spotlight.png"));
  {
    // The shade's four bands meet the button's edges and leave it uncovered.
    const Engine::Rect hole = bed.Harness().Find("**/PlayButton").ScreenRect();
    const auto band = [&](const char* name) { return bed.Harness().Find(std::string("**/") + name).ScreenRect(); };
    const Engine::Rect top = band("SpotlightTop");
    const Engine::Rect bottom = band("SpotlightBottom");
    const Engine::Rect left = band("SpotlightLeft");
    const Engine::Rect right = band("SpotlightRight");
    EXPECT_NEAR(left.x + left.width, hole.x, 1.0F);
    EXPECT_NEAR(right.x, hole.x + hole.width, 1.0F);
    EXPECT_NEAR(top.width, hole.width, 1.0F);
    EXPECT_NEAR(bottom.width, hole.width, 1.0F);
    // Taking min and max makes the check hold whichever way y grows. For a hole from 880 to 1040,
    // one band ends at 880 and the other begins at 1040; min finds the first edge and max the
    // second, no matter which band is called top.
    EXPECT_NEAR(std::min(top.y + top.height, bottom.y + bottom.height), hole.y, 1.0F);
    EXPECT_NEAR(std::max(top.y, bottom.y), hole.y + hole.height, 1.0F);
    EXPECT_LE(left.y, 0.0F);
    EXPECT_GE(left.y + left.height, 1920.0F);
  }

  // The continue tap clicks the highlighted play button, whose click advances.
  ASSERT_TRUE(bed.Harness().Click("**/TutorialOverlay/BottomCenter/ContinueButton"));
  bed.Settle();
  EXPECT_FALSE(bed.Harness().Find("**/TutorialOverlay").Exists());
  EXPECT_EQ(Count(StatsAction::ftue_complete, StatsProp::clazz, "welcome"), 1);
  ASSERT_TRUE(bed.Harness().Find("**/SingleTimeGrantDialog").Exists());
  bed.Harness().Advance(0.3);  // the carousel lock's event comes 250 ms later
  bed.Settle();
  EXPECT_TRUE(lobby->Tabs->TabButtons[1]->IsActive()) << "the tour switched to the events tab";
  // The script is over although the dialog has not been collected: the reward action waits for
  // nothing, and CarouselLocked has already come.
  EXPECT_FALSE(manager.IsScriptActive());
  ASSERT_TRUE(bed.Harness().Click("**/SingleTimeGrantDialog/Panel/Collect"));
  bed.Harness().Advance(2);

  EXPECT_EQ(bed.Player.Record().flags().at("UXScript_161220"), 1);
  EXPECT_EQ(bed.Amount(Bed::Gems), 50) << "the completion grants, once";
  EXPECT_EQ(bed.Amount(Bed::Tickets), 20) << "the single-time reward, once";
  EXPECT_EQ(Count(StatsAction::ftue_start, StatsProp::entity_template_name, "e_tutorial_lobby"), 1);
  EXPECT_EQ(Count(StatsAction::ftue_complete, StatsProp::entity_template_name, "e_tutorial_lobby"), 1);
  EXPECT_EQ(placeOfPlay(), before) << "every highlight is given back exactly";
  EXPECT_EQ(bed.Harness().Find("**/Lobby/PlayButton").Count(), 1) << "the clone went";
  EXPECT_TRUE(Layer().HighlightContainer->ActiveSelf());
  EXPECT_FALSE(Layer().SpotlightStage->ActiveSelf());
  EXPECT_FALSE(Layer().ClickCatch->ActiveSelf());

  // The arguments are the same as at the first start, filled in by the defaults, so what refuses
  // the start is the script's completion.
  EXPECT_FALSE(manager.LookForAndStartScripts(game::LobbyScreenContext));
}

// A highlighted button pinned by its bottom edge, as the lobby's new game is: the spotlight's hole frames it and the
// tap gesture stands on its middle as drawn, not on its pivot, and the gesture takes no tap from it.
TEST_F(ScriptedTutorialTest, AButtonPinnedByItsEdgeIsFramedAndPointedAtInItsMiddle) {
  ASSERT_NE(lobby, nullptr);
  (*bed.Player.Record().mutable_flags())["tour_seen"] = 1;
  Engine::Node& play = bed.Harness().Find("**/PlayButton").One();
  // With the pivot at the bottom edge of a button 160 high, pivot and middle lie 80 units apart,
  // far more than the tolerance of 1, so a gesture placed on the pivot would fail the checks.
  play.Rect().SetPivot({0.5F, 0});
  bed.Settle();
  ASSERT_TRUE(manager.LookForAndStartScripts(game::LobbyScreenContext, -1, "", -1));
  bed.Settle();
  const Engine::Vec2 middle = bed.Harness().Find("**/PlayButton").ScreenRect().Center();
  const Engine::Vec2 hole = bed.Harness().Find("**/SpotlightRect").ScreenRect().Center();
  EXPECT_NEAR(hole.x, middle.x, 1.0F);
  EXPECT_NEAR(hole.y, middle.y, 1.0F);
  const Engine::NodeQuery gesture = bed.Harness().Find("**/TutorialOverlay/TapGesture");
  ASSERT_TRUE(gesture.Visible());
  EXPECT_NEAR(gesture.ScreenRect().Center().x, middle.x, 1.0F);
  EXPECT_NEAR(gesture.ScreenRect().Center().y, middle.y, 1.0F);
  // No hit at all passes too; what must not happen is that the topmost node is the gesture itself
  // or lies below it.
  const Engine::Node* taker = Engine::EventSystem::Main().TopHit(middle);
  EXPECT_TRUE(taker == nullptr || !taker->IsChildOf(gesture.One()) && taker != &gesture.One())
      << "the gesture takes " << (taker != nullptr ? taker->Path() : "");
}

// A script ended from outside the frame (the developer tools, a start that
// skips the tutorials) takes its overlay off the screen before anything
// else is drawn or tapped, though the overlay's node goes only at the frame's end.
TEST_F(ScriptedTutorialTest, AScriptEndedBetweenFramesLeavesNoOverlayDrawn) {
  ASSERT_NE(lobby, nullptr);
  // The tour_seen flag is not set here, so the second state would wait for a click that never
  // comes; the script is ended by force while still in its first state.
  ASSERT_TRUE(manager.LookForAndStartScripts(game::LobbyScreenContext, -1, "", -1));
  bed.Settle();
  ASSERT_TRUE(bed.Harness().Find("**/TutorialOverlay").Visible());

  manager.ForceCompleteCurrentScript();
  EXPECT_FALSE(manager.IsScriptActive());
  // Checked with no frame in between: the node may still exist at this point, but it must already
  // be hidden. Exists is asked only after the tap and the draw below.
  EXPECT_FALSE(bed.Harness().Find("**/TutorialOverlay").Visible());
  EXPECT_TRUE(bed.Harness().Tap("**/Lobby/PlayButton")) << "the fading underlay lets the first tap through";
  for (const Engine::DrawItem& item : bed.Harness().Shown().items)
    EXPECT_EQ(item.nodePath.find("TutorialOverlay"), std::string::npos) << item.nodePath;
  EXPECT_FALSE(bed.Harness().Find("**/TutorialOverlay").Exists());
  bed.Settle();
  EXPECT_EQ(bed.Player.Record().flags().at("UXScript_161220"), 1);
}

// ---- The driver on the virtual clock --------------------------------------

constexpr std::int32_t kTimed = 161221;
constexpr const char* kTargetKey = "timed_target";

TestContentPack TimedContent() {
  TestContentPack pack = Bed::BasePack();
  auto& script = *pack.Add(kTimed, "e_tutorial_timed", {game::UXScript}).mutable_components()->mutable_uxscript();
  script.set_series_id(Bed::Series);
  script.add_contexts()->set_context(game::FtueSoloGameContext);
  game::UXScriptState& state = *script.add_states();
  // 0: delayed, then dims to 0.75.
  game::UXScriptAction& delayed = Action(state, "ButtonClicked", "go");
  delayed.mutable_hold();
  delayed.set_delay_ms(1500);
  delayed.set_show_underlay(true);
  delayed.set_underlay_transparency(0.25F);
  // 1: no criterion: its highlight is undone at once.
  game::UXScriptAction& passing = Action(state);
  passing.mutable_hold();
  passing.add_highlight_elements()->set_name(kTargetKey);
  passing.set_show_underlay(true);
  passing.set_underlay_transparency(0.5F);
  // 2: either of two clicks, then 3 waits for a third.
  game::UXScriptAction& either = Action(state, "ButtonClicked", "a");
  either.mutable_hold();
  auto& second = *either.mutable_view_event()->add_events();
  second.set_event_name("ButtonClicked");
  second.set_event_criteria("b");
  either.set_show_underlay(true);
  either.set_underlay_transparency(0.5F);
  Action(state, "ButtonClicked", "c").mutable_hold();
  return pack;
}

class DriverTimingTest : public ::testing::Test {
 protected:
  DriverTimingTest() : bed(TimedContent()) {
    target = &Engine::Node::Create("Target", bed.UI.Bindings.UI.SceneCanvas);
    // Puts a node ahead of the target, so its sibling index is at least 1 and a driver that simply
    // put it back first would be caught.
    Engine::Node::Create("Before", target->Parent()).SetAsFirstSibling();
    target->AddComponent<UXHighlightableElement>().HighlightKey = kTargetKey;
    manager.Init();
    ServiceLocator::SetUXScripts(&manager);
    bed.Settle();
  }
  ~DriverTimingTest() override { ServiceLocator::SetUXScripts(nullptr); }

  float Alpha() { return bed.UI.UI.FTUE().ClickCatch->GetComponent<Engine::CanvasGroup>()->alpha; }
  bool Dimmed() { return bed.UI.UI.FTUE().ClickCatch->ActiveSelf(); }
  // Returns the record inside the registered content, not a copy, so its address can be compared
  // with the driver's CurrentAction.
  const game::UXScriptAction& ScriptAction(int index) {
    return ET::Get(kTimed)->components().uxscript().states(0).actions(index);
  }
  void Click(const char* id) {
    game::ViewEvent event;
    event.mutable_button_clicked()->set_button_id(id);
    ServiceLocator::ViewEvents()->RaiseEvent(event, false);
  }

  Engine::TestLogSink logs;
  Bed bed;
  UXScriptManager manager;
  Engine::Node* target = nullptr;
};

TEST_F(DriverTimingTest, DelaysUnderlayFadesCriteriaAndHighlightsKeepTheirTiming) {
  ASSERT_TRUE(manager.LookForAndStartScripts(game::FtueSoloGameContext));
  UXScriptDriver* driver = manager.ActiveDriver();
  ASSERT_NE(driver, nullptr);
  bed.Harness().Advance(1.4);
  EXPECT_FALSE(Dimmed()) << "1500 ms have not passed";
  // The clock now stands at 1.4 + 0.15 = 1.55 s, 50 ms past the delay: the underlay is on, but its
  // fade has only begun.
  bed.Harness().Advance(0.15);
  EXPECT_TRUE(Dimmed());
  EXPECT_LT(Alpha(), 0.75F) << "fading in";
  bed.Harness().Advance(0.3);
  EXPECT_NEAR(Alpha(), 0.75F, 0.001F);

  const int siblingBefore = target->SiblingIndex();
  Click("go");
  // Action 1 highlights and advances in the same step; action 2 starts at once.
  EXPECT_EQ(driver->CurrentAction(), &ScriptAction(2));
  EXPECT_TRUE(driver->HighlightedItems().empty());
  EXPECT_EQ(target->Parent(), bed.UI.Bindings.UI.SceneCanvas);
  EXPECT_EQ(target->SiblingIndex(), siblingBefore);
  // Action 2 asks for transparency 0.5, and no time has passed since the click, so the alpha has
  // to be set outright and not faded from 0.75.
  EXPECT_NEAR(Alpha(), 0.5F, 0.001F) << "already shown: the underlay jumps";

  Click("a");
  Click("b");  // the same frame: the first fired, the next action waits for "c"
  EXPECT_EQ(driver->CurrentAction(), &ScriptAction(3));
  Click("c");
  // The script counts as over in the same step as the last click, though the shade still needs its
  // fade time.
  EXPECT_FALSE(manager.IsScriptActive());
  bed.Harness().Advance(0.3);
  EXPECT_FALSE(Dimmed()) << "the underlay fades out at the end";
  bed.Settle();
  EXPECT_EQ(bed.Player.Record().flags().at("UXScript_161221"), 1);
}

}  // namespace
}  // namespace Vevidu::Game
