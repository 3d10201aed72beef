/*
 * Maps the player's variant of one experiment to a state name and sets the switch to it.
 */
#include "ui/widgets/ExperimentStateSwitch.h"

#include <algorithm>

#include "common/hub/GameState.h"
#include "common/view/SafeSetExtensions.h"
#include "player/Player.h"

namespace Vevidu::Game {

void ExperimentStateSwitch::Apply() {
  const Player* player = GameState::Player();
  // Without a player the switch keeps its state.
  if (!player) return;
  const std::int32_t variant = player->GetExperimentVariant(ExperimentName, 0);
  // The first match wins when two items name the same variant.
  const auto item = std::find_if(Variants.begin(), Variants.end(),
                                 [&](const ExperimentStateSwitchItem& i) { return i.ExperimentVariant == variant; });
  if (item != Variants.end()) Common::SafeSetExtensions::SafeSetState(StateSwitch, item->StateName);
}

}  // namespace Vevidu::Game
