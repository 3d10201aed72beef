#pragma once

#include "engine/scene/Ref.h"
#include "ui/widgets/BaseHUDButton.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class Player;
class TextLabel;

// The progressive offer's home screen button: shown while the offer runs and
// is not complete, its label telling whether the next step is free.
class ProgressiveHUDButton : public BaseHUDButton {
  ENGINE_COMPONENT(ProgressiveHUDButton)
  ENGINE_REFS(BaseHUDButton, label)
 public:
  bool CanShow() override;
  void Setup();
  void OnProgressiveIapEvent(game::ModelEvent& event);
  void OnClicked();

  Engine::Ref<TextLabel> label;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Player* subscribedTo_ = nullptr;
};

}  // namespace Vevidu::Game
