/*
 * Chooses what a power-up button shows from the player's wallet and keeps that current. Refresh
 * picks the cost, free or limited state; the limited state sets isResourceExpiring and
 * resourceExpiresAt, which OnUpdate and UpdateTimer use for the countdown until an expiry leads
 * back to Refresh. Resource-changed events also lead to Refresh, between OnEnable and OnDisable.
 * Setup has to supply the resource id before the display means anything.
 */
#include "match/screen/PowerUpButton.h"

#include <string>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// A copy starts unsubscribed: the subscription belongs to the original.
PowerUpButton::PowerUpButton(const PowerUpButton& other)
    : Engine::Component(other),
      costStateSwitch(other.costStateSwitch),
      freeLabel(other.freeLabel),
      costLabel(other.costLabel),
      limtedTimeLabel(other.limtedTimeLabel),
      resourceEtid(other.resourceEtid),
      onActivatePowerUp(other.onActivatePowerUp),
      isResourceExpiring(other.isResourceExpiring),
      resourceExpiresAt(other.resourceExpiresAt) {}

// Repeating UnSubscribe after OnDisable or OnDestroy does no harm, since the first call clears
// subscribedTo_.
PowerUpButton::~PowerUpButton() { UnSubscribe(); }

void PowerUpButton::Setup(std::int32_t etid, std::function<void(std::int32_t)> onActivate) {
  resourceEtid = etid;
  onActivatePowerUp = std::move(onActivate);
  Refresh();
}

void PowerUpButton::Refresh() {
  // Cleared up front so that the early returns, for no player, none owned or none expiring, leave
  // OnUpdate with no countdown to run.
  isResourceExpiring = false;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const Common::DateTime now = GameTime::Now();
  // The count includes expiring units: one permanent and two expiring give 3, and the free labels
  // show that total.
  const std::int32_t owned = player->GetResourceValue(resourceEtid, now, true);
  if (owned < 1) {
    if (costStateSwitch) costStateSwitch->SetState(StateCost);
    if (costLabel) {
      // The price is asked for a single unit; without an offer the label reads 0.
      const auto offer = player->GetResourceOffer(resourceEtid, 1, now, KnownETs::PremiumCurrency);
      costLabel->SetText(std::to_string(offer ? offer->CurrencyToPayAmount : 0));
    }
    return;
  }
  const std::string freeText =
      Common::Loc::alize(Common::Loc::GeneralSheet, "power_up_free", {{"num", std::to_string(owned)}});
  for (const Engine::Ref<TextLabel>& label : freeLabel) {
    if (label) label->SetText(freeText);
  }
  Common::DateTime firstExpiration;
  Common::DateTime lastExpiration;
  if (player->GetExpiringResourceValue(resourceEtid, now, firstExpiration, lastExpiration) < 1) {
    if (costStateSwitch) costStateSwitch->SetState(StateFree);
    return;
  }
  isResourceExpiring = true;
  // The countdown runs to the earliest expiry, not the last. With units ending at 60 s and 120 s
  // it aims at 60 s, and the Refresh at that moment picks 120 s as the next target.
  resourceExpiresAt = firstExpiration;
  if (costStateSwitch) costStateSwitch->SetState(StateLimited);
  UpdateTimer();
}

void PowerUpButton::OnClicked() {
  if (onActivatePowerUp) onActivatePowerUp(resourceEtid);
}

void PowerUpButton::OnEnable() { Subscribe(); }

void PowerUpButton::OnDisable() { UnSubscribe(); }

void PowerUpButton::OnDestroy() { UnSubscribe(); }

void PowerUpButton::OnUpdate() {
  if (isResourceExpiring) UpdateTimer();
}

void PowerUpButton::UpdateTimer() {
  const Common::DateTime now = GameTime::Now();
  // Reaching the expiry exactly already counts as expired. Refresh then sets the labels and state,
  // so the old countdown text is not written again.
  if (now >= resourceExpiresAt) {
    Refresh();
    return;
  }
  if (limtedTimeLabel) limtedTimeLabel->SetText(Common::StringUtils::FormatTime(resourceExpiresAt - now));
}

void PowerUpButton::Subscribe() {
  // Dropping an earlier subscription first means enabling twice can't register the handler twice,
  // and moves the button over to the current player.
  UnSubscribe();
  Player* player = GameState::Player();
  if (player == nullptr) return;
  game::SubscribeResourceChangedModelEvent(*player, {this, &PowerUpButton::OnResourceChanged});
  subscribedTo_ = player;
}

void PowerUpButton::UnSubscribe() {
  // A player that is no longer the current one may be gone already.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player())
    game::UnsubscribeResourceChangedModelEvent(*subscribedTo_, {this, &PowerUpButton::OnResourceChanged});
  // Cleared even when the unsubscribe call was skipped, so a pointer to a former player is not
  // kept.
  subscribedTo_ = nullptr;
}

void PowerUpButton::OnResourceChanged(game::ModelEvent& /*event*/) { Refresh(); }

}  // namespace Vevidu::Game
