/*
 * Builds a self-contained world for driving the daily tasks dialog in tests, joining a content
 * pack, a player and a UI harness to one achievement manager. The constructor seeds the content,
 * runs the manager once, activates the task group and registers the screen templates. A test can
 * then adjust states, call Open, advance time with Frames and read the outcome back. Open has to
 * come before Shown, which reads the dialog Open stored. The manager is published through
 * ServiceLocator, a slot shared by the whole process, until the destructor clears it.
 */
#include "features/achievements/screens/testing/DailyTasksWorld.h"

#include <filesystem>
#include <memory>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/AchievementsScreenTemplates.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::Testing {
namespace {

using Content = AchievementsTestContent;

constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;

TestContentPack Pack(bool dailyTasksOpen) {
  TestContentPack pack = Content::BasePack();
  auto& feature = *pack.Add(KnownETs::FeatureDailyTasks, "e_FeatureDailyTasks").mutable_components()->mutable_feature();
  // The closed variant adds an unlock check that flag "never_set" is at least 1; the setup here
  // does not write that flag by name.
  if (!dailyTasksOpen) {
    *feature.mutable_requirements()->add_unlock() =
        TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "never_set");
  }
  // Task i gets id FirstTask + i, the numbering the constructor activates and State looks up.
  for (int i = 0; i < DailyTasksWorld::TaskCount; ++i) {
    Content::Add(pack, DailyTasksWorld::FirstTask + i, "e_daily_task_" + std::to_string(i), game::ScorePoints, {10})
        .set_achievement_group_etid(Group);
  }
  auto& first = Content::Add(pack, DailyTasksWorld::FirstAchievement, "e_score_points", game::ScorePoints, {200});
  *first.mutable_tiers(0)->mutable_goals(0)->add_rewards() = TestResources::ResourceGrant(Content::Gems, 5);
  Content::Add(pack, DailyTasksWorld::FirstAchievement + 1, "e_draw", game::Draw, {1000});
  auto& group = *pack.Add(Group, "e_DailyTaskAchievementGroup").mutable_components()->mutable_achievement_group();
  *group.add_group_complete_rewards() = TestResources::ResourceGrant(Content::Gems, DailyTasksWorld::GroupReward);
  return pack;
}

// Gives null when the dialog has no parameters or parameters of another type, so both callers test
// the result.
std::shared_ptr<ChestOverlayDialogParameters> ChestParameters(const BaseDialog& dialog) {
  return std::dynamic_pointer_cast<ChestOverlayDialogParameters>(dialog.BaseParameters());
}

}  // namespace

const Common::DateTime DailyTasksWorld::Now(2025, 3, 10, 12, 0, 0, Common::DateTimeKind::Utc);

void ChestStandIn::Collect() {
  auto parameters = ChestParameters(*this);
  // The promise is completed before Close runs, so nothing in closing can settle it first.
  if (parameters != nullptr && parameters->Promise) parameters->Promise->TrySetResult(true);
  Close();
}

std::string ChestStandIn::Chest() const {
  auto parameters = ChestParameters(*this);
  return parameters != nullptr ? parameters->ChestType : "";
}

DailyTasksWorld::DailyTasksWorld(bool dailyTasksOpen, Engine::HarnessConfig config)
    : UI(config), Player(Pack(dailyTasksOpen)) {
  // The clock is fixed first, so later steps run against the same Now that the refresh time is
  // computed from.
  Player.Time.Set(Now);
  AchievementCommands::Register(Player.Registry);
  (*Player.Record().mutable_flags())[Content::UnlockFlag] = 1;
  manager.Init();
  manager.SetNewDay(false);
  Drive(manager.RunUpdatePass());
  ServiceLocator::SetAchievements(&manager);
  std::vector<std::int32_t> tasks;
  for (int i = 0; i < TaskCount; ++i) tasks.push_back(FirstTask + i);
  // Unix seconds: Now is 1741608000, and RefreshIn is added to it.
  const auto refresh =
      (Now - Common::DateTime(1970, 1, 1, Common::DateTimeKind::Utc)).TotalSeconds() + static_cast<double>(RefreshIn);
  Player.Run(ActivateAchievementGroupCommand::Create(Group, tasks, static_cast<std::int64_t>(refresh)));
  RegisterAchievementsScreenTemplates();
  // Registered under the real overlay's asset key, so building that asset yields ChestStandIn.
  Engine::TemplateRegistry::Main().Register(ChestOverlayDialogParameters::Asset,
                                            [](Engine::NodeBuilder& root) { root.Stretch().Add<ChestStandIn>(); });
}

DailyTasksWorld::~DailyTasksWorld() { ServiceLocator::SetAchievements(nullptr); }

void DailyTasksWorld::Frames(double seconds) {
  // Rounds up to whole frames: 0.05 seconds runs two, at t = 0 and t = 1/30, while zero runs none.
  for (double t = 0; t < seconds; t += 1.0 / 30) {
    UI.Harness.Frame();
    Player.Loop.Pump();
  }
}

// Takes a zero-based task index, not an entity id. Indexing the map inserts a default state when
// none exists, so even a read can add an entry.
game::AchievementState& DailyTasksWorld::State(int task) {
  return (*Player.Record().mutable_achievement_states())[FirstTask + task];
}

void DailyTasksWorld::GroupClaimed(bool claimed) {
  (*Player.Record().mutable_achievement_group_states())[Group].set_group_reward_claimed(claimed);
}

std::int32_t DailyTasksWorld::Gems() {
  const auto& wallet = Player.Record().wallet();
  // A missing entry means zero gems; at() requires the key to be present.
  return wallet.contains(Content::Gems) ? wallet.at(Content::Gems) : 0;
}

DailyTasksDialog& DailyTasksWorld::Open() {
  closed = DailyTasksDialog::Display();
  // Frames run before the lookup so the dialog can come up; it must be on top by then.
  Frames(0.2);
  dialog = UI.Top<DailyTasksDialog>();
  return *dialog;
}

std::vector<std::int32_t> DailyTasksWorld::Shown() const {
  std::vector<std::int32_t> ids;
  // Walks the siblings of the first daily UI, so ids come back in hierarchy order, skipping
  // inactive nodes and those without data.
  for (Engine::Node* child : dialog->dailyUis.front()->GetNode().Parent()->Children()) {
    auto* task = child->GetComponent<AchievementUIDaily>();
    if (task != nullptr && child->ActiveSelf() && task->data != nullptr)
      ids.push_back(task->data->EntityTemplate->entity_template_id());
  }
  return ids;
}

bool DailyTasksWorld::Active(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveSelf(); }

bool DailyTasksWorld::Screenshot(const std::string& name) {
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "achievements";
  std::filesystem::create_directories(directory);
  return UI.Harness.Screenshot(directory / (name + ".png"));
}

}  // namespace Vevidu::Game::Testing
