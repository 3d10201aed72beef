// The team event page over a real event client on a loopback social peer:
// which event it shows, its countdowns on the game clock, the inter-team tab
// and when its leaderboards are asked for again.

#include "features/teams/TeamEventView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/EventsTestBed.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamEventManager.h"
#include "features/teams/TeamEventViewTabs.h"
#include "features/teams/TeamListTemplates.h"
#include "services/social/events/EventInstance.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
namespace Objects = Services::Social::EventObjects;

// Both ids are non-zero because the table tests use 0 for "no event".
constexpr std::int64_t kBest = 21;
constexpr std::int64_t kTotal = 22;

// The start and end are left at EventSpec's defaults, with which the tests expect the event to be
// running; wrap it in StartingIn for one still to come.
EventSpec BestEvent(JsonValue teamConfig = JsonValue::object()) {
  return {.id = kBest,
          .scope = "TeamEventBest",
          .action = "TeamEventBest",
          .team = true,
          .teamConfig = std::move(teamConfig),
          .templateName = "team_best"};
}
EventSpec TotalEvent() {
  return {
      .id = kTotal, .scope = "TeamEventTotal", .action = "TeamEventTotal", .team = true, .templateName = "team_total"};
}
// The end moves with the start, so the event lasts one day: with 2 * kHour it starts two hours
// after noon and ends 26 hours after noon.
EventSpec StartingIn(EventSpec spec, std::int64_t seconds) {
  spec.startsOn = kNoon + seconds;
  spec.endsOn = kNoon + seconds + kDay;
  return spec;
}

// The device clock under the test's hand, for the boards' age.
class DeviceClock {
 public:
  // The source captures this object's address, which is why copying is deleted; now already has
  // its value when the constructor body runs.
  DeviceClock() {
    Engine::Clock::Main().SetUtcSource([this] { return now; });
  }
  // Without this the main clock would go on calling a lambda that points at a destroyed object.
  ~DeviceClock() { Engine::Clock::Main().SetUtcSource(nullptr); }
  DeviceClock(const DeviceClock&) = delete;
  DeviceClock& operator=(const DeviceClock&) = delete;
  void Advance(double seconds) {
    // The age comes as fractional seconds, while the system clock counts in whole ticks of its
    // own, so it is converted before being added.
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }
  // A fixed start, 20000 days after the clock's epoch, keeps the ages independent of the real
  // date.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point() + std::chrono::hours(24 * 20000);
};

// The event services and the service locator are set up by StartEvents and not by the constructor,
// so a test calls it before it first touches View(). A test may call it again for each row of a
// table; the view is then kept and has to follow the new events.
class TeamEventViewTest : public ::testing::Test, protected Testing::EventsTestBed {
 protected:
  explicit TeamEventViewTest(bool raster = false) : ui(Engine::HarnessConfig{.raster = raster}) {
    TeamCommands::Register(bed.Registry);
  }
  ~TeamEventViewTest() override {
    // The locator holds plain pointers, and a destructor's body runs before the members and bases
    // go, so both are cleared while their targets still exist.
    ServiceLocator::SetTeamEventManager(nullptr);
    ServiceLocator::SetEvents(nullptr);
  }

  void StartEvents(std::vector<EventSpec> events) {
    Start(std::move(events));
    // The manager is read after Start and on every call, so the locator points at the one that
    // belongs to the latest set of events.
    ServiceLocator::SetEvents(manager.get());
    ServiceLocator::SetTeamEventManager(&teamEvents);
  }
  TeamEventView& View() {
    // Built on first use and then reused, so in the table tests each case renders over what the
    // case before it left behind.
    if (view_ == nullptr) {
      Engine::NodeBuilder node = Engine::NodeBuilder(*ui.Bindings.UI.Root).Child("TeamEventView").Stretch();
      view_ = &TeamListTemplates::BuildTeamEventView(node);
    }
    return *view_;
  }
  // The switch has no value until a state is chosen; "unset" lets a test tell "nothing was
  // rendered" from a rendered "no_event".
  std::string State() { return View().TeamEventActiveState->State().value_or("unset"); }
  // The count covers all requests in Sent(), so a test that wants those of one step takes the
  // difference of two calls.
  std::size_t Refreshes() const {
    std::size_t count = 0;
    for (const std::string& action : Sent()) count += action == "RefreshEventLeaderboard" ? 1 : 0;
    return count;
  }
  // Taken by reference: LastLoad() hands out the tab's own field, so a task stored there during
  // the wait is the one waited for.
  void Settle(const Engine::Task<void>& load) {
    WaitFor([&] { return load.IsCompleted(); });
  }

