#pragma once

#include <optional>

#include "schema/game/events/ModelEventRegistry.h"

namespace Vevidu::Game {

class Player;

// A daily row's subscription to the activation and clearing of the player's
// achievement groups. It unsubscribes only from the player it subscribed to,
// and only while that player is still the game's.
class GroupAchievementEvents {
 public:
  // Nothing without a player, or while already subscribed.
  void Subscribe(ModelEventCallback callback);
  void Unsubscribe();

 private:
  Player* player_ = nullptr;
  std::optional<ModelEventCallback> callback_;
};

}  // namespace Vevidu::Game
