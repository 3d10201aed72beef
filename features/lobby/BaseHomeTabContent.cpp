/*
 * Calls the displayed or hidden callback before switching the node and changing the subscriptions,
 * so a callback still finds the node in its earlier state.
 */
#include "features/lobby/BaseHomeTabContent.h"

#include "engine/scene/Node.h"
#include "features/lobby/TabButton.h"

namespace Vevidu::Game {

void BaseHomeTabContent::Init(TabButton& button) { Button = button; }

void BaseHomeTabContent::Display() {
  if (OnDisplayed) OnDisplayed();
  GetNode().SetActive(true);
  Subscribe();
}

void BaseHomeTabContent::Hide() {
  if (OnHidden) OnHidden();
  GetNode().SetActive(false);
  Unsubscribe();
}

void BaseHomeTabContent::Subscribe() { Unsubscribe(); }

}  // namespace Vevidu::Game
