#include "match/screen/ChestOpenedRewardItem.h"

#include <string>

#include "common/text/CultureInfo.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

bool DrawnByLine(game::GrantType type) {
  switch (type) {
    case game::ResourceGrant:
    case game::RandomResourceGrant:
    case game::ExtendAdFreeGrant:
    case game::ExpiringResourceGrant:
    case game::DiscountedResourceGrant:
    case game::LootTableGrant: return true;
    default: return false;
  }
}

}  // namespace

bool ChestOpenedRewardItem::Render(const game::Grant& grant, bool includeAmtX) {
  RewardLineItem* view = line.Get();
  if (view == nullptr) return false;
  if (DrawnByLine(grant.grant_type())) {
    SafeSetExtensions::SafeSetActive(leagueIcon, false);
    view->Render(grant);
  } else if (grant.grant_type() == game::LeagueScoreGrant) {
    view->CleanUp();
    SafeSetExtensions::SafeSetActive(view->Container, true);
    SafeSetExtensions::SafeSetActive(leagueIcon, true);
    SafeSetExtensions::SafeSetText(view->QuantityLabel,
                                   Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{grant.grant_amount()}));
  } else {
    return false;
  }
  if (includeAmtX && view->QuantityLabel) view->QuantityLabel->SetText("x" + view->QuantityLabel->Text());
  return true;
}

}  // namespace Vevidu::Game
