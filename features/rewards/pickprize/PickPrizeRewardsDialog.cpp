/*
 * Shows a run's rewards and lets the caller await the dialog. The rewards travel in the shared
 * parameters from Display to Show, and Close completes those same parameters with true.
 */
#include "features/rewards/pickprize/PickPrizeRewardsDialog.h"

#include <memory>
#include <utility>

#include "features/rewards/pickprize/PickPrizeDialogParams.h"
#include "features/rewards/pickprize/PickPrizeRewardRows.h"
#include "features/shop/ShopBundleSingleItem.h"

namespace Vevidu::Game {

Engine::Task<bool> PickPrizeRewardsDialog::Display(std::vector<game::Grant> rewards) {
  auto parameters = std::make_shared<PickPrizeDialogParams>(Asset);
  parameters->Rewards = std::move(rewards);
  return PickPrizeDialogParams::Show(std::move(parameters));
}

void PickPrizeRewardsDialog::Show() {
  if (const PickPrizeDialogParams* parameters = PickPrizeDialogParams::Of(BaseParameters())) {
    PickPrizeRewardRows::LayOut(parameters->Rewards, itemsPerRow, rewardContainer.Get(), rewardRowTemplate.Get(),
                                rewardItemTemplate.Get());
  }
}

void PickPrizeRewardsDialog::Close() {
  // Taken before the base class closes, so completing does not depend on what the dialog still
  // holds afterwards.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  PickPrizeDialogParams::Complete(parameters, true);
}

}  // namespace Vevidu::Game
