#pragma once

#include <cstdint>
#include <string>

#include "game/player/player.pb.h"

namespace Vevidu::Game {

// The player record's memory of store transactions and purchase intents,
// shared by the grant commands and the store manager.
class StoreTransactions {
 public:
  static bool IsApplied(const game::Player& record, const std::string& transactionId);
  // An empty id (a grant made without a store) is not remembered.
  static void MarkApplied(game::Player& record, const std::string& transactionId);
  // The oldest intent for the product id; null when none.
  static const game::StorePurchaseIntent* FindIntent(const game::Player& record, const std::string& productId);
  // Drops the oldest intent of the template; false when there is none.
  static bool RemoveIntent(game::Player& record, std::int32_t entityTemplateId);
};

}  // namespace Vevidu::Game
