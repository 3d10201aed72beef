#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/shop/content_shop.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Buys a shop item priced in in-game resources: found in the shop's full
// catalogue (a later shelf's item wins), charged all or nothing, then granted.
class PurchaseShopItemCommand {
 public:
  static game::PlayerCommand Create(const game::ShopItem& item, std::int32_t shopId);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::PurchaseShopItemCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
