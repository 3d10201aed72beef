/*
 * Turns the text of a JSON settings document into a LocalizationConfiguration without letting a
 * parse error escape. Values that are missing or of the wrong type are replaced one by one, while
 * malformed text or a root that is not an object is logged. Whatever path was taken, a
 * configuration without a project id ends up disabled.
 */
#include "app/localization/LocalizationConfiguration.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LocalizationConfiguration"); }

// Overwrites the field even when the key is missing or not a string, leaving it empty.
void ReadText(const nlohmann::json& object, const char* key, std::string& field) {
  const auto found = object.find(key);
  field = found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON boolean counts: the string "true" or the number 1 gives the fallback.
void ReadFlag(const nlohmann::json& object, const char* key, bool& field, bool fallback) {
  const auto found = object.find(key);
  field = found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

}  // namespace

LocalizationConfiguration LocalizationConfiguration::Parse(std::string_view text) {
  LocalizationConfiguration configuration;
  try {
    const auto root = nlohmann::json::parse(text);
    if (!root.is_object()) {
      Log().Error("Top level localization settings was not a dictionary");
      configuration = LocalizationConfiguration{.Enabled = false, .PrimaryLoc = {}};
    } else {
      ReadText(root, "ProjectId", configuration.ProjectId);
      ReadFlag(root, "AutoUploadGameStrings", configuration.AutoUploadGameStrings, false);
      ReadFlag(root, "AutoPurchase", configuration.AutoPurchase, false);
      ReadFlag(root, "Enabled", configuration.Enabled, true);
      ReadFlag(root, "AutoUploadStorePresence", configuration.AutoUploadStorePresence, false);
      // Unlike ReadText, this leaves the initial value in place when the key is absent or not a
      // string.
      if (root.contains("PrimaryLoc") && root["PrimaryLoc"].is_string()) {
        configuration.PrimaryLoc = root["PrimaryLoc"].get<std::string>();
      }
      ReadFlag(root, "DoPsuedoLoc", configuration.DoPsuedoLoc, false);
      const auto locs = root.find("SupportedLocs");
      if (locs != root.end() && locs->is_array()) {
        for (const auto& item : *locs) {
          // Other items are skipped and order is kept: ["en-US", 5, "fr"] gives two locales.
          if (item.is_string()) configuration.SupportedLocs.push_back(item.get<std::string>());
        }
      }
    }
  } catch (const std::exception& error) {
    Log().Error(std::string("Failed to parse localization settings ") + error.what());
  }
  // Runs last to override the flag read above: {"Enabled": true} alone still gives false.
  if (configuration.ProjectId.empty()) configuration.Enabled = false;
  return configuration;
}

}  // namespace Vevidu::Game
