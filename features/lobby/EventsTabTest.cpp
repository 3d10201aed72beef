// The events tab: which rows it lists in which order under which headers,
// a rebuild overtaking an earlier one, its score-event rows' claim and
// countdown, the ranking row's day, and what a display counts and stamps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/lobby/EventsTabContent.h"
#include "features/lobby/EventsTabHeaderItem.h"
#include "features/lobby/LobbyScreenTemplates.h"
#include "features/lobby/RankingChallengeEventTabItem.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "features/lobby/TabButton.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/player/player.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "services/social/events/EventInstance.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// The least content a player starts on.
TestContentPack SmallPack() {
  TestContentPack pack;
  // Coins in plenty, so that no test here fails for want of them.
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

using Services::Social::EventInstance;

// One kind of score event as a test arranges it.
struct FakeScoreEvents {
  bool unlocked = true;
  // The id runningEvent looks up. At 0 it finds no entry, so the source answers null as if nothing
  // were running.
  std::int64_t running = 0;
  // Handed out just as listed here, so a test writes them in ascending order to keep to the id
  // order the sources promise.
  std::vector<std::int64_t> states;
  // Events whose leaderboard can be fetched; a pending one waits on `pendingBoard`.
  std::set<std::int64_t> boards;
  // The one id whose fetch hangs. It is compared before `boards` is looked at, so it stays pending
  // even when `boards` holds it too.
  std::int64_t pendingBoardFor = 0;
  Engine::Promise<bool> pendingBoard;
  // Ids that getReward answers with `tier` at rank 3; other ids get a default ScoreEventReward.
  std::set<std::int64_t> rewarded;
  // Owns the instances. The id is the key, so an instance can be freed and replaced while its id
  // goes on finding one.
  std::map<std::int64_t, std::unique_ptr<EventInstance>> events;
  // The ids in the order claim was called, repeats included, so a reward claimed twice shows as
  // two entries.
  std::vector<std::int64_t> claims;
  // Every claim waits on this one promise until the test settles it, which lets a test look at a
  // row in the middle of its claim.
  Engine::Promise<void> claimDone;
  game::BaseEventReward tier;

  // Adding an id a second time frees its first instance. The reference returned holds until then
  // or until MakeAnew.
  EventInstance& Add(std::int64_t id, Common::DateTime endsOn) {
    auto& event = events[id];
    event = std::make_unique<EventInstance>();
    event->UniqueId = id;
    event->EndsOn = endsOn;
    return *event;
  }

  // What a reload of the events does: every instance freed and made again.
  void MakeAnew() {
    // Only the id and the end are carried over. A pointer taken before this loop dangles after it,
    // so a row that kept one would read freed memory, while a row that asks again by id finds the
    // new instance.
    for (auto& [id, event] : events) {
      auto again = std::make_unique<EventInstance>();
      again->UniqueId = event->UniqueId;
      again->EndsOn = event->EndsOn;
      event = std::move(again);
    }
  }

  // The functions capture this object and read its fields at each call, so a test may change them
  // after the tab was set up. For the same reason the object must neither move nor die before the
  // tab stops calling.
  EventsTabSources::ScoreEvents Sources(const char* screenId) {
    EventsTabSources::ScoreEvents sources;
    sources.screenId = screenId;
    sources.featureUnlocked = [this] { return unlocked; };
    sources.runningEvent = [this] { return Find(running); };
    sources.stateIds = [this] { return states; };
    sources.getEvent = [this](std::int64_t id) { return Find(id); };
    sources.fetchLeaderboard = [this](const EventInstance& event) {
      if (event.UniqueId == pendingBoardFor) return pendingBoard.GetTask();
      return Engine::Task<bool>::FromResult(boards.count(event.UniqueId) != 0);
    };
    sources.getReward = [this](const EventInstance& event) {
      // The address of `tier` serves as its identity: claim below checks that it gets this very
      // pointer back.
      return rewarded.count(event.UniqueId) != 0 ? ScoreEventReward{&tier, 3} : ScoreEventReward{};
    };
    sources.claim = [this](const EventInstance& event, std::int32_t rank, const game::BaseEventReward* reward) {
      // The row must pass on the rank and the tier that getReward gave it, unchanged.
      EXPECT_EQ(rank, 3);
      EXPECT_EQ(reward, &tier);
      claims.push_back(event.UniqueId);
      return claimDone.GetTask();
    };
    return sources;
  }

 private:
  const EventInstance* Find(std::int64_t id) const {
    // An unknown id gives null, which is how a test arranges a state whose event is gone.
    const auto found = events.find(id);
    return found != events.end() ? found->second.get() : nullptr;
  }
};

// The events tab's template under the UI root with the test's sources.
class EventsTabWorld {
 public:
  // The fixed header phrases let Rows compare headers as plain words. A test that wants other
  // wording sets its phrases after this constructor has run.
  explicit EventsTabWorld(Engine::HarnessConfig config = {}) : ui(config), players(SmallPack()) {
    localizer.SetPhrase(game::General, "events_tab_none", "NONE");
    localizer.SetPhrase(game::General, "events_tab_active", "ACTIVE");
    localizer.SetPhrase(game::General, "events_tab_complete", "COMPLETE");
    // The tutorial has pictures of its own.
    (*players.Record().mutable_flags())["has_seen_events_tutorial"] = 1;
    RegisterLobbyScreenTemplates();
    // Build needs the template registered by the line above, so the two cannot change places.
    Engine::Node& node = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(EventsTabContent::Asset),
                                             ui.Bindings.UI.SceneCanvas);
    tab = node.GetComponent<EventsTabContent>();
    // All sources are set before Init runs, so Init already finds the test's functions in place.
    tab->sources.duelJourneyAdoption = [this] { return adoption; };
    tab->sources.duelJourneyUnlocked = [this] { return journeyUnlocked; };
    tab->sources.duelJourneyRunning = [this] { return journeyRunning; };
    tab->sources.rankingChallengeActive = [this] { return rankingActive; };
    tab->sources.rankingChallengeDailyEvent = [this] { return rankingDaily.UniqueId != 0 ? &rankingDaily : nullptr; };
    tab->sources.highScore = high.Sources("HighScoreEvent");
    tab->sources.totalScore = total.Sources("TotalScoreEvent");
    button = &Engine::Node::Create("EventsButton", ui.Bindings.UI.SceneCanvas).AddComponent<TabButton>();
    tab->Init(*button);
  }

  Common::DateTime Now() const { return GameTime::Now(); }

  // The rows as "header text", or kind, event id and + for active, - for not.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : tab->CellData()) {
      // Headers leave this mark out, so they read as bare text, while an ended high-score event
      // 101 reads "hs 101-".
      const std::string active = row->IsActive ? "+" : "-";
      // There is no default branch: a kind missing here adds no string, and the list comes out
      // shorter than a test expects.
      switch (row->Type()) {
        case EventsTabCellType::Header: rows.push_back(row->HeaderText); break;
        case EventsTabCellType::HighScoreEvent:
          rows.push_back("hs " + std::to_string(row->EventInstanceId) + active);
          break;
        case EventsTabCellType::TotalScoreEvent:
          rows.push_back("ts " + std::to_string(row->EventInstanceId) + active);
          break;
        case EventsTabCellType::DuelJourney: rows.push_back("dj" + active); break;
        case EventsTabCellType::RankingChallenge: rows.push_back("rc" + active); break;
      }
    }
    return rows;
  }

  ScoreEventTabItem* ScoreRow(int dataIndex) const {
    // The index counts headers too, so the first event under the first header is at 1. The result
    // is null when there is no view at that index or it is of another kind, which is why callers
    // assert on it first.
    return dynamic_cast<ScoreEventTabItem*>(tab->Scroller->GetCellViewAtDataIndex(dataIndex));
  }

  // Members are built in this order and destroyed in reverse, so the UI and the player are there
  // before the localizer and outlive the fakes declared below them.
  UiTestBed ui;
  PlayerTestBed players;
  Common::FakeLocalizer localizer;
  // Both point to components of nodes under the scene canvas; they are not owned here.
  EventsTabContent* tab = nullptr;
  TabButton* button = nullptr;
  FakeScoreEvents high;
  FakeScoreEvents total;
  std::int32_t adoption = 0;
  bool journeyUnlocked = false;
  bool journeyRunning = false;
  bool rankingActive = false;
  // Today's round of the ranking challenge; none while its id is 0.
  EventInstance rankingDaily;
};

