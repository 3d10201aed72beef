#pragma once

#include "engine/math/Color.h"

namespace Engine {
class NodeBuilder;
}

namespace Vevidu::Game {

class ChestOpenedRewardItem;

// How a reward tile is drawn in code: its size and fills; the header line is
// only drawn where a screen shows the resource's name.
struct RewardItemLook {
  float width = 250;
  float height = 280;
  Engine::Color fill = Engine::Color(1.0F, 0.98F, 0.93F);
  Engine::Color iconFill = Engine::Color(0.35F, 0.75F, 0.95F);
  bool header = false;
};

// One reward tile in `tile` (placed by the caller): its two backgrounds, the
// icon (where the flights start), the amount, a timer banner and a discount
// badge, bound to the item added to it.
ChestOpenedRewardItem& BuildChestOpenedRewardItem(Engine::NodeBuilder& tile, const RewardItemLook& look);

}  // namespace Vevidu::Game
