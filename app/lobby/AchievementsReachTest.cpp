// From the lobby of the booted game, by taps: the home tab's daily-tasks pill
// opens the daily tasks dialog, where a completed task is claimed once and
// pays once, then the group reward likewise; the carousel's daily-tasks page
// opens the same dialog; the achievements tab shows the season's track and
// the daily goals and tasks above the achievements.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/AchievementUIDailyContainer.h"
#include "features/achievements/screens/AchievementUIDailyTaskContainer.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/carousel/DailyTasksCarouselView.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open the achievements and keep race mode's pill (past 14) away from the daily tasks'.
constexpr int kDailyTasksPillLevel = 10;
constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;

AchievementsManager& Achievements() { return *dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

class AchievementsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static constexpr const char* kPill = "**/BottomLeftPills/DailyTasksPill";

  // Moves the clocks to the next noon on which the daily tasks run (they rest a day a week) and, when asked,
  // a seasonal track of our content runs too; the season starts as at an application start.
  void MoveToADayOfTasks(bool inASeason) {
    const game::EntityTemplate* groupEt = ServiceLocator::GlobalEntityTemplateManager()->GetEntityTemplateById(Group);
    ASSERT_NE(groupEt, nullptr);
    const game::AchievementGroupComponent& group = groupEt->components().achievement_group();
    const std::int64_t cycle = group.group_duration() + group.group_cooldown();
    SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
    ASSERT_NE(seasons, nullptr);
    const Common::DateTime now = GameTime::Now();
    for (int day = 0; day < 800; ++day) {
      const Common::DateTime at = now.Date().AddDays(day).AddHours(12);
      if (at < now) continue;
      const auto sinceStart =
          static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(at)) - group.start_timestamp();
      if (cycle <= 0 || sinceStart % cycle >= group.group_duration()) continue;
      if (inASeason && !AnAchievementSeasonRunsAround(at)) continue;
      const auto offset = static_cast<std::int64_t>((at - now).TotalSeconds());
      if (offset > 0) MoveTheClocks(offset);
      seasons->CheckAndStartSeasonalAchievement();
      return;
    }
    FAIL() << "no such day within 800 days";
  }
  // The day's tasks, once the achievements manager has given the player the day's sets (after a move of the
  // clocks, the sets of the day before wait for their refresh).
  std::vector<const game::EntityTemplate*> TheDaysTasks() {
    for (const std::int32_t group : {Group, KnownETs::AchievementGroupDaily}) {
      EXPECT_TRUE(FramesUntil(
          [group] {
            const game::AchievementGroupState* state = AchievementsManager::GetAchievementGroupState(group);
            return state != nullptr && !state->active_achievement_etids().empty() &&
                   game::ToDateTime(state->refresh_timestamp()) > GameTime::Now();
          },
          3000))
          << "the day's set of " << group << " comes";
    }
    return AchievementsManager::GetActiveGroupAchievementEts(Group);
  }
  // The task's goal reached: claimable.
  static void Complete(const game::EntityTemplate& task) {
    const game::AchievementTierGoal* goal = Achievements().GetCurrentTierGoal(task);
    ASSERT_NE(goal, nullptr);
    (*GameState::Player()->Record().mutable_achievement_states())[task.entity_template_id()].set_score(
        Achievements().GetGoalScore(task, *goal));
    ASSERT_TRUE(Achievements().IsAchievementTierClaimable(task));
  }
  // Everything the player holds, summed: a reward of any resource raises it.
  static std::int64_t Holdings() {
    std::int64_t total = 0;
    for (const auto& [etid, amount] : GameState::Player()->Record().wallet()) total += amount;
    return total;
  }
  static DailyTasksDialog* TasksDialog() { return dynamic_cast<DailyTasksDialog*>(TopDialog()); }
  static bool ChestShows() { return dynamic_cast<ChestOverlayDialog*>(TopDialog()) != nullptr; }
  // Taps through the chest as a player does until it closes.
  bool OpenTheChest() {
    return FramesUntil(
        [&] {
          auto* chest = dynamic_cast<ChestOverlayDialog*>(TopDialog());
          if (chest == nullptr) return true;
          TurnProgressChestOverlay* overlay = chest->ChestOverlay.Get();
          if (overlay == nullptr) return false;
          std::vector<Engine::Node*> controls = {
              overlay->ChestContinueButton.Get(), overlay->TapToContinueButton.Get(),
              overlay->ChestContainer ? overlay->ChestContainer->Find("Chest") : nullptr};
          if (overlay->TileContainer) controls.insert(controls.begin(), overlay->TileContainer->Find("Continue"));
          for (Engine::Node* control : controls) {
            if (control != nullptr && harness.Find(control->Path()).Visible()) {
              harness.Tap(control->Path());
              break;
            }
          }
          return false;
        },
        6000);
  }
  void OpenThePill() {
    ASSERT_TRUE(FramesUntil([&] { return harness.Find(kPill).Visible(); }, 600)) << "the pill shows";
    ASSERT_TRUE(harness.Tap(kPill));
    ASSERT_TRUE(FramesUntil([] { return TasksDialog() != nullptr; }, 600)) << "it opens the daily tasks";
  }
  void LeaveTheDialog() {
    ASSERT_TRUE(TapShowing(TasksDialog()->GetNode().Path() + "/**/CloseButton"));
    ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
    EXPECT_NE(Lobby(), nullptr);
  }
};

