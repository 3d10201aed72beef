/*
 * Shows one offer's countdown and discount on the home screen and opens the offer's dialog on a
 * click. Init stores the record and finds the offer's settings; OnUpdate then rewrites both texts
 * whenever more than TickRate seconds have passed since the last refresh.
 */
#include "features/shop/LTOHUDButton.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "content/IPlayer.h"
#include "engine/core/Clock.h"
#include "features/shop/LTOPromptDialog.h"
#include "features/shop/OfferStorePurchase.h"
#include "game/templates/content_localization.pb.h"
#include "schema/game/shop/LTOState.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void LTOHUDButton::Init(const game::LTOState& state, BaseHomeTabContent* homeTabContent) {
  // A copy, so later changes to the player's record reach the button only through another Init.
  state_ = state;
  homeTabContent_ = homeTabContent;
  const game::EntityTemplate* offer = OfferStorePurchase::Template(state.entity_template_id());
  // Found before the labels are set, as SetDiscountLabel does nothing without it.
  config_ = offer != nullptr ? &offer->components().lto() : nullptr;
  UpdateTimeRemaining();
  SetDiscountLabel();
  if (config_ != nullptr)
    presentation.SetPresentation(config_->has_presentation() ? &config_->presentation() : nullptr);
}

void LTOHUDButton::OnClick() {
  Common::TaskExtensions::WrapErrors(LTOPromptDialog::Display(state_.entity_template_id()));
}

void LTOHUDButton::SetDiscountLabel() {
  if (discountLabel && config_ != nullptr)
    discountLabel->SetText(Common::Loc::alize(game::IAPLocalizationSheet, config_->discount_key()));
}

void LTOHUDButton::UpdateTimeRemaining() {
  if (!timeRemainingLabel) return;
  // Stamped only when there is a label; this is what spaces out the refreshes in OnUpdate.
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartup();
  const Common::TimeSpan remaining = game::ToDateTime(state_.expires_on()) - GameTime::Now();
  timeRemainingLabel->SetText(remaining.Ticks() > 0 ? Common::StringUtils::FormatTime(remaining, 2)
                                                    : Common::Loc::alize(game::IAPLocalizationSheet, "lto_expired"));
}

void LTOHUDButton::OnUpdate() {
  if (Engine::Clock::Main().RealtimeSinceStartup() - lastTick_ <= TickRate) return;
  UpdateTimeRemaining();
  // The bar is built during the boot, before the store's sheet has loaded.
  SetDiscountLabel();
}

bool LTOHUDButton::Expired() const { return game::ToDateTime(state_.expires_on()) < GameTime::Now(); }

bool LTOHUDButton::Completed() const {
  IPlayer* player = GameState::PlayerAsIPlayer();
  // With no player nothing can be bought, so the offer counts as completed.
  return player == nullptr || !game::CanStillPurchase(state_, *player);
}

}  // namespace Vevidu::Game