// Each case arranges the fakes, rebuilds once and compares the whole list, so a row or header too
// many fails as surely as one missing.
TEST(EventsTabTest, RowsAndHeadersFollowTheGatheringOrder) {
  struct Case {
    const char* name;
    std::function<void(EventsTabWorld&)> arrange;
    std::vector<std::string> rows;
  };
  const auto day = Common::TimeSpan::FromDays(1);
  const std::vector<Case> cases = {
      {"nothing unlocked",
       [](EventsTabWorld& w) {
         w.high.unlocked = false;
         w.total.unlocked = false;
       },
       {"NONE"}},
      {"features open, nothing to list", [](EventsTabWorld& /*w*/) {}, {"NONE"}},
      {"only an ended high-score event",
       [day](EventsTabWorld& w) {
         // An ended event is listed through its state and only with a leaderboard, so the case
         // needs all three of these lines.
         w.high.Add(101, w.Now() - day);
         w.high.states = {101};
         w.high.boards = {101};
       },
       {"COMPLETE", "hs 101-"}},
      {"the adoption experiment puts the journey first",
       [day](EventsTabWorld& w) {
         w.adoption = 1;
         w.journeyUnlocked = w.journeyRunning = true;
         w.high.Add(201, w.Now() + day);
         // Event 201 has no state here; being the running one is enough for its row.
         w.high.running = 201;
       },
       {"ACTIVE", "dj+", "hs 201+"}},
      {"without the experiment the journey comes last",
       [day](EventsTabWorld& w) {
         w.journeyUnlocked = w.journeyRunning = true;
         w.high.Add(201, w.Now() + day);
         w.high.running = 201;
       },
       {"ACTIVE", "hs 201+", "dj+"}},
      {"a journey without a running event still brings the active header",
       [](EventsTabWorld& w) { w.journeyUnlocked = true; },
       {"ACTIVE", "COMPLETE", "dj-"}},
      {"a running event without a state comes after the completed ones",
       [day](EventsTabWorld& w) {
         // Event 101 is listed through its state and 201 is added after it as the running event.
         // The active header still goes to the top, with the complete header right under it.
         w.high.Add(101, w.Now() - day);
         w.high.Add(201, w.Now() + day);
         w.high.states = {101};
         w.high.boards = {101};
         w.high.running = 201;
       },
       {"ACTIVE", "COMPLETE", "hs 101-", "hs 201+"}},
      {"a running event with a state keeps its place",
       [day](EventsTabWorld& w) {
         w.high.Add(101, w.Now() + day);
         w.high.Add(102, w.Now() - day);
         // Event 101 is both running and among the states, yet it gets one row, at its place among
         // the states. It has no leaderboard in this case, which shows that only the ended 102
         // needs one.
         w.high.states = {101, 102};
         w.high.boards = {102};
         w.high.running = 101;
       },
       {"ACTIVE", "hs 101+", "COMPLETE", "hs 102-"}},
      {"states without an event or a leaderboard get no row",
       [day](EventsTabWorld& w) {
         w.high.Add(102, w.Now() - day);
         w.high.Add(103, w.Now() - day);
         // Each id lacks something different: 101 has no event, 102 has no leaderboard, and 103
         // has both and is the only one listed.
         w.high.states = {101, 102, 103};
         w.high.boards = {103};
       },
       {"COMPLETE", "hs 103-"}},
      {"high-score rows before total-score rows, the ranking challenge before both",
       [day](EventsTabWorld& w) {
         w.rankingActive = true;
         // The total-score event is arranged first to show that the order of the rows does not
         // come from the order of arranging.
         w.total.Add(301, w.Now() - day);
         w.total.states = {301};
         w.total.boards = {301};
         w.high.Add(201, w.Now() + day);
         w.high.running = 201;
       },
       {"ACTIVE", "rc+", "hs 201+", "COMPLETE", "ts 301-"}},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no event or flag of one case reaches the next.
    EventsTabWorld world;
    c.arrange(world);
    // Every fetch in these cases answers at once, so the rebuild is finished when the call returns
    // and the rows can be read without running a frame.
    world.tab->NeedsRebuild();
    EXPECT_EQ(world.Rows(), c.rows) << c.name;
  }
}

