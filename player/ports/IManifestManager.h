#pragma once

#include <optional>

#include "game/templates/application_version.pb.h"

namespace Vevidu::Game {

// The shell's manifest manager, as far as the command pipeline reads it: the
// version of the content manifest it loaded, none before it loaded one.
class IManifestManager {
 public:
  virtual ~IManifestManager() = default;
  virtual std::optional<game::ApplicationVersion> LoadedVersion() const = 0;
};

}  // namespace Vevidu::Game
