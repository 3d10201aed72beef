#pragma once

#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/shop/LTOBundleItem.h"
#include "features/shop/LTOPromptDialog.h"
#include "game/shop/tuning_offers.pb.h"

namespace Vevidu::Game {

class LTOBundleItem;

// The offer of several products, one slot each; a product is bought at most
// once a run, and the offer is complete once every product was bought. The
// bought ones stay on show, disabled.
class MultiOfferLTODialog : public LTOPromptDialog {
  ENGINE_COMPONENT(MultiOfferLTODialog)
  ENGINE_REFS(LTOPromptDialog, StaticHeaderText, BundleItems)
 public:
  void Show() override;
  void SetPurchaseDetails() override;

  void OnPurchaseClicked(const game::EntityTemplate& iapEt);
  // Each pair in order takes the next free slot; one that renders nothing leaves it to the next.
  static void PopulateLTOBundleItemFromLTOItems(const std::vector<Engine::Ref<LTOBundleItem>>& bundleItems,
                                                const std::vector<std::pair<game::LTOItem, bool>>& ltoItemsAndIsEnabled,
                                                const LTOBundleItem::ClickHandler& onClick,
                                                const std::optional<game::LTOState>& state);

  Engine::Ref<TextLabel> StaticHeaderText;
  std::vector<Engine::Ref<LTOBundleItem>> BundleItems;
};

}  // namespace Vevidu::Game