// Two rebuilds overlap: the first hangs on its leaderboard while the second runs to its end. Only
// the second may fill the list, whichever finishes last.
TEST(EventsTabTest, ALaterRebuildWinsOverOneStillFetchingALeaderboard) {
  EventsTabWorld world;
  world.high.Add(101, world.Now() - Common::TimeSpan::FromDays(1));
  world.high.states = {101};
  world.high.pendingBoardFor = 101;
  world.tab->NeedsRebuild();
  EXPECT_TRUE(world.tab->CellData().empty()) << "the first rebuild still waits";
  // Clearing the pending id sends the second fetch to `boards`, which answers at once. The first
  // rebuild still waits on the promise it was given.
  world.high.pendingBoardFor = 0;
  world.high.boards = {101};
  world.tab->NeedsRebuild();
  EXPECT_EQ(world.Rows(), (std::vector<std::string>{"COMPLETE", "hs 101-"}));
  // This wakes the first rebuild after the second has filled the list. Were it to go on, event 101
  // could be listed twice.
  world.high.pendingBoard.SetResult(true);
  EXPECT_EQ(world.Rows(), (std::vector<std::string>{"COMPLETE", "hs 101-"})) << "no rows of the earlier run";
}

// An ended high-score event whose reward waits, shown in the tab: its row.
ScoreEventTabItem* ShowEndedRewardedEvent(EventsTabWorld& world) {
  world.high.Add(101, world.Now() - Common::TimeSpan::FromDays(1));
  world.high.states = {101};
  world.high.boards = {101};
  world.high.rewarded = {101};
  world.tab->Display();
  // The list's views are looked up only after these frames. Index 1 is the event's row, as the
  // complete header takes 0.
  world.ui.Harness.Frame(2);
  return world.ScoreRow(1);
}

