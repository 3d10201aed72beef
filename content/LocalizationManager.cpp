/*
 * Turns a sheet and key into display text. Localize reads the current locale, picks the one phrase
 * set for it, looks up the sheet by its name and the phrase by its normalized key, then fills in
 * substitutions and wildcards. Each failure ends in a visible sheet:key text and at least one
 * error log line.
 */
#include "content/LocalizationManager.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "common/text/ReplaceAll.h"
#include "common/text/StringUtils.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/LocalizationSheet.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LocalizationManager"); }

std::string SheetKey(game::LocalizationSheet sheet, std::string_view key) {
  return game::LookupName(sheet) + ":" + std::string(key);
}

}  // namespace

LocalizationManager::LocalizationManager(LocaleSource currentLocale) : currentLocale_(std::move(currentLocale)) {}

// The source is asked on each lookup, so a changed preference takes effect without telling this
// object.
std::string LocalizationManager::CurrentLocale() const {
  return currentLocale_ ? currentLocale_() : std::string(DefaultLocale);
}

// "Main Menu" becomes "main_menu". Only the asked key is normalized, so phrases must be stored in
// this form to be found. The root locale keeps "I" lowering to "i" whatever the device language,
// Turkish included.
std::string LocalizationManager::NormalizeKey(std::string_view key) {
  std::string normalized;
  icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<std::int32_t>(key.size())))
      .findAndReplace(" ", "_")
      .toLower(icu::Locale::getRoot())
      .toUTF8String(normalized);
  return normalized;
}

std::string LocalizationManager::Localize(std::int32_t sheet, std::string_view key,
                                          const Common::LocSubstitutions& subs) {
  return LocalizeIn(CurrentLocale(), static_cast<game::LocalizationSheet>(sheet), key, subs);
}

// Can be false for a System key that Localize would still render from the "en-US" set.
bool LocalizationManager::HasKey(std::int32_t sheet, std::string_view key) {
  const game::LocalizationSet* set = SetOf(CurrentLocale());
  if (set == nullptr) return false;
  const auto sheetSet = set->sheets().find(game::LookupName(static_cast<game::LocalizationSheet>(sheet)));
  return sheetSet != set->sheets().end() && sheetSet->second.phrases().contains(NormalizeKey(key));
}

// The loaded set wins when both have the locale; a set of another locale is ignored, not an error.
// The pointer leads into this object and holds until that set is replaced.
const game::LocalizationSet* LocalizationManager::SetOf(const std::string& locale) const {
  if (loaded_ && loaded_->locale() == locale) return &*loaded_;
  if (fallback_ && fallback_->locale() == locale) return &*fallback_;
  return nullptr;
}

std::string LocalizationManager::LocalizeIn(const std::string& locale, game::LocalizationSheet sheet,
                                            std::string_view key, const Common::LocSubstitutions& subs) {
  if (const game::LocalizationSet* set = SetOf(locale)) return LocalizeFromSet(*set, sheet, key, subs);
  const std::string head = "Failed to localize " + SheetKey(sheet, key) + " in locale: " + locale;
  if (sheet == game::System && locale != DefaultLocale) {
    Log().Error(head + ", trying fallback locale: " + DefaultLocale);
    // Recurses at most once, since the second call already has the default locale.
    return LocalizeIn(DefaultLocale, sheet, key, subs);
  }
  Log().Error(head + ", returning sheet:key");
  return SheetKey(sheet, key);
}

std::string LocalizationManager::LocalizeFromSet(const game::LocalizationSet& set, game::LocalizationSheet sheet,
                                                 std::string_view key, const Common::LocSubstitutions& subs) {
  const auto sheetSet = set.sheets().find(game::LookupName(sheet));
  if (sheetSet == set.sheets().end()) {
    Log().Error("Failed to localize in locSet " + SheetKey(sheet, key) + " in locale: " + set.locale() +
                ", returning sheet:key");
    return SheetKey(sheet, key);
  }
  const auto phrase = sheetSet->second.phrases().find(NormalizeKey(key));
  if (phrase == sheetSet->second.phrases().end()) {
    Log().Error("Failed to localize " + SheetKey(sheet, key) + " in strings");
    Log().Error("Failed to localize in locSet " + SheetKey(sheet, key) + " in locale: " + set.locale() +
                ", see LocalizeFromStrings failure also");
    return SheetKey(sheet, key);
  }
  std::string text = phrase->second;
  // Substitutions run one after another over the whole text, so a value that itself contains a
  // later name in braces is filled in too. Wildcards come last and therefore also apply to
  // substituted values.
  for (const auto& [name, value] : subs) text = Common::ReplaceAll(text, "{" + name + "}", value);
  return Common::StringUtils::ApplyWildCards(text);
}

}  // namespace Vevidu::Game
