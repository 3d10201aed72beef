/*
 * Declares the introduction dialog and the parameters that carry its completion promise from
 * Display to Close.
 */
#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class DuelJourneyFtueDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/DuelJourney/DuelJourneyFtueDialog";

  explicit DuelJourneyFtueDialogParams(std::shared_ptr<Engine::Promise<bool>> promise);

  // Close takes the promise out when it settles it, so this is null afterwards.
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The journey's first-time introduction.
class DuelJourneyFtueDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyFtueDialog)
 public:
  // Completes when the dialog closes.
  static Engine::Task<void> Display();

  void Show() override;
  void Close() override;

 private:
  // Null until Show, and also after it when the parameters are of another type.
  std::shared_ptr<DuelJourneyFtueDialogParams> parameters_;
};

}  // namespace Vevidu::Game
