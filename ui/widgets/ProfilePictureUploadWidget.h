#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Engine {
class Texture;
}  // namespace Engine

namespace Vevidu::Game {

class IBusyOverlay;

// Replaces the player's profile picture with a photo from the device: asks
// for the permission, lets the player pick a picture, decodes it, lets them
// cut a round square out of it, scales that to 256 × 256 and hands it to the
// social service. A failure after the pick ends in the generic error alert.
// Each run destroys the textures it no longer needs.
class ProfilePictureUploadWidget : public Engine::Component {
  ENGINE_COMPONENT(ProfilePictureUploadWidget)
 public:
  static constexpr int PictureSize = 256;

  // Bound to the profile screen's button; a fault of the flow is logged.
  void Begin();
  // True once a picked picture is stored; false when nothing was picked or
  // when it could not be stored (after the failure's alert).
  Engine::Task<bool> PickAndUploadImage();

  Engine::Task<std::string> PickImage();
  Engine::Task<bool> PermissionCheck();
  Engine::Task<bool> ProcessAndUpload(std::string path);
  static std::shared_ptr<Engine::Texture> LoadImage(const std::string& path);
  Engine::Task<std::shared_ptr<Engine::Texture>> CropImage(std::shared_ptr<Engine::Texture> texture);
  Engine::Task<bool> UploadImage(std::shared_ptr<Engine::Texture> texture);
  // For development without a photo library: random colours at the screen's size, cropped and uploaded.
  Engine::Task<bool> ProcessAndUploadEditor();

  // After a picked picture has been stored.
  std::function<void()> OnProfilePictureSet;
  // Makes the busy overlay that one upload waits behind, held by that upload's
  // flow so that it goes with the flow; none: the loading screen.
  std::function<std::unique_ptr<IBusyOverlay>()> BusyOverlay;
};

}  // namespace Vevidu::Game
