/*
 * Keeps the achievements button and its badge in step with the player's achievements. Init
 * subscribes to the scored and tier claimed events and draws once; after that either event runs
 * Render again. The handlers sit on the player, so a button hidden by Render still hears events
 * and can come back.
 */
#include "features/achievements/screens/AchievementsHUDButton.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/scene/Node.h"
#include "features/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void AchievementsHUDButton::Init() {
  // Drops the subscriptions of an earlier Init, so repeated calls leave one set.
  CleanUp();
  if (Player* player = GameState::Player()) {
    game::SubscribeAchievementScoredModelEvent(*player,
                                               ModelEventCallback(this, &AchievementsHUDButton::OnAchievementsUpdated));
    game::SubscribeAchievementTierClaimedModelEvent(
        *player, ModelEventCallback(this, &AchievementsHUDButton::OnAchievementsUpdated));
    subscribedPlayer_ = player;
  }
  Render();
}

void AchievementsHUDButton::Render() {
  // The cast gives null both for no service and for one of another type; either way the button
  // hides.
  const auto* manager = dynamic_cast<const AchievementsManager*>(ServiceLocator::Achievements());
  const bool ready = manager != nullptr && manager->IsEnabled();
  if (GetNode().ActiveSelf() != ready) GetNode().SetActive(ready);
  if (!ready) return;
  const int claimable = manager->GetNumClaimableAchievements();
  // With 3 claimable the badge shows "3"; with 0 it is hidden.
  Common::SafeSetExtensions::SafeSetActive(badge, claimable > 0);
  Common::SafeSetExtensions::SafeSetText(badgeText, std::to_string(claimable));
}

void AchievementsHUDButton::OnAchievementsUpdated(game::ModelEvent& /*event*/) { Render(); }

void AchievementsHUDButton::CleanUp() {
  // Compares addresses before any dereference: once another player is current, the old pointer is
  // merely dropped, as its player may be gone.
  if (subscribedPlayer_ != nullptr && GameState::Player() == subscribedPlayer_) {
    game::UnsubscribeAchievementScoredModelEvent(
        *subscribedPlayer_, ModelEventCallback(this, &AchievementsHUDButton::OnAchievementsUpdated));
    game::UnsubscribeAchievementTierClaimedModelEvent(
        *subscribedPlayer_, ModelEventCallback(this, &AchievementsHUDButton::OnAchievementsUpdated));
  }
  subscribedPlayer_ = nullptr;
}

void AchievementsHUDButton::OnDestroy() { CleanUp(); }

}  // namespace Vevidu::Game
