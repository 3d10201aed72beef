#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class LeagueDivisionView;

class OldLeagueDivisionDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Leagues/OldLeagueDivisionsDialog";

  OldLeagueDivisionDialogParams() { AssetName = Asset; }
  Engine::Promise<bool> Promise;
};

// The older scrolling division list of the configured tiers. It keeps the
// ad banner suppressed while open and answers true once closed.
class OldLeagueDivisionsDialog : public BaseDialog {
  ENGINE_COMPONENT(OldLeagueDivisionsDialog)
  ENGINE_REFS(BaseDialog, LeagueDivisionList)
 public:
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void Render() {}

  Engine::Ref<LeagueDivisionView> LeagueDivisionList;

 private:
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
