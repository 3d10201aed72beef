/*
 * Draws a daily goal on top of the plain achievement row, adding the "new" marker and the
 * cool-down look. A claim either runs the base row's flying rewards or, without `skipChestReward`,
 * shows the grants in a chest and redraws the row through SetAchievement.
 */
#include "features/achievements/screens/AchievementUIDaily.h"

#include <optional>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/view/SafeSetExtensions.h"
#include "features/achievements/AchievementsManager.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

}  // namespace

void AchievementUIDaily::SetAchievement(std::shared_ptr<AchievementUICellData> cellData) {
  AchievementUI::Setup(std::move(cellData));
  // Comes before the early return, so a row that was cooling down loses that look even without an
  // achievement to show.
  SafeSetExtensions::SafeSetActive(cooldownStateObjs, false);
  AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr || data == nullptr || data->EntityTemplate == nullptr) {
    SafeSetExtensions::SafeSetActive(newStateObjs, false);
    return;
  }
  const game::EntityTemplate& et = *data->EntityTemplate;
  // The seen flag has to be read before it is set below, or the marker would never show. A goal
  // that is already claimable at its first showing gets no marker, yet still counts as seen
  // afterwards.
  SafeSetExtensions::SafeSetActive(newStateObjs,
                                   !manager->HasAchievementBeenSeen(et) && !manager->IsAchievementTierClaimable(et));
  // Seen from now on: the marker shows on the first rendering only.
  manager->SetAchievementSeen(et);
}

void AchievementUIDaily::SetCooldown() {
  // Switches only these two sets; whatever the last SetAchievement drew stays as it was.
  SafeSetExtensions::SafeSetActive(cooldownStateObjs, true);
  SafeSetExtensions::SafeSetActive(newStateObjs, false);
}

void AchievementUIDaily::OnMatchEndClaimClicked() {
  if (_claiming) return;
  Common::TaskExtensions::WrapErrors(BeginClaim(nullptr));
}

Engine::Task<void> AchievementUIDaily::BeginClaim(Engine::Node* toTransform) {
  if (skipChestReward) {
    co_await AchievementUI::BeginClaim(toTransform);
    co_return;
  }
  AchievementsManager* manager = AchievementsManager::Installed();
  if (manager == nullptr || data == nullptr || data->EntityTemplate == nullptr) co_return;
  const Engine::Ref<AchievementUIDaily> self(*this);
  _claiming = true;
  const std::optional<std::vector<game::Grant>> granted =
      co_await manager->ClaimAchievementTierRewards(*data->EntityTemplate);
  if (!self) co_return;
  // An empty grant list opens no chest, but the row is still redrawn below.
  if (granted.has_value() && !granted->empty()) {
    co_await ChestOverlayDialog::Display("wood", *granted, false);
    if (!self) co_return;
  }
  // Runs after a failed claim too, so the row shows the manager's current state either way.
  SetAchievement(data);
  _claiming = false;
}

}  // namespace Vevidu::Game
