#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class RawImage;
class Texture;
}  // namespace Engine

namespace Vevidu::Game {

// Stores a picture handed to it as the player's profile picture; a failed
// upload leaves it open for another try.
class SetCustomProfilePictureDialog : public BaseDialog {
  ENGINE_COMPONENT(SetCustomProfilePictureDialog)
  ENGINE_REFS(BaseDialog, Preview)
 public:
  struct Params : BaseDialogParams {
    static constexpr const char* Asset = "UI/Dialogs/SetCustomProfilePictureDialog";
    Params() {
      AssetName = Asset;
      IsSystemDialog = true;
    }
    std::shared_ptr<Engine::Promise<bool>> promise;
    // The picture the save button stores; shown while the dialog is up.
    std::shared_ptr<Engine::Texture> Picture;
  };

  // Completes once the dialog has closed: whether a picture was stored.
  static Engine::Task<bool> Display(std::shared_ptr<Engine::Texture> picture);

  Engine::Ref<Engine::RawImage> Preview;

  void Show() override;
  void Close() override;
  void OnSaveClicked();
  void SaveProfilePicture(std::shared_ptr<Engine::Texture> picture);
  Engine::Task<void> BeginSaveProfilePicture(std::shared_ptr<Engine::Texture> picture);

 private:
  std::shared_ptr<Params> parameters_;
  bool didUpload_ = false;
};

}  // namespace Vevidu::Game
