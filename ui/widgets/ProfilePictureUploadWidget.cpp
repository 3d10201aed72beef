/*
 * Takes a photo from the device's picker to the social service in a chain of coroutines, each step
 * handing its result to the next: a path, a decoded texture, a cropped square, then the service's
 * yes or no. An empty path, a null texture or a false ends the chain early. Only
 * PickAndUploadImage turns a failure into the alert and calls OnProfilePictureSet; the steps below
 * it log and report by return value. The callbacks of the picker and the cropper become awaitable
 * through a promise shared with the waiting coroutine.
 */
#include "ui/widgets/ProfilePictureUploadWidget.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "game/templates/content_localization.pb.h"
#include "platform/photos/ImageCropper.h"
#include "platform/photos/PhotoPicker.h"
#include "player/ports/ISocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/LoadingScreenOverlay.h"
#include "ui/widgets/IBusyOverlay.h"

namespace Vevidu::Game {
namespace {

using Platform::Photos::Permission;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ProfilePictureUploadWidget"); }

const char* PermissionName(Permission permission) {
  switch (permission) {
    case Permission::Denied: return "Denied";
    case Permission::Granted: return "Granted";
    case Permission::ShouldAsk: return "ShouldAsk";
  }
  return "Unknown";
}

std::string General(const char* key) { return Common::Loc::alize(game::General, key); }

}  // namespace

void ProfilePictureUploadWidget::Begin() { Common::TaskExtensions::WrapErrors(PickAndUploadImage()); }

// An empty path is the quiet exit: no permission, or nothing picked. An exception from LoadImage
// passes through here uncaught, so it shows no alert and reaches whoever awaits the task, which
// for Begin is WrapErrors.
Engine::Task<bool> ProfilePictureUploadWidget::PickAndUploadImage() {
  const std::string path = co_await PickImage();
  if (path.empty()) co_return false;
  if (!co_await ProcessAndUpload(path)) {
    // A failure answers false, so no caller acts as if the picture had changed.
    co_await AlertDialog::Display(General("alert_generic_error_header"), General("alert_profile_picture_failed"), "",
                                  false);
    co_return false;
  }
  if (OnProfilePictureSet) OnProfilePictureSet();
  co_return true;
}

// Requests the permission only after the explanation has been dismissed, and only while the answer
// is still open: Denied ends the flow at once, with neither a text nor a request.
Engine::Task<bool> ProfilePictureUploadWidget::PermissionCheck() {
  Platform::Photos::PhotoPicker& picker = Platform::Photos::PhotoPicker::Main();
  switch (picker.CheckPermission()) {
    case Permission::Denied: co_return false;
    case Permission::ShouldAsk:
      co_await AlertDialog::Display(General("permission_needed_header"),
                                    General("permission_needed_body_profile_picture"), "", false);
      co_return Platform::Photos::PhotoPicker::Main().RequestPermission() == Permission::Granted;
    case Permission::Granted: co_return true;
  }
  co_return false;
}

Engine::Task<std::string> ProfilePictureUploadWidget::PickImage() {
  if (!co_await PermissionCheck()) co_return std::string();
  // Held by the callback too, which can therefore still set it when this coroutine's frame is
  // already gone.
  auto picked = std::make_shared<Engine::Promise<std::string>>();
  // Two answers come from here: the permission at once, the path through the callback. Without
  // Granted the promise is not awaited, so a callback that never runs cannot leave the flow
  // hanging.
  const Permission answer = Platform::Photos::PhotoPicker::Main().PickFile(
      "image/*", [picked](std::string path) { picked->TrySetResult(std::move(path)); });
  if (answer != Permission::Granted) {
    Log().Error(fmt::format("Picking a picture failed: {}", PermissionName(answer)));
    co_return std::string();
  }
  std::string path = co_await picked->GetTask();
  Log().Error("Picked: " + path);
  co_return path;
}

// Has no texture to release on its early exits: CropImage's callback destroys the decoded one, and
// UploadImage destroys the cropped one when it fails.
Engine::Task<bool> ProfilePictureUploadWidget::ProcessAndUpload(std::string path) {
  std::shared_ptr<Engine::Texture> texture = LoadImage(path);
  if (!texture) co_return false;
  std::shared_ptr<Engine::Texture> cropped = co_await CropImage(std::move(texture));
  if (!cropped) co_return false;
  co_return co_await UploadImage(std::move(cropped));
}

// Answers null, after logging why, for an empty path, a file without bytes and bytes that do not
// decode; a file that cannot be opened throws instead.
std::shared_ptr<Engine::Texture> ProfilePictureUploadWidget::LoadImage(const std::string& path) {
  if (path.empty()) {
    Log().Error("path is empty");
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read the picked picture " + path);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    Log().Error("bytes null");
    return nullptr;
  }
  std::shared_ptr<Engine::Texture> texture = Engine::Texture::Decode(bytes, "ProfilePicture");
  if (!texture) {
    Log().Error("LoadImage failed");
    return nullptr;
  }
  return texture;
}

Engine::Task<std::shared_ptr<Engine::Texture>> ProfilePictureUploadWidget::CropImage(
    std::shared_ptr<Engine::Texture> texture) {
  Platform::Photos::CropSettings settings;
  settings.OvalSelection = true;
  // Equal bounds leave a square as the only shape to select.
  settings.SelectionMinAspectRatio = 1;
  settings.SelectionMaxAspectRatio = 1;
  settings.AutoZoom = true;
  settings.ImageBackground = Engine::Color(1, 1, 1, 1);
  settings.KeepCroppedReadable = true;
  auto result = std::make_shared<Engine::Promise<std::shared_ptr<Engine::Texture>>>();
  Platform::Photos::ImageCropper::Main().Show(
      texture, settings,
      [](Platform::Photos::CropSize /*selection*/) {
        // The selection's own size is ignored: a 300 × 300 cut comes back as 256 × 256.
        return Platform::Photos::CropSize{PictureSize, PictureSize};
      },
      [result](bool confirmed, const std::shared_ptr<Engine::Texture>& source,
               const std::shared_ptr<Engine::Texture>& cropped) {
        // The decoded photo is released on confirm and cancel alike; a cancel then answers null,
        // which the callers treat as a failure.
        if (source) source->Destroy();
        result->TrySetResult(confirmed ? cropped : nullptr);
      });
  std::shared_ptr<Engine::Texture> cropped = co_await result->GetTask();
  if (!cropped) Log().Error("Crop failed");
  co_return cropped;
}

Engine::Task<bool> ProfilePictureUploadWidget::UploadImage(std::shared_ptr<Engine::Texture> texture) {
  const std::unique_ptr<IBusyOverlay> overlay = BusyOverlay ? BusyOverlay() : std::make_unique<LoadingScreenOverlay>();
  // Awaited before the upload starts, as Hide is before the answer, so the overlay is down by the
  // time PickAndUploadImage shows its alert.
  co_await overlay->Display("Setting Profile Picture", 0, 0, "SceneElements/LoadingScreen");
  ISocialManager* social = ServiceLocator::Social();
  // Stays false without a social service and after a fault, so both end the same way as a refusal.
  bool ok = false;
  try {
    if (social != nullptr) ok = co_await social->UploadCustomProfilePicture(texture);
  } catch (const std::exception& error) {
    // The overlay comes down however the upload ended; the player gets the failure's alert.
    Log().Error(std::string("Upload faulted: ") + error.what());
  }
  // Stands after the handler because C++ allows no co_await inside a catch block.
  co_await overlay->Hide();
  if (!ok) {
    Log().Error("Upload failed");
    texture->Destroy();
    co_return false;
  }
  co_return true;
}

// Goes around PickAndUploadImage, so a failure here shows no alert and a success does not call
// OnProfilePictureSet.
Engine::Task<bool> ProfilePictureUploadWidget::ProcessAndUploadEditor() {
  auto texture = Engine::Texture::Create(Engine::Screen::Width(), Engine::Screen::Height(), "ProfilePicture");
  for (int y = 0; y < texture->Height(); ++y) {
    for (int x = 0; x < texture->Width(); ++x) {
      texture->SetPixel(x, y, Engine::Color(Engine::Random::Value(), Engine::Random::Value(), Engine::Random::Value()));
    }
  }
  texture->Apply();
  std::shared_ptr<Engine::Texture> cropped = co_await CropImage(std::move(texture));
  if (!cropped) co_return false;
  co_return co_await UploadImage(std::move(cropped));
}

}  // namespace Vevidu::Game
