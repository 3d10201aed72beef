/*
 * Checks TaskManager and the two decoration commands against a small content pack, on a test bed
 * with a fixed clock, a level 1 player and decoration costs scaled by 1.5. Most tests fill the
 * wallet or the completed tasks, call Boot and then drive completions through Complete, which
 * pumps the loop until the flow ends. The manager's signal is recorded in `events`, so a test can
 * compare what was announced with what the player record holds. Completed tasks have to be in the
 * record before Boot, because Init reads them once; wallet and level may change later. The last
 * test leaves the manager out and executes the commands directly.
 */
#include "features/achievements/decoration/TaskManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/decoration/CompleteTaskCommand.h"
#include "features/achievements/decoration/DecorationWorldCompletedCommand.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

constexpr std::int32_t Decor = KnownETs::ResourceDecorate;
constexpr std::int32_t Coins = KnownETs::Coins;
constexpr std::int32_t Trinket = 9350;  // an item that is not a resource
constexpr std::int32_t First = 9301;    // chain First -> Middle -> Last
constexpr std::int32_t Middle = 9302;
constexpr std::int32_t Last = 9303;
constexpr std::int32_t Side = 9304;   // alone in its chain, costs a trinket only
constexpr std::int32_t Joint = 9305;  // needs First and Side
constexpr std::int32_t Lone = 9306;   // another group, no neighbours, costs decor
constexpr std::int32_t World = 9401;

// Returns the component inside the pack, so the caller can go on to add costs, rewards or a level.
// Pack() is done with each returned reference before it adds the next entry, so none has to
// outlive a later Add.
game::TaskComponent& AddTask(TestContentPack& pack, std::int32_t id, const std::string& group,
                             std::vector<std::int32_t> prerequisites) {
  auto& task = *pack.Add(id, "e_task_" + std::to_string(id), {game::Task}).mutable_components()->mutable_task();
  task.set_group_id(group);
  for (const std::int32_t r : prerequisites) task.add_required_completed_tasks(r);
  return task;
}

// Appends without merging: two calls for one item leave two entries, which is what First needs for
// the rounding test.
void AddItem(game::TaskComponent& task, std::int32_t item, std::int32_t amount) {
  auto& entry = *task.add_required_items();
  entry.set_item_etid(item);
  entry.set_amount(amount);
}

// At the fixture's scale of 1.5, First costs 12 decor (8 + 4), Last 1500 and Lone 3, while Middle
// and Joint cost nothing. The tests' wallet amounts are chosen around these sums, so a changed
// amount here changes what they prove.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Decor, 0, 100000);
  TestResources::Add(pack, Coins, 0, 100000);
  pack.Add(Trinket, "e_trinket");
  auto& first = AddTask(pack, First, "garden", {});
  AddItem(first, Decor, 5);
  AddItem(first, Decor, 3);
  *first.add_completion_rewards() = TestResources::ResourceGrant(Coins, 10);
  auto& middle = AddTask(pack, Middle, "garden", {First});
  // Middle asks for no items, so once First is completed the level alone decides whether it can be
  // completed.
  middle.set_required_level(5);
  *middle.add_completion_rewards() = TestResources::ResourceGrant(Coins, 1);
  auto& last = AddTask(pack, Last, "garden", {Middle});
  // Scaled to 1500, far above the largest wallet a test sets (30), so Last can be completed here
  // only by force.
  AddItem(last, Decor, 1000);
  *last.add_completion_rewards() = TestResources::ResourceGrant(Coins, 7);
  AddItem(AddTask(pack, Side, "garden", {}), Trinket, 4);
  AddTask(pack, Joint, "garden", {First, Side});
  AddItem(AddTask(pack, Lone, "pond", {}), Decor, 2);
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  auto& world = *tuning.add_decoration_world_sequence();
  world.set_task_world_etid(World);
  *world.add_completion_rewards() = TestResources::ResourceGrant(Coins, 100);
  return pack;
}

