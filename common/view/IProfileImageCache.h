#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace Engine {
class Texture;
}

namespace Vevidu::Common {

// The profile image cache as the picture loaders see it: memory, then the
// device, then a download, by cache key and id. The social subsystem's cache
// implements it and installs itself in the service locator.
class IProfileImageCache {
 public:
  virtual ~IProfileImageCache() = default;

  // Null when the download fails. A missing key is derived from the URL.
  virtual Engine::Task<std::shared_ptr<Engine::Texture>> LoadProfileImage(std::string url,
                                                                          std::optional<std::string> cacheKey,
                                                                          std::optional<std::string> cacheId) = 0;
};

}  // namespace Vevidu::Common
