#pragma once

#include <cstdint>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/player/player.pb.h"
#include "game/shop/player_offers.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;

// The piggy bank: an amount of one resource saved up for the player, sold at
// once through the store. Keeps no state of its own. The purchase goes
// through the store service with the bank's goods as override grants, so the
// store's purchase intent covers a crash between the sale and the grant; the
// command that grants them also advances the tier and clears the bank, so a
// bank is never sold twice.
class PiggyBankManager {
 public:
  static constexpr const char* TierCounter = "piggy_bank";
  static constexpr const char* PurchaseLocation = "piggy_bank";
  static constexpr int TierCount = 3;

  void Init() {}
  bool IsUnlocked() const;
  // The bank record of `player` (the current player when null). A missing
  // record is made, bound to the bank that qualifies now, and stored only for
  // a given player (inside a command).
  game::PiggyBankState GetState(Player* player) const;
  // The first bank template, in the index's order, whose requirements pass now.
  const game::EntityTemplate* GetEntityTemplate() const;
  // The bank of the current record; the empty component when it has none.
  const game::PiggyBankComponent& GetComponent() const;
  bool IsFull() const;
  bool CanPurchase() const;
  // The tier shown: the counter plus 1.
  std::int32_t GetTier() const;

  // Adds `amount` (0: the bank's amount per fill).
  Engine::Task<void> Fill(std::int32_t amount);
  // Sells the bank under the busy overlay; true when bought. A refused,
  // cancelled or failed sale leaves the bank and the tier as they were.
  Engine::Task<bool> Purchase();
  Engine::Task<void> ResetPurchaseReminder();

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
