// Five weeks of daily and weekly boards in the booted game against the local
// services: the player comes back each day (a new run of the game, which
// loads the day's events), the visit pays the boards that ended, and the
// player scores as a won classic match's end reports it. Every daily and
// weekly end is paid once, at its own tiers, and each day has a day-long
// daily board and a week-long weekly board of its cycle's type; the weekly
// tab shows the week's board. In French, each row of the daily tab shows its
// tier beside it, its chest clear of its amount, at every size.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/DailyBoardBots.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/test/NodeQuery.h"
#include "features/events/BaseEventRewardTier.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/events/GameEventManager.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "features/leaderboards/DailyLeaderboardDialog.h"
#include "features/leaderboards/DailyLeaderboardDialogTabContent.h"
#include "features/leaderboards/DailyLeaderboardManager.h"
#include "features/leaderboards/DailyLeaderboardRows.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/PlayerPreferencesManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Json = nlohmann::json;
using Services::Social::EventInstance;

// The events and the daily boards are open.
constexpr int kBoardLevels = 5;
constexpr int kWeeks = 5;
constexpr std::int64_t kDaySeconds = 86'400;
// Visits of a day until one pays what ended; the frames each gets, which pay within a few hundred.
constexpr int kVisitsADay = 3;
constexpr int kFramesAVisit = 600;
// A match's points, above every daily bot's target on a new player's high-score and total-score boards.
constexpr std::int32_t kPoints = 2000;

// The sample's tuning of the boards, read from its authoring file.
struct SampleBoards {
  Json tuning;

  static SampleBoards Read() {
    std::ifstream file(std::filesystem::path(VEVIDU_SERVICE_SEEDS).parent_path() / "content" / "features" /
                       "daily_leaderboards.json");
    return {Json::parse(file)["components"]["dailyLeaderboard"]};
  }
  // The coins of the first tier that covers the 1-based rank; 0 for none.
  std::int64_t Coins(bool isDaily, std::int32_t rank) const {
    for (const Json& tier : tuning[isDaily ? "dailyRewards" : "weeklyRewards"]) {
      const std::int32_t max = tier["maxRank"];
      if (rank < tier["minRank"].get<std::int32_t>() || (max != -1 && rank > max)) continue;
      std::int64_t coins = 0;
      for (const Json& grant : tier["grants"])
        if (grant["grantSubjectId"] == "e_Coins") coins += grant["grantAmount"].get<std::int64_t>();
      return coins;
    }
    return 0;
  }
  std::string TypeOf(bool isDaily, std::int32_t index) const {
    const Json& cycle = tuning[isDaily ? "dailyCycle" : "weeklyCycle"];
    return cycle[static_cast<std::size_t>(index) % cycle.size()].get<std::string>();
  }
  std::int64_t Seconds(bool isDaily) const {
    return tuning[isDaily ? "dailyDurationSeconds" : "weeklyDurationSeconds"].get<std::int64_t>();
  }
};