TEST(EventsTabTest, AnEndedEventWithARewardIsClaimedOnceForADoubleTap) {
  EventsTabWorld world;
  ScoreEventTabItem* row = ShowEndedRewardedEvent(world);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->StateSwitch->State(), "claim");
  // claimDone is still open, so the second tap falls within the first one's claim and must be
  // ignored; otherwise `claims` would hold 101 twice.
  row->OnClaimClicked();
  row->OnClaimClicked();
  EXPECT_EQ(world.high.claims, std::vector<std::int64_t>{101});
  EXPECT_TRUE(row->IsClaiming());
  world.high.claimDone.SetResult();
  EXPECT_FALSE(row->IsClaiming()) << "the claim is over";
}

TEST(EventsTabTest, AFailedClaimLeavesTheRowFreeToClaimAgain) {
  EventsTabWorld world;
  ScoreEventTabItem* row = ShowEndedRewardedEvent(world);
  ASSERT_NE(row, nullptr);
  Engine::TestLogSink log;
  row->OnClaimClicked();
  // The row has to leave its claiming state on an exception as well, or a single failed call would
  // block the reward for as long as the row lives.
  world.high.claimDone.SetException(std::make_exception_ptr(std::runtime_error("the service is down")));
  EXPECT_FALSE(row->IsClaiming());
  // A promise is settled only once. Without a new one the second claim would get the task that has
  // already failed.
  world.high.claimDone = Engine::Promise<void>();
  row->OnClaimClicked();
  EXPECT_EQ(world.high.claims, (std::vector<std::int64_t>{101, 101}));
}

