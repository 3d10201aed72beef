#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/player/player.pb.h"
#include "game/shop/player_offers.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/ProgressiveIapComponent.h"

namespace Vevidu::Game {

class Player;

// The progressive offer: a ladder of steps claimed one at a time while a
// recurring window is open. Keeps no state of its own; every answer comes
// from the content, the game clock and the player record. Unix time is held
// in 64 bits, so the schedule goes on past 2038.
class ProgressiveIapManager {
 public:
  bool IsUnlocked() const;
  // Unlocked, and a window is open now.
  bool IsActive() const;
  // The window rule at the game clock's now.
  game::ProgressiveIapWindow GetEventInfo() const;
  // Unlocked, open, and every step of the current ladder claimed.
  bool IsComplete() const;
  // The record of `player` (the current player when null), renewed when it
  // has ended: a new one at step 0 lasting to the next instant of the
  // schedule. The new record is stored only for a given player (inside a
  // command), with the feature unlocked and a window open.
  game::ProgressiveIapState GetState(Player* player) const;
  // GetState(&player) without storing the renewal, for the checks a command
  // makes before its first write.
  game::ProgressiveIapState PeekState(Player& player) const;
  // The component of the feature template; the empty one when it is missing.
  const game::ProgressiveIapComponent& GetConfig() const;
  std::vector<game::ProgressiveIapItem> GetItems() const;
  // The first ladder whose requirements pass for `player` now; 0 when none does.
  std::int32_t GetItemListIndex(Player& player) const;
  // The dialog reports its showing and its claims; nothing is recorded.
  void LogViewUI(const std::string& trigger) const;
  void LogClaim(std::int32_t step, const std::string& type) const;
};

}  // namespace Vevidu::Game
