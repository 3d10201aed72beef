/*
 * Fills a list cell with the view asset that suits its item. New data starts LoadNewContents,
 * which creates the asset, cleans up the former view, attaches the new one and renders the item;
 * Refresh only redraws the view already loaded.
 */
#include "features/shop/ShopListVerticalItemContainer.h"

#include <stdexcept>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "content/ShopItem.h"
#include "features/shop/ShopItemViewBase.h"

namespace Vevidu::Game {
namespace {

Common::IAssetManager& Assets() {
  static Common::EngineAssetManager engineAssets;
  // An installed manager takes precedence; the static one serves as a fallback and lives until the
  // process ends.
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : engineAssets;
}

}  // namespace

void ShopListVerticalItemContainer::OnNewDataReceived() {
  // Data of another type becomes null in the cast, and LoadNewContents rejects it with an
  // exception.
  Common::TaskExtensions::WrapErrors(LoadNewContents(std::dynamic_pointer_cast<ShopViewItem>(Data)));
}

void ShopListVerticalItemContainer::Refresh() {
  if (ShopItemViewBase* view = LoadedItem.Get()) view->Refresh();
}

Engine::Task<void> ShopListVerticalItemContainer::LoadNewContents(std::shared_ptr<ShopViewItem> data) {
  if (!data) throw std::invalid_argument("A shop cell was given data that is no shop item");
  const std::string path = game::GetItemLayoutPath(data->ShopItem);
  Engine::Node* created = Assets().CreateAsset(path, "", true);
  if (created == nullptr) throw std::runtime_error("No shop item view at " + path);
  // The old view goes only after the new asset exists, so a failed creation leaves the cell as it
  // was.
  if (ShopItemViewBase* old = LoadedItem.Get()) old->CleanUp();
  // Without a Container the view hangs directly under the cell's own node.
  Engine::Node* area = Container ? Container.Get() : &GetNode();
  Common::UIUtils::SetParent(*created, *area);
  ShopItemViewBase* view = created->GetComponent<ShopItemViewBase>();
  if (view == nullptr) throw std::runtime_error("The shop item view at " + path + " has no ShopItemViewBase");
  LoadedItem = view;
  view->Render(std::move(data));
  co_return;
}

}  // namespace Vevidu::Game
