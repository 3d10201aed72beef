/*
 * Answers a sheet and key with text, and fills the two stores the answers come from: loaded_, the
 * compiled set of one locale, and fullPackage_, sets filed by locale. EarlyInit has to run before
 * Init, since it sets the data directory and the configuration that Init's file paths and
 * supported locales rest on. A lookup descends from LocalizeInLocale to LocalizeInSet to
 * LocalizeFromStrings, choosing the set, then the sheet, then the phrase. The wasTranslated flag
 * comes back up the same way and is what HasKey answers with. The locale is read anew for each
 * lookup, so a changed preference takes effect without a reload.
 */
#include "app/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/hub/ServiceLocator.h"
#include "common/text/ReplaceAll.h"
#include "common/text/StringUtils.h"
#include "content/BakedLocalizationSheet.h"
#include "content/IManifestManager.h"
#include "engine/core/Logger.h"
#include "engine/scene/Assets.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/LocalizationSheet.h"
#include "ui/device/LocaleUtils.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LocalizationManager"); }

// One asterisk per character: the continuation bytes of UTF-8 add none.
std::string Masked(const std::string& text) {
  std::string masked;
  for (const char byte : text) {
    // The top two bits 10 mark a continuation byte. "é" is C3 A9: C3 & C0 gives C0 and counts, A9
    // & C0 gives 80 and does not, so the letter becomes one asterisk.
    if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) masked += '*';
  }
  return masked;
}

// A cached set whose bytes are not a LocalizationSet.
class UnparsableSet : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr const char* SuppressedPrefix = "SUPPRESSED LOC EDITOR ERROR - may just be a non-issue from HasLoc: ";

// Keeps the key as the caller wrote it, not normalized: "Missing Key" in General gives
// "General:Missing Key".
std::string Label(game::LocalizationSheet sheet, std::string_view key) {
  return game::LookupName(sheet) + ":" + std::string(key);
}

void LogMiss(const std::string& message, bool suppressErrors) {
  // Suppressed misses go to the editor-only level, which writes nothing here.
  if (suppressErrors) {
    Log().Debug(SuppressedPrefix + message);
    return;
  }
  Log().Error(message);
}

std::vector<std::string> AllSheetNames() {
  std::vector<std::string> names;
  // The numbers of a protobuf enum may have gaps, so each value between the bounds is checked
  // before its name is used.
  for (int value = game::LocalizationSheet_MIN; value <= game::LocalizationSheet_MAX; ++value) {
    if (game::LocalizationSheet_IsValid(value)) names.push_back(game::LookupName(game::LocalizationSheet(value)));
  }
  return names;
}

