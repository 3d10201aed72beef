/*
 * Declares the celebration splash and the parameters that carry its answer: the promise travels
 * inside them to the dialog, which fulfils it on closing.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class SubscriptionCelebrationParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SubscriptionCelebrationSplash";

  explicit SubscriptionCelebrationParams(Engine::Promise<bool> promise) : Promise(std::move(promise)) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
};

// A short full-screen celebration once a subscription is active: it fades
// in, holds, fades out and closes by itself.
class SubscriptionCelebrationSplash : public BaseDialog {
  ENGINE_COMPONENT(SubscriptionCelebrationSplash)
  ENGINE_REFS(BaseDialog, CanvasUnderlay)
 public:
  static constexpr float FadeSeconds = 0.25F;
  // In milliseconds, while FadeSeconds is in seconds; it must stay above 250 or the splash closes
  // before its fade out ends.
  static constexpr int HideWaitMs = 300;

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;

  Engine::Ref<Engine::CanvasGroup> CanvasUnderlay;
  // Includes the fade in, so a value below 250 would start the fade out before the underlay is
  // fully visible.
  int HoldDelayMS = 1600;

 private:
  Engine::Task<void> PlayAndHide();
  Engine::Task<void> Hide();

  std::shared_ptr<SubscriptionCelebrationParams> parameters_;
};

}  // namespace Vevidu::Game
