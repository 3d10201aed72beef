/*
 * Fills one reward cell from a grant: it shows the container, writes the amount, picks the
 * expiring or the default look, and requests the icon last. Text and look come before the service
 * lookup, so they are set even when there is no UI service or image for an icon.
 */
#include "features/shop/ProgressiveIAPRewardItem.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/AssetAddress.h"
#include "common/view/IUIManager.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/templates/content_localization.pb.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void ProgressiveIAPRewardItem::Setup(const game::Grant& reward, const game::AssetRef* boxAsset) {
  Common::SafeSetExtensions::SafeSetActive(container.Get(), true);
  // A box picture clears the amount instead of leaving it alone, so a reused cell keeps no old
  // number; without one, 5 reads "x5".
  if (amountText) amountText->SetText(boxAsset != nullptr ? "" : "x" + std::to_string(reward.grant_amount()));
  if (reward.grant_type() == game::ExpiringResourceGrant) {
    Common::SafeSetExtensions::SafeSetState(stateSwitch, "expiring_resource");
    // Whole hours, cut toward zero: 7,200 seconds read 2 and 5,400 read 1.
    if (timeLabel)
      timeLabel->SetText(Common::Loc::alize(game::General, "limited_time_resource_timer_2",
                                            {{"time", std::to_string(reward.expiring_seconds() / 3600)}}));
  } else {
    Common::SafeSetExtensions::SafeSetState(stateSwitch, "default");
  }
  Common::IUIManager* ui = ServiceLocator::UI();
  Engine::Image* image = icon.Get();
  if (ui == nullptr || image == nullptr) return;
  // The box picture wins over the grant's override icon, which wins over the subject's own icon.
  if (boxAsset != nullptr || reward.has_override_icon()) {
    const Common::AssetAddress address =
        Common::AssetAddress::FromRecord(boxAsset != nullptr ? *boxAsset : reward.override_icon());
    Common::TaskExtensions::WrapErrors(ui->SetIcon(*image, &address));
  } else {
    Common::TaskExtensions::WrapErrors(ui->SetIcon(*image, reward.grant_subject_id()));
  }
}

}  // namespace Vevidu::Game