class DailyBoardWeeksReachTest : public Testing::LobbyOnLocalServices {
 protected:
  DailyLeaderboardManager& Boards() const { return *context->DailyLeaderboards; }
  Services::Social::EventManager& Events() const { return context->GameEvents->Service(); }
  static const game::DailyLeaderboardState& State() { return GameState::Player()->Record().daily_leaderboard_state(); }
  static const auto& Held(bool isDaily) {
    return isDaily ? State().daily_leaderboard_event_states() : State().weekly_leaderboard_event_states();
  }
  static std::int64_t Coins() { return GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true); }

  // What today's boards pay once they end, by the player's standing after the day's scores: the rank the services
  // give the player, below each daily bot whose target is above the player's score (each shows its whole target
  // once the player reaches the estimate).
  std::map<std::int64_t, std::int64_t> OwedByTodaysBoards() {
    std::map<std::int64_t, std::int64_t> owed;
    for (const bool isDaily : {true, false}) {
      const EventInstance& event = *(isDaily ? Boards().ActiveDaily() : Boards().ActiveWeekly())->EventInstance;
      const game::DailyLeaderboardEventState& entry = Held(isDaily).at(event.UniqueId);
      const Services::Social::EventLeaderboard* board = Await(Events().GetLeaderboardForEvent(event));
      EXPECT_TRUE(board != nullptr && board->Me.has_value()) << event.UniqueId;
      if (board == nullptr || !board->Me) continue;
      EXPECT_GE(board->Me->Score, entry.estimated_player_score()) << event.UniqueId;
      const std::int64_t place = Testing::DailyBoardBots::PlaceAmong(board->Me->Rank, board->Me->Score, entry);
      owed[event.UniqueId] = sample.Coins(isDaily, static_cast<std::int32_t>(place + 1));
    }
    return owed;
  }
  // The visit pays each board that ended once: the coins it owes, gone from the record; and runs today's boards.
  void VisitAndExpectPaid(const std::map<std::int64_t, std::int64_t>& owed, std::int64_t coinsBefore) {
    std::map<std::int64_t, std::int64_t> ended;
    for (const auto& [id, coins] : owed) {
      const EventInstance* event = Events().GetEventInstanceById(id);
      if (event != nullptr && event->HasEnded()) ended.insert({id, coins});
    }
    std::int64_t sum = 0;
    for (const auto& [id, coins] : ended) sum += coins;
    const auto paid = [&] {
      for (const auto& [id, coins] : ended)
        if (Held(true).contains(id) || Held(false).contains(id)) return false;
      return true;
    };
    // A visit with a planner prompt due shows only it and leaves the rewards to the next: the player goes home again.
    bool done = false;
    for (int visit = 0; visit < kVisitsADay && !done; ++visit) {
      if (visit > 0 && Lobby() != nullptr) Lobby()->OnHomeButtonClicked();
      ShowTheLobby();
      done = FramesUntil([&] { return CloseTheTopDialog() && paid() && TodaysBoardsRun(); }, kFramesAVisit);
    }
    ASSERT_TRUE(done) << (paid() ? "" : "a board that ended is not paid; ")
                      << (TodaysBoardsRun() ? "" : "today's daily or weekly board does not run");
    EXPECT_EQ(Coins() - coinsBefore, sum);
    paidEnds += static_cast<int>(ended.size());
  }
  // The player opens the game again that many days after the first start; the new run takes its clock from the
  // services'.
  void ComeBackOnDay(int day) {
    bed.Host().SetClockOffset(std::chrono::seconds(day * kDaySeconds));
    BootHome();
    BringTheBoardsUpToDate();
  }
  // As the manager's periodic update does; the booted tests do not wait its 30 seconds.
  void BringTheBoardsUpToDate() { Boards().Update(); }
  // Closes what shows, as the player does; true to go on looking.
  static bool CloseTheTopDialog() {
    if (BaseDialog* dialog = TopDialog()) dialog->Close();
    return true;
  }
  bool TodaysBoardsRun() const {
    for (const bool isDaily : {true, false}) {
      const auto& board = isDaily ? Boards().ActiveDaily() : Boards().ActiveWeekly();
      if (!board || board->EventInstance == nullptr || board->EventInstance->HasEnded() ||
          !Held(isDaily).contains(board->EventInstance->UniqueId))
        return false;
    }
    return true;
  }
  // Each board lasts its cycle's length and runs the type the cycle names for the day and the week.
  void ExpectTheBoardsOfDay(int day) {
    for (const bool isDaily : {true, false}) {
      SCOPED_TRACE(isDaily ? "daily" : "weekly");
      const ActiveDailyLeaderboard& board = *(isDaily ? Boards().ActiveDaily() : Boards().ActiveWeekly());
      EXPECT_EQ((board.EventInstance->EndsOn - board.EventInstance->StartsOn).TotalSeconds(),
                static_cast<double>(sample.Seconds(isDaily)));
      EXPECT_EQ(game::DailyLeaderboardType_Name(board.DailyLeaderboardType),
                sample.TypeOf(isDaily, isDaily ? day : day / 7));
    }
  }
  // A won classic match of kPoints, reported as its end does.
  void WinAMatch() {
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, kPoints));
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_TotalScore, kPoints));
    ASSERT_TRUE(Await(game::Enqueue(IncrementWeeklyWinsCommand::Create())).successful());
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_Wins, 1));
  }
  static DailyLeaderboardDialog* ShownBoardsDialog() {
    constexpr int kLayers = 8;
    for (int layer = 0; layer < kLayers; ++layer) {
      if (auto* dialog = dynamic_cast<DailyLeaderboardDialog*>(UIManager::Installed()->CurrentlyDisplayedDialog(layer)))
        return dialog;
    }
    return nullptr;
  }
  // The weekly tab, opened as the pill opens it: its lock until the week's wins open it, then the week's board.
  void ExpectTheWeeklyTabShowsItsBoard(int winsThisWeek) {
    const bool open = winsThisWeek >= sample.tuning["weeklyWinsUnlock"].get<int>();
    const Engine::Task<bool> closed = DailyLeaderboardDialog::Display("test", false);
    DailyLeaderboardDialog* dialog = nullptr;
    const auto shown = [&] {
      // The last board's chest may still show above it.
      dialog = ShownBoardsDialog();
      if (dialog == nullptr || !dialog->WeeklyTabContent) return false;
      const DailyLeaderboardDialogTabContent& tab = *dialog->WeeklyTabContent;
      if (!tab.StateSwitch) return false;
      return open ? tab.StateSwitch->State() == "leaderboard" && !tab.CellData().empty()
                  : tab.StateSwitch->State() == "wins";
    };
    EXPECT_TRUE(FramesUntil(shown, 3000)) << (open ? "the weekly tab lists the week's board" : "it shows its lock");
    if (dialog != nullptr) dialog->Close();
    EXPECT_TRUE(FramesUntil([&] { return closed.IsCompleted(); }, 600));
  }

  SampleBoards sample = SampleBoards::Read();
  int paidEnds = 0;
};