TEST(EventsTabTest, ARunningRowEndsWhenItsCountdownReachesZeroAndOffersTheClaimAfterARebuild) {
  EventsTabWorld world;
  // The event ends in 3 seconds and the clock later moves by 5, so the row's countdown passes zero
  // by 2 seconds.
  world.high.Add(201, world.Now() + Common::TimeSpan::FromSeconds(3));
  world.high.states = {201};
  world.high.running = 201;
  world.high.boards = {201};
  // Reward and leaderboard are there from the start. That the row reads "ended" and not "claim" at
  // zero is thus down to the missing rebuild, not to a missing reward.
  world.high.rewarded = {201};
  world.tab->Display();
  world.ui.Harness.Frame(2);
  ScoreEventTabItem* row = world.ScoreRow(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->StateSwitch->State(), "active");
  EXPECT_EQ(row->TimeLabel->Text(), Common::StringUtils::FormatTime(Common::TimeSpan::FromSeconds(3), 2));
  world.players.Time.Advance(Common::TimeSpan::FromSeconds(5));
  // Moving the game's clock alone draws nothing: the row needs these frames to notice that its
  // time is up.
  world.ui.Harness.Advance(1.5);
  EXPECT_EQ(row->StateSwitch->State(), "ended") << "no claim before the next rebuild";
  // The row's data must change along with its view; index 1 is the event, after the header.
  EXPECT_FALSE(world.tab->CellData()[1]->IsActive);

  // The event is no longer the running one but keeps its state, so the rebuild lists it among the
  // completed ones. The row is then fetched anew, since a rebuild may draw it with another view.
  world.high.running = 0;
  world.tab->NeedsRebuild();
  world.ui.Harness.Frame(2);
  ASSERT_NE(world.ScoreRow(1), nullptr);
  EXPECT_EQ(world.ScoreRow(1)->StateSwitch->State(), "claim");
}

TEST(EventsTabTest, ARunningRowCountsOnWhenTheEventsAreMadeAnew) {
  EventsTabWorld world;
  world.high.Add(201, world.Now() + Common::TimeSpan::FromMinutes(3));
  world.high.states = {201};
  world.high.running = 201;
  world.tab->Display();
  world.ui.Harness.Frame(2);
  ScoreEventTabItem* row = world.ScoreRow(1);
  ASSERT_NE(row, nullptr);
  // The instance the row was drawn from is freed here. The row can only go on counting if it finds
  // its event again by id.
  world.high.MakeAnew();
  world.players.Time.Advance(Common::TimeSpan::FromMinutes(1));
  world.ui.Harness.Advance(1.5);
  EXPECT_EQ(row->StateSwitch->State(), "active");
  // Of the 3 minutes one has passed, so 2 are left, now read from the new instance.
  EXPECT_EQ(row->TimeLabel->Text(), Common::StringUtils::FormatTime(Common::TimeSpan::FromMinutes(2), 2));
}

TEST(EventsTabTest, ADisplayCountsTheViewAndStampsTheBadgeTimer) {
  EventsTabWorld world;
  world.tab->Display();
  world.ui.Harness.Frame(2);
  // The count and the stamp are read only after the manager has had its update.
  world.players.Manager().Update();
  EXPECT_TRUE(world.tab->GetNode().ActiveSelf());
  int views = 0;
  // Other actions may be counted as well, so only this one is summed; a display that counted
  // itself twice would give 2.
  for (const auto& call : world.players.Stats.Counts) views += call.Action == StatsAction::events_tab_viewed ? 1 : 0;
  EXPECT_EQ(views, 1);
  // The key has to be there for `at`, so a missing stamp stops the test instead of passing for a
  // zero.
  EXPECT_EQ(world.players.Record().client_timers().at(EventsTabContent::EventsTabBadgeTimerFlag),
            static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(world.Now())));
}

TEST(EventsTabTest, TheRankingRowShowsTheDayOfTodaysRoundAndItsTimeLeft) {
  EventsTabWorld world;
  world.localizer.SetPhrase(game::General, "ranking_challenge_day_label", "{month} {day}");
  world.rankingActive = true;
  world.rankingDaily.UniqueId = 77;
  // A fixed date, so the label's text can be written out below. The end, on the other hand, hangs
  // on the current time, so that there is always time left to show.
  world.rankingDaily.StartsOn = Common::DateTime(2026, 3, 14, 0, 0, 0, Common::DateTimeKind::Utc);
  world.rankingDaily.EndsOn = world.Now() + Common::TimeSpan::FromHours(5);
  world.tab->Display();
  world.ui.Harness.Frame(3);
  // Asserted first, so that index 1 below is sure to be the ranking row.
  ASSERT_EQ(world.Rows(), (std::vector<std::string>{"ACTIVE", "rc+"}));
  auto* row = dynamic_cast<RankingChallengeEventTabItem*>(world.tab->Scroller->GetCellViewAtDataIndex(1));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->dayLabel);
  // With the phrase "{month} {day}", March 14 becomes "Mar 14".
  EXPECT_EQ(world.ui.Harness.Find(row->GetNode().Path() + "/**/Day").Text(), "Mar 14");
  // No timer phrases are set in this test, so it only checks that some text is there, not its
  // wording.
  EXPECT_FALSE(world.ui.Harness.Find(row->GetNode().Path() + "/**/TimeLeft").Text().empty());
}

