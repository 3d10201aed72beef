#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/profile/AvatarOptionCell.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class InputField;
}

namespace Vevidu::Game {

class ProfilePictureUploadWidget;
class ScrollingGridView;
class TextLabel;

struct EditPlayerProfileDialogParams : BaseDialogParams {
  static constexpr const char* Asset = "UI/Dialogs/EditProfileDialog";
  EditPlayerProfileDialogParams() { AssetName = Asset; }
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// The player's public profile: the screen name and the avatar, a canned icon,
// the uploaded picture or an icon by URL, sent together in one request. An
// unchanged name and avatar close without a request.
class EditPlayerProfileDialog : public BaseDialog, public IAvatarOptionCallback {
  ENGINE_COMPONENT(EditPlayerProfileDialog)
  ENGINE_REFS(BaseDialog, AvatarOptions, InputText, ErrorText, ProfilePictureUploadWidget, activeCell_)
 public:
  // Completes with false once the dialog has closed.
  static Engine::Task<bool> Display();

  Engine::Ref<ScrollingGridView> AvatarOptions;
  Engine::Ref<Engine::InputField> InputText;
  Engine::Ref<TextLabel> ErrorText;
  Engine::Ref<Game::ProfilePictureUploadWidget> ProfilePictureUploadWidget;

  void Show() override;
  void Close() override;

  bool IsSelected(AvatarOptionCell& cell) override;
  void OnPlayerProfileSelected(AvatarOptionCell& cell) override;

  void OnSubmitClicked();
  void OnOkClicked() { OnSubmitClicked(); }
  Engine::Task<void> BeginSubmit();
  Engine::Task<void> SetCustomProfilePicture();

  // The grid's choices in order, as the last build made them.
  const std::vector<std::shared_ptr<AvatarOptionCellData>>& Options() const { return options_; }
  const std::string& CurrentSelection() const { return currentSelection_; }
  AvatarOptionCell* ActiveCell() const { return activeCell_.Get(); }

 private:
  void PopulateAvatarOptions();
  void ShowError(const std::string& key);

  std::shared_ptr<Engine::Promise<bool>> promise_;
  std::string startingText_;
  std::string startingSelection_;
  std::string currentSelection_;
  Engine::Ref<AvatarOptionCell> activeCell_;
  std::vector<std::shared_ptr<AvatarOptionCellData>> options_;
  bool gridInitialized_ = false;
};

}  // namespace Vevidu::Game
