#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/shop/content_shop.pb.h"
#include "game/templates/content_grants.pb.h"
#include "services/promocodes/PromoCodeResults.h"
#include "ui/widgets/ListCellData.h"

namespace Vevidu::Services::PromoCodes {
class PromoCodeManager;
}

namespace Vevidu::Game {

class Player;
class ShopDialog;

// One shelf of a shop with the items its contributing data sources offer.
struct ShopShelfCatalog {
  std::string ShelfName;
  const game::ShopShelf* Shelf = nullptr;
  game::ShopCatalog Catalog;
};

// One item as the shop shows it: a cell of the shop's list. The shop dialog
// that shows it is set by the dialog.
struct ShopViewItem : ListCellData {
  ShopViewItem() = default;
  ShopViewItem(game::ShopItem item, const game::ShopShelf* shelf, std::string shelfName)
      : ShopItem(std::move(item)), ContainingShelf(shelf), ContainingShelfName(std::move(shelfName)) {}

  game::ShopItem ShopItem;
  const game::ShopShelf* ContainingShelf = nullptr;
  std::string ContainingShelfName;
  Engine::Ref<ShopDialog> ContainingDialog;
};

struct ShopViewShelf {
  std::string ShelfName;
  const game::ShopShelf* Shelf = nullptr;
  std::vector<ShopViewItem> Items;
};

// What the player may see of a shop now, in the order of its shelves.
struct ShopView {
  std::vector<ShopViewShelf> AllVisibleShelves;
};

// The result of a promotion code.
struct PromotionOffer {
  std::string PromoCode;
  bool Successful = false;
  std::int32_t ErrorCode = 0;
  bool IsApplied = false;
  std::vector<game::Grant> ResourceGrants;
  Services::PromoCodes::PendingPromotion PendingPromotion;
};

// The shop's catalogue: shelves with the items of their data sources, and the
// visible view of them; and promotion codes, checked and claimed through the
// promotion-code client and granted by command. Keeps nothing between calls.
class ShopManager {
 public:
  static constexpr const char* ShopTabPowerups = "powerups";
  static constexpr const char* ShopTabSpecial = "special";
  static constexpr const char* ShopTabIap = "iap";

  // `promoCodes` may be null until the services are known (SetPromoCodes).
  explicit ShopManager(Services::PromoCodes::PromoCodeManager* promoCodes = nullptr) : promoCodes_(promoCodes) {}
  ~ShopManager();
  ShopManager(const ShopManager&) = delete;
  ShopManager& operator=(const ShopManager&) = delete;
  // Installs this manager for the shop's screens, and claims again what the
  // record holds unclaimed.
  void Init();
  // The manager the shop's screens read; null while none is installed.
  static ShopManager* Installed();
  void SetPromoCodes(Services::PromoCodes::PromoCodeManager* promoCodes) { promoCodes_ = promoCodes; }

  ShopView GetMainView() const;
  ShopView GetView(std::int32_t shopId) const;
  // Every shelf, visible or not, in content order; none when the shop cannot be read.
  std::optional<std::vector<ShopShelfCatalog>> FetchAll(Player& player, std::int32_t shopEntityTemplateId,
                                                        Common::DateTime currentTime) const;
  game::ShopCatalog FetchShelfContents(Player& player, const game::ShopShelf& shelf, Common::DateTime currTime) const;
  std::vector<ShopViewItem> ToView(const google::protobuf::RepeatedPtrField<game::ShopItem>& items,
                                   const std::string& shelfName, const game::ShopShelf& shelf) const;

  // Checks the code; with `autoApply` grants its goods by command, then,
  // with the record saved, claims it.
  Engine::Task<PromotionOffer> ApplyPromotionCode(std::string promotionCodeIn, bool autoApply);
  // Claims each granted code whose claim the service has not counted (one
  // that failed, or that the app died in); a voucher goes from the record
  // once the service has answered for it, taking back the code's goods when
  // the service refused it.
  Engine::Task<void> ClaimUnclaimedPromotions();

  // A promotion's contents, one "name, amount" a line, as resource grants;
  // none, with the offer's error code set to 1000, when a line does not read.
  static std::optional<std::vector<game::Grant>> ParseContents(Player& player, const std::string& contents);

 private:
  // The error code of a claim the service refused for good, whose goods were then taken back; 0 otherwise.
  static Engine::Task<std::int32_t> ClaimPromotion(Services::PromoCodes::PromoCodeManager& promoCodes,
                                                   std::string promotionCode,
                                                   Services::PromoCodes::PendingPromotion voucher);
  // True when the service answered for the code itself, so a repeat cannot change the answer.
  static bool IsFinalClaimAnswer(std::int32_t errorCode);

  Services::PromoCodes::PromoCodeManager* promoCodes_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