// Compares without regard to case, so "system" and "SYSTEM" both find the System sheet. An unknown
// name gives nullopt.
std::optional<game::LocalizationSheet> SheetOfName(const std::string& name) {
  const auto lower = [](std::string text) {
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  for (int value = game::LocalizationSheet_MIN; value <= game::LocalizationSheet_MAX; ++value) {
    if (game::LocalizationSheet_IsValid(value) &&
        lower(game::LookupName(game::LocalizationSheet(value))) == lower(name))
      return game::LocalizationSheet(value);
  }
  return std::nullopt;
}

// The phrases of one packed baked sheet; none when the app carries no such resource.
std::optional<BakedLocalizationSheet::Phrases> ReadBakedSheet(const std::string& path, const std::string& name) {
  const auto text = Engine::Assets::Main().LoadText(path);
  // Nullopt means the resource is absent, which the package builder treats differently from a
  // sheet that is there but has no phrases.
  if (text == nullptr) return std::nullopt;
  std::vector<std::string> errors;
  auto phrases = BakedLocalizationSheet::Parse(text->Text(), name, errors);
  // Parse errors are logged and do not discard the sheet: the phrases that were read are still
  // returned.
  for (const auto& error : errors) Log().Error(error);
  return phrases;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

LocalizationManager::LocalizationManager(LocaleSource currentLocale) : currentLocale_(std::move(currentLocale)) {}

std::string LocalizationManager::CurrentLocale() const {
  // An injected source wins over the service locator. Either is asked on every call and nothing is
  // cached here.
  if (currentLocale_) return currentLocale_();
  const auto* preferences = ServiceLocator::Preferences();
  return preferences != nullptr ? preferences->Locale() : std::string(DefaultLocale);
}

std::string LocalizationManager::NormalizeKey(std::string_view key) { return BakedLocalizationSheet::FormatKey(key); }

// Recognises labels by shape, without a lookup. "general:play_now" passes, since the sheet's case
// is ignored; "General: hello" fails on the space, and "a:b:c" fails because only the first colon
// splits and "a" must be a sheet. A known sheet with nothing after the colon passes, as all_of
// holds for an empty range.
bool LocalizationManager::IsKeyWithoutText(std::string_view text) {
  constexpr std::size_t kLongestKey = 100;
  const auto colon = text.find(':');
  if (text.size() >= kLongestKey || colon == std::string_view::npos) return false;
  const auto key = text.substr(colon + 1);
  return SheetOfName(std::string(text.substr(0, colon))).has_value() &&
         std::all_of(key.begin(), key.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '.'; });
}

void LocalizationManager::SetFallbackSet(game::LocalizationSet set) {
  if (!fullPackage_) fullPackage_.emplace();
  // Copied out first, because set is moved from on the next line and its locale can't be relied on
  // afterwards.
  const std::string locale = set.locale();
  fullPackage_->Locales[locale] = std::move(set);
}

// For "fr" the file is "LocData-fr.bin" under binPath_. Until EarlyInit sets binPath_, the result
// is a bare relative name.
std::string LocalizationManager::DataFilePath(const std::string& locale) const {
  return (std::filesystem::path(binPath_) / (LocDataFileNamePrefix + locale + LocDataFileNameSuffix)).string();
}

std::string LocalizationManager::VersionFilePath(const std::string& locale) const {
  return (std::filesystem::path(binPath_) / (LocVersionFileNamePrefix + locale + LocVersionFileNameSuffix)).string();
}

std::string LocalizationManager::GenerateUrlPathFromVersion(const game::ApplicationVersion& requiredVersion,
                                                            const std::string& locale) const {
  // With locale "fr" and version 1.2.5 the parts after the asset path are "Localization",
  // "CompiledLocalization" and "Localization-fr-1.2.005-android.bin". Without an asset path source
  // the first part is empty.
  return Common::StringUtils::UriCombine(
      {assetPath_ ? assetPath_() : std::string(), FOLDER_LOCALIZATION, FOLDER_COMPILED_LOCALIZATION,
       LocaleUtils::GetManifestFileName(locale, game::ToVersionString(requiredVersion))});
}

Engine::Task<bool> LocalizationManager::EarlyInit(std::string persistentDataPath) {
  // Set before the cache is read, because DataFilePath builds on it.
  binPath_ = std::move(persistentDataPath);
  const auto settings = Engine::Assets::Main().LoadText(LocalizationConfiguration::ResourcePath);
  configuration_ = LocalizationConfiguration::Parse(settings != nullptr ? settings->Text() : std::string());
  Log().Info("Early Initializing localization!");
  try {
    // Both a missing and an unparsable file land in the handler below. A damaged file is left on
    // disk here; Init is the one that deletes it. When the cache is usable no baked package is
    // built, so until Init only this set can answer.
    loaded_ = GetLocSetFromCache(CurrentLocale());
  } catch (const std::exception&) {
    // No usable cache yet: the loading screen and every prompt the boot may open (the quit prompt,
    // the panics) read the baked sheets, in the player's language when it is offered.
    fullPackage_ = GetLocPackageFromBakedFiles({}, configuration_.SupportedLocs);
  }
  co_return true;
}

Engine::Task<bool> LocalizationManager::Init() {
  Log().Info("Initializing localization!");
  // Has to precede the reading of the locale, so that a preference cleared or mapped from the
  // device here decides which file is fetched.
  SetLocalePreferenceIfNotSet();
  // One copy serves the whole run: the asset name, both paths and the parse stay on the same
  // locale even if the preference changes during the download.
  const std::string locale = CurrentLocale();
  // A default result counts as not succeeded, so without a manifest manager the code goes straight
  // to the baked sheets.
  LoadManifestFileResult result;
  if (auto* manifest = ServiceLocator::Manifest()) {
    // Named, not temporaries: the download outlives this statement.
    const std::string assetName = std::string(FOLDER_COMPILED_LOCALIZATION) + "/" + LocaleUtils::GetManifestKey(locale);
    const std::string versionFile = VersionFilePath(locale);
    const std::string dataFile = DataFilePath(locale);
    IManifestManager::UrlFromVersion url = [this, locale](const game::ApplicationVersion& version) {
      return GenerateUrlPathFromVersion(version, locale);
    };
    auto load = manifest->LoadFileDefinedInManifest(assetName, versionFile, dataFile, std::move(url), false);
    const auto alive = lifetime_.Watch();
    result = co_await load;
    // The manager may have been freed during the wait, so this leaves before any member is used.
    if (!alive) co_return false;
  }
  bool usable = result.succeeded;
  if (usable) {
    try {
      loaded_ = GetLocSetFromCache(locale);
    } catch (const UnparsableSet&) {
      // A file cut short or garbled would otherwise be reused on every start.
      Log().Error("The localization file of " + locale + " could not be parsed; deleting it");
      // The error_code overloads of remove don't throw, so a file that can't be deleted doesn't
      // stop the boot. Data and version go together, so that no version stays recorded for data
      // that is gone.
      std::error_code ignored;
      std::filesystem::remove(DataFilePath(locale), ignored);
      std::filesystem::remove(VersionFilePath(locale), ignored);
      usable = false;
    }
  }
  if (!usable) {
    Log().Error(
        "Failed to load loc data file, loading baked loc as a fallback, seems likely the game won't be translated "
        "properly in this case");
    // loaded_ is left alone: a set that EarlyInit read from the cache still answers for its own
    // locale, and the package serves the others.
    fullPackage_ = GetLocPackageFromBakedFiles({}, configuration_.SupportedLocs);
  }
  // Set on the fallback path too. It says that loading is over, not that the compiled set arrived.
  isFullyLoaded_ = true;
  co_return true;
}

// Reports its two failures with different types, so that a caller can tell them apart: a plain
// runtime_error when the file can't be opened, UnparsableSet when its bytes are no set. Init
// deletes files for the second only. The locale written inside the set is not compared here; SetOf
// does that at lookup.
game::LocalizationSet LocalizationManager::GetLocSetFromCache(const std::string& locale) const {
  const std::string path = DataFilePath(locale);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + "did not exist");
  // Stream buffer iterators copy the bytes as they are, where formatted reading would skip
  // whitespace and damage the binary data.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  game::LocalizationSet set;
  if (!set.ParseFromString(bytes)) throw UnparsableSet(path + " could not be parsed");
  return set;
}

