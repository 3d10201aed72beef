#pragma once

#include "features/lobby/TabContent.h"

namespace Vevidu::Game {

// A lobby panel that holds its model subscriptions only while it is shown:
// Display subscribes after switching on, Hide unsubscribes after switching off.
class BaseHomeTabContent : public TabContent {
  ENGINE_COMPONENT(BaseHomeTabContent)
 public:
  void Init(TabButton& button) override;
  void Display() override;
  void Hide() override;
  // Overrides call Unsubscribe first, so a panel never subscribes twice.
  virtual void Subscribe();
  virtual void Unsubscribe() {}
};

}  // namespace Vevidu::Game
