/*
 * Fills a reward widget from a grant: Setup turns away grants of another type, and
 * SetupResourceGrant sets the icon and the amount.
 */
#include "features/achievements/screens/AchievementUIRewardItem.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/ui/Image.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool AchievementUIRewardItem::Setup(const game::Grant& grant) {
  // Nothing has been touched yet, so earlier contents stay and the caller must hide the item.
  if (grant.grant_type() != game::ResourceGrant) return false;
  SetupResourceGrant(grant);
  return true;
}

void AchievementUIRewardItem::SetupResourceGrant(const game::Grant& grant) {
  UIManager* manager = UIManager::Installed();
  if (manager != nullptr && rewardIcon)
    Common::TaskExtensions::WrapErrors(manager->SetIcon(*rewardIcon, grant.grant_subject_id()));
  const std::string amount = std::to_string(grant.grant_amount());
  // Written without waiting for the icon.
  Common::SafeSetExtensions::SafeSetText(rewardAmount, includeX ? "x" + amount : amount);
}

}  // namespace Vevidu::Game
