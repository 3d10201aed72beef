#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/IManifestManager.h"
#include "game/templates/manifest.pb.h"
#include "services/discovery/discovery.pb.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Game::Shell {

// The content manifest in use: picks the manifest version this app needs
// from the discovery configuration, loads it from its cache file or from the
// content host, and brings each file it lists up to date on disk. A download
// that fails leaves nothing half-written: the cached files are deleted before
// it starts and the version file is written only after its data file, so the
// next start downloads again. File errors, a full disk among them, propagate
// as a faulted task for the calling step to report.
class ManifestManager : public IManifestManager {
 public:
  static constexpr const char* ManifestFileName = "ContentManifest.proto.bin";

  // `persistentDataPath` holds the cache file; `envName` and `platform` name
  // the manifest's folder and file on the content host.
  ManifestManager(const Common::HttpRequestManager& requests, std::string persistentDataPath, std::string envName,
                  std::string platform);

  // App-version text to manifest-version text, in the order the discovery
  // reply lists them: the choice depends on it, and the parsed map keeps none.
  using VersionMap = std::vector<std::pair<std::string, std::string>>;

  // True once a manifest of the required version is loaded and indexed.
  // `versionMapInOrder` is the platform entry's map as the reply listed it;
  // when empty, the configuration's map is walked in key order.
  Engine::Task<bool> Init(Services::Discovery::GlobalConfiguration configuration, game::ApplicationVersion appVersion,
                          VersionMap versionMapInOrder = {});

  game::ApplicationVersion DeriveRequiredVersion() const;
  // The manifest version for `appVersion`: walks the map, taking an entry
  // whose app version the app has reached unless the manifest version taken
  // so far already covers that entry's key; the default when none is taken.
  static game::ApplicationVersion DeriveRequiredVersion(const VersionMap& versionMap,
                                                        const std::string& defaultManifestVersion,
                                                        const game::ApplicationVersion& appVersion);
  void PrepareManifest();
  // None when the asset is not listed (exact, case-sensitive name).
  std::optional<std::string> GetRequiredVersion(const std::string& assetName) const;
  const game::AssetManifestDetails* GetVersionDetails(const std::string& assetName) const;
  // "none" before a manifest is loaded.
  std::string LoadedVersionString() const;
  std::string ManifestDataPath() const;
  std::string ManifestUrl() const;

  const std::optional<game::AssetManifest>& LoadedManifest() const { return loadedManifest_; }
  const std::optional<game::ApplicationVersion>& RequiredVersion() const { return requiredVersion_; }
  std::optional<game::ApplicationVersion> LoadedVersion() const override { return loadedVersion_; }

  Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string& manifestAssetName,
                                                                 const std::string& versionFilePath,
                                                                 const std::string& dataFilePath,
                                                                 UrlFromVersion generateUrlPathFromVersion,
                                                                 bool force) override;

 private:
  // Reads the cache file into the loaded manifest; false when there is none
  // usable (missing, empty or unparsable: the last is logged and replaced).
  bool ReadCachedManifest();
  Engine::Task<bool> DownloadManifest();
  // The coroutine behind LoadFileDefinedInManifest; it owns copies of the
  // texts, which the caller's references would not outlive.
  Engine::Task<LoadManifestFileResult> LoadFile(std::string manifestAssetName, std::string versionFilePath,
                                                std::string dataFilePath, UrlFromVersion generateUrlPathFromVersion,
                                                bool force);

  const Common::HttpRequestManager& requests_;
  std::string persistentDataPath_;
  std::string envName_;
  std::string platform_;
  Services::Discovery::GlobalConfiguration _configuration;
  Services::Discovery::ApplicationConfiguration _platformConfiguration;
  game::ApplicationVersion _myApplicationVersion;
  VersionMap versionMap_;
  std::map<std::string, game::AssetManifestDetails> _loadedDetails;
  std::optional<game::AssetManifest> loadedManifest_;
  std::optional<game::ApplicationVersion> requiredVersion_;
  std::optional<game::ApplicationVersion> loadedVersion_;
};

}  // namespace Vevidu::Game::Shell