void LocalizationManager::SetLocalePreferenceIfNotSet() {
  auto* preferences = PlayerPreferencesManager::Installed();
  if (preferences == nullptr) return;
  const std::vector<std::string> supported = GetSupportedLocales();
  // Clearing makes the next check see an unset preference, so the device's locale gets its turn.
  // With "en-US" and "fr" supported, a stored "de" is cleared, and a device set to British English
  // then stores "en-US".
  if (preferences->HasLocaleSet() && !Contains(supported, preferences->Locale())) preferences->SetLocale("");
  if (preferences->HasLocaleSet()) return;
  const DeviceLocale device = deviceLocale_ ? deviceLocale_() : DeviceLocale{};
  const std::string mapped =
      LocaleUtils::MapPreciseLocaleToOneSkyLocale(device.Language, device.Region, device.LanguageId);
  // A device locale that isn't supported leaves the preference unset, so a later start can map it
  // again.
  if (Contains(supported, mapped)) preferences->SetLocale(mapped);
}

// Play rules count as installed once FeatureUnlocked is set. With the feature locked the
// candidates are just "en-US"; otherwise the configured list is used, and the package's own list
// only when the configured one is empty.
std::vector<std::string> LocalizationManager::GetSupportedLocales() {
  const bool inPlay = static_cast<bool>(playRules_.FeatureUnlocked);
  std::vector<std::string> candidates;
  if (!inPlay || playRules_.FeatureUnlocked()) {
    if (!configuration_.SupportedLocs.empty()) {
      candidates = configuration_.SupportedLocs;
    } else if (fullPackage_ && fullPackage_->SupportedLocales) {
      candidates = *fullPackage_->SupportedLocales;
    }
  }
  // The default goes to the front when the list lacks it; a list that already names it keeps its
  // order.
  if (!Contains(candidates, DefaultLocale)) candidates.insert(candidates.begin(), DefaultLocale);
  if (!inPlay || !playRules_.LocaleAllowed) return candidates;
  std::vector<std::string> allowed;
  for (const auto& locale : candidates) {
    // The rule is put to "en-US" as well, so the result holds exactly the locales it accepts, in
    // candidate order.
    if (playRules_.LocaleAllowed(locale)) allowed.push_back(locale);
  }
  return allowed;
}

