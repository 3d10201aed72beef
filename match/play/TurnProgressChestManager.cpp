#include "match/play/TurnProgressChestManager.h"

#include "content/ET.h"
#include "schema/game/match/TurnProgressChestState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

const game::TurnProgressChestComponent* TurnProgressChestManager::TurnProgressChestComponent() {
  const game::EntityTemplate* feature = ET::Get(KnownETs::FeatureTurnsProgressChest);
  if (feature == nullptr || !feature->components().has_turn_progress_chest()) return nullptr;
  return &feature->components().turn_progress_chest();
}

std::int32_t TurnProgressChestManager::GetCurrentDailyIndex(Common::DateTime nowLocal) {
  return game::GetTurnProgressDayIndex(nowLocal);
}

}  // namespace Vevidu::Game