TEST_F(AchievementsReachTest, ThePillOpensTheDailyTasksWhereATaskAndThenTheGroupRewardArePaidOnce) {
  BootToTheLobbyAt(kDailyTasksPillLevel);
  ASSERT_NO_FATAL_FAILURE(MoveToADayOfTasks(false));
  const std::vector<const game::EntityTemplate*> tasks = TheDaysTasks();
  ASSERT_GE(tasks.size(), 2U);
  Complete(*tasks[1]);
  // The home tab draws its pill again on the next visit.
  ASSERT_NO_FATAL_FAILURE(ShowTheHomeTab());
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(std::string(kPill) + "/Badge/Count").Text() == "1"; }, 600))
      << "the pill counts the claimable task";
  Shoot("lobby-daily-tasks-pill");

  ASSERT_NO_FATAL_FAILURE(OpenThePill());
  DailyTasksDialog* tasksDialog = TasksDialog();
  const std::string dialog = tasksDialog->GetNode().Path();
  FramesUntil([] { return false; }, 60);
  Shoot("daily-tasks-dialog");
  const std::int64_t held = Holdings();
  ASSERT_TRUE(TapShowing(dialog + "/**/Tasks/**/ClaimButton")) << "the claimable task offers its claim";
  ASSERT_TRUE(FramesUntil([] { return ChestShows(); }, 600)) << "a chest holds its reward";
  // Tapped again under the chest: nothing more.
  tasksDialog->OnClaimDailyTask(*tasksDialog->dailyUis.front());
  ASSERT_TRUE(OpenTheChest());
  ASSERT_TRUE(FramesUntil(
      [&] { return Achievements().GetAchievementState(tasks[1]->entity_template_id()).tier_index() == 1; }, 600));
  FramesUntil([] { return false; }, 120);
  const std::int64_t paid = Holdings() - held;
  EXPECT_GT(paid, 0) << "the task pays";
  EXPECT_TRUE(Showing(dialog + "/**/Tasks/**/ClaimButton").empty()) << "and offers no second claim";
  Shoot("daily-tasks-dialog-claimed");
  ASSERT_NO_FATAL_FAILURE(LeaveTheDialog());
  EXPECT_EQ(Holdings() - held, paid) << "once";

  // Every task done: the group reward, once.
  for (const game::EntityTemplate* task : tasks)
    (*GameState::Player()->Record().mutable_achievement_states())[task->entity_template_id()].set_tier_index(
        Achievements().GetAchievementState(task->entity_template_id()).tier_index() + 1);
  ASSERT_NO_FATAL_FAILURE(ShowTheHomeTab());
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(std::string(kPill) + "/Badge/Count").Text() == "1"; }, 600))
      << "the chest waits";
  ASSERT_NO_FATAL_FAILURE(OpenThePill());
  ASSERT_EQ(TasksDialog()->taskClaimState->State(), std::optional<std::string>("claim"));
  const std::int64_t beforeGroup = Holdings();
  ASSERT_TRUE(TapShowing(dialog + "/**/GroupReward/claim"));
  ASSERT_TRUE(FramesUntil([] { return ChestShows(); }, 600)) << "a gold chest";
  ASSERT_TRUE(OpenTheChest());
  ASSERT_TRUE(FramesUntil([] { return TasksDialog() != nullptr && !TasksDialog()->IsBusy(); }, 600));
  const std::int64_t groupPaid = Holdings() - beforeGroup;
  EXPECT_GT(groupPaid, 0);
  EXPECT_EQ(TasksDialog()->taskClaimState->State(), std::optional<std::string>("not_claim"));
  EXPECT_TRUE(AchievementsManager::GetAchievementGroupState(Group)->group_reward_claimed());
  Shoot("daily-tasks-dialog-all-done");

  // A second claim of the paid set, as another view of it would send: it pays nothing and stops nothing.
  const game::PlayerCommandResult again = Await(game::Enqueue(ClaimAchievementGroupRewardCommand::Create(Group)));
  EXPECT_TRUE(again.successful());
  EXPECT_FALSE(again.has_generic_grants_command_result());
  EXPECT_FALSE(Panicked());
  EXPECT_EQ(Holdings() - beforeGroup, groupPaid);
  ASSERT_NO_FATAL_FAILURE(LeaveTheDialog());
  EXPECT_TRUE(FramesUntil([&] { return !harness.Find(std::string(kPill) + "/Badge").Visible(); }, 600))
      << "nothing waits any more";
}