  UiTestBed ui;
  // The lambda looks the manager up on each call, so this object need not be rebuilt when
  // StartEvents runs again.
  TeamEventManager teamEvents{[this] { return manager.get(); }};
  TeamEventView* view_ = nullptr;
};

// An event is running here, so it is the missing team alone that keeps the view from choosing a
// state or an active event.
TEST_F(TeamEventViewTest, WithoutATeamTheViewDoesNotRender) {
  StartEvents({BestEvent()});
  View().Init(nullptr);
  EXPECT_EQ(State(), "unset");
  EXPECT_EQ(View().ActiveEvent(), nullptr);
}

// The kind of event decides before its start time: with the total event one hour away and the
// best-score one three hours away, the best-score one is announced. It is listed second in both
// mixed cases, so taking the first entry would fail.
TEST_F(TeamEventViewTest, TheEventShownByWhatRunsAndWhatComes) {
  const struct {
    const char* name;
    std::vector<EventSpec> events;
    std::string state;
    std::int64_t active, upcoming;  // 0: none
  } cases[] = {
      {"both kinds running: the best-score one", {TotalEvent(), BestEvent()}, "event", kBest, 0},
      {"only a total event running", {TotalEvent()}, "event", kTotal, 0},
      {"only a total event to come", {StartingIn(TotalEvent(), 2 * kHour)}, "soon_event", 0, kTotal},
      {"both to come: the best-score one",
       {StartingIn(TotalEvent(), kHour), StartingIn(BestEvent(), 3 * kHour)},
       "soon_event",
       0,
       kBest},
      {"none", {}, "no_event", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartEvents(c.events);
    View().Render();
    EXPECT_EQ(State(), c.state);
    const auto* active = View().ActiveEvent();
    const auto* upcoming = View().UpcomingEvent();
    // A null event is mapped to 0 so that one comparison covers both "this event" and "none".
    EXPECT_EQ(active != nullptr ? active->UniqueId : 0, c.active);
    EXPECT_EQ(upcoming != nullptr ? upcoming->UniqueId : 0, c.upcoming);
  }
}

// Two clocks are at work: the harness advances the frames, while bed.Time sets the game time that
// the countdowns read.
TEST_F(TeamEventViewTest, TheCountdownRunsToTheTotalEventsStartAndThenShowsIt) {
  StartEvents({StartingIn(TotalEvent(), 2 * kHour)});
  View().Render();
  ui.Harness.Advance(1);
  // Exactly two hours are still left after a one-second advance, as the game clock has not moved.
  EXPECT_EQ(View().UpcomingEventTimer->Text(), Common::StringUtils::FormatTime(Common::TimeSpan::FromHours(2)));
  // The time is set to the very second of the start, which must already count as running.
  bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kHour));
  ui.Harness.Advance(1);
  EXPECT_EQ(State(), "event") << "the awaited event started while the view was shown";
  ui.Harness.Advance(1);
  // The event ends one day after its start and the game clock still stands at that start, so a
  // full day is left.
  EXPECT_EQ(View().ActiveEventTimer->Text(), Common::StringUtils::FormatTime(Common::TimeSpan::FromDays(1)));
}

TEST_F(TeamEventViewTest, TheInterTeamTabShowsOnlyWithItsLeaderboard) {
  const struct {
    const char* name;
    JsonValue teamConfig;
    bool interTeam;
  } cases[] = {
      {"with an inter-team board", {{"HasInterTeamLeaderboard", true}}, true},
      {"without", JsonValue::object(), false},
  };
  // The case with the board comes first, so the second one also proves that a tab already shown is
  // hidden again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartEvents({BestEvent(c.teamConfig)});
    View().Render();
    EXPECT_EQ(View().InterTeamTab->ActiveSelf(), c.interTeam);
    EXPECT_EQ(View().TabContainer->ActiveTab->TabName, "TeamTab") << "the members' tab is the one shown";
  }
}

