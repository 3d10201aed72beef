/*
 * Shows the piggy bank and sells its content. Show takes the source from the parameters, fills the
 * widgets through Setup and marks the dialog as seen, which ShouldAutoShow reads later. A purchase
 * runs in the static coroutine Sell, which holds a reference to the dialog and reports back
 * through EndPurchase; purchasing_ blocks closing and second clicks until then. After a sale come
 * the celebration and, depending on the tier, a follow-up dialog.
 */
#include "features/shop/PiggyBankDialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/PiggyBankFollowUpDialogs.h"
#include "features/shop/ShopDialog.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

std::string Amount(std::int32_t amount) { return Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{amount}); }

void MoveToHeight(Engine::Node* marker, const ProgressBar& bar, float fraction) {
  if (marker == nullptr) return;
  const Engine::Vec2 at = marker->Rect().AnchoredPosition();
  // Only the height changes; the marker keeps its horizontal place from the layout.
  marker->Rect().SetAnchoredPosition({at.x, bar.GetProgressBarHeight(fraction)});
}

// The bank's goods as the manager sells them, made before the sale resets the bank.
game::Grant CelebratedGrant(const PiggyBankManager& bank) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(bank.GetComponent().resource_etid());
  grant.set_grant_amount(PiggyBankDialog::ShownAmount(bank));
  return grant;
}

}  // namespace

void PiggyBankDialog::Display(std::string source) {
  if (UIManager* manager = UIManager::Installed())
    manager->ShowDialog(std::make_shared<PiggyBankDialogParams>(std::move(source)));
}

// The stored amount can be above the fill amount, so it is capped: 1,100 stored in a bank of 1,000
// shows as 1,000. The celebrated grant uses the same figure, so it matches what the player saw.
std::int32_t PiggyBankDialog::ShownAmount(const PiggyBankManager& bank) {
  return std::min(bank.GetState(nullptr).amount(), bank.GetComponent().fill_amount());
}

bool PiggyBankDialog::ShouldAutoShow() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  Player* player = GameState::Player();
  if (bank == nullptr || player == nullptr || !bank->IsUnlocked()) return false;
  // An unlocked bank the player has not yet seen opens by itself; once Show has set the flag, the
  // purchase reminder's own rule decides.
  if (!player->CheckFlag(SeenFlag, false, 0)) return true;
  return PiggyBankPurchaseDialog::ShouldShow();
}

void PiggyBankDialog::Show() {
  BaseDialog::Show();
  // Must come before Setup, which sends source_ with the view event.
  if (auto parameters = std::dynamic_pointer_cast<PiggyBankDialogParams>(BaseParameters()))
    source_ = parameters->source;
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr) return;
  Setup(*bank);
  if (bank->CanPurchase()) Common::TaskExtensions::WrapErrors(bank->ResetPurchaseReminder());
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

void PiggyBankDialog::Setup(PiggyBankManager& bank) {
  const game::PiggyBankComponent& config = bank.GetComponent();
  const std::int32_t shown = ShownAmount(bank);
  if (bodyText)
    bodyText->SetText(
        Common::Loc::alize(game::General, "piggybankdialog_bodytext", {{"amt", Amount(config.purchase_amount())}}));
  if (stateSwitch) stateSwitch->SetState(bank.CanPurchase() ? "open" : "default");
  const float fill = static_cast<float>(config.fill_amount());
  // Heights are fractions of the fill amount: 400 shown of 1,000 puts the marker at 0.4. A fill
  // amount of zero gives 0 instead of a division by zero.
  const float shownFraction = fill > 0 ? static_cast<float>(shown) / fill : 0;
  if (ProgressBar* bar = progressBar.Get()) {
    bar->Setup(shown, config.fill_amount());
    MoveToHeight(coinAmountContainer.Get(), *bar, shownFraction);
    MoveToHeight(purchaseAmountContainer.Get(), *bar,
                 fill > 0 ? static_cast<float>(config.purchase_amount()) / fill : 0);
  }
  if (coinAmountText) coinAmountText->SetText(Amount(shown));
  if (fullCoinAmountText) fullCoinAmountText->SetText(Amount(config.fill_amount()));
  if (purchaseCoinAmountText) purchaseCoinAmountText->SetText(Amount(config.purchase_amount()));
  const game::EntityTemplate* product = OfferStorePurchase::Template(config.iap_etid());
  IIAPManager* iap = ServiceLocator::IapManager();
  if (iapPriceText && product != nullptr && iap != nullptr)
    iapPriceText->SetText(iap->StoreFieldsOf(product->components().iap()).LocalizedPrice);
  Stats::Count(StatsAction::piggy_view_ui, {{StatsProp::filled_by, shownFraction}, {StatsProp::trigger, source_}});
}

