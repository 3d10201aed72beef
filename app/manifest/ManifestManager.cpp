/*
 * Chooses a manifest version, gets that manifest from disk or over HTTPS, and uses its entries to
 * keep single content files current. Init comes first: it stores the configuration, derives the
 * required version and then takes the cached manifest or goes through DownloadManifest. Both
 * routes end in PrepareManifest, which builds the name index that LoadFile consults through
 * GetRequiredVersion. Before that the index is empty, so file loads end unsuccessfully. An
 * unsuccessful HTTP reply is reported through the result, while an exception from a file operation
 * outside ReadCachedManifest faults the task.
 */
#include "app/manifest/ManifestManager.h"

#include <google/protobuf/util/json_util.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "common/GameFile.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/services/discovery/GlobalConfiguration.h"

namespace Vevidu::Game::Shell {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Shell.ManifestManager"); }

// Binary mode keeps the bytes as stored, which protobuf parsing needs. The throw on a file that
// cannot be opened is caught in ReadCachedManifest but faults the task when it comes from
// LoadFile.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DeleteIfThere(const std::filesystem::path& path) {
  // Throws on a file system error other than absence, for the step to report.
  std::filesystem::remove(path);
}

std::string VersionJson(const game::ApplicationVersion& version) {
  std::string json;
  google::protobuf::util::MessageToJsonString(version, &json);
  return json;
}

}  // namespace

ManifestManager::ManifestManager(const Common::HttpRequestManager& requests, std::string persistentDataPath,
                                 std::string envName, std::string platform)
    : requests_(requests),
      persistentDataPath_(std::move(persistentDataPath)),
      envName_(std::move(envName)),
      platform_(std::move(platform)) {}

// Order matters. For app 2.0.0 and the entries 1.0.0 -> 1.5.0, 1.2.0 -> 1.7.0, the first gives
// 1.5.0, which already covers key 1.2.0, so the answer is 1.5.0; with the entries swapped it is
// 1.7.0. A further entry 1.8.0 -> 1.9.0 would be taken in either order, since neither result
// reaches 1.8.0, and one keyed 3.0.0 is skipped because the app is older.
game::ApplicationVersion ManifestManager::DeriveRequiredVersion(const VersionMap& versionMap,
                                                                const std::string& defaultManifestVersion,
                                                                const game::ApplicationVersion& appVersion) {
  std::optional<game::ApplicationVersion> result;
  for (const auto& [appKey, manifestVersion] : versionMap) {
    const auto key = game::ParseApplicationVersion(appKey);
    if (!game::IsAtleast(appVersion, key)) continue;
    // The test compares the manifest version taken so far with this entry's app-version key.
    if (result && game::IsAtleast(*result, key)) continue;
    result = game::ParseApplicationVersion(manifestVersion);
  }
  return result ? *result : game::ParseApplicationVersion(defaultManifestVersion);
}

game::ApplicationVersion ManifestManager::DeriveRequiredVersion() const {
  return DeriveRequiredVersion(versionMap_, _platformConfiguration.default_manifest_version(), _myApplicationVersion);
}

// The parameters are taken by value, so they live in the coroutine and stay valid across the
// download. False means the manifest could not be fetched or parsed.
Engine::Task<bool> ManifestManager::Init(Services::Discovery::GlobalConfiguration configuration,
                                         game::ApplicationVersion appVersion, VersionMap versionMapInOrder) {
  _configuration = std::move(configuration);
  if (const auto* platform = Services::Discovery::PlatformConfiguration(_configuration)) {
    _platformConfiguration = *platform;
  }
  _myApplicationVersion = std::move(appVersion);
  versionMap_ = std::move(versionMapInOrder);
  if (versionMap_.empty()) {
    // A protobuf map iterates in no defined order, so it is copied through a std::map to make the
    // walk repeatable. The keys sort as text, not as versions: "1.10.0" comes before "1.2.0".
    const std::map<std::string, std::string> sorted(_platformConfiguration.manifest_version_map().begin(),
                                                    _platformConfiguration.manifest_version_map().end());
    versionMap_.assign(sorted.begin(), sorted.end());
  }
  // Has to follow the assignments above, because the overload without arguments reads the stored
  // map, default and app version.
  requiredVersion_ = DeriveRequiredVersion();
  Log().Info("We require manifest version " + game::ToVersionString(*requiredVersion_));

  if (ReadCachedManifest()) {
    loadedVersion_ = game::ParseApplicationVersion(loadedManifest_->version());
    Log().Info("Loaded cached manifest " + VersionJson(*loadedVersion_));
    // The match must be exact, so a cached manifest newer than the required one is dropped just
    // like an older one.
    if (!game::IsExactly(*loadedVersion_, *requiredVersion_)) {
      Log().Info("Manifest was not the right version, we'll download the latest");
      // Clearing both members and the file before the download means a failed fetch leaves
      // LoadedVersionString at "none" and no outdated cache on disk.
      loadedVersion_.reset();
      loadedManifest_.reset();
      DeleteIfThere(ManifestDataPath());
    }
    if (loadedManifest_) {
      PrepareManifest();
      co_return true;
    }
  }
  co_return co_await DownloadManifest();
}

