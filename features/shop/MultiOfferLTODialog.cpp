#include "features/shop/MultiOfferLTODialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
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
  if (StaticHeaderText && config_ != nullptr)
    StaticHeaderText->SetText(Common::Loc::alize(game::IAPLocalizationSheet, config_->title_key()));
}

void MultiOfferLTODialog::SetPurchaseDetails() {
  std::vector<std::pair<game::LTOItem, bool>> items;
  for (const game::LTOItem& item : config_->lto_items())
    items.emplace_back(item, !Bought(*state_, item.iap_entity_template_id()));
  if (items.empty()) {
    Log().Error("tried to open multiOfferLto with no offers, marking complete");
    Common::TaskExtensions::WrapErrors(
        game::Enqueue(MarkLTOCompleteCommand::Create(ltoEntityTemplate_->entity_template_id(), true)));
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
  for (const auto& slot : bundleItems) {
    if (slot) slot->GetNode().SetActive(false);
  }
  std::size_t index = 0;
  for (const auto& [item, enabled] : ltoItemsAndIsEnabled) {
    if (index >= bundleItems.size()) break;
    LTOBundleItem* slot = bundleItems[index].Get();
    if (slot == nullptr || !slot->Render(&item, onClick, enabled)) continue;
    slot->GetNode().SetActive(true);
    slot->SetState(state);
    ++index;
  }
}

void MultiOfferLTODialog::OnPurchaseClicked(const game::EntityTemplate& iapEt) {
  Common::TaskExtensions::WrapErrors(BeginPurchase(&iapEt));
}

void MultiOfferLTODialog::CheckForLTOCompletionOnPurchase(const game::EntityTemplate& iapEt) {
  Common::TaskExtensions::WrapErrors(CheckForLTOCompletionOnPurchaseAsync(iapEt.entity_template_id()));
}

Engine::Task<bool> MultiOfferLTODialog::CheckForLTOCompletionOnPurchaseAsync(std::int32_t iapEtid) {
  // The dialog may be gone when the command answers; keep what it needs.
  const game::EntityTemplate* offer = ltoEntityTemplate_;
  if (offer == nullptr) co_return false;
  co_await game::Enqueue(MarkLTOEtidPurchasedCommand::Create(offer->entity_template_id(), iapEtid));
  const game::Player* record = GameState::PlayerRecord();
  if (record == nullptr) co_return false;
  const auto found = record->lto_state().find(offer->entity_template_id());
  if (found == record->lto_state().end()) co_return false;
  for (const game::LTOItem& item : offer->components().lto().lto_items()) {
    if (!Bought(found->second, item.iap_entity_template_id())) co_return false;
  }
  Common::TaskExtensions::WrapErrors(game::Enqueue(MarkLTOCompleteCommand::Create(offer->entity_template_id(), true)));
  co_return true;
}

}  // namespace Vevidu::Game
