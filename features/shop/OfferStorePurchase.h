#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

// The store purchase procedure as the offer dialogs run it: the store check,
// the template checks, the busy overlay around the store's answer, the
// cancelled alert where the dialog has one, and the celebration of the
// product's own goods, awaited. Only the options differ between dialogs.
class OfferStorePurchase {
 public:
  enum class CancelledAlert { None, SystemLayer, NormalLayer };

  struct Options {
    std::string location;
    std::string overlayTitle;
    CancelledAlert cancelledAlert = CancelledAlert::None;
    bool celebrateOnSystemLayer = true;
    // Off: straight to the store call, whether or not the store has loaded,
    // and no look at the product's store fields.
    bool checkStore = true;
    // The limited-time offer dialog logs the reason after "Failed to purchase - ".
    bool logFailureReason = false;
    // Shown from the overlay's start to its end, when given.
    Engine::Ref<Engine::Node> clickCatch;
    // Runs after a success, before the celebration.
    std::function<void(const game::EntityTemplate&)> onSucceeded;
    // The limited-time offer the product is bought from: its sale marks it bought.
    std::int32_t offerEtid = 0;
  };

  // The fixed title of most offer dialogs' busy overlay, not localized.
  static constexpr const char* ProcessingOrder = "Processing your order!";

  // True when the goods were granted. A product id the content lacks logs and answers false. It holds the id,
  // not the template: the content and the store are looked up again after each wait.
  static Engine::Task<bool> Run(std::int32_t productEtid, Options options);

  // Waits for a dialog's sale in a flow of its own, not the dialog's: the
  // store's manager grants the goods whatever becomes of the dialog, and its
  // caller hears the truth. A sale answers `answer` true as soon as it is
  // known; then `endInDialog` runs with the outcome and says whether its
  // dialog was still there; when it was not, `answer` hears the outcome.
  static void Settle(Engine::Task<bool> sale, Engine::Promise<bool> answer, std::function<bool(bool)> endInDialog);

  // The product's store price once the store has loaded, else "buy_button_text".
  static std::string BuyLabel(const game::EntityTemplate* product);
  static std::vector<game::Grant> IapGrants(const game::EntityTemplate* product);
  // Fills the rows with the product's goods, ad-free time included, no notices.
  static void FillRows(const std::vector<Engine::Ref<ShopBundleSingleItem>>& rows,
                       const std::vector<game::Grant>& grants, bool includeX, bool preferHeroIcon);
  // The template of that id for the current player; null when there is none.
  static const game::EntityTemplate* Template(std::int32_t id);
};

}  // namespace Vevidu::Game
