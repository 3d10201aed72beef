#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The component on the root of every dialog template. The UI manager shows it
// through PrepareShow; it leaves through Close, which tells the manager and
// destroys its object at the end of the frame; the manager is the one in
// the service locator. A derived dialog renders its
// parameters in Show and answers its caller in its Close override.
class BaseDialog : public Engine::Component {
  ENGINE_COMPONENT(BaseDialog)
 public:
  // Stores the parameters, runs their OnShown, then Show.
  void PrepareShow(std::shared_ptr<BaseDialogParams> parameters);

  virtual void Show() {}
  // The back key reached this dialog; closes it unless a dialog says otherwise.
  virtual void OnEscapePressed() { Close(); }
  // Only the first close of a dialog counts; a second one (two taps in one frame) does nothing.
  virtual void Close();

  const std::shared_ptr<BaseDialogParams>& BaseParameters() const { return baseParameters_; }

 private:
  void KeepClearOfTheAdBar();

  std::shared_ptr<BaseDialogParams> baseParameters_;
  bool closed_ = false;
};

}  // namespace Vevidu::Game