// Sets only loadedManifest_; the caller still has to check the version and build the index. An
// unparsable file is left on disk here and gets overwritten when a download succeeds.
bool ManifestManager::ReadCachedManifest() {
  const std::string path = ManifestDataPath();
  // A zero-length file has to be turned away before parsing, since protobuf accepts empty input as
  // a message with default values.
  if (!Common::GameFile::ExistsWithLength(path)) return false;
  try {
    game::AssetManifest manifest;
    if (!manifest.ParseFromString(ReadAll(path))) throw std::runtime_error("not an AssetManifest");
    loadedManifest_ = std::move(manifest);
    return true;
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse error while reading cached manifest, will force reload ") + error.what());
    loadedManifest_.reset();
    return false;
  }
}

// Needs requiredVersion_ to be set, as the address is built from it. The members change only after
// the body has been parsed and written, so a failure on the way does not install a partial
// manifest.
Engine::Task<bool> ManifestManager::DownloadManifest() {
  const std::string url = ManifestUrl();
  Log().Info("Beginning download of manifest from " + url);
  const Common::HttpResponse response = co_await requests_.Get(url, {}, true, {}, true);
  if (!response.Success) {
    Log().Error("Failed to download manifest from url " + url);
    co_return false;
  }
  const std::string body = response.RawText.value_or("");
  Log().Info("Successfully fetched manifest " + std::to_string(body.size()));
  // A missing body was turned into an empty one above; both stop here, because an empty body would
  // parse without error.
  if (body.empty()) co_return false;
  game::AssetManifest manifest;
  if (!manifest.ParseFromString(body)) {
    Log().Error("Caught parse error while reading cached downloaded manifest, will force reload not an AssetManifest");
    co_return false;
  }
  Log().Info("Successfully downloaded and decompressed manifest! " + manifest.version());
  // Written after the parse, so bytes that are not a manifest do not reach the cache. The body is
  // stored as received, which lets ReadCachedManifest parse it the same way.
  Common::GameFile::WriteAllText(ManifestDataPath(), body);
  loadedManifest_ = std::move(manifest);
  // The downloaded manifest's own version is not compared: it stands for the required one.
  loadedVersion_ = requiredVersion_;
  PrepareManifest();
  co_return true;
}

// Rebuilds the index from scratch, so names from an earlier manifest do not linger. With no
// manifest loaded the index ends up empty.
void ManifestManager::PrepareManifest() {
  _loadedDetails.clear();
  if (!loadedManifest_) return;
  for (const auto& [name, details] : loadedManifest_->contents()) {
    // One leading slash is dropped: "/Data/A.bin" is filed under "Data/A.bin". Lookups do not
    // strip it, so callers must ask without the slash.
    const std::string key = name.starts_with('/') ? name.substr(1) : name;
    _loadedDetails[key] = details;
  }
}

std::optional<std::string> ManifestManager::GetRequiredVersion(const std::string& assetName) const {
  const auto* details = GetVersionDetails(assetName);
  return details ? std::optional<std::string>(details->version()) : std::nullopt;
}

// The pointer refers into _loadedDetails and becomes invalid when PrepareManifest clears the
// index, so it should not be kept across another Init.
const game::AssetManifestDetails* ManifestManager::GetVersionDetails(const std::string& assetName) const {
  const auto found = _loadedDetails.find(assetName);
  return found == _loadedDetails.end() ? nullptr : &found->second;
}

