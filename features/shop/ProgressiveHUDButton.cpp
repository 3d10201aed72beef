/*
 * Shows the progressive offer on the home screen while it is active and incomplete, and opens its
 * dialog on a click. Setup picks the label from the offer's current step, first in OnStart and
 * again on each claim event of the player subscribed to there.
 */
#include "features/shop/ProgressiveHUDButton.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "features/shop/ProgressiveIAPDialog.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "game/templates/content_localization.pb.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool ProgressiveHUDButton::CanShow() {
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  return offer != nullptr && offer->IsActive() && !offer->IsComplete();
}

void ProgressiveHUDButton::OnStart() {
  Setup();
  if (Player* player = GameState::Player()) {
    game::SubscribeClaimedNextProgressiveIapRewardsModelEvent(*player,
                                                              {this, &ProgressiveHUDButton::OnProgressiveIapEvent});
    subscribedTo_ = player;
  }
}

void ProgressiveHUDButton::OnDestroy() {
  // A player that is no longer the current one may be gone already.
  if (subscribedTo_ != nullptr && subscribedTo_ == GameState::Player())
    game::UnsubscribeClaimedNextProgressiveIapRewardsModelEvent(*subscribedTo_,
                                                                {this, &ProgressiveHUDButton::OnProgressiveIapEvent});
  subscribedTo_ = nullptr;
}

void ProgressiveHUDButton::Setup() {
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  if (offer == nullptr || !label) return;
  const std::vector<game::ProgressiveIapItem> steps = offer->GetItems();
  const int index = offer->GetState(nullptr).index();
  // The bounds test comes first so that a finished ladder is not read past its end: with 5 steps,
  // index 5 takes the ordinary label without a lookup. A step without a product takes the free
  // label, and that includes steps unlocked by a video.
  const bool paidOrDone = index >= static_cast<int>(steps.size()) || steps[index].iap_etid() != 0;
  label->SetText(
      Common::Loc::alize(game::General, paidOrDone ? "progressivehudbutton_label" : "progressivehudbutton_freelabel"));
}

void ProgressiveHUDButton::OnProgressiveIapEvent(game::ModelEvent& /*event*/) { Setup(); }

void ProgressiveHUDButton::OnClicked() {
  // Asked again at the click, since the offer may have ended or been completed while the button
  // stayed on screen.
  if (CanShow()) Common::TaskExtensions::WrapErrors(ProgressiveIAPDialog::Display(false));
}

}  // namespace Vevidu::Game
