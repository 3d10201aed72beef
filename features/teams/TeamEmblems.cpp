/*
 * Turns an emblem name into an asset path, so emblem_comet becomes UI/TeamEmblems/emblem_comet,
 * and has the asset manager create it.
 */
#include "features/teams/TeamEmblems.h"

#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"

namespace Vevidu::Game::TeamEmblems {

Engine::Node* Create(std::string_view name) {
  // Built on the first call and kept for later ones.
  static Common::EngineAssetManager engineAssets;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  Common::IAssetManager& assets = installed != nullptr ? *installed : engineAssets;
  const std::string path = std::string(AssetPrefix) + std::string(name);
  return assets.CreateAsset(path, "", true);
}

}  // namespace Vevidu::Game::TeamEmblems