std::string ManifestManager::LoadedVersionString() const {
  return loadedVersion_ ? game::ToVersionString(*loadedVersion_) : "none";
}

std::string ManifestManager::ManifestDataPath() const {
  return (std::filesystem::path(persistentDataPath_) / ManifestFileName).string();
}

// The configured host carries no scheme, as it is added here. For "local", "android" and version
// 1.0.0 the path is /Manifests/local/manifest-android-1.0.000.bytes. Until Init has derived a
// version, a default-constructed one is used.
std::string ManifestManager::ManifestUrl() const {
  return "https://" + _configuration.cdn_url() + "/Manifests/" + envName_ + "/manifest-" + platform_ + "-" +
         game::ToVersionString(requiredVersion_.value_or(game::ApplicationVersion())) + ".bytes";
}

Engine::Task<LoadManifestFileResult> ManifestManager::LoadFileDefinedInManifest(
    const std::string& manifestAssetName, const std::string& versionFilePath, const std::string& dataFilePath,
    UrlFromVersion generateUrlPathFromVersion, bool force) {
  return LoadFile(manifestAssetName, versionFilePath, dataFilePath, std::move(generateUrlPathFromVersion), force);
}

// The coroutine uses this object after the request resumes, so the manager must outlive the
// returned task.
Engine::Task<LoadManifestFileResult> ManifestManager::LoadFile(std::string manifestAssetName,
                                                               std::string versionFilePath, std::string dataFilePath,
                                                               UrlFromVersion generateUrlPathFromVersion, bool force) {
  LoadManifestFileResult result;
  const auto requiredText = GetRequiredVersion(manifestAssetName);
  // An entry with an empty version text counts as unlisted. The result then goes back with neither
  // version filled in, and the files on disk are untouched.
  if (!requiredText || requiredText->empty()) {
    Log().Error(
        "We couldn't figure out which version to download. Has the manifest been setup properly for the assetName: " +
        manifestAssetName);
    co_return result;
  }
  result.RequiredVersion = game::ParseApplicationVersion(*requiredText);
  if (Common::GameFile::ExistsWithLength(versionFilePath)) {
    result.LoadedVersion = game::ParseApplicationVersion(ReadAll(versionFilePath));
    Log().Info("Found cached content at version " + game::ToVersionString(*result.LoadedVersion));
  }
  // Versions are compared after parsing, so "1.0.000" on disk matches "1.0.0" in the manifest. The
  // data file is checked too, because a version file alone does not prove the content is still
  // there.
  const bool reuse = result.LoadedVersion && game::IsExactly(*result.LoadedVersion, *result.RequiredVersion) &&
                     !force && Common::GameFile::ExistsWithLength(dataFilePath);
  if (!reuse) {
    Log().Info("Beginning fetch of new game file version " + game::ToVersionString(*result.RequiredVersion));
    // Both go before the request, so an interrupted download leaves no version file behind.
    DeleteIfThere(versionFilePath);
    DeleteIfThere(dataFilePath);
    const std::string url = generateUrlPathFromVersion(*result.RequiredVersion);
    Log().Info("Fetching from url " + url);
    const Common::HttpResponse response = co_await requests_.Get(url, {}, true, {}, true);
    if (!response.Success) {
      Log().Error("Failed to load game data zip from " + url);
      // Both versions may be filled in here although the load failed; callers have to look at
      // succeeded.
      co_return result;
    }
    const std::string body = response.RawText.value_or("");
    Common::GameFile::WriteAllText(dataFilePath, body);
    Log().Info("Wrote " + std::to_string(body.size()) + " to " + dataFilePath);
    Common::GameFile::WriteAllText(versionFilePath, game::ToVersionString(*result.RequiredVersion));
    Log().Info("Wrote version file to " + versionFilePath);
  }
  // Also catches a successful reply with an empty body. The version file has been written by then,
  // but the same length check in the reuse test makes the next call fetch again.
  if (!Common::GameFile::ExistsWithLength(dataFilePath)) {
    Log().Error("Failed to setup data file appropriately at: " + dataFilePath);
    co_return result;
  }
  // LoadedVersion still tells what was on disk before this call; it is not updated after a fetch
  // and stays empty on a first download.
  result.succeeded = true;
  co_return result;
}

}  // namespace Vevidu::Game::Shell
