/*
 * Chooses between two state names by asking GameState for the USA anew on each run, so a changed
 * country shows at the next enable.
 */
#include "ui/widgets/EuOrUkStateSwitch.h"

#include "common/hub/GameState.h"
#include "common/view/SafeSetExtensions.h"

namespace Vevidu::Game {

void EuOrUkStateSwitch::Apply() {
  Common::SafeSetExtensions::SafeSetState(StateSwitch, GameState::IsUSA() ? OtherStateName : EuOrUkStateName);
}

}  // namespace Vevidu::Game
