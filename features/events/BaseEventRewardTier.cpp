/*
 * Fills one reward tier's widgets from its event reward, skipping widgets that are not bound. Only
 * resource grants of event tickets or premium currency reach the labels.
 */
#include "features/events/BaseEventRewardTier.h"

#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "schema/game/competitions/BaseEventReward.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void BaseEventRewardTier::Setup(const game::BaseEventReward& reward) {
  if (ChestSwtich) {
    // A tier without a chest type hides the chest node.
    ChestSwtich->GetNode().SetActive(!reward.chest_type().empty());
    ChestSwtich->SetState(reward.chest_type());
  }
  if (RankLabel) RankLabel->SetText(game::GetRewardTierLabel(reward));
  // A later grant of the same resource replaces the amount shown.
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  // Each flag turns true once a matching grant is found. Both containers are set at the end either
  // way, so a component reused for another tier does not keep showing the last one's currency.
  bool tickets = false;
  bool gems = false;
  for (const game::Grant& grant : reward.grants()) {
    if (grant.grant_type() != game::ResourceGrant) continue;
    if (grant.grant_subject_id() == KnownETs::ResourceEventTicket) {
      if (TicketAmount) TicketAmount->SetText(culture.FormatN0(std::int64_t{grant.grant_amount()}));
      tickets = true;
    } else if (grant.grant_subject_id() == KnownETs::PremiumCurrency) {
      if (GemAmount) GemAmount->SetText(culture.FormatN0(std::int64_t{grant.grant_amount()}));
      gems = true;
    }
  }
  if (GemContainer) GemContainer->SetActive(gems);
  if (TicketContainer) TicketContainer->SetActive(tickets);
}

}  // namespace Vevidu::Game
