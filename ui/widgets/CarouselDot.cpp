/*
 * Shows one of two looks and hides the other; either may be unset.
 */
#include "ui/widgets/CarouselDot.h"

#include "engine/scene/Node.h"

namespace Vevidu::Game {

void CarouselDot::Toggle(bool on) {
  if (ActiveState) ActiveState->SetActive(on);
  if (InactiveState) InactiveState->SetActive(!on);
}

}  // namespace Vevidu::Game
