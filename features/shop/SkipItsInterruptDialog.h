#pragma once

#include <utility>

#include "engine/core/Task.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class SkipItsInterruptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SkipItsInterruptDialog";

  explicit SkipItsInterruptDialogParams(Engine::Promise<bool> promise) : promise(std::move(promise)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  Engine::Promise<bool> promise;
};

// Shown before a rewarded video to a player without skip-its: skipping the
// video with a skip-it goes through the skip-its shop first. It answers
// whether the player chose to skip and holds a skip-it.
class SkipItsInterruptDialog : public BaseDialog {
  ENGINE_COMPONENT(SkipItsInterruptDialog)
 public:
  static Engine::Task<bool> Display();
  // The rewarded-video service's hook: the dialog, its answer unused, since
  // the service looks at the balance again.
  static Engine::Task<void> Interrupt();

  void Close() override;
  void OnSkipAdClicked();
  Engine::Task<void> BeginSkipAd();
  bool DidSkip() const { return didSkip_; }

 private:
  bool didSkip_ = false;
};

}  // namespace Vevidu::Game
