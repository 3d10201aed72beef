/*
 * Draws the piggy bank's carousel entry from the bank manager and keeps it current while the item
 * lives. OnStart draws once and then subscribes to the player's filled and reset events; either
 * event redraws the whole item from the manager's state, so the event's own content is not used.
 * OnDestroy ends the subscriptions, and a click opens the bank dialog with the carousel as its
 * source.
 */
#include "features/shop/PiggyBankCarouselItem.h"

#include <cmath>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "features/shop/PiggyBankDialog.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

std::int32_t PiggyBankCarouselItem::FillsToFull(std::int32_t amount, std::int32_t fillAmount,
                                                std::int32_t amountPerFill) {
  if (amountPerFill <= 0) return 0;
  // The division is done in float so that ceil sees the fraction: 750 missing at 100 a fill is 7.5
  // and becomes 8, where integer division would already have cut it to 7.
  return static_cast<std::int32_t>(
      std::ceil(static_cast<float>(fillAmount - amount) / static_cast<float>(amountPerFill)));
}

void PiggyBankCarouselItem::OnClicked() { PiggyBankDialog::Display(Source); }

void PiggyBankCarouselItem::OnStart() {
  Redraw();
  if (Player* player = GameState::Player()) {
    game::SubscribePiggyBankFilledModelEvent(*player, {this, &PiggyBankCarouselItem::OnBankEvent});
    game::SubscribePiggyBankResetModelEvent(*player, {this, &PiggyBankCarouselItem::OnBankEvent});
    subscribedTo_ = player;
  }
}

void PiggyBankCarouselItem::OnDestroy() {
  // The stored pointer is only compared, not followed, until it proves to be the current player; a
  // player replaced since OnStart is left alone. It is null when OnStart found no player.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player()) {
    game::UnsubscribePiggyBankFilledModelEvent(*subscribedTo_, {this, &PiggyBankCarouselItem::OnBankEvent});
    game::UnsubscribePiggyBankResetModelEvent(*subscribedTo_, {this, &PiggyBankCarouselItem::OnBankEvent});
  }
  subscribedTo_ = nullptr;
}

void PiggyBankCarouselItem::OnBankEvent(game::ModelEvent& /*event*/) { Redraw(); }

void PiggyBankCarouselItem::Redraw() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr) return;
  const game::PiggyBankComponent& config = bank->GetComponent();
  const std::int32_t shown = PiggyBankDialog::ShownAmount(*bank);
  if (progressBar) progressBar->Setup(shown, config.fill_amount());
  if (coinAmountText) coinAmountText->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{shown}));
  Common::SafeSetExtensions::SafeSetState(stateSwitch, bank->CanPurchase() ? "open" : "default");
  const std::int32_t fills =
      FillsToFull(bank->GetState(nullptr).amount(), config.fill_amount(), config.amount_per_fill());
  if (bodyText)
    bodyText->SetText(Common::Loc::alize(game::General, "piggy_bank_carousel", {{"amt", std::to_string(fills)}}));
}

}  // namespace Vevidu::Game
