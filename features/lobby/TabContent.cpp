/*
 * Shows and hides a tab's panel by switching its own node, skips a callback that was never set,
 * and prompts nothing.
 */
#include "features/lobby/TabContent.h"

#include "engine/scene/Node.h"
#include "features/lobby/TabButton.h"

namespace Vevidu::Game {

void TabContent::Init(TabButton& button) { Button = button; }

void TabContent::Display() {
  if (OnDisplayed) OnDisplayed();
  GetNode().SetActive(true);
}

void TabContent::Hide() {
  if (OnHidden) OnHidden();
  GetNode().SetActive(false);
}

Engine::Task<void> TabContent::PromptInterstitial() { co_return; }

}  // namespace Vevidu::Game
