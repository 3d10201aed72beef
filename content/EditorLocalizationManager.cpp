/*
 * Keeps the sheets in memory as sorted maps and mirrors each one to its own JSON file. Init
 * replaces the whole memory state from disk, and should run before CreateKey, which writes back
 * the sheet as held in memory and would otherwise drop the keys already in the file. Lookups and
 * CreateKey normalize the key with the same function, so callers may pass it unnormalized.
 */
#include "content/EditorLocalizationManager.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/BakedLocalizationSheet.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/LocalizationSheet.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EditorLocalizationManager"); }

}  // namespace

EditorLocalizationManager::EditorLocalizationManager(std::filesystem::path sourceDirectory)
    : sourceDirectory_(std::move(sourceDirectory)) {}

std::filesystem::path EditorLocalizationManager::SheetFile(game::LocalizationSheet sheet) const {
  return sourceDirectory_ / (game::LookupName(sheet) + ".json");
}

void EditorLocalizationManager::Init() {
  sheets_.clear();
  for (int value = game::LocalizationSheet_MIN; value <= game::LocalizationSheet_MAX; ++value) {
    // The enum's values may have gaps between the minimum and maximum, and a gap has no lookup
    // name to build a file name from.
    if (!game::LocalizationSheet_IsValid(value)) continue;
    const auto sheet = static_cast<game::LocalizationSheet>(value);
    std::ifstream in(SheetFile(sheet));
    if (!in) continue;
    // The last argument turns parse exceptions off. Malformed text then yields a discarded value,
    // which is not an object, so it is skipped by the same test as a file whose root is, say, an
    // array.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
      Log().Error("Skipping the unreadable localization source " + SheetFile(sheet).string());
      continue;
    }
    Phrases& phrases = sheets_[sheet];
    for (const auto& [key, text] : json.items()) {
      // Keys are taken as written, so the file must already hold them in the normalized form that
      // Localize searches for.
      if (text.is_string()) phrases.emplace(key, text.get<std::string>());
    }
  }
}

bool EditorLocalizationManager::HasKey(game::LocalizationSheet sheet, std::string_view key) const {
  return Localize(sheet, key).has_value();
}

std::optional<std::string> EditorLocalizationManager::Localize(game::LocalizationSheet sheet,
                                                               std::string_view key) const {
  const auto phrases = sheets_.find(sheet);
  if (phrases == sheets_.end()) return std::nullopt;
  const auto phrase = phrases->second.find(BakedLocalizationSheet::FormatKey(key));
  if (phrase == phrases->second.end()) return std::nullopt;
  return phrase->second;
}

std::optional<std::string> EditorLocalizationManager::CreateKey(game::LocalizationSheet sheet, std::string_view key,
                                                                const std::string& text, bool shouldOverwrite) {
  std::string stored = BakedLocalizationSheet::FormatKey(key);
  if (stored.empty()) return std::nullopt;
  // The change is made on a copy and moved into `sheets_` only once the file is written, so a
  // failed write leaves the texts in memory as they were.
  Phrases phrases = sheets_[sheet];
  if (phrases.contains(stored) && !shouldOverwrite) return std::nullopt;
  phrases[stored] = text;
  if (!Write(sheet, phrases)) return std::nullopt;
  sheets_[sheet] = std::move(phrases);
  return stored;
}

bool EditorLocalizationManager::Write(game::LocalizationSheet sheet, const Phrases& phrases) const {
  const std::filesystem::path file = SheetFile(sheet);
  const std::filesystem::path temporary = file.string() + ".tmp";
  std::error_code error;
  std::filesystem::create_directories(sourceDirectory_, error);
  {
    // The enclosing block closes the stream before the rename below, so the file is not moved
    // while still open for writing.
    std::ofstream out(temporary, std::ios::trunc);
    out << nlohmann::json(phrases).dump(2) << '\n';
    if (!out) {
      Log().Error("Cannot write the localization source " + temporary.string());
      return false;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log().Error("Cannot replace the localization source " + file.string() + ": " + error.message());
    // This call overwrites `error`, which is why the message is logged first.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace Vevidu::Game