// The pointer leads into this manager's own stores, so it must not be kept across a call that
// replaces the loaded set or the package.
const game::LocalizationSet* LocalizationManager::GetActiveLocSet() const {
  if (loaded_) return &*loaded_;
  return SetOf(CurrentLocale());
}

std::string LocalizationManager::BakedSheetPath(const std::string& locale, const std::string& sheetName) {
  const std::string folder = locale == DefaultLocale ? std::string() : locale + "/";
  return std::string(FOLDER_LOCALIZATION) + "/" + folder + sheetName;
}

LocalizationPackage LocalizationManager::GetLocPackageFromBakedFiles(const std::vector<std::string>& sheetNames,
                                                                     const std::vector<std::string>& locales) {
  LocalizationPackage package;
  std::size_t total = 0;
  // English always comes first, and repeats are dropped: {"fr", "en-US", "fr"} builds "en-US" and
  // then "fr".
  std::vector<std::string> bakedLocales = {DefaultLocale};
  for (const auto& locale : locales) {
    if (!Contains(bakedLocales, locale)) bakedLocales.push_back(locale);
  }
  for (const auto& locale : bakedLocales) {
    const bool isDefault = locale == DefaultLocale;
    game::LocalizationSet set;
    set.set_locale(locale);
    for (const auto& name : sheetNames.empty() ? AllSheetNames() : sheetNames) {
      const auto sheet = SheetOfName(name);
      // A name that matches no sheet is skipped without a log line.
      if (!sheet) continue;
      auto phrases = ReadBakedSheet(BakedSheetPath(locale, name), name);
      // A missing English sheet is an empty one; another locale's is left out, so that its System texts
      // still fall back to English.
      if (!phrases && !isDefault) continue;
      if (!phrases) phrases.emplace();
      // Filed under the name as it was passed in, while LocalizeInSet searches by
      // game::LookupName. Callers therefore have to spell names as LookupName prints them,
      // although SheetOfName accepts any case.
      auto& sheetSet = (*set.mutable_sheets())[name];
      for (const auto& [key, value] : *phrases) (*sheetSet.mutable_phrases())[key] = value;
      // The canonical strings are filled from the English sheets alone and filed by enum value
      // rather than by name.
      if (isDefault) package.CanonicalStrings[*sheet].insert(phrases->begin(), phrases->end());
      total += phrases->size();
    }
    // A locale without a single sheet gets no entry, so SetOf answers null and the fallback locale
    // can be tried. English is stored even when empty.
    if (isDefault || !set.sheets().empty()) package.Locales[locale] = std::move(set);
  }
  Log().Info("Loaded " + std::to_string(total) + " total loc strings from baked files");
  return package;
}

