/*
 * Shows or hides a badge node from a player flag, once at start and again after each processed
 * command, through a subscription held from start to destruction.
 */
#include "features/ladders/dueljourney/DuelJourneyBossBadge.h"

#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {

void DuelJourneyBossBadge::OnStart() {
  Player* player = GameState::Player();
  if (player != nullptr) {
    game::SubscribeCommandProcessedModelEvent(*player, {this, &DuelJourneyBossBadge::UpdateBadge});
    subscribedPlayer_ = player;
  }
  // The flag may already be raised before the first command arrives.
  Refresh();
}

void DuelJourneyBossBadge::OnDestroy() {
  // Unsubscribes just while the remembered player is still the current one; a replaced player may
  // be gone, so its pointer is compared but not followed.
  if (subscribedPlayer_ != nullptr && GameState::Player() == subscribedPlayer_)
    game::UnsubscribeCommandProcessedModelEvent(*subscribedPlayer_, {this, &DuelJourneyBossBadge::UpdateBadge});
  subscribedPlayer_ = nullptr;
}

void DuelJourneyBossBadge::UpdateBadge(game::ModelEvent& /*event*/) { Refresh(); }

void DuelJourneyBossBadge::Refresh() {
  if (!badgeObj) return;
  const Player* player = GameState::Player();
  // Without a player the badge is hidden.
  badgeObj->SetActive(player != nullptr && player->CheckFlag(DuelJourneyBossStatsDialog::BadgeFlag, false, 0));
}

}  // namespace Vevidu::Game
