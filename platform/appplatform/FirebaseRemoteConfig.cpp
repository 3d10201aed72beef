/*
 * Serves configuration values in two stages: a fetch fills a pending set, and activation moves
 * that set into the one the getters read. Until activation, readers go on seeing the earlier
 * values. Both steps return tasks that are already complete, and fetch errors travel inside the
 * task instead of being thrown at the caller.
 */
#include "platform/appplatform/FirebaseRemoteConfig.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Platform::AppPlatform {
namespace {

std::map<std::string, std::string> ReadSettings(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("The remote configuration settings " + file.string() + " cannot be read");
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an object and
  // so fails the next check.
  const auto root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) throw std::runtime_error("The remote configuration settings are not a JSON object");
  std::map<std::string, std::string> values;
  // Values that are not texts keep their JSON spelling: 5 becomes "5" and true becomes "true".
  for (const auto& [key, value] : root.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

}  // namespace

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
  static FirebaseRemoteConfig instance;
  return instance;
}

Engine::Task<void> FirebaseRemoteConfig::FetchAsync(std::chrono::milliseconds /*cacheExpiration*/) {
  // A requested failure comes before every source and is used up here, so the following fetch
  // works normally. Values fetched earlier but not yet activated stay pending.
  if (failure_) {
    const std::string message = *failure_;
    failure_.reset();
    return Engine::Task<void>::FromException(std::make_exception_ptr(std::runtime_error(message)));
  }
  try {
    if (given_) {
      fetched_ = *given_;
    } else if (!settingsFile_.empty()) {
      fetched_ = ReadSettings(settingsFile_);
    } else if (const char* file = std::getenv(SettingsVariable); file != nullptr && *file != '\0') {
      fetched_ = ReadSettings(file);
    } else {
      // An empty set still counts as fetched: the next activation returns true and clears the
      // active values.
      fetched_ = std::map<std::string, std::string>{};
    }
  } catch (...) {
    return Engine::Task<void>::FromException(std::current_exception());
  }
  return Engine::CompletedTask();
}

Engine::Task<bool> FirebaseRemoteConfig::ActivateAsync() {
  if (!fetched_) return Engine::Task<bool>::FromResult(false);
  active_ = *fetched_;
  // Emptying the pending set makes a second activation without a new fetch return false and leave
  // the active values alone.
  fetched_.reset();
  return Engine::Task<bool>::FromResult(true);
}

std::vector<std::string> FirebaseRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  // Keys come out sorted, since the map is ordered.
  for (const auto& [key, value] : active_) keys.push_back(key);
  return keys;
}

std::string FirebaseRemoteConfig::GetValue(const std::string& key) const {
  const auto found = active_.find(key);
  return found != active_.end() ? found->second : std::string();
}

// The default instance lives as long as the process, so without this call its settings and values
// carry over from one use to the next.
void FirebaseRemoteConfig::Reset() {
  settingsFile_.clear();
  given_.reset();
  failure_.reset();
  fetched_.reset();
  active_.clear();
}

}  // namespace Platform::AppPlatform