TEST_F(DailyBoardWeeksReachTest, FiveWeeksOfDailyAndWeeklyBoardsArePaidOnceEachAtTheirOwnTiers) {
  BootToTheLobbyAt(kBoardLevels);
  BringTheBoardsUpToDate();
  constexpr int kDays = 7 * kWeeks;
  std::map<std::int64_t, std::int64_t> owed;
  std::int64_t coins = Coins();
  for (int day = 0; day <= kDays; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    if (day > 0) ComeBackOnDay(day);
    VisitAndExpectPaid(owed, coins);
    if (HasFatalFailure() || day == kDays) break;
    ExpectTheBoardsOfDay(day);
    WinAMatch();
    ExpectTheWeeklyTabShowsItsBoard(day % 7 + 1);
    owed = OwedByTodaysBoards();
    coins = Coins();
  }
  EXPECT_EQ(paidEnds, kDays + kWeeks) << "each day's board and each week's";
}

// Each row the daily tab lists stands its reward tier at its own right end, clear of the member's name and score,
// with the tier's chest beside the amount it grants, neither over the other.
TEST_F(DailyBoardWeeksReachTest, InFrenchEachRowOfTheDailyTabShowsItsTierBesideItAtEverySize) {
  harness.GetPrefs().SetString(std::string(PlayerPreferencesManager::LocaleKey), "fr");
  BootToTheLobbyAt(kBoardLevels);
  BringTheBoardsUpToDate();
  ASSERT_TRUE(FramesUntil([&] { return Boards().ActiveDaily() && Boards().ActiveDaily()->EventInstance; }, 3000));
  WinAMatch();
  const Engine::Task<bool> closed = DailyLeaderboardDialog::Display("test", true);
  DailyLeaderboardDialogTabContent* tab = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] {
        DailyLeaderboardDialog* dialog = ShownBoardsDialog();
        tab = dialog != nullptr ? dialog->DailyTabContent.Get() : nullptr;
        return tab != nullptr && tab->StateSwitch->State() == "leaderboard" && !tab->CellData().empty();
      },
      3000));
  FramesUntil([] { return false; }, 120);
  const auto rectOf = [&](const Engine::Node& node) { return harness.Find(node.Path()).ScreenRect(); };
  const auto shown = [](const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); };
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    harness.SetScreenSize(size.width, size.height);
    harness.Frame(2);
    int rows = 0;
    for (DailyLeaderboardCellView* row : tab->GetNode().GetComponentsInChildren<DailyLeaderboardCellView>()) {
      if (!row->GetNode().ActiveInHierarchy() || row->data == nullptr || !row->data->Reward) continue;
      ++rows;
      const std::string where = row->GetNode().Path() + " ranked " + row->LeaderboardCell->Ranklabels[0]->Text();
      const BaseEventRewardTier& tier = *row->RewardTier;
      const Engine::Rect tierRect = rectOf(tier.GetNode());
      const Engine::Rect rowRect = rectOf(row->GetNode());
      EXPECT_LE(tierRect.XMax(), rowRect.XMax() + 0.5F) << "within its row, " << where;
      EXPECT_FALSE(Overlap(tierRect, rectOf(row->LeaderboardCell->GetNode()))) << "beside the member, " << where;
      const Engine::Node* chest = tier.ChestSwtich->GetNode().Find(row->data->Reward->chest_type());
      ASSERT_NE(chest, nullptr) << where;
      EXPECT_TRUE(chest->ActiveInHierarchy()) << where;
      ASSERT_TRUE(shown(tier.GemContainer)) << "the tier's coins, " << where;
      EXPECT_FALSE(Overlap(rectOf(*chest), rectOf(*tier.GemContainer))) << "the chest beside its amount, " << where;
      EXPECT_FALSE(shown(tier.TicketContainer)) << where;
    }
    EXPECT_GT(rows, 1) << "the player and the day's bots";
  }
  ShootAtEachSize("daily-board-rows-fr");
  ShownBoardsDialog()->Close();
  EXPECT_TRUE(FramesUntil([&] { return closed.IsCompleted(); }, 600));
}

}  // namespace
}  // namespace Vevidu::Game
