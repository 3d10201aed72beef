/*
 * Gives earlier buttons precedence by list order, and redraws from OnUpdate once more than
 * tickRate has passed since the last Render, whoever called it.
 */
#include "ui/widgets/HUDButtonLayout.h"

#include "engine/core/Clock.h"

namespace Vevidu::Game {

void HUDButtonLayout::Render() {
  lastTick_ = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  bool shown = false;
  for (const Engine::Ref<BaseHUDButton>& button : hudButtons) {
    if (!button) continue;
    if (!shown && button->CanShow()) {
      button->Render();
      shown = true;
    } else {
      button->Hide();
    }
  }
}

void HUDButtonLayout::OnUpdate() {
  if (Engine::Clock::Main().RealtimeSinceStartupPrecise() - lastTick_ > tickRate) Render();
}

}  // namespace Vevidu::Game
