/*
 * Draws the bank's capped amount on a bar, a label and a state switch, and opens the main dialog
 * on a click. Setup does the drawing, called from Render and from the player's fill and reset
 * events. OnStart subscribes to those events and OnDestroy drops them with the same handlers,
 * subscribedTo_ telling which player holds them.
 */
#include "features/shop/PiggyBankHUDButton.h"

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/SafeSetExtensions.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool PiggyBankHUDButton::CanShow() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  return bank != nullptr && bank->IsUnlocked();
}

void PiggyBankHUDButton::Render() {
  BaseHUDButton::Render();
  Setup();
}

void PiggyBankHUDButton::OnClicked() { PiggyBankDialog::Display(Source); }

void PiggyBankHUDButton::OnStart() {
  if (Player* player = GameState::Player()) {
    game::SubscribePiggyBankFilledModelEvent(*player, {this, &PiggyBankHUDButton::OnBankEvent});
    game::SubscribePiggyBankResetModelEvent(*player, {this, &PiggyBankHUDButton::OnBankEvent});
    // Stays null when there is no player at start, and OnDestroy then has nothing to undo.
    subscribedTo_ = player;
  }
}

void PiggyBankHUDButton::OnDestroy() {
  // A player that is no longer the current one may be gone already.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player()) {
    game::UnsubscribePiggyBankFilledModelEvent(*subscribedTo_, {this, &PiggyBankHUDButton::OnBankEvent});
    game::UnsubscribePiggyBankResetModelEvent(*subscribedTo_, {this, &PiggyBankHUDButton::OnBankEvent});
  }
  subscribedTo_ = nullptr;
}

void PiggyBankHUDButton::OnBankEvent(game::ModelEvent& /*event*/) { Setup(); }

void PiggyBankHUDButton::Setup() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr) return;
  // The cap makes a full bank's amount equal to its fill amount: 1500 coins in a bank of 1000 give
  // 1000, so the label reads "1,000" and the state is "full"; 600 coins give "default".
  const std::int32_t shown = PiggyBankDialog::ShownAmount(*bank);
  const std::int32_t fill = bank->GetComponent().fill_amount();
  if (progressBar) progressBar->Setup(shown, fill);
  if (coinAmountText) coinAmountText->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{shown}));
  Common::SafeSetExtensions::SafeSetState(stateSwitch, shown >= fill ? "full" : "default");
}

}  // namespace Vevidu::Game
