/*
 * Opens the bank's three smaller dialogs through the installed UI manager, each with new
 * parameters, and does nothing while no manager is installed. The purchase reminder also decides
 * whether it is due and, on each showing, has the bank reset its reminder, so that ShouldShow
 * stays false until the new time comes.
 */
#include "features/shop/PiggyBankFollowUpDialogs.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

template <class TParams>
void ShowDialog() {
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::make_shared<TParams>());
}

}  // namespace

void PiggyBankPurchasedDialog::Display() { ShowDialog<PiggyBankPurchasedDialogParams>(); }

void PiggyBankTutorialDialog::Display() { ShowDialog<PiggyBankTutorialDialogParams>(); }

void PiggyBankPurchaseDialog::Display() { ShowDialog<PiggyBankPurchaseDialogParams>(); }

bool PiggyBankPurchaseDialog::ShouldShow() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr || !bank->CanPurchase()) return false;
  const game::PiggyBankState state = bank->GetState(nullptr);
  // A buyable bank with no reminder time stored prompts at once; otherwise it prompts from the
  // stored moment on, that moment included.
  return !state.has_next_purchase_reminder_at() ||
         GameTime::Now() >= game::ToDateTime(state.next_purchase_reminder_at());
}

void PiggyBankPurchaseDialog::Show() {
  BaseDialog::Show();
  if (PiggyBankManager* bank = ServiceLocator::PiggyBank())
    Common::TaskExtensions::WrapErrors(bank->ResetPurchaseReminder());
}

}  // namespace Vevidu::Game
