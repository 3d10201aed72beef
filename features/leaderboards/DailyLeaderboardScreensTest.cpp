// The daily and weekly boards' screens: the cycle shown, the weekly lock,
// the neighbourhood's order, the rows of the gap and tiered layouts, the
// player row's medal and unit, and the over dialog.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Label.h"
#include "features/events/EventScreenTemplates.h"
#include "features/events/EventsTestBed.h"
#include "features/events/IEventRewardPresenter.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "features/leaderboards/DailyLeaderboardDialog.h"
#include "features/leaderboards/DailyLeaderboardDialogTabContent.h"
#include "features/leaderboards/DailyLeaderboardHudView.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leaderboards/DailyLeaderboardOverDialog.h"
#include "features/leaderboards/DailyLeaderboardRows.h"
#include "features/leaderboards/DailyLeaderboardTemplates.h"
#include "features/leaderboards/DailyLeaderboardTestContent.h"
#include "features/lobby/TabButton.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Tab = DailyLeaderboardDialogTabContent;
using Member = Services::Social::EventLeaderboardMember;
using Record = Services::Social::LeaderboardRecord;

// The local player's id in the row tests: Inputs passes it as localPlayerId and Describe prints
// its row as "Me". The pill tests further down use a different constant for their player.
constexpr std::int64_t kMe = 7;
// A fixed instant, so that an end time 60 seconds before or after it gives the same result on
// every run.
const Common::DateTime kNow = Common::DateTimeExtensions::FromUnixTime(1'714'564'800);

// Tier ranks count from 1 while member ranks count from 0, so Tier(1, 3) covers members of rank 0,
// 1 and 2. A maximum of -1 leaves the tier open at the bottom.
game::BaseEventReward Tier(std::int32_t minRank, std::int32_t maxRank, const char* chest = "wood") {
  game::BaseEventReward tier;
  tier.set_min_rank(minRank);
  tier.set_max_rank(maxRank);
  tier.set_chest_type(chest);
  return tier;
}

Member At(std::int64_t id, std::int32_t rank, std::int32_t score = 10) {
  return {.PlayerId = id, .Rank = rank, .Score = score};
}

// "P0(1-3) B P5(4--1)": each row's rank and the tier it carries; B for a break.
std::string Describe(const Tab::Rows& rows) {
  std::string out;
  for (const auto& item : rows.items) {
    if (!out.empty()) out += ' ';
    // A row of another cell type casts to null and is printed as a break as well, so a stray
    // header would show up as an extra B in the expected text.
    const auto* row = dynamic_cast<const DailyLeaderboardCellData*>(item.get());
    if (row == nullptr || row->type == static_cast<std::int32_t>(DailyLeaderboardCellType::LeaderboardBreak)) {
      out += "B";
      continue;
    }
    const auto& record = row->LeaderboardCellData->Record;
    out += (record.PlayerId == kMe ? "Me" : "P") + std::to_string(record.Rank);
    // A row without a reward prints its rank with no brackets, which makes a missing tier visible
    // in the comparison.
    if (row->Reward)
      out += "(" + std::to_string(row->Reward->min_rank()) + "-" + std::to_string(row->Reward->max_rank()) + ")";
  }
  return out;
}

// Leaves ownScore and boardMyPosition at their defaults, so the player counts as having no score
// unless a case sets one.
Tab::RowInputs Inputs(std::vector<Member> members, std::vector<game::BaseEventReward> tiers, bool global) {
  Tab::RowInputs inputs;
  inputs.members = std::move(members);
  inputs.rewards = std::move(tiers);
  inputs.isGlobal = global;
  inputs.localPlayerId = kMe;
  // Breaks and rows have different heights on purpose: a scroll position worked out from the
  // number of rows instead of their sizes would give 4 of 5, not 350 of 450.
  inputs.sizeOf = [](std::int32_t type) {
    return type == static_cast<std::int32_t>(DailyLeaderboardCellType::LeaderboardBreak) ? 50.0F : 100.0F;
  };
  return inputs;
}

// The last argument of Inputs picks the layout: true for the gap layout, false for the tiered one.
// The expected position is counted differently in the two. In the gap layout the player at member
// index 3 has position 3, the break not counted; in the tiered one the player at index 1 has
// position 2. It is -1 when the member list does not hold the player, even if an own row is added.
TEST(DailyLeaderboardRowsTest, GapAndTieredLayouts) {
  struct Case {
    const char* name;
    Tab::RowInputs inputs;
    std::string rows;
    std::int32_t myPosition;
  };
  // The player is not among the three members but has a score and a board position of 40, so a
  // break and an own row follow. Rank 40 lies beyond the last tier, 3 to 10, and the row still
  // carries that tier.
  Tab::RowInputs notListed = Inputs({At(1, 0), At(2, 1), At(3, 2)}, {Tier(1, 2), Tier(3, 10)}, true);
  notListed.ownScore = 4;
  notListed.boardMyPosition = 40;
  const std::vector<Case> cases = {
      {"a gap of ranks gets a break",
       Inputs({At(1, 0), At(2, 1), At(3, 2), At(kMe, 5)}, {Tier(1, 3), Tier(4, -1)}, true),
       "P0(1-3) P1(1-3) P2(1-3) B Me5(4--1)", 3},
      {"an unlisted player with a score gets a break and an own row", notListed,
       "P0(1-2) P1(1-2) P2(3-10) B Me40(3-10)", -1},
      {"an unlisted player without a score gets nothing", Inputs({At(1, 0), At(2, 1)}, {Tier(1, 3)}, true),
       "P0(1-3) P1(1-3)", -1},
      {"the tier never moves past the last", Inputs({At(1, 0), At(2, 8)}, {Tier(1, 1), Tier(2, 3)}, true),
       "P0(1-1) B P8(2-3)", -1},
      {"tiered: a first tier over fewer members", Inputs({At(1, 0), At(kMe, 1)}, {Tier(1, 3), Tier(4, 10)}, false),
       "P0(1-3) Me1(1-3)", 2},
      {"tiered: an open tier adds no rows", Inputs({At(1, 0), At(2, 1), At(3, 2)}, {Tier(1, 1), Tier(2, -1)}, false),
       "P0(1-1)", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Tab::Rows rows = Tab::BuildRows(c.inputs);
    // Comparing the whole layout as one string shows a wrong order, a wrong tier and a missing
    // break in a single failure message.
    EXPECT_EQ(Describe(rows), c.rows);
    EXPECT_EQ(rows.myPosition, c.myPosition);
  }
}

TEST(DailyLeaderboardRowsTest, TheListOpensAtThePlayersRowAndRebuildsAlike) {
  const Tab::RowInputs inputs = Inputs({At(1, 0), At(2, 1), At(3, 2), At(kMe, 5)}, {Tier(1, 3), Tier(4, -1)}, true);
  const Tab::Rows first = Tab::BuildRows(inputs);
  // Above the player: three rows and a break, 350 of 450.
  EXPECT_FLOAT_EQ(first.scrollPosition, 350.0F / 450.0F);
  // Building twice from the same inputs must give the same rows, which would fail if BuildRows
  // kept anything from the first call.
  EXPECT_EQ(Describe(Tab::BuildRows(inputs)), Describe(first));
  // An empty board has a total height of 0. The position must still be 0; a plain division of 0 by
  // 0 would give NaN, which this comparison rejects.
  EXPECT_FLOAT_EQ(Tab::BuildRows(Inputs({}, {Tier(1, 3)}, true)).scrollPosition, 0.0F);
}

TEST(DailyLeaderboardRowsTest, TheCycleShownAndTheWeeklyWins) {
  // Gives the daily and the weekly cycle the same index and end time, so that one table of cases
  // serves both. The offset is in seconds from kNow, and leaving it out keeps both end times
  // unset.
  const auto state = [](std::int32_t index, std::optional<std::int64_t> endOffset, std::int32_t wins) {
    game::DailyLeaderboardState s;
    s.set_daily_leaderboard_cycle_index(index);
    s.set_weekly_leaderboard_cycle_index(index);
    s.set_num_weekly_wins(wins);
    if (endOffset) {
      const auto end = game::ToTimestamp(kNow + Common::TimeSpan::FromSeconds(static_cast<double>(*endOffset)));
      *s.mutable_daily_leaderboard_end_time() = end;
      *s.mutable_weekly_leaderboard_end_time() = end;
    }
    return s;
  };
  struct Case {
    const char* name;
    std::optional<game::DailyLeaderboardState> state;
    std::int32_t index, wins;
  };
  // An index of 4 is shown as 4 while the cycle runs and as 5 once its end has passed. Without an
  // end time the stored index and wins are ignored, and both read as 0.
  const std::vector<Case> cases = {
      {"no state", std::nullopt, 0, 0},
      {"no end time", state(4, std::nullopt, 3), 0, 0},
      {"a running cycle", state(4, 60, 3), 4, 3},
      {"an ended cycle shows the next one; its wins count as none", state(4, -60, 3), 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The functions take a pointer, and null stands for a player with no state yet.
    const game::DailyLeaderboardState* s = c.state ? &*c.state : nullptr;
    EXPECT_EQ(Tab::CycleIndex(s, false, kNow), c.index);
    EXPECT_EQ(Tab::CycleIndex(s, true, kNow), c.index);
    EXPECT_EQ(Tab::WeeklyWins(s, kNow), c.wins);
  }
}

// Checks that the records around the player are appended after the first hundred members, in the
// order shown on the board. Player 44 leads with 80 points. Of the three at 50, 30 and 90 leave
// remainder 0 and 31 leaves 1, so 30 and 90 come first, and 30 precedes 90 because 90 is the local
// player. 32 with 20 points is last.
TEST(DailyLeaderboardRowsTest, TheNeighbourhoodFollowsTheFirstHundredInShownOrder) {
  std::vector<Member> top;
  // There are 120 members, more than the hundred that are kept, so the test also covers the cut:
  // ids 1100 to 1119 must be gone.
  for (int i = 0; i < 120; ++i) top.push_back(At(1000 + i, i, 1000 - i));
  // Equal scores: PlayerId modulo 3 decides (smaller remainder shown first), then others before the player.
  const std::vector<Record> records = {{.PlayerId = 31, .Score = 50, .Position = 60},
                                       {.PlayerId = 30, .Score = 50, .Position = 61},
                                       {.PlayerId = 90, .Score = 50, .Position = 62},
                                       {.PlayerId = 44, .Score = 80, .Position = 59},
                                       {.PlayerId = 32, .Score = 20, .Position = 63}};
  // Prints the members from index 100 on as id@rank, which is just the appended neighbourhood.
  const auto shown = [](const std::vector<Member>& members) {
    std::string out;
    for (std::size_t i = 100; i < members.size(); ++i)
      out += (out.empty() ? "" : " ") + std::to_string(members[i].PlayerId) + "@" + std::to_string(members[i].Rank);
    return out;
  };
  const auto adjusted = Tab::WithNeighbourhood(top, 60, records, 90);
  // 100 kept members and 5 records.
  ASSERT_EQ(adjusted.size(), 105U);
  EXPECT_EQ(adjusted.front().PlayerId, 1000);
  EXPECT_EQ(adjusted[99].PlayerId, 1099);
  // The ranks run on by one in the shown order, 35 to 39, and are not copied from the Position
  // values of the records, which are 59 to 63 in another order.
  EXPECT_EQ(shown(adjusted), "44@35 30@36 90@37 31@38 32@39");
  // With a player position of -1 no rank can be worked out: the order stays the same and every
  // appended member gets -1.
  EXPECT_EQ(shown(Tab::WithNeighbourhood(top, -1, records, 90)), "44@-1 30@-1 90@-1 31@-1 32@-1");
  // No records to append leaves a short list as it was.
  EXPECT_EQ(Tab::WithNeighbourhood({At(1, 0)}, 5, {}, 90).size(), 1U);
}

class DailyLeaderboardScreensTest : public ::testing::Test {
 protected:
  // The sheet is loaded first and the phrases are set on top of it. The unit has two keys, and the
  // "_single" one serves a score of exactly 1.
  DailyLeaderboardScreensTest() {
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    EventScreenTemplates::Register();
    DailyLeaderboardTemplates::Register();
    localizer.SetPhrase(game::General, "DailyLeaderboardType_Wins_points", "wins");
    localizer.SetPhrase(game::General, "DailyLeaderboardType_Wins_points_single", "win");
    localizer.SetPhrase(game::Embedded, "unknown", "Unknown");
  }
  template <class T>
  T* Find() const {
    // Gives the first match under the UI root, or null if there is none, so callers assert on it
    // before use. The scene owns the component.
    const auto found = ui.Bindings.UI.Root->GetComponentsInChildren<T>();
    return found.empty() ? nullptr : found.front();
  }

  UiTestBed ui;
  Common::FakeLocalizer localizer;
};

TEST_F(DailyLeaderboardScreensTest, TheOverDialogShowsTheMedalTheUnitAndTheBoardKind) {
  struct Case {
    bool isDaily;
    std::int32_t rank, score;
    const char* medal;
    const char* kind;
    const char* scoreText;
    bool rankShown;
  };
  // Ranks 0 to 2 give the three medals, and 3 is the first rank without one. The last case, -1, is
  // a player with no position: the medal is "normal" and the rank label is hidden. The score of 1
  // checks the single unit.
  for (const Case& c : std::vector<Case>{{true, 0, 12, "gold", "daily", "12 wins", true},
                                         {true, 1, 1, "silver", "daily", "1 win", true},
                                         {false, 2, 5, "bronze", "weekly", "5 wins", true},
                                         {true, 3, 5, "normal", "daily", "5 wins", true},
                                         {true, -1, 5, "normal", "daily", "5 wins", false}}) {
    // The rank is part of the trace because two cases share the medal "normal".
    SCOPED_TRACE(std::string(c.medal) + " " + std::to_string(c.rank));
    const auto closed = DailyLeaderboardOverDialog::Display(c.isDaily, Tier(1, 3, "gold"), c.rank, c.score,
                                                            game::DailyLeaderboardType_Wins);
    // The dialog is looked up after two frames, since Display itself only hands the parameters to
    // the UI manager.
    ui.Harness.Frame(2);
    DailyLeaderboardOverDialog* dialog = Find<DailyLeaderboardOverDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DailySwitch->State(), std::optional<std::string>(c.kind));
    DailyLeaderboardCellView& row = *dialog->LeaderboardCellView;
    EXPECT_EQ(row.BadgeSwitch->State(), std::optional<std::string>(c.medal));
    EXPECT_EQ(row.LeaderboardCell->ScoreLabel->Text(), c.scoreText);
    // The label's own active flag is tested, and its text just when it is shown: rank 0 must read
    // "1".
    EXPECT_EQ(row.LeaderboardCell->Ranklabels.front()->GetNode().ActiveSelf(), c.rankShown);
    if (c.rankShown) {
      EXPECT_EQ(row.LeaderboardCell->Ranklabels.front()->Text(), std::to_string(c.rank + 1));
    }
    // The tier is 1 to 3 in all the cases, so its label stays "3rd" whatever rank the player has.
    EXPECT_EQ(row.RewardTier->RankLabel->Text(), "3rd");
    // Close completes the task Display returned. It also clears the dialog before the next case,
    // as Find takes the first one it meets.
    dialog->Close();
    ui.Harness.Frame(2);
    EXPECT_TRUE(closed.IsCompleted());
  }
}

// The reward screens the sequences show, recorded; one can be made to fail.
struct Presenter : IEventRewardPresenter {
  Engine::Task<void> ShowChestOverlay(std::string, std::vector<game::Grant>, std::int32_t rank,
                                      std::string eventType) override {
    // The line is recorded before the failure, so a test can see that the chest was reached.
    lines.push_back("chest " + eventType + " " + std::to_string(rank));
    // This is not a coroutine, so the exception leaves the call itself and not the returned task.
    if (fail) throw std::runtime_error("the chest failed");
    return Engine::CompletedTask();
  }
  // Completes at once, so a sequence goes straight on to the chest without a real dialog to close.
  Engine::Task<void> ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward, std::int32_t, std::int32_t,
                                              game::DailyLeaderboardType) override {
    lines.push_back(std::string("over ") + (isDaily ? "daily" : "weekly"));
    return Engine::CompletedTask();
  }
  std::vector<std::string> lines;
  bool fail = false;
};

using namespace Testing::EventsTestEvents;
// The service's id of the player, which the boards name.
constexpr std::int64_t Player = Testing::EventsTestEvents::kMe;
constexpr std::int64_t kDailyBoard = 61;
constexpr std::int64_t kWeeklyBoard = 62;

// The UI first, then a daily and a weekly board that ended with the player on top.
class DailyLeaderboardPillTest : public ::testing::Test {
 protected:
  // The order matters: texts and templates come before the pill is cloned, and the events start
  // before the board manager that reads them is created and refreshed.
  DailyLeaderboardPillTest() : events(Testing::DailyLeaderboardTestContent::Pack()) {
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    // The baked keys are folded to lower case; the fake localizer does not fold what it is asked.
    localizer.SetPhrase(game::General, "DailyLeaderboardType_Wins_points", "wins");
    localizer.SetPhrase(game::General, "DailyLeaderboardType_TotalScore_points", "points");
    localizer.SetPhrase(game::Embedded, "unknown", "Unknown");
    EventScreenTemplates::Register();
    DailyLeaderboardTemplates::Register();
    DailyLeaderboardCommands::Register(events.bed.Registry);
    events.SetFlag(Testing::DailyLeaderboardTestContent::DailyFlag, 1);
    // The record takes the id used in the standings below, so the boards' top entry is the local
    // player. It is not the kMe of the row tests.
    events.bed.Record().set_id(Player);
    // The daily board runs from half a day before noon to half a day after. The weekly one ends a
    // day and a half after noon and starts seven days before that. At noon both run, and two days
    // after noon both have ended.
    events.Start({{.id = kDailyBoard,
                   .startsOn = kNoon - kDay / 2,
                   .endsOn = kNoon + kDay / 2,
                   .scope = "DailyHighScore",
                   .action = "DailyHighScore"},
                  // A week-long board that ends the day after the daily one.
                  {.id = kWeeklyBoard,
                   .startsOn = kNoon + kDay * 3 / 2 - 7 * kDay,
                   .endsOn = kNoon + kDay * 3 / 2,
                   .scope = "DailyWins",
                   .action = "DailyWins"}});
    ServiceLocator::SetEvents(events.manager.get());
    // The manager gets the address of presenter and a callback that captures the fixture, so it
    // must not outlive either. Being declared after presenter, it is destroyed before it.
    boards = std::make_unique<DailyLeaderboardManager>(DailyLeaderboardManager::Sources{
        [this] { return events.manager.get(); }, &presenter, [] { return nullptr; }, nullptr});
    boards->Init();
    ServiceLocator::SetDailyLeaderboardManager(boards.get());
    Await(boards->RefreshDailyLeaderboard());
    Await(boards->RefreshWeeklyLeaderboard());
    // Both boards ended, and their final standings loaded after the end: what their rewards are paid from.
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kDay));
    // A fatal assertion returns from the function and does not compile in a constructor, hence
    // EXPECT here.
    for (const std::int64_t id : {kDailyBoard, kWeeklyBoard})
      EXPECT_TRUE(
          events.client->AddLoadedLeaderboard(Services::Social::EventObjects::Board(id, {{Player, 900}}), false));
    pill = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(DailyLeaderboardTemplates::Pill),
                               ui.Bindings.UI.SceneCanvas)
               .GetComponent<DailyLeaderboardHudView>();
  }
  // The service locator holds plain pointers to objects owned by this fixture, so both are cleared
  // before the members are destroyed.
  ~DailyLeaderboardPillTest() override {
    ServiceLocator::SetDailyLeaderboardManager(nullptr);
    ServiceLocator::SetEvents(nullptr);
  }
  template <class T>
  void Await(const Engine::Task<T>& task) {
    // Gives up after 2000 frames, so a task that does not complete fails the test instead of
    // hanging it. The assertion below ends just this helper; the test that called it carries on.
    for (int i = 0; i < 2000 && !task.IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task.IsCompleted());
  }
  // Each frame first waits for the replies in flight, so that a count of frames is a count of exchanges however
  // busy the machine.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Engine::HttpClient::Main().AwaitReplies(std::chrono::seconds(20));
      // The UI frame and the event manager's update are both driven by hand; without either, a
      // task waiting on it would not advance.
      ui.Harness.Frame();
      events.bed.Manager().Update();
    }
  }
  // Both boards loaded again while they ran, the player on top, and every request failing from now on: no board
  // read after either end.
  void ReadTheBoardsOnlyBeforeTheirEnds() {
    // The constructor left the clock two days after noon, past both ends. It is set back before
    // the boards are loaded, so that these standings count as read while the boards still ran.
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    for (const std::int64_t id : {kDailyBoard, kWeeklyBoard})
      ASSERT_TRUE(
          events.client->AddLoadedLeaderboard(Services::Social::EventObjects::Board(id, {{Player, 900}}), false));
    // Switched last, after both boards are in place. From here a reload cannot replace them with
    // final standings.
    events.social.SetSocialStatus(500);
  }
  DailyLeaderboardDialog* Dialog() const {
    const auto found = ui.Bindings.UI.Root->GetComponentsInChildren<DailyLeaderboardDialog>();
    return found.empty() ? nullptr : found.front();
  }

  UiTestBed ui;
  Testing::EventsTestBed events;
  Common::FakeLocalizer localizer;
  Presenter presenter;
  std::unique_ptr<DailyLeaderboardManager> boards;
  DailyLeaderboardHudView* pill = nullptr;
};

