#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "player/PendingSubscriberGrant.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class TurnProgressChestOverlay;

class SubscriberChestOverlayDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SubscriberChestOverlayDialog";

  explicit SubscriberChestOverlayDialogParameters(Engine::Promise<bool> promise) : Promise(std::move(promise)) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
};

// Claims the subscriber rewards due when it shows and opens them as a gold
// chest. It always closes itself, then answers true; the ad bar stays
// suppressed while it holds rewards.
class SubscriberChestOverlayDialog : public BaseDialog {
  ENGINE_COMPONENT(SubscriberChestOverlayDialog)
  ENGINE_REFS(BaseDialog, ChestOverlay)
 public:
  static constexpr const char* ChestType = "gold";

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;

  Engine::Ref<TurnProgressChestOverlay> ChestOverlay;

 private:
  Engine::Task<void> Render();
  Engine::Task<void> RenderAndClose();

  std::shared_ptr<SubscriberChestOverlayDialogParameters> parameters_;
  std::optional<PendingSubscriberGrant> grant_;
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
