/*
 * Answers GET requests for manifests, the content pack, localization sets and pictures. Handle
 * matches the path against one shape after another and passes the text cut out of it to the method
 * for that shape. Manifests are built from the seed file, packs and localization sets are read
 * from disk once Listed finds their version in the seed, and pictures are generated. The seed is
 * read again for each request that needs it, so an edit shows without a restart.
 */
#include "tools/localservices/ContentRoute.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/templates/manifest.pb.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "tools/localservices/PlaceholderPicture.h"

namespace Vevidu::Tools::LocalServices {

namespace {

// Must equal the keys under "contents" in the seed, since Listed looks an asset up by its exact
// name.
constexpr const char* kPackAsset = "Data/GameData.bin";
constexpr const char* kLocalizationAssetPrefix = "CompiledLocalization/Localization-";

ServiceReply NotFound() { return {404, "text/plain", "Not found"}; }

// Compares parsed versions, not text; a string that does not parse matches nothing, not even
// itself.
bool SameVersion(const std::string& a, const std::string& b) {
  const auto left = game::TryParseApplicationVersion(a);
  const auto right = game::TryParseApplicationVersion(b);
  return left && right && game::IsExactly(*left, *right);
}

// The text between `prefix` and `suffix`, or none when `text` is not of that shape.
std::optional<std::string> Between(const std::string& text, const std::string& prefix, const std::string& suffix) {
  // The middle must hold at least one character, which also keeps prefix and suffix from
  // overlapping: "/Pictures/.png" is 10 + 4 = 14 long and gives none, "/Pictures/a.png" gives "a".
  if (text.size() <= prefix.size() + suffix.size() || !text.starts_with(prefix) || !text.ends_with(suffix)) {
    return std::nullopt;
  }
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

}  // namespace

ContentRoute::ContentRoute(std::filesystem::path seedsDirectory, std::filesystem::path contentPack, std::string envName)
    : seedFile_(seedsDirectory / "content.json"), contentPack_(std::move(contentPack)), envName_(std::move(envName)) {}

std::optional<ServiceReply> ContentRoute::Handle(const ServiceRequest& request) const {
  const std::string manifests = "/Manifests/";
  const std::string assets = "/Assets/";
  const std::string pictures = "/Pictures/";
  if (!request.Path.starts_with(manifests) && !request.Path.starts_with(assets) && !request.Path.starts_with(pictures))
    return std::nullopt;
  // From here on the path belongs to this host, so each failure is a reply and no longer none.
  if (request.Method != "GET") return ServiceReply{405, "text/plain", "Only GET"};
  if (const auto name = Between(request.Path, pictures, ".png")) return Picture(*name);
  if (const auto version = Between(request.Path, manifests + envName_ + "/manifest-android-", ".bytes")) {
    return Manifest(*version);
  }
  if (const auto version = Between(request.Path, assets + envName_ + "/android/GameData-", "-android.bin")) {
    return Pack(*version);
  }
  if (const auto rest =
          Between(request.Path, assets + envName_ + "/android/Localization/CompiledLocalization/Localization-",
                  "-android.bin")) {
    // "<locale>-<version>": the version is the last part, locales hold hyphens themselves.
    const auto cut = rest->rfind('-');
    // "pt-BR-1.2.3" is cut at index 5 into "pt-BR" and "1.2.3". A cut at 0 would mean an empty
    // locale and falls through to the 404.
    if (cut != std::string::npos && cut > 0) return LocalizationSet(rest->substr(0, cut), rest->substr(cut + 1));
  }
  return NotFound();
}

ServiceReply ContentRoute::Manifest(const std::string& version) const {
  std::ifstream in(seedFile_);
  // With exceptions off, a missing or unparsable file gives a discarded value, which is_object
  // turns down.
  const auto seed = nlohmann::json::parse(in, nullptr, false);
  if (!seed.is_object() || !seed["manifests"].is_array()) return {500, "text/plain", "The content seed is malformed"};
  for (const auto& entry : seed["manifests"]) {
    if (!SameVersion(entry.value("version", ""), version)) continue;
    game::AssetManifest manifest;
    // The reply carries the version as the seed spells it, not as the request did. The first
    // matching entry wins.
    manifest.set_version(entry.value("version", ""));
    // Held in a named local because items() only refers to the object, which has to outlive the
    // loop.
    const auto contents = entry.value("contents", nlohmann::json::object());
    for (const auto& [name, fileVersion] : contents.items()) {
      (*manifest.mutable_contents())[name].set_version(fileVersion.get<std::string>());
    }
    return {200, "application/octet-stream", manifest.SerializeAsString()};
  }
  return NotFound();
}

bool ContentRoute::Listed(const std::string& asset, const std::string& version) const {
  std::ifstream seedIn(seedFile_);
  const auto seed = nlohmann::json::parse(seedIn, nullptr, false);
  if (!seed.is_object() || !seed["manifests"].is_array()) return false;
  // Looks through every manifest, so a file version stays available as long as one of them lists
  // it, whichever manifest the client holds.
  for (const auto& entry : seed["manifests"]) {
    const auto contents = entry.value("contents", nlohmann::json::object());
    if (contents.contains(asset) && contents[asset].is_string() &&
        SameVersion(contents[asset].get<std::string>(), version))
      return true;
  }
  return false;
}

ServiceReply ContentRoute::Pack(const std::string& version) const {
  if (!Listed(kPackAsset, version)) return NotFound();
  // The version only decides whether there is a reply; each listed version gets the same file.
  return FileReply(contentPack_);
}

ServiceReply ContentRoute::LocalizationSet(const std::string& locale, const std::string& version) const {
  // The locale names a file of the build's folder: nothing that could leave it.
  if (locale.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") != std::string::npos)
    return NotFound();
  // The listed name and the file differ in folder: for "en" the seed has
  // "CompiledLocalization/Localization-en.bin", the disk "Localization/Localization-en.bin".
  if (!Listed(std::string(kLocalizationAssetPrefix) + locale + ".bin", version)) return NotFound();
  return FileReply(contentPack_.parent_path() / "Localization" / ("Localization-" + locale + ".bin"));
}

ServiceReply ContentRoute::Picture(const std::string& name) {
  // Upper-case letters, dots and slashes all end in a 404. The name does not affect the picture or
  // its size.
  if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos) return NotFound();
  return {200, "image/png", PlaceholderPng(PictureWidth, PictureHeight)};
}

ServiceReply ContentRoute::FileReply(const std::filesystem::path& file) {
  // Binary mode keeps the bytes unchanged on platforms that translate line ends. The whole file is
  // read into memory, and an empty one is still a 200.
  std::ifstream in(file, std::ios::binary);
  if (!in) return NotFound();
  return {200, "application/octet-stream",
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

}  // namespace Vevidu::Tools::LocalServices
