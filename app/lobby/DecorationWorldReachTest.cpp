// From the lobby of the booted game, by taps: the decoration tab's last task
// of a world finishes it; the completed dialog shows the world's rewards,
// which the player is paid once, and the tab moves on to the next world.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "features/achievements/decoration/TaskManager.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

constexpr int kPastTheTutorials = 10;
// More than every task of the first world costs.
constexpr std::int32_t kDecorate = 1000;

class DecorationWorldReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static std::int64_t Coins() { return GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true); }
  // The dialog is matched by its type name and only on top, so one covered by another dialog does
  // not count.
  static bool ShowsTheCompletedWorld() {
    return TopDialog() != nullptr && TopDialog()->TypeName() == "DecorationCompletedDialog";
  }
  // The coins that the tasks of the world's group pay on completion.
  static std::int64_t TaskCoins(const std::string& group) {
    // Grants of other resources are skipped, and a group without tasks sums to 0.
    std::int64_t coins = 0;
    const TaskManager& tasks = *TaskManager::Installed();
    for (const std::int32_t task : tasks.GetAllTasksInGroup(group)) {
      for (const game::Grant& grant : tasks.GetTask(task)->components().task().completion_rewards()) {
        if (grant.grant_subject_id() == KnownETs::Coins) coins += grant.grant_amount();
      }
    }
    return coins;
  }
};

TEST_F(DecorationWorldReachTest, TheLastTaskOfAWorldShowsItsRewardsPaidOnceAndTheTabMovesOnToTheNextWorld) {
  BootToTheLobbyAt(kPastTheTutorials);
  // Granted before the tab opens, so that no task waits on its cost.
  Await(game::Enqueue(GrantResourceCommand::Create(KnownETs::ResourceDecorate, kDecorate, "test")));
  const game::DecorationWorldTuning& first = GameState::Player()->Tuning().decoration_world_sequence(0);
  // The sums below add a single coin reward for the world, so the tuning must hold exactly that.
  ASSERT_EQ(first.completion_rewards_size(), 1);
  ASSERT_EQ(first.completion_rewards(0).grant_subject_id(), KnownETs::Coins);
  // Read before any task is done; both balance checks below count from here. With 500 coins, tasks
  // paying 30 and a world paying 100, both expect 630.
  const std::int64_t coins = Coins();

  ASSERT_TRUE(harness.Tap("**/TabBar/DecorationTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->DecorationTabButton->IsActive(); }, 120));
  // The first visit explains the feature.
  if (FramesUntil([] { return TopDialog() != nullptr; }, 600)) {
    TopDialog()->Close();
    ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  }
  std::string group;
  const std::int32_t worlds = GameState::Player()->Record().completed_decoration_worlds_size();
  // The bound ends the loop for a world that never finishes, and the assertion after it then
  // fails.
  for (int task = 0; task < 12 && !ShowsTheCompletedWorld(); ++task) {
    // Taken once, from the first active task seen, so the sum stays with the world being finished
    // even when later tasks belong to another group.
    if (group.empty() && !TaskManager::Installed()->ActiveTasks().empty())
      group = TaskManager::Installed()
                  ->GetTask(TaskManager::Installed()->ActiveTasks().front())
                  ->components()
                  .task()
                  .group_id();
    // Read before the tap, so the wait below sees this task's completion and not an earlier one.
    const int completed = GameState::Player()->Record().completed_tasks_size();
    ASSERT_TRUE(FramesUntil([&] { return TapShowing("**/Panels/Decoration/**/TaskList/*/Cost"); }, 600))
        << "an affordable task offers itself after " << completed;
    ASSERT_TRUE(
        FramesUntil([&] { return GameState::Player()->Record().completed_tasks_size() == completed + 1; }, 600));
    // The result is ignored: after a task that is not the last no dialog comes, the wait runs out,
    // and the loop goes on to the next task.
    FramesUntil(ShowsTheCompletedWorld, 600);
  }
  ASSERT_TRUE(ShowsTheCompletedWorld()) << "the world's last task finishes it";
  BaseDialog* dialog = TopDialog();
  EXPECT_EQ(GameState::Player()->Record().completed_decoration_worlds_size(), worlds + 1);
  const std::int64_t reward = first.completion_rewards(0).grant_amount();
  EXPECT_EQ(Coins(), coins + TaskCoins(group) + reward) << "the tasks and the world are paid";
  // The condition never holds, so this just runs 60 frames before the picture is taken.
  FramesUntil([] { return false; }, 60);
  Shoot("decoration-world-completed");

  ASSERT_TRUE(TapShowing(dialog->GetNode().Path() + "/**/CollectButton"));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  // The same sum as before the tap: the rewards were already in the balance while the dialog
  // showed, and collecting must leave it alone.
  EXPECT_EQ(Coins(), coins + TaskCoins(group) + reward) << "closing pays nothing more";
  EXPECT_TRUE(FramesUntil([&] { return !Showing("**/Panels/Decoration/**/TaskList/*/Cost").empty(); }, 1200))
      << "the next world offers its first task";
}

}  // namespace
}  // namespace Vevidu::Game