class TaskManagerTest : public ::testing::Test {
 protected:
  // The cost scale and the level go into the record before a test body runs, and so before Boot
  // creates the manager.
  TaskManagerTest() : bed(Pack()) {
    AchievementCommands::Register(bed.Registry);
    bed.Time.Set(DateTime(2025, 3, 1, 12, 0, 0, DateTimeKind::Utc));
    (*bed.Record().mutable_engagement_mod_values())["decoration_cost"] = 1.5f;
    SetLevel(1);
  }

  // Creates and initialises the manager, then subscribes, so `events` holds just the completions
  // made from here on. Call it after the completed tasks are in the record.
  TaskManager& Boot() {
    manager.emplace();
    manager->Init();
    subscription =
        manager->onTaskCompleted.Subscribe([this](std::int32_t task, const std::vector<std::int32_t>& added) {
          events.push_back({task, added});
        });
    return *manager;
  }
  // Gives up after 100 pumps, so a flow that never ends fails the assertion instead of hanging the
  // run. A refused completion ends normally too; callers tell the two apart by `events`, the
  // wallet or the record.
  void Complete(std::int32_t task, bool force = false) {
    auto flow = manager->CompleteTask(task, force);
    for (int i = 0; i < 100 && !flow.IsCompleted(); ++i) bed.Loop.Pump();
    ASSERT_TRUE(flow.IsCompleted());
  }
  // The record counts levels from 0: level 5 is stored as index 4.
  void SetLevel(std::int32_t level) {
    (*bed.Record().mutable_level_state())[KnownETs::FeaturePlayerLevel].set_level_index(level - 1);
  }
  void SetWallet(std::int32_t id, std::int32_t amount) { (*bed.Record().mutable_wallet())[id] = amount; }
  // An id the wallet has never held reads as 0; `at` must not be called for a missing key.
  std::int32_t Wallet(std::int32_t id) {
    const auto& wallet = bed.Record().wallet();
    return wallet.contains(id) ? wallet.at(id) : 0;
  }
  std::vector<std::int32_t> Completed() {
    return {bed.Record().completed_tasks().begin(), bed.Record().completed_tasks().end()};
  }

  // Holds its own copy of the list, since the signal passes it by reference.
  struct Event {
    std::int32_t task;
    std::vector<std::int32_t> added;
  };
  // Members are destroyed in reverse order: the subscription goes first, then the manager, and the
  // bed with the player record last. Keep the bed above the manager.
  PlayerTestBed bed;
  std::optional<TaskManager> manager;
  std::vector<Event> events;
  Engine::Subscription subscription;
};

using Ids = std::vector<std::int32_t>;

TEST_F(TaskManagerTest, TasksWithoutPrerequisitesAreActiveAndDependentsFollowInOrder) {
  SetWallet(Decor, 12);
  Boot();
  EXPECT_EQ(manager->GetActiveTasksInGroup("garden"), (Ids{First, Side}));
  EXPECT_EQ(manager->GetActiveTasksInGroup("pond"), (Ids{Lone}));
  EXPECT_EQ(manager->GetAllTasksInGroup("garden"), (Ids{First, Middle, Last, Side, Joint}));
  // Group ids are compared with regard to case, so "Garden" finds nothing.
  EXPECT_TRUE(manager->GetAllTasksInGroup("Garden").empty());

  Complete(First);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].task, First);
  EXPECT_EQ(events[0].added, (Ids{Middle}));  // Joint still waits for Side
  // The trinket is no resource: it neither blocks nor is charged.
  EXPECT_TRUE(manager->CanTaskBeCompleted(Side));
  Complete(Side);
  EXPECT_EQ(events[1].added, (Ids{Joint}));
  // Both finished tasks have left the active list, and the two tasks they unlocked are in it.
  EXPECT_EQ(manager->GetActiveTasksInGroup("garden"), (Ids{Middle, Joint}));
  EXPECT_TRUE(manager->IsTaskComplete(First));
  EXPECT_EQ(Completed(), (Ids{First, Side}));
}

