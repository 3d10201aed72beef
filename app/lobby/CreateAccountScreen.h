#pragma once

#include <any>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/scenes/CreateAccountScreenArgs.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

class TextLabel;

// The home scene's placeholder account creation: it names the panel it was
// opened on (account, profile or change password) until the account screens
// exist.
class CreateAccountScreen : public ScreenView {
  ENGINE_COMPONENT(CreateAccountScreen)
  ENGINE_REFS(ScreenView, PanelText)
 public:
  static constexpr const char* Id = "CreateAccount";

  Engine::Task<void> Setup(std::any args) override;

  const CreateAccountScreenArgs& Args() const { return args_; }
  // "Account", "CreateProfile" or "ChangePassword".
  static const char* PanelName(CreateAccountContainer container);

  Engine::Ref<TextLabel> PanelText;

 private:
  CreateAccountScreenArgs args_;
};

}  // namespace Vevidu::Game
