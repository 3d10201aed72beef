/*
 * Shows a picture, uploads it when the player saves, and reports the outcome through a promise.
 * `Display` creates that promise inside the dialog's parameters and returns its task; `Show` picks
 * the parameters up again, and `Close` completes the task with `didUpload_`.
 */
#include "features/profile/SetCustomProfilePictureDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "player/ports/ISocialManager.h"
#include "ui/core/UIManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {

Engine::Task<bool> SetCustomProfilePictureDialog::Display(std::shared_ptr<Engine::Texture> picture) {
  auto parameters = std::make_shared<Params>();
  parameters->promise = std::make_shared<Engine::Promise<bool>>();
  parameters->Picture = std::move(picture);
  Engine::Task<bool> closed = parameters->promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void SetCustomProfilePictureDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<Params>(BaseParameters());
  if (Preview && parameters_ != nullptr) Preview->SetTexture(parameters_->Picture);
}

void SetCustomProfilePictureDialog::OnSaveClicked() {
  if (parameters_ != nullptr && parameters_->Picture != nullptr) SaveProfilePicture(parameters_->Picture);
}

void SetCustomProfilePictureDialog::SaveProfilePicture(std::shared_ptr<Engine::Texture> picture) {
  Common::TaskExtensions::WrapErrors(BeginSaveProfilePicture(std::move(picture)));
}

Engine::Task<void> SetCustomProfilePictureDialog::BeginSaveProfilePicture(std::shared_ptr<Engine::Texture> picture) {
  // The upload may outlast the dialog, so this reference is tested after the waits before any
  // member is touched.
  const Engine::Ref<SetCustomProfilePictureDialog> self(*this);
  BusyOverlayHold overlay;
  co_await overlay.Display("Updating Profile Picture", 0, 0, LoadingScreen::DefaultAsset);
  ISocialManager* social = ServiceLocator::Social();
  bool stored = false;
  if (social != nullptr) stored = co_await social->UploadCustomProfilePicture(std::move(picture));
  // Hidden after success and failure alike, so a failed upload leaves the dialog usable.
  co_await overlay.Hide();
  if (!stored || !self) co_return;
  // Set before `Close`, which reads it for the result.
  didUpload_ = true;
  Close();
}

void SetCustomProfilePictureDialog::Close() {
  BaseDialog::Close();
  // `TrySetResult` tolerates a promise that is already completed, so closing twice does no harm.
  if (parameters_ != nullptr && parameters_->promise) parameters_->promise->TrySetResult(didUpload_);
}

}  // namespace Vevidu::Game
