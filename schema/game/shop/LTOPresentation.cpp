/*
 * Picks an offer's views from its optional presentation and falls back to the standard paths where
 * that is missing or leaves a path empty.
 */
#include "schema/game/shop/LTOPresentation.h"

namespace game {

std::string GetLTODialogPath(const LimitedTimeOfferComponent& offer) {
  const bool named = offer.has_presentation() && !offer.presentation().dialog_path().empty();
  return named ? offer.presentation().dialog_path() : DefaultLTODialogPath;
}

std::string GetLTOHudPath(const LimitedTimeOfferComponent& offer) {
  // Shares the test with HasHomeTabButton, so the standard path comes back exactly when that is
  // false.
  return HasHomeTabButton(offer) ? offer.presentation().hud_path() : DefaultLTOHudButtonPath;
}

bool HasHomeTabButton(const LimitedTimeOfferComponent& offer) {
  return offer.has_presentation() && !offer.presentation().hud_path().empty();
}

bool IsListedInShop(const LimitedTimeOfferComponent& offer) {
  return offer.has_presentation() && !offer.presentation().shop_item_path().empty() &&
         offer.presentation().shop_item_height() > 0;
}

}  // namespace game