TEST_F(TaskManagerTest, TwoEntriesOfOneResourceAreScaledOneByOneAndChargedOnce) {
  // 5 x 1.5 = 7.5 -> 8 and 3 x 1.5 = 4.5 -> 4, halves to even: 12 in all.
  SetWallet(Decor, 11);
  Boot();
  EXPECT_FALSE(manager->CanTaskBeCompleted(First));
  Complete(First);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Wallet(Decor), 11);

  // Exactly the price. Rounding 4.5 up to 5 would make it 13, and this wallet would be refused.
  SetWallet(Decor, 12);
  EXPECT_TRUE(manager->CanTaskBeCompleted(First));
  EXPECT_TRUE(manager->IsItemNeededForTask(Decor));
  EXPECT_TRUE(manager->ItemCompletesTask(Decor));
  // Coins are only paid out as rewards; no task in the pack asks for them.
  EXPECT_FALSE(manager->IsItemNeededForTask(Coins));
  Complete(First);
  EXPECT_EQ(Wallet(Decor), 0);
  EXPECT_EQ(Wallet(Coins), 10);
  // Asked again, the manager refuses: already completed.
  Complete(First);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Wallet(Coins), 10);
}

TEST_F(TaskManagerTest, TheLevelDemandIsMetAtThatLevel) {
  bed.Record().add_completed_tasks(First);
  Boot();
  // The level is changed after Boot and still counts, so it is read when the question is asked,
  // not kept from Init.
  SetLevel(4);
  EXPECT_FALSE(manager->CanTaskBeCompleted(Middle));
  SetLevel(5);
  EXPECT_TRUE(manager->CanTaskBeCompleted(Middle));
  // A completed task is never active, even with its prerequisites done.
  EXPECT_FALSE(manager->CanTaskBeCompleted(First));
}

TEST_F(TaskManagerTest, AForcedCompletionPaysWithoutChargingOrChecking) {
  Boot();
  SetWallet(Decor, 3);
  Complete(Last, true);  // not active, unaffordable, and the player is level 1
  EXPECT_EQ(Wallet(Decor), 3);
  EXPECT_EQ(Wallet(Coins), 7);
  EXPECT_EQ(Completed(), (Ids{Last}));
  ASSERT_EQ(events.size(), 1u);
  // No task lists Last as a prerequisite, so nothing new becomes active.
  EXPECT_TRUE(events[0].added.empty());
}

TEST_F(TaskManagerTest, ChainsFollowFirstPrerequisitesAndFirstDependents) {
  Boot();
  // First has two dependents, Middle and Joint. The chain follows Middle, which the pack adds
  // first, and leaves Joint out.
  EXPECT_EQ(manager->GetTaskChain(Middle), (Ids{First, Middle, Last}));
  EXPECT_EQ(manager->GetTaskChain(Last), (Ids{First, Middle, Last}));
  EXPECT_EQ(manager->GetTaskChain(Lone), (Ids{Lone}));
  std::int32_t depth = 0;
  std::int32_t position = 0;
  manager->GetTaskChainInformation(Middle, depth, position);
  // One task before Middle, Middle itself and one after it make 3; its position counts the one
  // before and itself, so 2.
  EXPECT_EQ(depth, 3);
  EXPECT_EQ(position, 2);
  manager->GetTaskChainInformation(Lone, depth, position);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(position, 1);
  // Joint's longest path back runs through First: one task before it.
  EXPECT_EQ(manager->CountPrevChainDepth(Joint), 1);
}

