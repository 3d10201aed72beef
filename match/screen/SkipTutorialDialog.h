#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class StateSwitch;

// The prompt that asks whether to leave a tutorial. Its "first" state is
// offered before a tutorial begins, its "mid" state while one runs; only the
// "first" state counts the answer. Every way out answers once: true only
// after the skip button.
class SkipTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(SkipTutorialDialog)
  ENGINE_REFS(BaseDialog, stateSwitch)
 public:
  static constexpr const char* Asset = "UI/Dialogs/SkipTutorialDialog";
  static constexpr const char* FirstState = "first";
  static constexpr const char* MidState = "mid";

  class Params : public BaseDialogParams {
   public:
    Params() { AssetName = Asset; }
    std::shared_ptr<Engine::Promise<bool>> Promise;
    bool first = false;
  };

  static Engine::Task<bool> Display(bool first);

  void Show() override;
  void Close() override;
  void OnSkip();

  Engine::Ref<StateSwitch> stateSwitch;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<Params> DialogParams() const;
  void Answer();

  bool didSkip_ = false;
  bool answered_ = false;
};

}  // namespace Vevidu::Game
