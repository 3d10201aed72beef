#include "features/lobby/carousel/DailyTasksCarouselView.h"

#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/ui/Image.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Group = KnownETs::DailyTaskAchievementGroup;

AchievementsManager* Achievements() { return dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

const game::AchievementGroupState* GroupState() {
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) return nullptr;
  const auto found = record->achievement_group_states().find(Group);
  return found != record->achievement_group_states().end() ? &found->second : nullptr;
}

std::vector<const game::EntityTemplate*> ActiveTasks(const game::AchievementGroupState& state) {
  std::vector<const game::EntityTemplate*> tasks;
  Player* player = GameState::Player();
  if (player == nullptr) return tasks;
  for (const std::int32_t etid : state.active_achievement_etids()) {
    if (const game::EntityTemplate* et = player->GetEntityTemplateById(etid)) tasks.push_back(et);
  }
  return tasks;
}

}  // namespace

void DailyTasksCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  Render();
}

void DailyTasksCarouselView::Render() {
  isBusy_ = false;
  const AchievementsManager* achievements = Achievements();
  const game::AchievementGroupState* state = GroupState();
  const bool hasGroup = achievements != nullptr && achievements->GetAchievementGroup(Group, true) != nullptr;
  std::int64_t done = 0;
  std::int64_t total = 0;
  if (hasGroup && state != nullptr) {
    for (const game::EntityTemplate* task : ActiveTasks(*state)) {
      ++total;
      // Completed and claimed: a task whose tier still waits for its claim is not done yet.
      if (achievements->IsAchievementComplete(*task) && !achievements->IsAchievementTierClaimable(*task)) ++done;
    }
  }
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  if (taskProgressText) taskProgressText->SetText(culture.FormatN0(done) + "/" + culture.FormatN0(total));
  if (taskProgressBar) {
    taskProgressBar->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0F);
  }
  // An empty set pays nothing, so it never offers the claim.
  const bool claim = hasGroup && state != nullptr && total > 0 && done == total && !state->group_reward_claimed();
  if (stateSwitch) stateSwitch->SetState(claim ? "claim" : "progress");
}

void DailyTasksCarouselView::OnClicked() {
  auto parameters = std::make_shared<BaseDialogParams>();
  parameters->AssetName = DailyTasksDialogAsset;
  if (UIManager* ui = UIManager::Installed()) ui->ShowDialog(std::move(parameters));
}

void DailyTasksCarouselView::OnClaimGroupClicked() {
  if (isBusy_) return;
  isBusy_ = true;
  Common::TaskExtensions::WrapErrors(ClaimGroupReward());
}

Engine::Task<void> DailyTasksCarouselView::ClaimGroupReward() {
  // The page goes with the lobby while the claim or its chest is on screen.
  const auto alive = lifetime_.Watch();
  const game::PlayerCommandResult result = co_await game::Enqueue(ClaimAchievementGroupRewardCommand::Create(Group));
  if (!alive) co_return;
  if (result.successful() && result.has_generic_grants_command_result()) {
    std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                    result.generic_grants_command_result().grants().end());
    co_await ChestOverlayDialog::Display("gold", std::move(grants), false);
    if (!alive) co_return;
  }
  isBusy_ = false;
  if (AchievementsManager* achievements = Achievements()) co_await achievements->RefreshGroups();
  if (alive && !IsDestroyed()) Setup(data);
}

}  // namespace Vevidu::Game