std::string LocalizationManager::Localize(game::LocalizationSheet sheet, std::string_view key,
                                          const Common::LocSubstitutions& subParams,
                                          const std::optional<std::string>& fallback,
                                          const std::optional<std::string>& fallbackLocale) {
  const std::string locale = CurrentLocale();
  std::optional<std::string> otherLocale = fallbackLocale;
  // Without this retry a System text would show its label in a locale that has no set. It is
  // skipped in English, where it would only repeat the same search.
  if (!otherLocale && sheet == game::System && locale != DefaultLocale) otherLocale = DefaultLocale;
  bool wasTranslated = false;
  std::string text = LocalizeInLocale(locale, sheet, key, subParams, fallback, otherLocale, wasTranslated, false);
  // HasKey looks in the current locale only, so hardcoded fallbacks, labels and texts borrowed
  // from English stay readable. The second lookup is made only while the switch is on.
  if (DEBUG_LOC && HasKey(static_cast<std::int32_t>(sheet), key)) return Masked(text);
  return text;
}

std::string LocalizationManager::Localize(std::int32_t sheet, std::string_view key,
                                          const Common::LocSubstitutions& subs) {
  return Localize(static_cast<game::LocalizationSheet>(sheet), key, subs, std::nullopt, std::nullopt);
}

std::map<std::string, std::string> LocalizationManager::LocalizeForAllLanguages(
    game::LocalizationSheet sheet, std::string_view key, const Common::LocSubstitutions& subParams,
    const std::optional<std::string>& fallback, const std::optional<std::string>& fallbackLocale) {
  std::map<std::string, std::string> texts;
  for (const auto& locale : GetSupportedLocales()) {
    bool wasTranslated = false;
    // Every supported locale gets an entry even on a miss, holding the fallback or the label. Here
    // System is not retried in English unless the caller names a fallback locale.
    texts[locale] = LocalizeInLocale(locale, sheet, key, subParams, fallback, fallbackLocale, wasTranslated, false);
  }
  return texts;
}

bool LocalizationManager::HasKey(std::int32_t sheet, std::string_view key) {
  bool wasTranslated = false;
  // The retry in English reports to a flag of its own, so a phrase found only there leaves
  // wasTranslated false.
  LocalizeInLocale(CurrentLocale(), static_cast<game::LocalizationSheet>(sheet), key, {}, std::nullopt,
                   std::string(DefaultLocale), wasTranslated, true);
  return wasTranslated;
}

bool LocalizationManager::CreateKey(game::LocalizationSheet /*sheet*/, const std::string& key,
                                    const std::string& /*text*/, std::string& formattedKey, bool /*shouldOverwrite*/) {
  formattedKey = key;
  return false;
}

const game::LocalizationSet* LocalizationManager::SetOf(const std::string& locale) const {
  // The locale inside the set has to match, so a loaded "de" set is passed over while the player's
  // locale is "fr" and the package is searched instead.
  if (loaded_ && loaded_->locale() == locale) return &*loaded_;
  if (fullPackage_) {
    const auto found = fullPackage_->Locales.find(locale);
    if (found != fullPackage_->Locales.end()) return &found->second;
  }
  return nullptr;
}

