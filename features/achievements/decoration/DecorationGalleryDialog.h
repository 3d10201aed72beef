/*
 * Declares the gallery dialog, whose parameters carry the promise that its closing fulfils.
 */
#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class DecorationWorldListView;

// Every world of the decoration sequence with its state and progress.
class DecorationGalleryDialog : public BaseDialog {
  ENGINE_COMPONENT(DecorationGalleryDialog)
  ENGINE_REFS(BaseDialog, worldList)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/DecorationGalleryDialog";
  struct Params : BaseDialogParams {
    // The asset path is filled in here, so callers only create the parameters and show them.
    Params() { AssetName = AssetPath; }
    Engine::Promise<bool> promise;
  };

  // The returned task completes with true once the dialog has closed.
  static Engine::Task<bool> Display();

  Engine::Ref<DecorationWorldListView> worldList;

  void Show() override;
  void Close() override;
  void OnCloseClicked() { Close(); }
};

}  // namespace Vevidu::Game
