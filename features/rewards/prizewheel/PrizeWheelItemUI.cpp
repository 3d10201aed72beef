/*
 * Fills a wedge from its prize record in one pass: amount first, then icon, timer and chest state.
 * The amount needs only the grant; the later steps run only once the grant's subject resolves to a
 * template.
 */
#include "features/rewards/prizewheel/PrizeWheelItemUI.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/text/StringUtils.h"
#include "common/time/TimeSpan.h"
#include "common/view/AssetAddress.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void PrizeWheelItemUI::Setup(const game::PrizeWheelItem& prizeWheelItem) {
  const game::Grant& grant = prizeWheelItem.grant();
  if (amountText) {
    const std::string amount = std::to_string(grant.grant_amount());
    // With includeX set, an amount of 10 reads "x10", otherwise "10".
    amountText->SetText(includeX ? "x" + amount : amount);
  }
  const game::EntityTemplate* subject = ET::Get(grant.grant_subject_id());
  if (subject == nullptr) {
    Engine::Logger::Get(LoggerName).Error("failed to get ET for prize wheel item");
    return;
  }
  UIManager* manager = UIManager::Installed();
  if (itemIcon && manager != nullptr && subject->components().has_asset()) {
    // An override icon on the grant wins over the subject's own.
    if (grant.has_override_icon()) {
      const Common::AssetAddress address = Common::AssetAddress::FromRecord(grant.override_icon());
      Common::TaskExtensions::WrapErrors(manager->SetIcon(*itemIcon, &address));
    } else {
      Common::TaskExtensions::WrapErrors(manager->SetIcon(*itemIcon, grant.grant_subject_id()));
    }
  }
  if (TimerLabel) {
    // Cleared first, so a wedge set up again with a prize that doesn't expire drops the earlier
    // time.
    TimerLabel->SetText("");
    if (grant.grant_type() == game::ExpiringResourceGrant) {
      TimerLabel->SetText(Common::StringUtils::FormatTime(Common::TimeSpan::FromSeconds(grant.expiring_seconds()), 2));
    }
  }
  // An empty chest type leaves the switch's state unchanged.
  if (ChestSwitch && !prizeWheelItem.chest_type().empty()) ChestSwitch->SetState(prizeWheelItem.chest_type());
}

}  // namespace Vevidu::Game
