#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class CreateAccountScreenView;
class TextLabel;

// One avatar of the account screen's picker: it knows its place in the
// screen's options and shows whether it is the selected one.
class AvatarChoiceButton : public Engine::Component {
  ENGINE_COMPONENT(AvatarChoiceButton)
  ENGINE_REFS(Engine::Component, Screen, Caption, SelectedFrame)
 public:
  Engine::Ref<CreateAccountScreenView> Screen;
  Engine::Ref<TextLabel> Caption;
  Engine::Ref<Engine::Node> SelectedFrame;
  int Index = 0;

  void SetSelected(bool selected);
  void OnClicked();
};

}  // namespace Vevidu::Game
