#pragma once

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// The temple's help page: how pickaxes, gems and doors work. Shows nothing
// that depends on the state.
class TempleTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(TempleTutorialDialog)
 public:
  static constexpr const char* Asset = "UI/Temple/TempleTutorialDialog";

  static Engine::Task<bool> Display();

  void Close() override;
};

}  // namespace Vevidu::Game
