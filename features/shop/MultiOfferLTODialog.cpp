/*
 * Fills the dialog's slots with the products of one offer and starts the purchase of whichever is
 * clicked. The base Show loads the config and state, then calls SetPurchaseDetails here, which
 * pairs each product with whether it can still be bought. A click passes that product's own id to
 * the base BeginPurchase, so the base's single product stays unset.
 */
#include "features/shop/MultiOfferLTODialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/shop/LTOBundleItem.h"
#include "features/store/lto/LTOCommands.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MultiOfferLTODialog"); }

bool Bought(const game::LTOState& state, std::int32_t iapEtid) {
  const auto& bought = state.purchased_etids();
  return std::find(bought.begin(), bought.end(), iapEtid) != bought.end();
}

}  // namespace

void MultiOfferLTODialog::Show() {
  LTOPromptDialog::Show();
  // config_ can still be null here, because the base Show returns early when the parameters or the
  // offer's template are not found.
  if (StaticHeaderText && config_ != nullptr)
    StaticHeaderText->SetText(Common::Loc::alize(game::IAPLocalizationSheet, config_->title_key()));
}

void MultiOfferLTODialog::SetPurchaseDetails() {
  std::vector<std::pair<game::LTOItem, bool>> items;
  for (const game::LTOItem& item : config_->lto_items())
    items.emplace_back(item, !Bought(*state_, item.iap_entity_template_id()));
  // Bought products stay in the list as disabled, so it is empty only when the config lists no
  // products at all, not when everything was bought.
  if (items.empty()) {
    Log().Error("tried to open multiOfferLto with no offers, marking complete");
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(MarkLTOCompleteCommand::Create(ltoEntityTemplate_->entity_template_id(), true)));
    // Resets state_, which tells the base Show to stop after this call.
    Close();
    return;
  }
  PopulateLTOBundleItemFromLTOItems(
      BundleItems, items, [this](const game::EntityTemplate& product) { OnPurchaseClicked(product); }, state_);
}

void MultiOfferLTODialog::PopulateLTOBundleItemFromLTOItems(
    const std::vector<Engine::Ref<LTOBundleItem>>& bundleItems,
    const std::vector<std::pair<game::LTOItem, bool>>& ltoItemsAndIsEnabled, const LTOBundleItem::ClickHandler& onClick,
    const std::optional<game::LTOState>& state) {
  // Hiding the slots first means those left over after the last product stay hidden.
  for (const auto& slot : bundleItems) {
    if (slot) slot->GetNode().SetActive(false);
  }
  std::size_t index = 0;
  for (const auto& [item, enabled] : ltoItemsAndIsEnabled) {
    // Products beyond the number of slots are not shown.
    if (index >= bundleItems.size()) break;
    LTOBundleItem* slot = bundleItems[index].Get();
    if (slot == nullptr || !slot->Render(&item, onClick, enabled)) continue;
    slot->GetNode().SetActive(true);
    slot->SetState(state);
    // Moves on only after a successful Render: if the second of three products renders nothing,
    // the first and third fill slots 0 and 1.
    ++index;
  }
}

void MultiOfferLTODialog::OnPurchaseClicked(const game::EntityTemplate& iapEt) {
  Common::TaskExtensions::WrapErrors(BeginPurchase(iapEt.entity_template_id()));
}

}  // namespace Vevidu::Game
