/*
 * Reads a developer's JSON file of experiment values and passes each usable entry to the remote
 * configuration as a text override. Problems with the file as a whole decide the result, while a
 * bad entry costs just that entry.
 */
#include "app/remoteconfig/GlobalExperimentManager.h"

#include <string>
#include <utility>

#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "common/Json.h"
#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GlobalExperimentManager"); }

// Malformed text reads as no object at all.
Common::JsonValue ParseOrNull(const std::string& text) {
  // The exception is turned into a null value, so the caller's single is_object test covers broken
  // text as well as valid JSON of another kind.
  try {
    return Common::Json::Deserialize(text);
  } catch (const Common::JsonValue::exception&) {
    return nullptr;
  }
}

}  // namespace

GlobalExperimentManager::GlobalExperimentManager(RemoteConfigurationManager* remote,
                                                 std::filesystem::path dataDirectory)
    : remote_(remote), dataDirectory_(std::move(dataDirectory)) {}

bool GlobalExperimentManager::LoadExperimentSettings() {
  const std::filesystem::path directory = dataDirectory_.empty() ? Engine::Files::PersistentDataPath() : dataDirectory_;
  const std::filesystem::path path = directory / SettingsFolder / SettingsFileName;
  const std::optional<std::string> text = Engine::Files::ReadAllText(path);
  // A missing file is the normal case, so it warns and counts as success.
  if (!text) {
    Log().Warn("No experiments override file exists at " + path.string());
    return true;
  }
  const Common::JsonValue settings = ParseOrNull(*text);
  if (!settings.is_object()) {
    Log().Error("Invalid experiment json");
    return false;
  }
  for (const auto& [key, value] : settings.items()) {
    std::string overridden;
    if (value.is_string()) {
      overridden = value.get<std::string>();
    } else if (value.is_number_integer()) {
      // The dump of a whole number is its plain decimal text: 3 is handed on as "3", the form the
      // configuration's integer getters can parse.
      overridden = value.dump();
    } else {
      Log().Error(std::string("Unsupported type in experiment override ") + value.type_name());
      continue;
    }
    if (remote_ != nullptr) remote_->OverrideValue(key, overridden);
  }
  return true;
}

}  // namespace Vevidu::Game
