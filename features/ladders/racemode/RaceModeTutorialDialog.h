#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// How a race works, in the look of the config that applies.
class RaceModeTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(RaceModeTutorialDialog)
  ENGINE_REFS(BaseDialog, presentationStateSwitch, descLabel)
 public:
  static constexpr const char* Asset = "UI/RaceMode/RaceModeTutorialDialog";
  static constexpr const char* SeenFlag = "RaceModeTutorialDialog_Seen";

  Engine::Ref<StateSwitch> presentationStateSwitch;
  Engine::Ref<TextLabel> descLabel;

  static Engine::Task<bool> Display();
  static bool HasSeen();

  void Show() override;
  void Close() override;
};

}  // namespace Vevidu::Game
