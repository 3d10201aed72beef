/*
 * Shows the rewards of a finished world and lets the caller wait for the player to close the
 * dialog. The parameters carry both the grants and the promise behind the returned task, and
 * closing is what fulfils it.
 */
#include "features/achievements/decoration/DecorationCompletedDialog.h"

#include "engine/scene/Node.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> DecorationCompletedDialog::Display(std::vector<game::Grant> rewards) {
  auto parameters = std::make_shared<Params>();
  parameters->rewards = std::move(rewards);
  Engine::Task<bool> closed = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void DecorationCompletedDialog::Show() {
  const auto* parameters = dynamic_cast<const Params*>(BaseParameters().get());
  if (parameters == nullptr || !itemTemplate) return;
  Engine::Node& templateNode = itemTemplate->GetNode();
  std::vector<ShopBundleSingleItem*> rows;
  for (std::size_t i = 0; i < parameters->rewards.size(); ++i) {
    // Clones go under the template's own parent, next to it.
    Engine::Node& row = Engine::Node::Clone(templateNode, templateNode.Parent());
    rows.push_back(row.GetComponent<ShopBundleSingleItem>());
  }
  ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(rows, parameters->rewards, false, true, false, nullptr);
  // The template is only a pattern, so it is hidden once the rows exist.
  templateNode.SetActive(false);
}

void DecorationCompletedDialog::Close() {
  // Held before the base class closes, so the promise outlives whatever that releases.
  auto parameters = std::dynamic_pointer_cast<Params>(BaseParameters());
  BaseDialog::Close();
  if (parameters != nullptr) parameters->promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