// Taps the pill with two rewards owed and follows the whole sequence: the over dialog and the
// chest for the daily board, the same for the weekly one, then the leaderboard dialog.
TEST_F(DailyLeaderboardPillTest, BothRewardsThenTheDailyTabAndASecondTapIgnored) {
  Await(pill->Init());
  ASSERT_TRUE(pill->BadgeContainer->ActiveSelf());
  EXPECT_EQ(pill->BadgeLabel->Text(), "2");
  // The task is kept and not awaited here: it completes once the dialog is closed, so waiting for
  // it now would use up the frames of Await.
  const auto click = pill->ClickAsync();
  (void)pill->ClickAsync();  // ignored while the first runs
  for (int i = 0; i < 600 && Dialog() == nullptr; ++i) Frames(1);
  // Exactly four lines in this order also prove that the second tap started no sequence of its
  // own. The 1 after each chest is the place counted from 1, the player being the sole entry on
  // both boards.
  EXPECT_EQ(presenter.lines, (std::vector<std::string>{"over daily", "chest daily_leaderboard 1", "over weekly",
                                                       "chest weekly_leaderboard 1"}));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Dialog()->DailyTabButton->IsActive());
  // The click lasts as long as the dialog it opened, which keeps further taps out until the dialog
  // is closed.
  EXPECT_TRUE(pill->IsClicking());
  Dialog()->Close();
  Await(click);
  EXPECT_FALSE(pill->IsClicking());
  EXPECT_EQ(pill->BadgeLabel->Text(), "2") << "the badge changes at the next Init";
}