TEST_F(TaskManagerTest, ACompletionTakesOneTapUntilItsCommandRan) {
  SetWallet(Decor, 12);  // First's 12, and not Lone's 3 besides
  Boot();
  // A command of another screen holds the queue, so each tap's completion would wait behind it.
  Engine::Promise<game::PlayerCommandResult> held;
  // The handler returns the task of `held`, so this command stays unfinished, and the queue
  // blocked, until the result is set below.
  bed.Registry.Register(game::PlayerCommand::kAdmin,
                        [&held](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                PlayerCommandExecutionContext&) { return held.GetTask(); });
  game::PlayerCommand hold;
  hold.mutable_admin();
  const auto holding = game::Enqueue(std::move(hold));
  // This call passes its checks and waits behind the held command. The next two arrive while it
  // waits and are turned down, although the 12 decor is still in the wallet.
  auto first = manager->CompleteTask(First, false);
  auto again = manager->CompleteTask(First, false);  // a double tap
  auto lone = manager->CompleteTask(Lone, false);    // another row, for decor the first one spends
  held.TrySetResult(game::PlayerCommandResultOK());
  // The command queue and the loop both have to be driven here; the bound keeps a stuck flow from
  // hanging the test.
  for (int i = 0; i < 100 && !(first.IsCompleted() && again.IsCompleted() && lone.IsCompleted()); ++i) {
    bed.Manager().Update();
    bed.Loop.Pump();
  }
  ASSERT_TRUE(first.IsCompleted() && again.IsCompleted() && lone.IsCompleted());
  EXPECT_EQ(Completed(), (Ids{First}));
  EXPECT_EQ(Wallet(Decor), 0);
  EXPECT_EQ(Wallet(Coins), 10);
  EXPECT_EQ(events.size(), 1U) << "one completion shown once";
  EXPECT_TRUE(bed.Game.Panics.empty());
  EXPECT_FALSE(manager->CanTaskBeCompleted(Lone)) << "the decor is spent";
}

TEST_F(TaskManagerTest, TheCommandsPayOnceAndRefuseWhatCannotBePaid) {
  SetWallet(Decor, 30);
  ASSERT_TRUE(bed.Execute(CompleteTaskCommand::Create(First, false)).successful());
  // A repeat, forced or not, pays and charges nothing.
  ASSERT_TRUE(bed.Execute(CompleteTaskCommand::Create(First, false)).successful());
  ASSERT_TRUE(bed.Execute(CompleteTaskCommand::Create(First, true)).successful());
  // 30 less one charge of 12; the two repeats succeeded without charging.
  EXPECT_EQ(Wallet(Decor), 18);
  EXPECT_EQ(Wallet(Coins), 10);
  EXPECT_EQ(Completed(), (Ids{First}));

  const auto level = bed.Execute(CompleteTaskCommand::Create(Middle, false));
  EXPECT_EQ(level.error_message(), "Player does not have the required level to complete the task");
  // Last needs 1500 decor and 18 are left. The answer names the items, although its prerequisite
  // Middle is not completed either.
  const auto poor = bed.Execute(CompleteTaskCommand::Create(Last, false));
  EXPECT_EQ(poor.error_message(), "Player does not have the required items to complete the task");
  EXPECT_EQ(Wallet(Decor), 18);
  EXPECT_EQ(Completed(), (Ids{First}));

  const auto world = bed.Execute(DecorationWorldCompletedCommand::Create(World));
  ASSERT_TRUE(world.successful());
  ASSERT_EQ(world.generic_grants_command_result().grants_size(), 1);
  EXPECT_EQ(world.generic_grants_command_result().grants(0).grant_amount(), 100);
  // Repeating a finished world succeeds with an empty grant list, so the coins stay at 10 + 100 =
  // 110.
  const auto again = bed.Execute(DecorationWorldCompletedCommand::Create(World));
  ASSERT_TRUE(again.successful());
  EXPECT_EQ(again.generic_grants_command_result().grants_size(), 0);
  EXPECT_EQ(Wallet(Coins), 110);
  EXPECT_EQ(bed.Record().completed_decoration_worlds_size(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
