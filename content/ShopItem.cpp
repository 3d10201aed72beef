/*
 * Works out what a shop item costs and which view shows it, both for the moment of the call. An
 * item without a cost list gets a single requirement built from the player's offer, so callers
 * treat both kinds of price alike. Pricing asks the player passed in, whereas the layout path is
 * checked for the current player.
 */
#include "content/ShopItem.h"

#include <algorithm>

#include "common/hub/GameTime.h"
#include "content/IPlayer.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "schema/game/shop/ShopItemLayout.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using Vevidu::Game::KnownETs;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopItem"); }

// The result points into the item's contents and is good only while they stay unchanged.
const Grant* FirstResourceGrant(const ShopItem& item) {
  const auto& contents = item.contents();
  const auto found = std::find_if(contents.begin(), contents.end(),
                                  [](const Grant& grant) { return grant.grant_type() == ResourceGrant; });
  return found == contents.end() ? nullptr : &*found;
}

}  // namespace

std::optional<CostRequirements> GetCost(const ShopItem& item, Vevidu::Game::IPlayer& player) {
  CostRequirements cost;
  if (item.has_requirements() && !item.requirements().cost().empty()) {
    // Stores addresses, so the item must outlive the returned list.
    for (const Requirement& requirement : item.requirements().cost()) cost.AddShared(requirement);
    return cost;
  }
  const Grant* grant = FirstResourceGrant(item);
  // A missing grant and a missing template both leave this null; once the check below is passed,
  // grant can't be null either.
  const EntityTemplate* resource = grant == nullptr ? nullptr : player.GetEntityTemplateById(grant->grant_subject_id());
  if (resource == nullptr) {
    Log().Error("Failed to find a resource for pricing purposes");
    return std::nullopt;
  }
  const auto offer = player.GetResourceOffer(resource->entity_template_id(), grant->grant_amount(),
                                             Vevidu::Game::GameTime::Now(), KnownETs::PremiumCurrency);
  if (!offer) {
    Log().Error("Failed to find an offer for pricing purposes " + std::to_string(resource->entity_template_id()));
    return std::nullopt;
  }
  Requirement& price = cost.AddNew();
  price.set_requirement_type(ResourceRequirement);
  price.set_check_type(GreaterThanOrEqualTo);
  // The currency is taken from the offer. An offer of 120 becomes the requirement to hold at least
  // 120 of it.
  price.set_check_subject_id(offer->CurrencyToPayEtid);
  price.set_check_amount(offer->CurrencyToPayAmount);
  return cost;
}

std::string GetItemLayoutPath(const ShopItem& item) {
  return GetLayoutPath(item.item_layout(), Vevidu::Game::RequirementChecks::ForCurrentPlayer());
}

}  // namespace game