TEST_F(DailyLeaderboardPillTest, AFailedSequenceLeavesThePillUsable) {
  Await(pill->Init());
  // The first chest throws, which is in the middle of the daily sequence.
  presenter.fail = true;
  const Engine::TestLogSink logs;
  const auto failed = pill->ClickAsync();
  for (int i = 0; i < 600 && !failed.IsCompleted(); ++i) Frames(1);
  EXPECT_TRUE(failed.IsCompleted());
  // The clicking flag must be released on failure too; if it stayed set, later taps would be
  // ignored.
  EXPECT_FALSE(pill->IsClicking());
  EXPECT_EQ(Dialog(), nullptr);
  presenter.fail = false;
  // Init runs again before the second tap, now with a presenter that succeeds, and the dialog
  // opening shows that the pill recovered.
  Await(pill->Init());
  const auto again = pill->ClickAsync();
  for (int i = 0; i < 600 && Dialog() == nullptr; ++i) Frames(1);
  ASSERT_NE(Dialog(), nullptr) << "a second tap runs";
  Dialog()->Close();
  Await(again);
}

// The board's dialog held open across the daily end, both boards read only before it with the player on top and
// every request failing since: its claim pays nothing of that place, and the end stays owed.
TEST_F(DailyLeaderboardPillTest, TheDialogHeldOpenAcrossTheEndPaysNothingFromABoardReadBeforeIt) {
  ReadTheBoardsOnlyBeforeTheirEnds();
  const auto closed = DailyLeaderboardDialog::Display("auto_daily", true);
  for (int i = 0; i < 600 && Dialog() == nullptr; ++i) Frames(1);
  ASSERT_NE(Dialog(), nullptr);
  // The reference is good while the dialog stays open, which is why the tab is not used after
  // Close.
  DailyLeaderboardDialogTabContent& tab = *Dialog()->DailyTabContent;
  ASSERT_FALSE(tab.IsOver());
  // The clock jumps past the end with the dialog open, so the tab has to notice the change by
  // itself in the frames that follow.
  events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kDay));
  for (int i = 0; i < 600 && !tab.IsOver(); ++i) Frames(1);
  ASSERT_TRUE(tab.IsOver()) << "the dialog saw the end";
  // Thirty more frames give a wrongly started claim time to reach the presenter before its lines
  // are checked.
  Frames(30);
  EXPECT_EQ(presenter.lines, std::vector<std::string>{});
  // The board's entry in the player's state marks the reward as still owed. Losing it here would
  // mean the end was settled without payment.
  EXPECT_TRUE(events.bed.Record().daily_leaderboard_state().daily_leaderboard_event_states().contains(kDailyBoard));
  Dialog()->Close();
  Await(closed);
}

