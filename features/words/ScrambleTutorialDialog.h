#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/Carousel.h"

namespace Vevidu::Game {

// The scramble mode's slides. The close button replaces the continue button
// once every slide was seen; it answers false when it closes.
class ScrambleTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(ScrambleTutorialDialog)
  ENGINE_REFS(BaseDialog, Slides, CloseButton, ContinueButton)
 public:
  static constexpr const char* SeenFlag = "ScrambleTutorialDialogSeen";

  class Params : public BaseDialogParams {
   public:
    Params() { AssetName = "UI/Dialogs/ScrambleTutorialDialog"; }
    Engine::Promise<bool> promise;
  };

  static Engine::Task<bool> Display();
  // Unless the flag is above 0.
  static bool ShouldShow();

  Engine::Ref<Carousel> Slides;
  Engine::Ref<Engine::Node> CloseButton;
  Engine::Ref<Engine::Node> ContinueButton;

  void Show() override;
  void Close() override;

 private:
  std::shared_ptr<Params> parameters_;
};

}  // namespace Vevidu::Game
