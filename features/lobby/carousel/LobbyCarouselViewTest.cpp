// The lobby carousel: which pages it asks for and in which order, how the
// strip shows what loaded, and how it advances, pauses and locks.

#include "features/lobby/carousel/LobbyCarouselView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/ladders/racemode/RaceModeTemplates.h"
#include "features/ladders/rankingchallenge/RankingChallengeTemplates.h"
#include "features/lobby/carousel/DailyTasksCarouselView.h"
#include "features/lobby/carousel/testing/CarouselTestBed.h"
#include "features/rewards/temple/TempleTemplates.h"
#include "player/Player.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/CarouselScroller.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Game {
namespace {

using Type = CarouselItemType;
using World = CarouselTestBed::World;

// Reduces the pages to their types, so one comparison checks both which pages are there and their
// order.
std::vector<Type> Types(const LobbyCarouselView::Items& items) {
  std::vector<Type> types;
  for (const auto& item : items) types.push_back(static_cast<Type>(item->type));
  return types;
}

// Counts active dots rather than instances, because the view keeps hidden spare dots from longer
// strips.
int ShownDots(const LobbyCarouselView& view) {
  int shown = 0;
  for (const auto& dot : view.DotInstances()) shown += dot && dot->GetNode().ActiveSelf() ? 1 : 0;
  return shown;
}

// The dot that is lit, or -1.
int LitDot(const LobbyCarouselView& view) {
  // A hidden dot may still have its lit state on, so the dot's own node must be active as well.
  for (std::size_t i = 0; i < view.DotInstances().size(); ++i) {
    const auto& dot = view.DotInstances()[i];
    if (dot && dot->GetNode().ActiveSelf() && dot->ActiveState && dot->ActiveState->ActiveSelf()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Engine::Rect ScreenRectOf(CarouselTestBed& bed, Engine::Node& node) {
  return Engine::NodeQuery({&node}, &bed.UI.Harness.Shown()).ScreenRect();
}

// One arrangement of live features and the exact page list it must give. An empty list also means
// that the empty-carousel error is expected.
struct RequestCase {
  const char* name;
  std::function<void(World&)> arrange;
  std::vector<Type> expected;
};

TEST(LobbyCarouselRequestTest, PagesComeInTheirFixedOrderOnlyForLiveFeatures) {
  const std::vector<RequestCase> cases = {
      {"everything live",
       [](World& w) {
         // Nine feature pages come out of this, which leaves one of the ten suggestion places.
         w.rankingChallenge = w.piggyBank = w.dailyTasks = w.temple = w.pickPrize = w.seasonal = w.raceMode = true;
         w.highScoreEnds = 100;
         w.djAdoption = 1;
         w.duelJourneyOpen = true;
         w.suggestionPlaces = 10;
       },
       {Type::RankingChallenge, Type::PiggyBank, Type::DailyTasks, Type::Temple, Type::PickPrize, Type::HighScoreEvent,
        Type::DuelJourneyEvent, Type::RaceMode, Type::SeasonalAchievement, Type::SuggestedMatch}},
      {"the high-score event ends first",
       [](World& w) {
         w.highScoreEnds = 100;
         w.totalScoreEnds = 101;
       },
       {Type::HighScoreEvent}},
      {"the total-score event ends first",
       [](World& w) {
         // The same pair as above with the ends swapped, so the choice follows the time and not
         // the kind of event.
         w.highScoreEnds = 101;
         w.totalScoreEnds = 100;
       },
       {Type::TotalScoreEvent}},
      {"equal ends go to the total-score event",
       [](World& w) {
         w.highScoreEnds = 100;
         w.totalScoreEnds = 100;
       },
       {Type::TotalScoreEvent}},
      {"only the total-score event", [](World& w) { w.totalScoreEnds = 5; }, {Type::TotalScoreEvent}},
      {"a duel journey outside the experiment",
       [](World& w) {
         // The journey itself is open, so only the experiment can keep the page away.
         w.djAdoption = 0;
         w.duelJourneyOpen = true;
       },
       {}},
      {"the experiment without an open journey", [](World& w) { w.djAdoption = 2; }, {}},
      {"suggestions fill what the feature pages leave",
       [](World& w) {
         // Two feature pages out of four places leave two suggestions.
         w.dailyTasks = w.pickPrize = true;
         w.suggestionPlaces = 4;
       },
       {Type::DailyTasks, Type::PickPrize, Type::SuggestedMatch, Type::SuggestedMatch}},
      {"more feature pages, fewer suggestions",
       [](World& w) {
         // The third feature page takes one more place, so 4 - 3 = 1 suggestion is left.
         w.dailyTasks = w.pickPrize = w.temple = true;
         w.suggestionPlaces = 4;
       },
       {Type::DailyTasks, Type::Temple, Type::PickPrize, Type::SuggestedMatch}},
      {"suggestions alone",
       [](World& w) { w.suggestionPlaces = 3; },
       {Type::SuggestedMatch, Type::SuggestedMatch, Type::SuggestedMatch}},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps features switched on by one case out of the next.
    CarouselTestBed bed;
    c.arrange(bed.world);
    Engine::TestLogSink logs;
    const LobbyCarouselView::Items& items = LobbyCarouselView::GetRequestedListItemTypes(bed.Sources());
    EXPECT_EQ(Types(items), c.expected);
    const bool warned = !logs.Matching("Found zero Requested ListItem Types, carousel will be empty!").empty();
    // Checked in both directions: the error must appear for an empty list and must stay away
    // otherwise.
    EXPECT_EQ(warned, c.expected.empty());
    for (const auto& item : items) {
      // Match data belongs to suggestion pages alone, so a feature page that carries some fails as
      // well.
      EXPECT_EQ(item->SuggestedMatch != nullptr, item->type == static_cast<std::int32_t>(Type::SuggestedMatch));
    }
  }
}

TEST(LobbyCarouselRequestTest, TheFeaturePagesCountAsActiveGamesForTheSuggestions) {
  CarouselTestBed bed;
  bed.world.dailyTasks = bed.world.temple = bed.world.seasonal = true;
  bed.world.suggestionPlaces = 4;
  const auto& items = LobbyCarouselView::GetRequestedListItemTypes(bed.Sources());
  // Comparing with a list of one entry also proves that the question was asked just once.
  EXPECT_EQ(bed.world.activeGamesAsked, std::vector<std::int32_t>{3});
  // Asserted rather than expected, because the next line reads the fourth entry and would run past
  // a shorter list.
  ASSERT_EQ(items.size(), 4U);
  EXPECT_EQ(items[3]->SuggestedMatch->BotId, 9000);
}

// Shares one bed between the steps of a test. The world has to be arranged before Show, since
// Setup reads it at once; a later change shows only after a reload. Each Show makes another
// carousel, and view and Widget() then refer to the newest one.
class LobbyCarouselViewTest : public ::testing::Test {
 protected:
  LobbyCarouselView& Show() {
    view = &bed.MakeCarousel();
    view->Setup(nullptr);
    // A few frames pass here, so the countdown is already slightly below its first delay when Show
    // returns.
    bed.Run(0.1);
    return *view;
  }
  CarouselScroller& Widget() const { return *view->carouselScroller; }

  CarouselTestBed bed;
  LobbyCarouselView* view = nullptr;
};

TEST_F(LobbyCarouselViewTest, ThePagesThatLoadedShowWithADotEach) {
  bed.world.dailyTasks = bed.world.pickPrize = true;
  bed.world.highScoreEnds = 3600;
  Show();
  ASSERT_TRUE(view->IsInitialized());
  EXPECT_TRUE(view->UsesCarouselWidget());
  EXPECT_EQ(Types(view->CarouselItems()), (std::vector<Type>{Type::DailyTasks, Type::PickPrize, Type::HighScoreEvent}));
  EXPECT_EQ(view->CarouselItemsTypes(), (std::set<Type>{Type::DailyTasks, Type::PickPrize, Type::HighScoreEvent}));
  EXPECT_EQ(ShownDots(*view), 3);
  EXPECT_EQ(LitDot(*view), 0);
  EXPECT_EQ(Widget().ActiveItems(0).size(), 1U);
  EXPECT_NE(Widget().ActiveItems(0)[0]->GetNode().GetComponent<DailyTasksCarouselView>(), nullptr);

  // A shorter strip hides the dots it no longer needs.
  bed.world.pickPrize = false;
  // With the prize page gone too, only the daily tasks remain: three dots exist and one is shown.
  bed.world.highScoreEnds.reset();
  view->ForceReload();
  EXPECT_EQ(view->DotInstances().size(), 3U);
  EXPECT_EQ(ShownDots(*view), 1);
}

TEST_F(LobbyCarouselViewTest, ZeroPagesLeaveTheStripEmpty) {
  Engine::TestLogSink logs;
  Show();
  EXPECT_TRUE(view->CarouselItems().empty());
  EXPECT_EQ(ShownDots(*view), 0);
  EXPECT_TRUE(Widget().ActiveItems(0).empty());
  // The error comes from the request in ReloadIfNedded; with nothing loaded and nothing requested,
  // no reload follows it.
  EXPECT_FALSE(logs.Matching("Found zero Requested ListItem Types").empty());
  // A long wait proves that an empty strip does not try to advance.
  bed.Run(30);
  EXPECT_EQ(Widget().ItemIndex(), 0);
}

// A prize page path that must fail, with a piece of the log message that its failure must leave.
struct BadPageCase {
  const char* name;
  std::string path;
  const char* error;
};

TEST_F(LobbyCarouselViewTest, APageWhoseViewCannotLoadIsDroppedAndTheNextTakesItsPlace) {
  // This template has the page component but no identifier, and the next one has no page
  // component, so each gets as far as a different check in LoadPages.
  Engine::TemplateRegistry::Main().Register("Tests/Carousel/NoIdentifier", [](Engine::NodeBuilder& root) {
    root.Size(900, 420).Add<CarouselScrollerItem>();
  });
  Engine::TemplateRegistry::Main().Register("Tests/Carousel/NoPage",
                                            [](Engine::NodeBuilder& root) { root.Size(900, 420); });
  // The two spaces in the first message are right: the empty path is printed between them. The
  // second and third cases end in the same check, since a missing asset and an asset without a
  // page view both give no page.
  const std::vector<BadPageCase> cases = {
      {"an empty path", "", "Item at path  does not exist for item PickPrize"},
      {"no asset there", "Tests/Carousel/Missing", "Tests/Carousel/Missing for item PickPrize; the page is not added"},
      {"an asset without a page view", "Tests/Carousel/NoPage", "the page is not added"},
      {"a page view without an identifier", "Tests/Carousel/NoIdentifier", "has no cell identifier set"},
  };
  for (const BadPageCase& c : cases) {
    SCOPED_TRACE(c.name);
    bed.world.dailyTasks = bed.world.pickPrize = true;
    // The score event comes after the prize page, so the check below also shows that the page
    // behind a dropped one is kept.
    bed.world.totalScoreEnds = 60;
    view = &bed.MakeCarousel();
    // The path must change before Setup, because a view that has loaded once is kept and its path
    // is not read again.
    view->pickPrizePath = c.path;
    Engine::TestLogSink logs;
    view->Setup(nullptr);
    bed.Run(0.1);
    EXPECT_EQ(Types(view->CarouselItems()), (std::vector<Type>{Type::DailyTasks, Type::TotalScoreEvent}));
    EXPECT_FALSE(view->CarouselItemsTypes().contains(Type::PickPrize));
    EXPECT_FALSE(logs.Matching(c.error).empty()) << c.error;
    EXPECT_EQ(ShownDots(*view), 2);
    // The view goes before the next case makes its own, so two strips do not share the bed.
    Engine::Object::Destroy(&view->GetNode());
  }
}

// The pages whose templates their features draw: each one loads and shows, no error said of it.
TEST_F(LobbyCarouselViewTest, EachFeaturesOwnPageTemplateLoadsIntoTheStrip) {
  const struct {
    const char* name;
    void (*registerTemplates)();
    // Points at the World flag that makes this feature live, so one loop can switch on a different
    // feature in each case.
    bool World::*live;
    Type type;
  } cases[] = {
      {"the ranking challenge", RegisterRankingChallengeTemplates, &World::rankingChallenge, Type::RankingChallenge},
      {"race mode", RegisterRaceModeTemplates, &World::raceMode, Type::RaceMode},
      {"the temple", RegisterTempleTemplates, &World::temple, Type::Temple},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.registerTemplates();
    // Switches off the feature of the previous case. Daily tasks and the feature under test are
    // then the only pages, hence two dots.
    bed.world = World{};
    bed.world.dailyTasks = true;
    bed.world.*c.live = true;
    Engine::TestLogSink logs;
    Show();
    EXPECT_TRUE(view->CarouselItemsTypes().contains(c.type));
    EXPECT_EQ(ShownDots(*view), 2);
    EXPECT_TRUE(logs.Matching("has no cell identifier set").empty());
    EXPECT_TRUE(logs.Matching("the page is not added").empty());
    Engine::Object::Destroy(&view->GetNode());
  }
}

TEST_F(LobbyCarouselViewTest, TheStripAdvancesAfterTheFirstDelayThenAfterEachLaterOne) {
  bed.world.dailyTasks = bed.world.pickPrize = true;
  bed.world.highScoreEnds = 3600;
  Show();
  EXPECT_NEAR(view->AutoScrollTimer(), view->timeToAutoScrollFirst, 0.5F);
  // Together with the 0.1 spent in Show, this stops 0.4 before the first advance is due.
  bed.Run(view->timeToAutoScrollFirst - 0.5);
  EXPECT_EQ(Widget().MiddleIndex(), 0);
  // Now 1.1 past the first advance, which leaves time for the slide to finish. The runs of one
  // later delay below keep that same margin.
  bed.Run(1.5);
  EXPECT_EQ(Widget().MiddleIndex(), 1);
  EXPECT_EQ(LitDot(*view), 1);
  bed.Run(view->timeToAutoScroll);
  EXPECT_EQ(Widget().MiddleIndex(), 2);
  bed.Run(view->timeToAutoScroll);
  EXPECT_EQ(Widget().MiddleIndex(), 0) << "the strip wraps round";

  // A running tutorial script holds it.
  bed.world.scriptActive = true;
  bed.Run(3 * view->timeToAutoScroll);
  EXPECT_EQ(Widget().MiddleIndex(), 0);
}

TEST_F(LobbyCarouselViewTest, OnePageNeverAdvances) {
  bed.world.pickPrize = true;
  Show();
  // Long enough for several advances, had there been a second page.
  bed.Run(3 * view->timeToAutoScrollFirst);
  EXPECT_EQ(Widget().MiddleIndex(), 0);
  EXPECT_EQ(ShownDots(*view), 1);
}

TEST_F(LobbyCarouselViewTest, ADragStopsTheAdvanceUntilItEndsAndTheNextComesAfterTheLaterDelay) {
  bed.world.dailyTasks = bed.world.pickPrize = true;
  bed.world.totalScoreEnds = 3600;
  Show();
  const Engine::Rect strip = ScreenRectOf(bed, Widget().GetNode());
  const Engine::Vec2 middle{strip.XMin() + strip.width / 2, strip.YMin() + strip.height / 2};
  bed.UI.Harness.PointerDown(middle);
  for (int i = 1; i <= 5; ++i) {
    // Five steps of 4 add up to a drag of 20 to the left, too short to reach the next page.
    bed.UI.Harness.PointerMove({middle.x - 4.0F * static_cast<float>(i), middle.y});
    bed.Run(0.05);
  }
  EXPECT_FALSE(view->AutoScrollEnabled());
  // Holding still must not let the advance resume, however long it lasts.
  bed.Run(3 * view->timeToAutoScrollFirst);
  EXPECT_FALSE(view->AutoScrollEnabled());
  bed.UI.Harness.PointerUp({middle.x - 20, middle.y});
  bed.Run(1);
  ASSERT_TRUE(view->AutoScrollEnabled());
  const int settled = Widget().MiddleIndex();
  EXPECT_EQ(settled, 0) << "a short drag settles back";
  // The countdown restarts at the release. One unit has passed already, so this ends 0.5 before
  // the next advance, and the run after it ends 1 past it.
  bed.Run(view->timeToAutoScroll - 1.5);
  EXPECT_EQ(Widget().MiddleIndex(), settled);
  bed.Run(1.5);
  EXPECT_EQ(Widget().MiddleIndex(), settled + 1);
}

TEST_F(LobbyCarouselViewTest, TheTutorialLockShowsThePageAtOnceAndStopsTheAdvance) {
  bed.world.dailyTasks = bed.world.pickPrize = true;
  bed.world.highScoreEnds = 3600;
  Show();
  // Covers the first advance and one later one, so the strip stands on the third page and the lock
  // has to move it.
  bed.Run(view->timeToAutoScrollFirst + view->timeToAutoScroll + 1);
  ASSERT_EQ(Widget().MiddleIndex(), 2);
  view->Lock("DailyTasks");
  // No frame runs between the lock and this check, so the jump cannot be a slide.
  EXPECT_EQ(Widget().MiddleIndex(), 0);
  EXPECT_FALSE(view->AutoScrollEnabled());
  bed.Run(5 * view->timeToAutoScroll);
  EXPECT_EQ(Widget().MiddleIndex(), 0);

  // An unknown name only stops it.
  Show();
  // Only the first delay passes here, so the strip has advanced once and stands on a page other
  // than the first.
  bed.Run(view->timeToAutoScrollFirst + 1);
  ASSERT_EQ(Widget().MiddleIndex(), 1);
  view->Lock("NoSuchPage");
  EXPECT_FALSE(view->AutoScrollEnabled());
  bed.Run(5 * view->timeToAutoScroll);
  EXPECT_EQ(Widget().MiddleIndex(), 1);
}

TEST_F(LobbyCarouselViewTest, APageThatAsksForARefreshGetsAReloadOnTheNextFrame) {
  bed.world.dailyTasks = true;
  Show();
  bed.world.pickPrize = true;
  CarouselScrollerItem* page = Widget().ActiveItems(0).front();
  // The view must have set this callback in PreparePage; calling it while empty would throw.
  ASSERT_TRUE(page->OnRefreshNeeded);
  page->OnRefreshNeeded();
  EXPECT_EQ(Types(view->CarouselItems()), std::vector<Type>{Type::DailyTasks}) << "not while it lays out";
  // The request only raised a flag; the next OnUpdate does the reload that picks up the prize
  // page.
  bed.Run(0.05);
  EXPECT_EQ(Types(view->CarouselItems()), (std::vector<Type>{Type::DailyTasks, Type::PickPrize}));
}

TEST_F(LobbyCarouselViewTest, ASubscriptionChangeRebuildsTheStrip) {
  bed.world.dailyTasks = true;
  Show();
  ASSERT_EQ(Types(view->CarouselItems()), std::vector<Type>{Type::DailyTasks});
  bed.world.pickPrize = true;
  bed.Player.Player().SubscriptionStatusChanged().Raise(true);
  // The signal reloads the strip during Raise itself, so no frame is needed before the checks.
  EXPECT_EQ(Types(view->CarouselItems()), (std::vector<Type>{Type::DailyTasks, Type::PickPrize}));
  EXPECT_EQ(ShownDots(*view), 2);
  // An exact match is possible because no frame has run since the reload set the first delay.
  EXPECT_FLOAT_EQ(view->AutoScrollTimer(), view->timeToAutoScrollFirst);

  // A view that is gone hears nothing.
  Engine::Object::Destroy(&view->GetNode());
  // Lets the destruction take effect before the signal is raised again.
  bed.Run(0.1);
  bed.world.pickPrize = false;
  bed.Player.Player().SubscriptionStatusChanged().Raise(false);
  EXPECT_EQ(Types(LobbyCarouselView::GetRequestedListItemTypes(bed.Sources())), std::vector<Type>{Type::DailyTasks});
}

// Which pages are live, and whether the strip's scrolling features must then be on.
struct ListModeCase {
  bool dailyTasks;
  bool pickPrize;
  bool on;
};

TEST_F(LobbyCarouselViewTest, TheListStripScrollsLoopsSnapsMasksAndFadesOnlyWithTwoPagesOrMore) {
  // Variant 0 selects the plain list; a variant above 0 would select the widget.
  bed.world.carouselVariant = 0;
  // One page and two pages are the values on either side of the limit.
  for (const ListModeCase c : {ListModeCase{true, false, false}, ListModeCase{true, true, true}}) {
    SCOPED_TRACE(c.on ? "several pages" : "fewer than two pages");
    bed.world.dailyTasks = c.dailyTasks;
    bed.world.pickPrize = c.pickPrize;
    Show();
    EXPECT_FALSE(view->UsesCarouselWidget());
    Engine::RecyclingScroller& list = *view->scroller;
    // The list must ask for as many cells as there are pages, looping or not.
    EXPECT_EQ(list.NumberOfCells(), static_cast<int>(view->CarouselItems().size()));
    EXPECT_EQ(list.GetScrollRect().Enabled(), c.on);
    EXPECT_EQ(list.loop, c.on);
    EXPECT_EQ(list.snapping, c.on);
    EXPECT_EQ(view->carouselMask->ActiveSelf(), c.on);
    EXPECT_EQ(view->carouselFade->ActiveSelf(), c.on);
    Engine::Object::Destroy(&view->GetNode());
    bed.Run(0.1);
  }
}

TEST(LobbyCarouselPictureTest, TheStripAtEachPhoneSize) {
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    CarouselTestBed bed({.width = size.width, .height = size.height});
    bed.world.dailyTasks = bed.world.pickPrize = true;
    bed.world.totalScoreEnds = (std::int64_t{3} * 3600) + 120;
    // Three feature pages are live, so the four places leave room for one suggestion and the
    // picture has four pages.
    bed.world.suggestionPlaces = 4;
    LobbyCarouselView& view = bed.MakeCarousel();
    view.Setup(nullptr);
    bed.Run(0.5);
    const Engine::Rect strip = ScreenRectOf(bed, view.GetNode());
    // The strip must lie within the screen at every size, which is checked apart from the picture.
    EXPECT_TRUE(Inside(strip, size));
    EXPECT_TRUE(bed.Screenshot("LobbyCarouselView_" + size.Name()));
  }
}

}  // namespace
}  // namespace Vevidu::Game
