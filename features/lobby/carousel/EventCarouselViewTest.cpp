// The carousel's score-event page over a real event client: the running
// event's time left and the way into its screen.

#include "features/lobby/carousel/EventCarouselView.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/BaseEventScreenView.h"
#include "features/events/testing/EventScreensWorld.h"
#include "features/lobby/carousel/CarouselItemType.h"
#include "features/lobby/carousel/CarouselTemplates.h"
#include "ui/scenes/BaseScene.h"
#include "ui/widgets/CarouselScrollerItemData.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::EventScreensWorld;

// Adds nothing to BaseScene; Play needs an active scene to show a screen in, and this one fills
// that role.
class EventPageScene : public BaseScene {
  ENGINE_COMPONENT(EventPageScene)
};

// Stands in for the event screen: it keeps the event it was shown with.
class ProbeEventScreen : public ScreenView {
  ENGINE_COMPONENT(ProbeEventScreen)
 public:
  Engine::Task<void> Setup(std::any args) override {
    // The pointer form of any_cast gives null for another type, so wrong arguments leave ShownWith
    // null and fail the test. It is read before args is moved to the base class.
    if (const auto* given = std::any_cast<BaseEventScreenView::Args>(&args)) ShownWith = given->EventInstance;
    co_await ScreenView::Setup(std::move(args));
  }
  const Services::Social::EventInstance* ShownWith = nullptr;
};

class EventCarouselViewTest : public ::testing::Test {
 protected:
  // The order matters: both templates are registered before LoadScene builds the scene, and the
  // scene is made active before a test clicks play. The screen is listed as "HighScoreEvent", the
  // id that Play has to ask for to reach the probe.
  EventCarouselViewTest() {
    RegisterCarouselTemplates();
    auto& registry = Engine::TemplateRegistry::Main();
    registry.Register("Tests/Carousel/HighScoreScreen",
                      [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeEventScreen>(); });
    registry.Register("SceneElements/CarouselEvent/CarouselEvent", [](Engine::NodeBuilder& root) {
      root.Stretch();
      auto& scene = root.Add<EventPageScene>();
      scene.screenViews.push_back({"HighScoreEvent", {}, "Tests/Carousel/HighScoreScreen", {}});
    });
    scene = world.ui.Harness.Await(world.ui.UI.LoadScene("CarouselEvent", nullptr, false));
    world.ui.UI.SetActiveScene(scene);
  }

  // Sets up a page of the given type under the scene canvas. The world must have been started
  // first if the page is to find an event during Setup; the frames afterwards give OnUpdate its
  // turns.
  EventCarouselView& Show(CarouselItemType type) {
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(EventCarouselView::Asset),
                                             world.ui.Bindings.UI.SceneCanvas);
    auto record = std::make_shared<CarouselScrollerItemData>();
    record->type = static_cast<std::int32_t>(type);
    page = node.GetComponent<EventCarouselView>();
    page->Setup(record);
    world.Frames(6);
    return *page;
  }
  // Null until a screen has been opened, which is how a test tells that play did nothing.
  ProbeEventScreen* Screen() {
    auto screens = world.ui.Bindings.UI.Root->GetComponentsInChildren<ProbeEventScreen>();
    return screens.empty() ? nullptr : screens.front();
  }

  EventScreensWorld world;
  BaseScene* scene = nullptr;
  EventCarouselView* page = nullptr;
};

TEST_F(EventCarouselViewTest, TheRunningEventsTimeLeftInTwoPartsAndPlayOpensItsScreen) {
  // The event ends 3 hours, 25 minutes and 10 seconds after noon. Two units are shown, so the
  // seconds drop out and the label reads "3h 25m".
  world.Start(0, 0, Testing::kNoon + (std::int64_t{3} * 3600) + (std::int64_t{25} * 60) + 10);
  Show(CarouselItemType::HighScoreEvent);
  ASSERT_EQ(page->Event(), world.Event());
  EXPECT_EQ(page->stateSwitch->State(), std::optional<std::string>("high_score"));
  for (const auto& label : page->timerText) EXPECT_EQ(label->Text(), "3h 25m");
  // One hour later on the game clock 2 hours, 25 minutes and 10 seconds remain. The frames that
  // follow let the page's own update rewrite the labels, with no new Setup.
  world.events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(Testing::kNoon + 3600));
  world.Frames(6);
  for (const auto& label : page->timerText) EXPECT_EQ(label->Text(), "2h 25m");

  page->OnPlayHighScoreClicked();
  // The screen opens over several frames, so the probe is looked for after a wait.
  world.Frames(60);
  ASSERT_NE(Screen(), nullptr);
  // Compares pointers: the screen must get the very instance the world holds, not an equal copy.
  EXPECT_EQ(Screen()->ShownWith, world.Event());
}

// A restart or reload of the events frees the instances the page was set up
// with: it shows and opens the event running now, or none once its manager went.
TEST_F(EventCarouselViewTest, AReloadOfTheEventsShowsTheEventRunningNow) {
  world.Start(0, 0, Testing::kNoon + (std::int64_t{3} * 3600) + (std::int64_t{25} * 60) + 10);
  Show(CarouselItemType::HighScoreEvent);
  // Starts the events again with a later end, while the page is left as it was. Had it kept the
  // first event, its labels could not move to "5h 10m".
  world.Start(0, 0, Testing::kNoon + (std::int64_t{5} * 3600) + (std::int64_t{10} * 60) + 10);
  world.Frames(6);
  for (const auto& label : page->timerText) EXPECT_EQ(label->Text(), "5h 10m");
  page->OnPlayHighScoreClicked();
  world.Frames(60);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->ShownWith, world.Event());

  // With the manager gone the lookup gives null, and the next write empties the labels.
  ServiceLocator::SetHighScoreEventManager(nullptr);
  world.Frames(6);
  EXPECT_EQ(page->Event(), nullptr);
  for (const auto& label : page->timerText) EXPECT_EQ(label->Text(), "");
}

TEST_F(EventCarouselViewTest, APageForTheOtherKindFindsNoEventAndPlaysNothing) {
  // Starts the high-score event, while the page below asks the total-score manager, so the running
  // event must not show up on it.
  world.Start(0, 0);
  Show(CarouselItemType::TotalScoreEvent);
  EXPECT_EQ(page->Event(), nullptr);
  for (const auto& label : page->timerText) EXPECT_EQ(label->Text(), "");
  page->OnPlayTotalScoreClicked();
  world.Frames(60);
  // Play returned at its missing event, so no screen appears even after the wait that suffices in
  // the other tests.
  EXPECT_EQ(Screen(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