// The same boards looked at by the pill after both ends: it counts nothing owed that it could pay, and its tap
// pays nothing.
TEST_F(DailyLeaderboardPillTest, ThePillPaysNothingFromABoardReadBeforeTheEnd) {
  // The standings are from noon and the clock then moves past both ends, so the pill meets ended
  // boards with no final standings.
  ReadTheBoardsOnlyBeforeTheirEnds();
  events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kDay));
  Await(pill->Init());
  // The badge counts what can be paid now, not what is owed: both boards are still in the state at
  // the end of the test.
  EXPECT_FALSE(pill->BadgeContainer->ActiveSelf());
  const auto click = pill->ClickAsync();
  for (int i = 0; i < 600 && Dialog() == nullptr; ++i) Frames(1);
  EXPECT_EQ(presenter.lines, std::vector<std::string>{});
  // With nothing to pay, the tap goes straight to the dialog.
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->Close();
  Await(click);
  const game::DailyLeaderboardState& state = events.bed.Record().daily_leaderboard_state();
  EXPECT_TRUE(state.daily_leaderboard_event_states().contains(kDailyBoard));
  EXPECT_TRUE(state.weekly_leaderboard_event_states().contains(kWeeklyBoard));
}

// The pill's French caption is a long single word: at each phone size it shrinks whole into the pill.
TEST_F(DailyLeaderboardPillTest, TheFrenchCaptionStaysWholeAtEachPhoneSize) {
  // The fixture has already built the pill with the first sheet, so the French one is loaded over
  // it before Init.
  Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  Await(pill->Init());
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    // Frames are run after the size change so that the layout is up to date when it is scanned.
    Frames(3);
    const std::string caption = "UI/SceneCanvas/DailyLeaderboardPill/Caption";
    // The text is compared as well as scanned: a caption cut to fewer letters would pass the
    // clipping check.
    ASSERT_EQ(ui.Harness.Find(caption).One().GetComponent<Engine::Label>()->Text(), "Classements");
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
  }
}

