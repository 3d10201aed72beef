/*
 * Turns the player's active offers into shop items. GetActiveLtos supplies them in display order,
 * IsListedInShop filters them, and the player's offer state decides which package each item sells.
 */
#include "schema/game/shop/LimitedTimeOfferShopDataSource.h"

#include <vector>

#include "schema/game/shop/LTOItem.h"
#include "schema/game/shop/LTOPresentation.h"

namespace game {
namespace {

const LTOState* FindState(const Player* player, std::int32_t etid) {
  if (player == nullptr) return nullptr;
  const auto found = player->lto_state().find(etid);
  return found == player->lto_state().end() ? nullptr : &found->second;
}

std::int32_t ChooseIap(const LimitedTimeOfferComponent& lto, const LTOState* state) {
  if (lto.lto_items().empty()) return lto.iap_entity_template_id();
  std::int32_t chosen = 0;
  for (const LTOItem& item : lto.lto_items()) {
    // There is no early exit, so the last unbought package wins: of three with the third bought,
    // the second is chosen. If all are bought, the 0 stays.
    if (!IsPurchased(item, state)) chosen = item.iap_entity_template_id();
  }
  return chosen;
}

}  // namespace

ShopItemList FetchContents(const LimitedTimeOfferShopDataSource& source, ILTOManager& ltos,
                           const TemplateNameOf& templateNames, const Player* currentPlayer) {
  ShopItemList items;
  const std::vector<const EntityTemplate*> active = ltos.GetActiveLtos(true);
  // Values below 1 are handled before the cast, which would turn a negative one into a huge limit.
  const std::size_t limit = source.max_ltos() < 1 ? active.size() : static_cast<std::size_t>(source.max_ltos());
  // The limit counts offers looked at, not items made: with a limit of 3 and one unlisted offer
  // among them, 2 items result.
  for (std::size_t examined = 0; examined < limit && examined < active.size(); ++examined) {
    if (active[examined] == nullptr) continue;
    const EntityTemplate& offer = *active[examined];
    const LimitedTimeOfferComponent& lto = offer.components().lto();
    if (!IsListedInShop(lto)) continue;
    ShopItem& item = items.AddNew();
    item.set_item_id(templateNames(offer.entity_template_id()));
    item.set_lto_entity_template_id(offer.entity_template_id());
    item.set_item_height(lto.presentation().shop_item_height());
    item.mutable_item_layout()->set_path(lto.presentation().shop_item_path());
    item.set_iap_entity_template_id(ChooseIap(lto, FindState(currentPlayer, offer.entity_template_id())));
  }
  return items;
}

}  // namespace game
