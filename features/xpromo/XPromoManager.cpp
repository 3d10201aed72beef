#include "features/xpromo/XPromoManager.h"

#include "features/planner/InterstitialResult.h"

namespace Vevidu::Game {

std::shared_ptr<const XPromo> XPromoManager::GetXPromo() { return nullptr; }

Engine::Task<bool> XPromoManager::Display(const InterstitialResult& /*res*/) { co_return false; }

}  // namespace Vevidu::Game
