#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/localservices/ServiceExchange.h"

namespace Vevidu::Tools::LocalServices {

// The content host: "Manifests/<env>/manifest-android-<version>.bytes",
// generated from the seed file "content.json" (a list of manifests, each a
// version and its files' versions), and
// "Assets/<env>/android/GameData-<version>-android.bin", the content build's
// pack, for any version a manifest lists for it, and
// "Assets/<env>/android/Localization/CompiledLocalization/Localization-<locale>-<version>-android.bin",
// the compiled localization set of the build's "Localization" folder beside
// the pack, for a version a manifest lists for
// "CompiledLocalization/Localization-<locale>.bin", and
// "Pictures/<name>.png", a placeholder picture for any name of lower-case
// letters, digits, "_" and "-". Anything else is a 404.
class ContentRoute {
 public:
  static constexpr int PictureWidth = 640;
  static constexpr int PictureHeight = 360;

  ContentRoute(std::filesystem::path seedsDirectory, std::filesystem::path contentPack, std::string envName);

  // None when the path is not the content host's.
  std::optional<ServiceReply> Handle(const ServiceRequest& request) const;

 private:
  ServiceReply Manifest(const std::string& version) const;
  ServiceReply Pack(const std::string& version) const;
  ServiceReply LocalizationSet(const std::string& locale, const std::string& version) const;
  // Whether a manifest of the seed lists the asset at that version.
  bool Listed(const std::string& asset, const std::string& version) const;
  static ServiceReply Picture(const std::string& name);
  static ServiceReply FileReply(const std::filesystem::path& file);

  std::filesystem::path seedFile_;
  std::filesystem::path contentPack_;
  std::string envName_;
};

}  // namespace Vevidu::Tools::LocalServices
