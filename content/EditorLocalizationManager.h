#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

// The authoring tools' localization source: the texts that screen templates
// are given keys for, one JSON object of key to text per sheet, in
// "<sheet lookup name>.json" under its folder. Keys are stored normalized as
// the game looks them up (blanks become "_", letters lower case). Not used
// while the game runs.
class EditorLocalizationManager {
 public:
  static constexpr const char* DefaultSourceDirectory = "data/localization";

  explicit EditorLocalizationManager(std::filesystem::path sourceDirectory = DefaultSourceDirectory);

  // Reads every sheet file there is; a sheet without a file has no keys.
  void Init();
  bool HasKey(game::LocalizationSheet sheet, std::string_view key) const;
  // The text of the key; none when the sheet lacks it.
  std::optional<std::string> Localize(game::LocalizationSheet sheet, std::string_view key) const;
  // Adds the key with its text and writes the sheet's file (through a
  // temporary file, so a failed write loses nothing); the key as stored, or
  // none when it normalizes to nothing, exists and may not be overwritten, or
  // the file cannot be written.
  std::optional<std::string> CreateKey(game::LocalizationSheet sheet, std::string_view key, const std::string& text,
                                       bool shouldOverwrite);

 private:
  using Phrases = std::map<std::string, std::string, std::less<>>;

  std::filesystem::path SheetFile(game::LocalizationSheet sheet) const;
  bool Write(game::LocalizationSheet sheet, const Phrases& phrases) const;

  std::filesystem::path sourceDirectory_;
  std::map<game::LocalizationSheet, Phrases> sheets_;
};

}  // namespace Vevidu::Game
