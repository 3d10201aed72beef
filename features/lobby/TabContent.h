#pragma once

#include <functional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class TabButton;

// The panel a tab shows. Display and Hide run the owner's callback before
// switching the panel's own object, so a callback sees the old state.
class TabContent : public Engine::Component {
  ENGINE_COMPONENT(TabContent)
  ENGINE_REFS(Engine::Component, Button)
 public:
  std::function<void()> OnDisplayed;
  std::function<void()> OnHidden;
  Engine::Ref<TabButton> Button;

  virtual void Init(TabButton& button);
  virtual void Display();
  virtual void Hide();
  // Only the home tab prompts; the base completes at once.
  virtual Engine::Task<void> PromptInterstitial();
};

}  // namespace Vevidu::Game