// Covers a tab's whole load: no cached board, then a cached one that is fresh, too old or marked
// dirty. The board's age runs on the device clock, not on the game clock that drives the
// countdowns.
TEST_F(TeamEventViewTest, AMissingBoardFailsAndACachedOneIsShownAndRefreshedOnlyWhenOld) {
  DeviceClock clock;
  StartEvents({BestEvent({{"HasInterTeamLeaderboard", true}})});
  View().Render();
  Settle(View().TeamLeaderboardView->LastLoad());
  EXPECT_EQ(View().TeamLeaderboardView->LoadedLeaderboardState->State(), "failed");
  EXPECT_EQ(View().GlobalLeaderboardView->LoadedLeaderboardState->State(), "failed");
  // With nothing cached the tab reports failure and sends no refresh, so the counts below start
  // from zero.
  EXPECT_EQ(Refreshes(), 0U);

  ASSERT_TRUE(client->AddLoadedLeaderboard(Objects::Board(kBest, {{kMe, 30}, {8, 20}}), false));
  // The first two ages enclose the limit, which lies between 59 and 61 seconds; the third shows
  // that a dirty board is refreshed whatever its age.
  const struct {
    const char* name;
    double age;
    bool dirty;
    std::size_t refreshes;
  } cases[] = {
      {"59 s old", 59, false, 0},
      {"61 s old", 61, false, 1},
      {"new but dirty", 0, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is put in anew for each case, so that its age starts from zero and a refreshed
    // board from the case before is not reused.
    ASSERT_TRUE(client->AddLoadedLeaderboard(Objects::Board(kBest, {{kMe, 30}, {8, 20}}), false));
    if (c.dirty) manager->Service().GetLeaderboardForEventImmediate(*View().ActiveEvent())->MarkDirty();
    clock.Advance(c.age);
    const std::size_t before = Refreshes();
    // The answer has to be in place before Render, which starts the load. It differs from the
    // cached board in length and in its first row, so the checks below can tell which of the two
    // is drawn.
    social.Reply({Ok({{"UpdatedLeaderboard", Objects::Board(kBest, {{8, 50}, {kMe, 30}, {9, 1}})}}).dump()});
    View().TeamLeaderboardView->Render();
    const auto& tab = *View().TeamLeaderboardView;
    // Checked before the load is waited for, so these two rows can come only from the cached
    // board.
    ASSERT_EQ(tab.Cells().size(), 2U) << "the cached board is shown at once";
    EXPECT_EQ(tab.LoadedLeaderboardState->State(), "loaded");
    Settle(tab.LastLoad());
    EXPECT_EQ(Refreshes() - before, c.refreshes);
    // After a refresh the list holds the three rows of the answer, led by player 8 with 50;
    // otherwise it keeps the two cached rows, led by kMe with 30.
    ASSERT_EQ(tab.Cells().size(), c.refreshes > 0 ? 3U : 2U);
    EXPECT_EQ(tab.Cells()[0]->Record.PlayerId, c.refreshes > 0 ? 8 : kMe) << "rows in the board's order";
    EXPECT_EQ(tab.Cells()[0]->Event, View().ActiveEvent());
    // No request used up the prepared answer in this case, so it is replaced with an empty list
    // before the next one.
    if (c.refreshes == 0) social.Reply({});
  }
}

class TeamEventViewScreenshotTest : public TeamEventViewTest {
 protected:
  // Asks for a raster harness, which the pictures need. The phrases are in place before the view
  // exists, because View() builds it later, in the test body.
  TeamEventViewScreenshotTest() : TeamEventViewTest(true) {
    for (const auto& [key, phrase] : std::vector<std::pair<std::string, std::string>>{
             {"team_event_ends_in", "Ends in"},
             {"team_event_tab_team", "Our team"},
             {"team_event_tab_teams", "All teams"},
             {"team_event_soon", "The next team event starts in"},
             {"team_event_none", "No team event right now"},
             {"team_event_leaderboard_failed", "The leaderboard could not be loaded"}}) {
      localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
    }
  }
  Common::FakeLocalizer localizer;
};

TEST_F(TeamEventViewScreenshotTest, EachStateAtPhoneSizes) {
  // The pictures go below the working directory, with names such as team_event_soon_event_
  // followed by the size's name.
  const auto directory = std::filesystem::current_path() / "screens" / "teams";
  std::filesystem::create_directories(directory);
  const struct {
    const char* name;
    std::vector<EventSpec> events;
  } cases[] = {{"event", {BestEvent({{"HasInterTeamLeaderboard", true}})}},
               {"soon_event", {StartingIn(TotalEvent(), 2 * kHour)}},
               {"no_event", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartEvents(c.events);
    // The board belongs to kBest, which is not among the events of the "soon_event" case, so the
    // result is deliberately not checked.
    if (!c.events.empty()) (void)client->AddLoadedLeaderboard(Objects::Board(kBest, {{kMe, 30}, {8, 20}}), false);
    View().Render();
    for (const ScreenSize& size : kPhoneSizes) {
      ui.Harness.SetScreenSize(size.width, size.height);
      // Time passes after each resize so that the picture shows the layout for the new size. The
      // view itself is rendered once per case.
      ui.Harness.Advance(0.6);
      EXPECT_TRUE(
          ui.Harness.Screenshot(directory / ("team_event_" + std::string(c.name) + "_" + size.Name() + ".png")));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
