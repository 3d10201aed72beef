#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/InputField.h"

namespace Vevidu::Game {

// The game's text-entry field: it tells its listener when the player confirms
// the on-screen keyboard (its done key). Without a listener the done state
// is ignored.
class TextInput : public Engine::InputField {
  ENGINE_COMPONENT(TextInput)
  ENGINE_REFS(InputField, OnKeyboardSubmit)
 public:
  Engine::Event<> OnKeyboardSubmit;

 protected:
  void OnUpdate() override;
};

}  // namespace Vevidu::Game