// French names the challenge and its countdown at more length than English ("Défi classement", "20 h 38 min"):
// the ranking row's texts keep to their boxes at each phone size.
TEST(EventsTabTest, TheFrenchRankingRowKeepsItsTextsInTheirBoxesAtEachPhoneSize) {
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    EventsTabWorld world({.width = size.width, .height = size.height});
    // Loaded after the world's constructor has set its English headers, from the folder "fr"
    // beside the sheets' own.
    Testing::LoadBakedSheet(world.localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
    world.rankingActive = true;
    world.rankingDaily.UniqueId = 77;
    world.rankingDaily.StartsOn = Common::DateTime(2026, 12, 31, 0, 0, 0, Common::DateTimeKind::Utc);
    // The extra half minute keeps the text steady: from 20 h 38 min 30 s the countdown can lose up
    // to 30 seconds and still read "20 h 38 min".
    world.rankingDaily.EndsOn = world.Now() + Common::TimeSpan::FromHours(20) + Common::TimeSpan::FromMinutes(38.5);
    world.tab->Display();
    world.ui.Harness.Frame(3);
    auto* row = dynamic_cast<RankingChallengeEventTabItem*>(world.tab->Scroller->GetCellViewAtDataIndex(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(world.ui.Harness.Find(row->GetNode().Path() + "/**/TimeLeft").Text(), "20 h 38 min");
    // The size is part of the name, so the sizes do not overwrite each other's picture.
    const auto png = Testing::OutputDirectory() / "lobby" / ("EventsTab_ranking_fr_" + size.Name() + ".png");
    std::filesystem::create_directories(png.parent_path());
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
    // Only findings inside the ranking row count here; an empty list of findings passes too.
    EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/RankingChallengeTemplate/"))));
  }
}

// What each shown row is drawn with, in the list's order: a row kind's own view or "?".
std::vector<std::string> ShownViewKinds(const EventsTabWorld& world) {
  std::vector<std::string> kinds;
  // Walks the data rather than the views, so a row that has no view is still counted, as "?".
  for (int i = 0; i < static_cast<int>(world.tab->CellData().size()); ++i) {
    // A null view fails each cast below and ends up as "?".
    Engine::CellView* view = world.tab->Scroller->GetCellViewAtDataIndex(i);
    if (dynamic_cast<EventsTabHeaderItem*>(view) != nullptr) {
      kinds.emplace_back("header");
    } else if (dynamic_cast<ScoreEventTabItem*>(view) != nullptr) {
      kinds.emplace_back("score");
    } else if (dynamic_cast<RankingChallengeEventTabItem*>(view) != nullptr) {
      kinds.emplace_back("ranking");
    } else {
      kinds.emplace_back("?");
    }
  }
  return kinds;
}

// The ranking challenge ends while the player looks at another tab: back on this one, its old row's view must
// not stand in for the header that now takes its place, squashed to a header's height, nor a header's view for
// a score event.
TEST(EventsTabTest, RowsRedrawnAfterTheRankingChallengeEndsKeepTheirOwnKindOfView) {
  const auto day = Common::TimeSpan::FromDays(1);
  EventsTabWorld world({.width = 720, .height = 1280});
  Testing::LoadBakedSheet(world.localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  world.rankingActive = true;
  world.rankingDaily.UniqueId = 77;
  world.rankingDaily.StartsOn = Common::DateTime(2026, 12, 31, 0, 0, 0, Common::DateTimeKind::Utc);
  world.rankingDaily.EndsOn = world.Now() + Common::TimeSpan::FromHours(20) + Common::TimeSpan::FromMinutes(38.5);
  world.high.Add(101, world.Now() - day);
  world.high.states = {101};
  world.high.boards = {101};
  world.high.Add(201, world.Now() + day);
  world.high.running = 201;
  world.tab->Display();
  world.ui.Harness.Frame(3);
  // The first showing gives each kind its views. Once the ranking row goes, index 1 changes from
  // ranking to header and index 2 from header to score, the two swaps in which a view could be
  // reused for the wrong kind.
  ASSERT_EQ(ShownViewKinds(world), (std::vector<std::string>{"header", "ranking", "header", "score", "score"}));
  world.rankingActive = false;
  // Shown again without a Hide in between, so the views of the first showing are still there to be
  // reused.
  world.tab->Display();
  world.ui.Harness.Frame(3);
  EXPECT_EQ(ShownViewKinds(world), (std::vector<std::string>{"header", "header", "score", "score"}));
  const auto png = Testing::OutputDirectory() / "lobby" / "EventsTab_after_ranking_fr_720x1280.png";
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
  // Unlike the test of the ranking row alone, no clipped text is allowed anywhere on the screen.
  EXPECT_THAT(ScreenFindings(world.ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
}

// Every row kind, running and ended, through the screen checks: each button takes a finger's tap and each
// countdown reads on its row.
TEST(EventsTabTest, ATabOfEveryRowKindAtEachPhoneSize) {
  const auto day = Common::TimeSpan::FromDays(1);
  const auto dir = Testing::OutputDirectory() / "lobby";
  std::filesystem::create_directories(dir);
  for (const ScreenSize& size : kWalkSizes) {
    EventsTabWorld world({.width = size.width, .height = size.height});
    // These replace the capitals set by the constructor and add short timer units, so that the
    // countdowns have text for the checks to look at.
    world.localizer.SetPhrase(game::General, "events_tab_active", "Active");
    world.localizer.SetPhrase(game::General, "events_tab_complete", "Complete");
    world.localizer.SetPhrase(game::General, "timer_unit_days_short", "{numDays}d");
    world.localizer.SetPhrase(game::General, "timer_unit_hours_short", "{numHours}h");
    world.localizer.SetPhrase(game::General, "timer_unit_minutes_short", "{numMinutes}m");
    world.localizer.SetPhrase(game::General, "timer_unit_seconds_short", "{numSeconds}s");
    world.localizer.SetPhrase(game::General, "ranking_challenge_day_label", "{month} {day}");
    world.rankingActive = true;
    world.rankingDaily.UniqueId = 77;
    world.rankingDaily.StartsOn = world.Now();
    world.rankingDaily.EndsOn = world.Now() + day;
    world.high.Add(201, world.Now() + day);
    // Without a state, 201 is listed after the ended 101 and so under the complete header; 302
    // does the same after 301.
    world.high.running = 201;
    world.high.Add(101, world.Now() - day);
    world.high.states = {101};
    world.high.boards = {101};
    // Of the two ended events only 101 has a reward, so the tab shows an ended row with a claim
    // and one without.
    world.high.rewarded = {101};
    world.total.Add(301, world.Now() - day);
    world.total.Add(302, world.Now() + day);
    world.total.running = 302;
    world.total.states = {301};
    world.total.boards = {301};
    world.tab->Display();
    world.ui.Harness.Frame(3);
    // Compared before the checks run, so that a clean result cannot come from a tab that lacks
    // some of its rows.
    EXPECT_EQ(world.Rows(),
              (std::vector<std::string>{"Active", "rc+", "Complete", "hs 101-", "hs 201+", "ts 301-", "ts 302+"}))
        << size.Name();
    const auto png = dir / ("EventsTab_rows_" + size.Name() + ".png");
    EXPECT_TRUE(world.ui.Harness.Screenshot(png)) << png;
    // All three checks look at the same frame; clipped text is left to the tests with French
    // texts.
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered})
      EXPECT_THAT(ScreenFindings(world.ui.Harness, check), ::testing::IsEmpty()) << size.Name();
  }
}

}  // namespace
}  // namespace Vevidu::Game
