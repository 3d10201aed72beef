#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/player/player.pb.h"
#include "game/shop/tuning_shop.pb.h"
#include "schema/game/shop/ILTOManager.h"
#include "schema/game/shop/ShopItemList.h"

namespace game {

// The name the loaded content index gives a template id (the template
// manager's GetEntityTemplateName), which names an offer's shop item.
using TemplateNameOf = std::function<std::string(std::int32_t)>;

// One new shop item for each active offer with a shop presentation, in
// display order. At most `max_ltos` offers are examined (all of them when it
// is below 1), those skipped for lacking a presentation included. Each item is
// named after its offer template in the content index and buys the offer's own
// IAP template, or for an offer of several items the last item
// `currentPlayer` has not bought in the offer's current run (0 once all are
// bought). Logs nothing.
ShopItemList FetchContents(const LimitedTimeOfferShopDataSource& source, ILTOManager& ltos,
                           const TemplateNameOf& templateNames, const Player* currentPlayer);

}  // namespace game
