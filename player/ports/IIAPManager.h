#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/IAPComponent.h"

namespace Platform::Attribution {
struct AdjustAttribution;
}

namespace Vevidu::Game {

// The answer of a consumable store purchase. `Successful` only once the
// goods are granted; `ErrorReason` is the store's failure reason by name
// ("UserCancelled" when the player cancelled), "GrantFailed" or
// "iap_transaction_failed_no_mapping"; unset until a failure sets it.
struct PurchaseResult {
  bool Successful = false;
  std::optional<std::string> ErrorReason;
};

// The store service every seller goes through, in the platform store's
// stead: the catalogue of store products made from content, the store's
// initialisation, purchases and restores. Main thread only.
class IIAPManager {
 public:
  virtual ~IIAPManager() = default;
  virtual void PreInit() = 0;
  // Builds the catalogue and starts the store; ends with the store's answer:
  // true once loaded (or when the store has no products at all), false on
  // another failure. Never ends while the store does not answer.
  virtual Engine::Task<bool> Init() = 0;
  // `purchaseGrants` (may be null) come after the product's own grants.
  virtual Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& et, const std::string& location,
                                                          const std::vector<game::Grant>* purchaseGrants) = 0;
  // A consumable bought from a limited-time offer: the sale's grant also
  // records the offer as bought, so no crash can leave a bought once-only
  // offer on sale. 0: no offer, as PurchaseConsumable.
  virtual Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                                     std::int32_t offerEtid) = 0;
  // True once the subscription is bought and active.
  virtual Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) = 0;
  // The catalogue's template with that id, or null; answers once Init has
  // built the catalogue, before the store has loaded.
  virtual const game::EntityTemplate* GetPurchaseableItem(std::int32_t entityTemplateId) const = 0;
  // The catalogue's templates of exactly that group, in catalogue order.
  virtual std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const = 0;
  virtual Engine::Task<bool> RecoverPurchases() = 0;
  virtual bool HasCompletedLoading() const = 0;
  // The product's price and store ids as last known: the content's defaults
  // until the store answers; empty for a product outside the catalogue.
  virtual game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& /*iap*/) const { return {}; }
  // Init's task; none before Init ran.
  virtual std::optional<Engine::Task<bool>> CompletionPromise() const = 0;
  // Each new install attribution; no store of this build uses it.
  virtual void ReceiveAdjustAttributionInformation(const Platform::Attribution::AdjustAttribution& /*attribution*/) {}
};

}  // namespace Vevidu::Game
