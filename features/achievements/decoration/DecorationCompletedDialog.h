#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content_grants.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;

// The rewards of a completed decoration world, one bundle row per grant.
class DecorationCompletedDialog : public BaseDialog {
  ENGINE_COMPONENT(DecorationCompletedDialog)
  ENGINE_REFS(BaseDialog, itemTemplate)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/DecorationCompletedDialog";
  struct Params : BaseDialogParams {
    Params() { AssetName = AssetPath; }
    std::vector<game::Grant> rewards;
    Engine::Promise<bool> promise;
  };

  // Completes with true once the dialog has closed.
  static Engine::Task<bool> Display(std::vector<game::Grant> rewards);

  Engine::Ref<ShopBundleSingleItem> itemTemplate;

  void Show() override;
  void Close() override;
  void OnCloseClicked() { Close(); }
};

}  // namespace Vevidu::Game