std::string LocalizationManager::LocalizeInLocale(const std::string& locale, game::LocalizationSheet sheet,
                                                  std::string_view key, const Common::LocSubstitutions& subs,
                                                  const std::optional<std::string>& fallback,
                                                  const std::optional<std::string>& fallbackLocale, bool& wasTranslated,
                                                  bool suppressErrors) {
  if (const game::LocalizationSet* set = SetOf(locale)) {
    // Once a set exists for the locale the search ends in it: a missing phrase gives the fallback
    // or the label and never reaches the fallback locale.
    return LocalizeInSet(*set, sheet, key, subs, fallback, wasTranslated, suppressErrors);
  }
  wasTranslated = false;
  const std::string head = "Failed to localize " + Label(sheet, key) + " in locale: " + locale;
  if (fallbackLocale && *fallbackLocale != locale) {
    LogMiss(head + ", trying fallback locale: " + *fallbackLocale, suppressErrors);
    bool ownFlag = false;
    // Passing nullopt as the next fallback locale limits this to one retry. The hardcoded fallback
    // goes along, so it is used if the second locale fails as well. ownFlag keeps the caller's
    // flag false, because the text is not in the locale that was asked for.
    return LocalizeInLocale(*fallbackLocale, sheet, key, subs, fallback, std::nullopt, ownFlag, suppressErrors);
  }
  if (fallback) {
    LogMiss(head + ", using hardcoded string fallback: " + *fallback, suppressErrors);
    return *fallback;
  }
  LogMiss(head + ", returning sheet:key", suppressErrors);
  return Label(sheet, key);
}

std::string LocalizationManager::LocalizeInSet(const game::LocalizationSet& set, game::LocalizationSheet sheet,
                                               std::string_view key, const Common::LocSubstitutions& subs,
                                               const std::optional<std::string>& fallback, bool& wasTranslated,
                                               bool suppressErrors) {
  const std::string head = "Failed to localize in locSet " + Label(sheet, key) + " in locale: " + set.locale();
  const auto sheetSet = set.sheets().find(game::LookupName(sheet));
  if (sheetSet == set.sheets().end()) {
    wasTranslated = false;
    if (fallback) {
      LogMiss(head + ", using hardcoded string fallback: " + *fallback, suppressErrors);
      return *fallback;
    }
    LogMiss(head + ", returning sheet:key", suppressErrors);
    return Label(sheet, key);
  }
  std::string text =
      LocalizeFromStrings(sheet, key, sheetSet->second.phrases(), subs, fallback, wasTranslated, suppressErrors);
  // A missing phrase logs two lines: LocalizeFromStrings names the key, and this one adds the
  // locale.
  if (!wasTranslated) LogMiss(head + ", see LocalizeFromStrings failure also", suppressErrors);
  return text;
}

std::string LocalizationManager::LocalizeFromStrings(game::LocalizationSheet sheet, std::string_view key,
                                                     const google::protobuf::Map<std::string, std::string>& strings,
                                                     const Common::LocSubstitutions& subs,
                                                     const std::optional<std::string>& fallback, bool& wasTranslated,
                                                     bool suppressErrors) {
  // The caller's key is normalized, the stored ones are not: "Play Now" finds a phrase stored as
  // "play_now". Sets must therefore hold keys in their normalized form.
  const auto phrase = strings.find(NormalizeKey(key));
  if (phrase == strings.end()) {
    wasTranslated = false;
    // The fallback is returned as given, with neither substitutions nor wildcards applied.
    if (fallback) {
      LogMiss("Failed to localize " + Label(sheet, key) + " in strings, using hardcoded string fallback: " + *fallback,
              suppressErrors);
      return *fallback;
    }
    LogMiss("Failed to localize " + Label(sheet, key) + " in strings", suppressErrors);
    return Label(sheet, key);
  }
  std::string text = phrase->second;
  // With name set to "Ann", "Hello {name}" becomes "Hello Ann". A placeholder without a
  // substitution is left in the text by this loop.
  for (const auto& [name, value] : subs) text = Common::ReplaceAll(text, "{" + name + "}", value);
  wasTranslated = true;
  // Runs after the substitutions, so it sees the inserted values too.
  return Common::StringUtils::ApplyWildCards(text);
}

}  // namespace Vevidu::Game
