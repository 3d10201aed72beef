#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Task.h"

namespace Vevidu::Game {

class RemoteConfigurationManager;

// The start-up's process-wide experiment manager. Its initialisation has
// nothing to load; a developer may put experiment values into
// "Resources/experiments.json.txt" under the data directory, which
// LoadExperimentSettings hands to the remote configuration as overrides.
// Nothing calls that during start-up.
class GlobalExperimentManager {
 public:
  static constexpr std::string_view SettingsFolder = "Resources";
  static constexpr std::string_view SettingsFileName = "experiments.json.txt";

  // `remote` may be null (the file's values then go nowhere); empty
  // `dataDirectory`: the engine's persistent data directory.
  explicit GlobalExperimentManager(RemoteConfigurationManager* remote = nullptr,
                                   std::filesystem::path dataDirectory = {});

  Engine::Task<bool> Init() { return Engine::Task<bool>::FromResult(true); }
  // True without a file, and when the file holds an object (entries of other
  // types than text and whole numbers are skipped with an error); false when
  // the file holds anything else.
  bool LoadExperimentSettings();

 private:
  RemoteConfigurationManager* remote_;
  std::filesystem::path dataDirectory_;
};

}  // namespace Vevidu::Game
