/*
 * Builds the reward grid by cloning templates into the container, and only adds: children already
 * there stay, and an empty list creates no row.
 */
#include "features/rewards/pickprize/PickPrizeRewardRows.h"

#include <string>

#include "engine/scene/Node.h"
#include "features/shop/ShopBundleSingleItem.h"

namespace Vevidu::Game {

void PickPrizeRewardRows::LayOut(const std::vector<game::Grant>& rewards, std::int32_t itemsPerRow,
                                 Engine::Node* container, const Engine::Node* rowTemplate,
                                 const ShopBundleSingleItem* itemTemplate) {
  if (container == nullptr || rowTemplate == nullptr || itemTemplate == nullptr) return;
  // A count of zero or less becomes one per row, which keeps the modulo below from dividing by
  // zero.
  const std::size_t perRow = itemsPerRow > 0 ? static_cast<std::size_t>(itemsPerRow) : 1;
  Engine::Node* row = nullptr;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // With 5 rewards and 3 per row, rows start at indexes 0 and 3.
    if (row == nullptr || i % perRow == 0) {
      row = &Engine::Node::Clone(*rowTemplate, container);
      row->SetActive(true);
    }
    Engine::Node& item = Engine::Node::Clone(itemTemplate->GetNode(), row);
    item.SetActive(true);
    if (auto* shown = item.GetComponent<ShopBundleSingleItem>()) shown->Load(rewards[i], false, true, false, "");
  }
}

}  // namespace Vevidu::Game
