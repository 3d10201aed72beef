/*
 * Opens a seasonal dialog by its asset path and gives the caller a task that ends with it. Show
 * makes the parameters and hands them to the UI manager; the dialog's Close later passes them to
 * Complete, which resolves the promise with true.
 */
#include "features/achievements/screens/SeasonalAchievementDialogParams.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "common/view/IAssetManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

SeasonalAchievementDialogParams::SeasonalAchievementDialogParams(std::string asset)
    : Promise(std::make_shared<Engine::Promise<bool>>()) {
  AssetName = std::move(asset);
}

Engine::Task<bool> SeasonalAchievementDialogParams::Show(const std::string& asset) {
  Common::IAssetManager* assets = ServiceLocator::Assets();
  UIManager* manager = UIManager::Installed();
  // A season may name no dialog, or one this build does not draw.
  if (asset.empty() || assets == nullptr || manager == nullptr || assets->LoadTemplate(asset) == nullptr)
    return Engine::Task<bool>::FromResult(false);
  auto parameters = std::make_shared<SeasonalAchievementDialogParams>(asset);
  // Taken before the parameters are moved into ShowDialog, which leaves the local pointer empty.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  manager->ShowDialog(std::move(parameters));
  return closed;
}

void SeasonalAchievementDialogParams::Complete(const std::shared_ptr<BaseDialogParams>& parameters) {
  // The cast gives null for missing parameters and for those of another type, so both are ignored.
  auto seasonal = std::dynamic_pointer_cast<SeasonalAchievementDialogParams>(parameters);
  if (seasonal != nullptr && seasonal->Promise) seasonal->Promise->TrySetResult(true);
}

void SeasonalAchievementDialogParams::Abandon() { Promise->TrySetResult(false); }

}  // namespace Vevidu::Game
