#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/templates/application_version.pb.h"

namespace Vevidu::Game {

// What LoadFileDefinedInManifest reports: whether the file is on disk, the
// version the manifest requires of it, and the version found cached before
// any download (none when there was no version file).
struct LoadManifestFileResult {
  bool succeeded = false;
  std::optional<game::ApplicationVersion> RequiredVersion;
  std::optional<game::ApplicationVersion> LoadedVersion;
};

// The application shell's manifest manager, as the content store and the
// command pipeline use it: brings one file that the content manifest lists up
// to date on disk, downloading it when the cached copy is missing, of another
// version, or `force` is set (without a manifest it reports failure), and
// tells which version of the manifest it loaded.
class IManifestManager {
 public:
  using UrlFromVersion = std::function<std::string(const game::ApplicationVersion& requiredVersion)>;

  virtual ~IManifestManager() = default;
  virtual Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string& manifestAssetName,
                                                                         const std::string& versionFilePath,
                                                                         const std::string& dataFilePath,
                                                                         UrlFromVersion generateUrlPathFromVersion,
                                                                         bool force) = 0;
  // None before a manifest was loaded.
  virtual std::optional<game::ApplicationVersion> LoadedVersion() const = 0;
};

}  // namespace Vevidu::Game
