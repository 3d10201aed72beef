/*
 * Ties one callback to both the activation and the clearing of achievement groups. A held
 * callback_ marks the object as subscribed, and player_ remembers whose events they are, so the
 * two are set and cleared together.
 */
#include "features/achievements/screens/GroupAchievementEvents.h"

#include <utility>

#include "common/hub/GameState.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {

void GroupAchievementEvents::Subscribe(ModelEventCallback callback) {
  if (callback_) return;
  Player* player = GameState::Player();
  if (player == nullptr) return;
  player_ = player;
  callback_ = std::move(callback);
  game::SubscribeGroupAchievementActivatedModelEvent(*player_, *callback_);
  game::SubscribeGroupAchievementClearedModelEvent(*player_, *callback_);
}

void GroupAchievementEvents::Unsubscribe() {
  if (!callback_) return;
  // Compares pointers before touching the old player, which may be gone once the game has another.
  if (player_ != nullptr && GameState::Player() == player_) {
    game::UnsubscribeGroupAchievementActivatedModelEvent(*player_, *callback_);
    game::UnsubscribeGroupAchievementClearedModelEvent(*player_, *callback_);
  }
  callback_.reset();
  player_ = nullptr;
}

}  // namespace Vevidu::Game
