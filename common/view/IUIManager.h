#pragma once

#include <cstdint>

#include "common/view/AssetAddress.h"
#include "engine/core/Task.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Common {

// The UI manager's icon placement as the view setters see it. The UI
// framework's manager implements it and installs itself in the service locator.
class IUIManager {
 public:
  virtual ~IUIManager() = default;

  // Hides the image and places the icon view of template `etid` on its rectangle.
  virtual Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, std::int32_t etid) = 0;
  // Hides the image and places the asset on its rectangle; `asset` null: no reference.
  virtual Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, const AssetAddress* asset) = 0;
  // Replaces the children of `parent` with an instance of the asset; `asset` null: no reference.
  virtual Engine::Task<Engine::Node*> SetImage(Engine::Node& parent, const AssetAddress* asset) = 0;
};

}  // namespace Vevidu::Common
