/*
 * Prices the purchase of one resource with another and carries it out. GetResourcePrice validates
 * both templates, looks for a conversion option whose requirements the player meets, and returns
 * an offer without changing anything; ExecuteOffer later applies that offer to the player. The
 * offer is the only link between the two steps and also carries the discount, whose own costs are
 * charged last.
 */
#include "player/rules/ResourceConversionManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/player/ResourceConversionStrategy.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ResourceConversionManager"); }

// Logs the reason and yields the empty result in one expression, so every refusal can leave with a
// single return.
std::optional<ResourceConversionOffer> Refuse(const std::string& reason) {
  Log().Error(reason);
  return std::nullopt;
}

// Describes the opposite side of the trade: the grant of the desired resource names what was paid,
// and the payment names what was bought.
GrantContext ConversionContext(const std::string& source, std::int32_t exchangedEtid, std::int32_t exchangedQuantity) {
  return GrantContext(
      GrantContextType::ResourceConversion,
      GrantContext::StatsProperties{{StatsProp::additional_source, source},
                                    {StatsProp::exchanged_entity_template_name, ET::GetName(exchangedEtid)},
                                    {StatsProp::exchanged_quantity, exchangedQuantity}});
}

}  // namespace

std::optional<ResourceConversionOffer> ResourceConversionManager::GetResourcePrice(Player& player,
                                                                                   std::int32_t currencyDesiredEtid,
                                                                                   std::int32_t currencyDesiredAmount,
                                                                                   std::int32_t currencyToPayEtid,
                                                                                   Common::DateTime currentTime) {
  const std::string desired = std::to_string(currencyDesiredEtid);
  const std::string paying = std::to_string(currencyToPayEtid);
  // Zero is let through here; only amounts below it are refused.
  if (currencyDesiredAmount < 0) {
    return Refuse("Can't convert negative values " + std::to_string(currencyDesiredAmount));
  }
  // Both templates must be found before their components are read, as the lookup returns null for
  // an unknown id.
  const game::EntityTemplate* desiredEt = player.GetEntityTemplateById(currencyDesiredEtid);
  if (desiredEt == nullptr) return Refuse("Couldn't find entity template by id " + desired);
  const game::EntityTemplate* payingEt = player.GetEntityTemplateById(currencyToPayEtid);
  if (payingEt == nullptr) return Refuse("Couldn't find a using entity template by id " + paying);
  if (!desiredEt->components().has_resource()) return Refuse("Desired etid was not a resource " + desired);
  // Buying up to exactly the maximum is allowed.
  const std::int64_t after =
      static_cast<std::int64_t>(currencyDesiredAmount) + player.GetResourceValue(desiredEt, currentTime, true);
  // The sum is made in 64 bits, so a huge amount cannot wrap around and slip below the maximum.
  // With a maximum of 100 and 90 held, 10 more are accepted and 11 refused.
  if (player.GetResourceMaxValue(desiredEt) < after) {
    return Refuse("Purchasing this resource would cause the player to overflow " + desired + " " +
                  std::to_string(currencyDesiredAmount));
  }
  if (!payingEt->components().has_resource()) return Refuse("Source wasn't a resource " + paying);

  // Bound to this player and time, so conversion options are judged at the same moment as the
  // balances.
  const game::RequirementCheck requirements = game::RequirementCheck::For(player, currentTime);
  const auto quote = game::QuoteResourceConversion(desiredEt->components().resource().conversion_options(),
                                                   currencyToPayEtid, currencyDesiredAmount, requirements);
  if (!quote) return Refuse(desired + " could not be purchased with " + paying);

  ResourceConversionOffer offer;
  offer.CurrencyDesiredEtid = currencyDesiredEtid;
  offer.CurrencyDesiredAmount = currencyDesiredAmount;
  offer.CurrencyToPayEtid = currencyToPayEtid;
  offer.CurrencyToPayAmount = quote->price;
  offer.Discount = quote->discount;
  // 0 means that there is no discount, not that the full price was zero.
  offer.CurrencyToPayAmountWithoutDiscount = quote->discount != nullptr ? quote->price_before_discount : 0;
  const std::int64_t netExtra =
      static_cast<std::int64_t>(player.GetResourceValue(payingEt, currentTime, true)) - quote->price;
  // Clamped only to fit the field; Completeable uses the exact difference. Holding 30 at a price
  // of 50 gives -20 and an offer that is returned but not completeable, so a caller can still show
  // what is lacking.
  offer.NetExtra = static_cast<std::int32_t>(std::clamp<std::int64_t>(netExtra, INT32_MIN, INT32_MAX));
  offer.Completeable = netExtra >= 0;
  return offer;
}

// Applies the offer as it stands, without quoting again or reading Completeable, so the caller has
// to decide beforehand whether it may go through.
void ResourceConversionManager::ExecuteOffer(const ResourceConversionOffer& offer, Player& player,
                                             Common::DateTime currTime, const std::string& source) {
  player.GrantResource(offer.CurrencyDesiredEtid, offer.CurrencyDesiredAmount, currTime,
                       ConversionContext(source, offer.CurrencyToPayEtid, offer.CurrencyToPayAmount));
  // Payment is a grant of the negated price.
  player.GrantResource(offer.CurrencyToPayEtid, -offer.CurrencyToPayAmount, currTime,
                       ConversionContext(source, offer.CurrencyDesiredEtid, offer.CurrencyDesiredAmount));
  if (offer.Discount == nullptr) return;
  // Looked up only for discounted offers; a purchase without a discount works with no manager
  // installed.
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to charge the discount's costs with");
  // The purchase stands whether or not the discount's costs could be charged.
  requirements->AssessCosts(offer.Discount->requirements(),
                            {{StatsProp::additional_source, "ResourceConversionDiscount-" + source}});
}

}  // namespace Vevidu::Game