// Photographs both tabs and the over dialog at four sizes and runs five screen checks on each
// picture's state. The files go under the working directory.
TEST_F(DailyLeaderboardPillTest, TheDialogOnBothTabsAndTheOverDialogWithEachMedal) {
  const auto directory = std::filesystem::current_path() / "screens" / "leaderboards";
  std::filesystem::create_directories(directory);
  const Engine::TestLogSink logs;
  // A failed check does not stop the loop, so one run reports the findings for all sizes. The
  // name, size and check are in each message.
  const auto shootAllSizes = [&](const std::string& name) {
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      ui.Harness.SetScreenSize(size.width, size.height);
      Frames(3);
      EXPECT_TRUE(ui.Harness.Screenshot(directory / (name + "_" + size.Name() + ".png")));
      for (const Engine::ScreenScan::Check check :
           {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
            Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
            Engine::ScreenScan::Check::ValueRange}) {
        EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty())
            << name << " at " << size.Name() << ", " << Engine::ScreenScan::Name(check);
      }
    }
  };
  // Each dialog is closed and awaited before the next opens, since Dialog() returns the first one
  // found.
  for (const bool daily : {true, false}) {
    const auto closed = DailyLeaderboardDialog::Display("auto_daily", daily);
    Frames(90);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->WeeklyTabButton->IsActive(), !daily);
    shootAllSizes(std::string("DailyLeaderboardDialog_") + (daily ? "daily" : "weekly"));
    Dialog()->Close();
    Await(closed);
  }
  // One rank for each badge name, so the four screenshots get different file names. Rank 5, the
  // one without a medal, is also the one shown as a weekly board.
  for (const std::int32_t rank : {0, 1, 2, 5}) {
    const auto closed =
        DailyLeaderboardOverDialog::Display(rank != 5, Tier(1, 3, "gold"), rank, 12, game::DailyLeaderboardType_Wins);
    Frames(10);
    shootAllSizes("RankingOverDialog_" + std::string(DailyLeaderboardBadge(rank)));
    ui.Bindings.UI.Root->GetComponentsInChildren<DailyLeaderboardOverDialog>().front()->Close();
    Await(closed);
  }
  // The sink was created before the first dialog, so an error logged by any of the six dialogs
  // fails the test.
  EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
}  // namespace Vevidu::Game