TEST_F(AchievementsReachTest, TheCarouselsDailyTasksPageOpensTheDailyTasks) {
  BootToTheLobbyAt(kDailyTasksPillLevel);
  std::string page;
  ASSERT_TRUE(FramesUntil(
      [&] {
        for (DailyTasksCarouselView* view : Lobby()->GetNode().GetComponentsInChildren<DailyTasksCarouselView>()) {
          const Engine::NodeQuery query = harness.Find(view->GetNode().Path());
          if (query.Visible() && query.ScreenRect().x >= 0 &&
              query.ScreenRect().XMax() <= static_cast<float>(Engine::Screen::Width()))
            page = view->GetNode().Path();
        }
        return !page.empty();
      },
      6000))
      << "the carousel turns to the page";
  ASSERT_TRUE(harness.Tap(page));
  ASSERT_TRUE(FramesUntil([] { return TasksDialog() != nullptr; }, 600));
  ASSERT_NO_FATAL_FAILURE(LeaveTheDialog());
}

TEST_F(AchievementsReachTest, TheAchievementsTabShowsTheSeasonsTrackAndTheDailyRowsAboveTheAchievements) {
  BootToTheLobbyAt(kDailyTasksPillLevel);
  ASSERT_NO_FATAL_FAILURE(MoveToADayOfTasks(true));
  TheDaysTasks();
  ASSERT_TRUE(FramesUntil(
      [] {
        const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
        return seasons != nullptr && seasons->GetActiveSeasonalAchievement(false, false) != nullptr;
      },
      600))
      << "a season runs";
  ASSERT_TRUE(harness.Tap("**/TabBar/AchievementsTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->AchievementsTabButton->IsActive(); }, 120));
  CloseWhatTheVisitShows();
  const std::string rows = "**/Panels/Achievements/**/Viewport/**/";
  ASSERT_TRUE(FramesUntil([&] { return !Showing(rows + "Marker0").empty(); }, 600)) << "the season's track";
  bool goals = false;
  bool tasks = false;
  for (auto* row : Lobby()->GetNode().GetComponentsInChildren<AchievementUIDailyContainer>())
    goals = goals || harness.Find(row->GetNode().Path()).Visible();
  for (auto* row : Lobby()->GetNode().GetComponentsInChildren<AchievementUIDailyTaskContainer>())
    tasks = tasks || harness.Find(row->GetNode().Path()).Visible();
  EXPECT_TRUE(goals) << "the daily goals row";
  EXPECT_TRUE(tasks) << "the daily tasks row";
  FramesUntil([] { return false; }, 120);
  Shoot("lobby-achievements-tab-daily-and-seasonal");
  // An achievement's buttons take a finger's tap and stand clear of its texts, the list scrolled to its end.
  for (auto* list :
       Lobby()->GetNode().Find("Panels/Achievements")->GetComponentsInChildren<Engine::RecyclingScroller>())
    list->SetScrollPosition(list->ScrollSize());
  harness.Frame(10);
  std::vector<std::string> found;
  for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), {})) {
    const bool atFingers =
        finding.check == Engine::ScreenScan::Check::TouchTarget || finding.check == Engine::ScreenScan::Check::Covered;
    if (atFingers && finding.node.find("/AchievementTemplate/") != std::string::npos)
      found.push_back(finding.node + ": " + finding.text);
  }
  EXPECT_THAT(found, ::testing::IsEmpty());

  // The tasks row, back at the list's top, leads to the same dialog.
  for (auto* list :
       Lobby()->GetNode().Find("Panels/Achievements")->GetComponentsInChildren<Engine::RecyclingScroller>())
    list->SetScrollPosition(0);
  harness.Frame(10);
  ASSERT_TRUE(TapShowing(rows + "Buttons/view"));
  ASSERT_TRUE(FramesUntil([] { return TasksDialog() != nullptr; }, 600));
  ASSERT_NO_FATAL_FAILURE(LeaveTheDialog());
}

}  // namespace
}  // namespace Vevidu::Game
