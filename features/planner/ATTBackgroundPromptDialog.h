#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class StateSwitch;

class ATTBackgroundPromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/ATTBackgroundPromptDialog";

  ATTBackgroundPromptDialogParams(Engine::Promise<bool> callback, std::string context,
                                  std::function<Engine::Task<bool>(std::string)> nativePrompt)
      : Callback(std::move(callback)), Context(std::move(context)), NativePrompt(std::move(nativePrompt)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  Engine::Promise<bool> Callback;
  std::string Context;
  // The planner's system request (DoAdjustNativeAttPrompt) with the context.
  std::function<Engine::Task<bool>(std::string)> NativePrompt;
};

// A full-screen backdrop behind the system's tracking request: it has been
// drawn for two frames when the request comes up, closes itself once the
// request is answered, and keeps the ad bar hidden while it is open.
class ATTBackgroundPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(ATTBackgroundPromptDialog)
  ENGINE_REFS(BaseDialog, variantSwitch)
 public:
  static constexpr int FramesBeforeRequest = 2;

  static Engine::Task<bool> Display(std::string context, std::function<Engine::Task<bool>(std::string)> nativePrompt);

  void Show() override;
  void OnUpdate() override;
  void Close() override;
  Engine::Task<bool> BeginNativePrompt();

  Engine::Ref<StateSwitch> variantSwitch;

 private:
  std::optional<Engine::Promise<bool>> _promise;
  std::shared_ptr<ATTBackgroundPromptDialogParams> Parameters;
  BannerSuppression banner_;
  int framesToRequest_ = -1;
};

}  // namespace Vevidu::Game
