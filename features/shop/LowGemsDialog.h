#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "features/shop/StoreProductPromptDialog.h"

namespace Vevidu::Game {

class LowGemsDialogParams : public StoreProductPromptParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/LowGemsDialog";

  LowGemsDialogParams(std::int32_t iapEtid, Engine::Promise<bool> promise)
      : StoreProductPromptParams(Asset, iapEtid, std::move(promise)) {}
};

// The offer to a player short of premium currency. Each showing counts in
// the window it shares with the starter bundle.
class LowGemsDialog : public StoreProductPromptDialog {
  ENGINE_COMPONENT(LowGemsDialog)
 public:
  static constexpr const char* Location = "low_gems_prompt";

  static Engine::Task<bool> Display(std::int32_t iapEtid);

 protected:
  const char* PurchaseLocation() const override { return Location; }
  void ShowDetails() override;
};

}  // namespace Vevidu::Game
