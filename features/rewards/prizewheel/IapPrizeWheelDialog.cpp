/*
 * Sells a single spin of a prize wheel through the store. CanShow limits how often the offer
 * appears, and Show fills in the price and restarts the timer that CanShow reads. A tap runs
 * BeginSpinThisWheel, which draws the prize first, buys the product with that prize attached, and
 * then has the wheel land on it. IapEt supplies the product to both the price label and the
 * purchase.
 */
#include "features/rewards/prizewheel/IapPrizeWheelDialog.h"

#include <optional>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"
#include "player/rules/ExperimentNames.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool IapPrizeWheelDialog::CanShow() {
  const Player* player = GameState::Player();
  if (player == nullptr) return false;
  if (player->GetExperimentVariant(std::string(ExperimentNames::IapPrizeWheel), 0) < 1) return false;
  Common::DateTime seen;
  // No timer means the player has not seen the wheel yet, so there is no wait to check.
  if (!player->TryGetTimerDateTime(SeenTimer, seen)) return true;
  // The comparison is strict: exactly 2.0 hours is still too soon.
  return (GameTime::Now() - seen).TotalHours() > HoursBetweenViews;
}

const game::EntityTemplate* IapPrizeWheelDialog::IapEt() {
  const Player* player = GameState::Player();
  // Without a player this is false, so the non-payer product is chosen.
  const bool payer = player != nullptr && player->GetTotalLifetimeSpendCents() > 0;
  return ET::Get(payer ? KnownETs::IapPrizeWheelPayer : KnownETs::IapPrizeWheelNonPayer);
}

void IapPrizeWheelDialog::Show() {
  PrizeWheelDialog::Show();
  if (stateSwitch) stateSwitch->SetState("spin");
  const game::EntityTemplate* product = IapEt();
  IIAPManager* store = ServiceLocator::IapManager();
  // The label is left blank when the product, its store data or the store itself is absent.
  const std::string price = product != nullptr && store != nullptr && product->components().has_iap()
                                ? store->StoreFieldsOf(product->components().iap()).LocalizedPrice
                                : "";
  for (const Engine::Ref<TextLabel>& label : priceLabel) {
    if (label) label->SetText(price);
  }
  // The timer restarts on each showing, whether or not a spin is bought.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetTimerCommand::Create(SeenTimer)));
}

void IapPrizeWheelDialog::SpinThisWheel() { Common::TaskExtensions::WrapErrors(BeginSpinThisWheel()); }

Engine::Task<void> IapPrizeWheelDialog::BeginSpinThisWheel() {
  // paying_ is set before the first wait below, so a second tap during the purchase stops here.
  // didSpin_ refuses another sale once a spin has finished.
  if (IsWheelSpinning() || didSpin_ || paying_ || !prizeWheel) co_return;
  const game::EntityTemplate* product = IapEt();
  IIAPManager* store = ServiceLocator::IapManager();
  if (product == nullptr || store == nullptr) co_return;
  // The prize is drawn before the sale and granted with it, so that a game that dies
  // during the spin has the prize it paid for; the spin only shows it.
  const std::optional<game::PrizeWheelItem> prize = prizeWheel->DrawPrize();
  if (!prize) co_return;
  // The vector lives in this coroutine's frame, so the pointer given to the store stays valid
  // until the awaited purchase returns.
  const std::vector<game::Grant> prizeGrants{prize->grant()};
  paying_ = true;
  PurchaseResult res;
  BusyOverlayHold overlay;
  try {
    co_await overlay.Display(Common::Loc::alize(game::Shop, "processing_order"), 0, 0, LoadingScreen::DefaultAsset);
    res = co_await store->PurchaseConsumable(*product, SOURCE, &prizeGrants);
    co_await overlay.Hide();
  } catch (...) {
    // Without this reset an exception would leave paying_ set, and each later tap would be
    // refused.
    paying_ = false;
    throw;
  }
  paying_ = false;
  if (res.Successful) {
    if (stateSwitch) stateSwitch->SetState("spinning");
    // Must be set before Spin: the wheel reads it when the spin's event arrives and would
    // otherwise enqueue a second grant of the same prize.
    prizeWheel->SkipAutoGrant = true;  // the sale has granted it
    const game::Grant& won = prize->grant();
    (void)co_await prizeWheel->Spin(won.grant_subject_id(), won.grant_amount(), 0, 0);
    didSpin_ = true;
    co_await PresentGrant(won);
    // A cancelled purchase gets a message. After any failed purchase paying_ and didSpin_ are both
    // false, so the player can tap again.
    Close();
  } else if (res.ErrorReason == "UserCancelled") {
    co_await AlertDialog::Display(Common::Loc::alize(game::General, "PurchaseCancelled_Header"),
                                  Common::Loc::alize(game::General, "PurchaseCancelled_Body"), "", true);
  }
}

}  // namespace Vevidu::Game
