#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Game {

// The localization settings packed with the app ("localization_settings.json").
// The client reads only the supported locales; the rest configures the
// translation tooling and is kept as parsed.
struct LocalizationConfiguration {
  static constexpr const char* ResourcePath = "localization_settings";

  std::string ProjectId;
  bool AutoUploadGameStrings = false;
  bool AutoPurchase = false;
  bool Enabled = true;
  bool AutoUploadStorePresence = false;
  std::string PrimaryLoc = "en-US";
  bool DoPsuedoLoc = false;
  std::vector<std::string> SupportedLocs;

  // A top level that is not an object keeps every field empty; broken JSON
  // keeps what was read so far; both are logged. Without a project id the
  // configuration is disabled.
  static LocalizationConfiguration Parse(std::string_view text);
};

}  // namespace Vevidu::Game
