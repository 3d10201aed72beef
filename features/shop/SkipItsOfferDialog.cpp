/*
 * Decides when the skip-its offer may appear, shows it and sells its product. CanShow reads a
 * counter and a timer of the player that Show writes, so each showing pushes the next one back.
 * The promise made in Display travels in the dialog's parameters and is settled in Close, with or
 * without a purchase.
 */
#include "features/shop/SkipItsOfferDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "features/shop/OfferStorePurchase.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool SkipItsOfferDialog::CanShow() {
  Player* player = GameState::Player();
  if (player == nullptr || !Feature::IsUnlocked(KnownETs::FeatureSkipIts)) return false;
  const Common::DateTime now = GameTime::Now();
  const std::int32_t shown = player->GetCounterValue(CounterKey);
  // The balance matters only before the first showing: at a count of 0 a player who holds a
  // skip-it is refused, while from 1 on the balance no longer blocks the offer.
  if (shown == 0 && player->GetResourceValue(KnownETs::ResourceSkipIts, now, true) >= 1) return false;
  // Counts 0 to 3 pass, which makes four showings; a count of 4 is refused.
  if (shown > LastShowing) return false;
  Common::DateTime next;
  // A player without the timer passes, and so does one at the exact moment it runs out.
  return !player->TryGetTimerDateTime(TimerKey, next) || now >= next;
}

Engine::Task<bool> SkipItsOfferDialog::Display() {
  auto parameters = std::make_shared<SkipItsOfferDialogParams>(Engine::Promise<bool>());
  Engine::Task<bool> closed = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void SkipItsOfferDialog::Show() {
  BaseDialog::Show();
  const game::EntityTemplate* product = OfferStorePurchase::Template(KnownETs::IapSkipItsOffer);
  OfferStorePurchase::FillRows(items, OfferStorePurchase::IapGrants(product), false, false);
  IIAPManager* store = ServiceLocator::IapManager();
  // The price is looked up through the product's iap component, so without a product or a store
  // the label keeps the text it had.
  if (priceLabel && product != nullptr && store != nullptr)
    priceLabel->SetText(store->StoreFieldsOf(product->components().iap()).LocalizedPrice);
  // Counted on showing rather than on buying, so a dismissed offer uses up one of the showings
  // too.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::Increment(CounterKey, 1)));
  // An offer shown at 10:00 is held back by CanShow until 18:00.
  Common::TaskExtensions::WrapErrors(game::Enqueue(
      SetTimerCommand::Create(TimerKey, GameTime::Now() + Common::TimeSpan::FromHours(HoursBetweenShowings))));
}

void SkipItsOfferDialog::OnPurchaseClicked() {
  Common::TaskExtensions::WrapErrors(BeginPurchase(KnownETs::IapSkipItsOffer));
}

Engine::Task<void> SkipItsOfferDialog::BeginPurchase(std::int32_t iapEtid) {
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = Common::Loc::alize(game::Shop, "processing_order"),
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::SystemLayer,
                                         .celebrateOnSystemLayer = true,
                                         .checkStore = false};
  // The sale's grant command ends the offer with its goods.
  if (!co_await OfferStorePurchase::Run(iapEtid, std::move(options))) co_return;
  // Reached only after a successful sale; otherwise the dialog stays open and the player can try
  // again.
  Close();
}

void SkipItsOfferDialog::Close() {
  BaseDialog::Close();
  if (auto parameters = std::dynamic_pointer_cast<SkipItsOfferDialogParams>(BaseParameters()))
    parameters->promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