void PiggyBankDialog::Close() {
  // While a purchase runs, the dialog stays open so that its outcome can still reach it.
  if (purchasing_) return;
  BaseDialog::Close();
}

void PiggyBankDialog::OnPurchaseClicked() {
  if (purchasing_) return;
  purchasing_ = true;
  Common::TaskExtensions::WrapErrors(Sell(Engine::Ref<PiggyBankDialog>(*this)));
}

void PiggyBankDialog::EndPurchase(bool bought) {
  // Cleared before Close, which would otherwise return without closing.
  purchasing_ = false;
  if (bought) Close();
}

void PiggyBankDialog::OnPlayClicked() { Common::TaskExtensions::WrapErrors(BeginPlayNow()); }

void PiggyBankDialog::OnHelpClicked() { PiggyBankTutorialDialog::Display(); }

Engine::Task<void> PiggyBankDialog::Sell(Engine::Ref<PiggyBankDialog> dialog) {
  const auto end = [&dialog](bool bought) {
    // The reference is read anew at each call because the dialog may have gone during a wait. The
    // sale then carries on without it, celebration included.
    PiggyBankDialog* open = dialog.Get();
    if (open != nullptr && !open->GetNode().IsPendingDestroy()) open->EndPurchase(bought);
  };
  // The store check comes last, so its alert appears only for a bank that can be bought. Despite
  // the name, a true result lets the sale go on.
  const PiggyBankManager* shown = ServiceLocator::PiggyBank();
  // Without a loaded store the player hears why, as from every other seller.
  if (shown == nullptr || !shown->CanPurchase() || !co_await ShopDialog::CheckIAPNotLoaded(nullptr)) {
    end(false);
    co_return;
  }
  // Asked again after the alert's wait: a restart meanwhile replaces the manager.
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr || !bank->CanPurchase()) {
    end(false);
    co_return;
  }
  std::vector<game::Grant> celebrated = {CelebratedGrant(*bank)};
  bool bought = false;
  try {
    bought = co_await bank->Purchase();
  } catch (...) {
    // Without this a failed purchase would leave purchasing_ set, and the dialog could no longer
    // be closed. The rethrow leaves the error to WrapErrors.
    end(false);
    throw;
  }
  // Ends the purchase before the celebration, so after a sale this dialog closes first; an
  // unsuccessful one leaves it open for another try.
  end(bought);
  if (!bought) co_return;
  co_await IAPCelebrationDialog::Display(std::move(celebrated), true);
  // Read after the sale advanced the tier: the third purchase of a cycle brings it back to 1.
  // The manager is asked again: a restart during the celebration replaces it.
  if (PiggyBankManager* now = ServiceLocator::PiggyBank(); now != nullptr && now->GetTier() > 1)
    PiggyBankPurchasedDialog::Display();
}

Engine::Task<void> PiggyBankDialog::BeginPlayNow() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) co_return;
  // The dialog stays open when no match was begun.
  if (co_await pellmora->BeginPlayAnyMatch(PlaySource)) Close();
}

}  // namespace Vevidu::Game
