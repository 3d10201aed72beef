#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;

// Rewards in rows of `itemsPerRow`, each row a copy of its template under the
// container and each reward a copy of the item template: the lose and the
// rewards dialogs lay out the run's rewards alike.
struct PickPrizeRewardRows {
  static void LayOut(const std::vector<game::Grant>& rewards, std::int32_t itemsPerRow, Engine::Node* container,
                     const Engine::Node* rowTemplate, const ShopBundleSingleItem* itemTemplate);
};

}  // namespace Vevidu::Game
