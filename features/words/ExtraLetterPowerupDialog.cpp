/*
 * Shows the offer, prices it by experiment variant and answers through a promise held in the
 * dialog's parameters. Display hands out the promise's task, Show sets the cost that OnBuyClicked
 * compares with the player's coins, and Close gives the answer.
 */
#include "features/words/ExtraLetterPowerupDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "match/screen/IMatchShop.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> ExtraLetterPowerupDialog::Display(IMatchShop* shop) {
  auto parameters = std::make_shared<Params>();
  parameters->shop = shop;
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void ExtraLetterPowerupDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<Params>(BaseParameters());
  Player* player = GameState::Player();
  IExperimentManager* experiments = player != nullptr ? player->Experiments() : nullptr;
  // Without a player or experiments the variant is 0, which gives the regular cost of 90.
  const std::int32_t variant = experiments != nullptr ? experiments->GetVariant(ExperimentName, 0, true) : 0;
  cost_ = CostOf(variant);
  if (costLabel) costLabel->SetText(std::to_string(cost_));
  if (StateSwitch) StateSwitch->SetState(std::to_string(variant));
}

void ExtraLetterPowerupDialog::OnBuyClicked() {
  Player* player = GameState::Player();
  // No player counts as no coins, so the purchase cannot go through.
  const std::int32_t coins = player != nullptr ? player->GetResourceValue(KnownETs::Coins, GameTime::Now(), true) : 0;
  if (coins < cost_) {
    if (parameters_ && parameters_->shop != nullptr) {
      Common::TaskExtensions::WrapErrors(parameters_->shop->Display(ShoppingContext::Coins, "extra_letter_powerup"));
    }
    return;
  }
  purchase_ = true;
  Close();
}

// The answer is given here for a purchase and a dismissal alike; purchase_ is true only after an
// affordable buy. TrySetResult lets a repeated close pass without setting a second answer.
void ExtraLetterPowerupDialog::Close() {
  if (parameters_) parameters_->promise.TrySetResult(purchase_);
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
