/*
 * Shows the rewards at stake after a lost pick and sells a retry for coins. Display stores the
 * rewards in the parameters, Show reads them back, and Continue asks the manager to retry. Close
 * counts the outcome and answers with purchased_, which stays false unless the retry went through.
 */
#include "features/rewards/pickprize/PickPrizeLoseDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "features/rewards/pickprize/PickPrizeDialogParams.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/rewards/pickprize/PickPrizeRewardRows.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopDialog.h"
#include "player/ports/IStats.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> PickPrizeLoseDialog::Display(std::vector<game::Grant> rewards) {
  auto parameters = std::make_shared<PickPrizeDialogParams>(Asset);
  parameters->Rewards = std::move(rewards);
  return PickPrizeDialogParams::Show(std::move(parameters));
}

void PickPrizeLoseDialog::Show() {
  if (const PickPrizeDialogParams* parameters = PickPrizeDialogParams::Of(BaseParameters())) {
    PickPrizeRewardRows::LayOut(parameters->Rewards, itemsPerRow, rewardContainer.Get(), rewardRowTemplate.Get(),
                                rewardItemTemplate.Get());
  }
  if (coinCostText) coinCostText->SetText(std::to_string(PickPrizeManager::Installed().GetRetryCoinCost()));
}

void PickPrizeLoseDialog::OnContinueClicked() { Common::TaskExtensions::WrapErrors(Continue()); }

Engine::Task<void> PickPrizeLoseDialog::Continue() {
  // Guards the coroutine: the dialog may be gone once the retry returns, and purchased_ must not
  // be touched then.
  const Engine::Ref<PickPrizeLoseDialog> self(*this);
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  const bool paid = co_await manager.Retry(manager.GetRetryCoinCost());
  if (!self) co_return;
  // Too few coins lead to the shop; this dialog is not closed, so continue can be pressed again.
  if (!paid) {
    Common::TaskExtensions::WrapErrors(ShopDialog::Display(ShoppingContext::Coins, ShopSource));
    co_return;
  }
  // Set before Close, which both counts and returns it.
  purchased_ = true;
  Close();
}

void PickPrizeLoseDialog::Close() {
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  if (IStats* stats = ServiceLocator::Stats()) {
    // Counted before Complete, so the stage is read before the waiting code gets its answer.
    stats->Count(StatsAction::pap_pay_to_continue,
                 {{StatsProp::level, PickPrizeManager::Installed().GetState().stage()},
                  {StatsProp::accepted, std::string(purchased_ ? "true" : "false")}});
  }
  PickPrizeDialogParams::Complete(parameters, purchased_);
}

}  // namespace Vevidu::Game
