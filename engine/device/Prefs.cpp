/*
 * Keeps typed preferences in a map and mirrors them to a JSON object that holds a type and a value
 * under each key. Open replaces the map with the file's content, getters and setters touch only
 * the map, and Save writes all of it, so changes since the last Save are lost when the process
 * ends. Both shared stores start without a file and stay in memory until Open gives them one.
 */
#include "engine/device/Prefs.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"
#include "engine/device/Files.h"

namespace Engine {

namespace {

Logger& Log() { return Logger::Get("Engine.Prefs"); }

}  // namespace

Prefs& Prefs::Device() {
  static Prefs prefs;
  return prefs;
}

Prefs& Prefs::PlatformShared() {
  static Prefs prefs;
  return prefs;
}

void Prefs::Open(std::filesystem::path file) {
  file_ = std::move(file);
  // Cleared before the early return, so opening a missing file or an empty path also drops the
  // values held so far.
  values_.clear();
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  try {
    std::ifstream in(file_);
    const auto json = nlohmann::json::parse(in);
    for (const auto& [key, entry] : json.items()) {
      // The type is stored by name because a JSON number alone does not tell an int from a float
      // preference. An entry with an unknown type name is skipped; one without a type throws and
      // ends in the handler below.
      const auto& type = entry.at("type").get_ref<const std::string&>();
      if (type == "int") {
        values_[key] = entry.at("value").get<int>();
      } else if (type == "float") {
        values_[key] = entry.at("value").get<float>();
      } else if (type == "string") {
        values_[key] = entry.at("value").get<std::string>();
      }
    }
  } catch (const std::exception& e) {
    // Entries read before the failure go too, so a file is loaded whole or not at all.
    values_.clear();
    Log().Warn("The preferences file " + file_.string() + " could not be read and was ignored: " + e.what());
  }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Null when the key holds another type: a key set as a float gives the default here, with no
  // conversion.
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* value = std::get_if<float>(&it->second)) return *value;
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

// Assigning replaces the type with the value, so after SetInt on a key that held a string,
// GetString gives its default.
void Prefs::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void Prefs::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
void Prefs::SetString(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }
bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void Prefs::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}
void Prefs::DeleteAll() { values_.clear(); }

bool Prefs::Save() {
  // A store in memory has nothing to write, which counts as success.
  if (file_.empty()) return true;
  nlohmann::json json = nlohmann::json::object();
  for (const auto& entry : values_) {
    const auto& key = entry.first;  // a named reference: clang 14 cannot capture structured bindings
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          const char* type = std::is_same_v<V, int> ? "int" : std::is_same_v<V, float> ? "float" : "string";
          json[key] = {{"type", type}, {"value", v}};
        },
        entry.second);
  }
  const std::string text = json.dump(2);
  if (!Files::WriteAllBytesAtomically(file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
    Log().Error("The preferences could not be saved to " + file_.string());
    return false;
  }
  return true;
}

}  // namespace Engine
