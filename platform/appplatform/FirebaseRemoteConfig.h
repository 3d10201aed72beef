#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Platform::AppPlatform {

// Stand-in of the app platform SDK's remote configuration: fetch, activate,
// the key list and text values. The fetched values are those a test gave,
// else the JSON object of texts in the settings file (the one set, else the
// one the environment variable names; none without either); a
// test can make the next fetch fail. Activation makes the fetched values the
// ones read. Main thread only.
class FirebaseRemoteConfig {
 public:
  static constexpr const char* SettingsVariable = "PELLMORA_APP_PLATFORM_REMOTE_CONFIG";

  static FirebaseRemoteConfig& DefaultInstance();

  // Faults when the settings file cannot be read or a failure was asked for.
  Engine::Task<void> FetchAsync(std::chrono::milliseconds cacheExpiration);
  // True when there were fetched values to activate.
  Engine::Task<bool> ActivateAsync();
  std::vector<std::string> Keys() const;
  // The empty text for a key it does not have.
  std::string GetValue(const std::string& key) const;

  void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
  void SetValues(std::map<std::string, std::string> values) { given_ = std::move(values); }
  void FailNextFetch(std::string message) { failure_ = std::move(message); }
  // Back to no settings, no values, no failure.
  void Reset();

 private:
  std::filesystem::path settingsFile_;
  std::optional<std::map<std::string, std::string>> given_;
  std::optional<std::string> failure_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
};

}  // namespace Platform::AppPlatform
