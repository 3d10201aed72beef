#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class LeagueDivisionPyramidView;

class LeagueDivisionDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/LeagueDivisionsDialog";

  LeagueDivisionDialogParams() { AssetName = Asset; }
  Engine::Promise<bool> Promise;
};

// The divisions pyramid for the player's current tier, opened from the
// league view. It keeps the ad banner suppressed while open and answers
// true once closed.
class LeagueDivisionsDialog : public BaseDialog {
  ENGINE_COMPONENT(LeagueDivisionsDialog)
  ENGINE_REFS(BaseDialog, divisionsView)
 public:
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;

  Engine::Ref<LeagueDivisionPyramidView> divisionsView;

 private:
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
