/*
 * Switches the target off at once, then on again from a routine one frame later, if the reference
 * still holds.
 */
#include "ui/widgets/AutoToggleHack.h"

namespace Vevidu::Game {

void AutoToggleHack::DoToggle() {
  if (!TargetComponent) return;
  TargetComponent->SetEnabled(false);
  StartRoutine(EnableNextFrame(TargetComponent));
}

Engine::Routine AutoToggleHack::EnableNextFrame(Engine::Ref<Engine::Component> target) {
  co_await Engine::Wait::NextFrame();
  if (target) target->SetEnabled(true);
}

}  // namespace Vevidu::Game
