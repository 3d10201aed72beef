#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/ILocalizationManager.h"
#include "app/localization/LocalizationConfiguration.h"
#include "app/localization/LocalizationPackage.h"
#include "engine/core/LifetimeGuard.h"
#include "game/templates/application_version.pb.h"

namespace Vevidu::Game {

// Turns a sheet and a key into the player's text. Its texts come, in this
// order, from the compiled set of the player's locale (downloaded through the
// content manifest and cached in the data directory), from the baked sheets
// packed with the app (every sheet of every offered locale the app carries,
// from early start when there is no cache and whenever the compiled set
// cannot be had, so the boot's prompts never show a bare key), and last from
// the caller's fallback or the label "<sheet>:<key>". Only the System sheet is retried in "en-US"
// unless the caller names another fallback locale; a set that lacks a phrase
// is never completed from another locale. Lookups never throw. Main thread
// only.
class LocalizationManager : public ILocalizationManager {
 public:
  static constexpr const char* DefaultLocale = "en-US";
  static constexpr const char* FOLDER_LOCALIZATION = "Localization";
  static constexpr const char* FOLDER_COMPILED_LOCALIZATION = "CompiledLocalization";
  static constexpr const char* LocVersionFileNamePrefix = "LocDataVersion-";
  static constexpr const char* LocVersionFileNameSuffix = ".txt";
  static constexpr const char* LocDataFileNamePrefix = "LocData-";
  static constexpr const char* LocDataFileNameSuffix = ".bin";

  // The player's locale preference; unset, the preferences in the service
  // locator ("en-US" without any).
  using LocaleSource = std::function<std::string()>;
  // What the supported locales depend on while the game plays: whether the
  // localization feature is open, and whether the player meets a locale's
  // requirements. Without them (tools) every configured locale is offered.
  struct PlayRules {
    std::function<bool()> FeatureUnlocked;
    std::function<bool(const std::string& locale)> LocaleAllowed;
  };
  // The device's language ("fr"), region ("CA") and language id ("fr_CA").
  struct DeviceLocale {
    std::string Language;
    std::string Region;
    std::string LanguageId;
  };
  using DeviceLocaleSource = std::function<DeviceLocale()>;
  // The asset host's path for the compiled files ("<host>/Assets/<env>/android/").
  using AssetPathSource = std::function<std::string()>;

  explicit LocalizationManager(LocaleSource currentLocale = {});

  // A developer switch, set only by the developer tools: while it is on, every
  // text found in a sheet comes back as asterisks, one per character, so that
  // texts that skip the sheets stand out.
  static inline bool DEBUG_LOC = false;

  void SetPlayRules(PlayRules rules) { playRules_ = std::move(rules); }
  void SetDeviceLocale(DeviceLocaleSource source) { deviceLocale_ = std::move(source); }
  void SetAssetPath(AssetPathSource source) { assetPath_ = std::move(source); }

  Engine::Task<bool> EarlyInit(std::string persistentDataPath) override;
  Engine::Task<bool> Init() override;

  std::string Localize(game::LocalizationSheet sheet, std::string_view key, const Common::LocSubstitutions& subParams,
                       const std::optional<std::string>& fallback,
                       const std::optional<std::string>& fallbackLocale) override;
  std::string Localize(std::int32_t sheet, std::string_view key, const Common::LocSubstitutions& subs) override;
  std::map<std::string, std::string> LocalizeForAllLanguages(game::LocalizationSheet sheet, std::string_view key,
                                                             const Common::LocSubstitutions& subParams,
                                                             const std::optional<std::string>& fallback,
                                                             const std::optional<std::string>& fallbackLocale) override;
  // A set of the current locale (loaded or baked) has the sheet and the
  // normalized key; no other locale is tried and nothing is logged.
  bool HasKey(std::int32_t sheet, std::string_view key) override;
  bool CreateKey(game::LocalizationSheet sheet, const std::string& key, const std::string& text,
                 std::string& formattedKey, bool shouldOverwrite) override;
  bool IsFullyLoaded() const override { return isFullyLoaded_; }
  std::vector<std::string> GetSupportedLocales() override;
  const game::LocalizationSet* GetActiveLocSet() const override;

  void UsePackage(LocalizationPackage package) { fullPackage_ = std::move(package); }
  // The set of one locale, as if read from its file.
  void SetLoadedSet(game::LocalizationSet set) { loaded_ = std::move(set); }
  // Puts one set into the package, making the package when there is none.
  void SetFallbackSet(game::LocalizationSet set);
  const std::optional<game::LocalizationSet>& LoadedSet() const { return loaded_; }
  const std::optional<LocalizationPackage>& FullPackage() const { return fullPackage_; }
  const LocalizationConfiguration& Configuration() const { return configuration_; }
  std::string CurrentLocale() const;

  static std::string NormalizeKey(std::string_view key);
  // Whether a shown text is what a lookup answers for a key without words, "Sheet:key" (in any case, as a
  // label may change it).
  static bool IsKeyWithoutText(std::string_view text);
  // The package of the baked sheets of these printed names (all sheets when
  // empty), read from the app's packed text resources: the "en-US" set, and
  // a set of each of `locales` that the app carries sheets of.
  static LocalizationPackage GetLocPackageFromBakedFiles(const std::vector<std::string>& sheetNames = {},
                                                         const std::vector<std::string>& locales = {});
  // The packed resource of a baked sheet: "Localization/<Sheet>" for "en-US",
  // "Localization/<locale>/<Sheet>" for another locale.
  static std::string BakedSheetPath(const std::string& locale, const std::string& sheetName);
  // The data and version files of a locale under the data directory.
  std::string DataFilePath(const std::string& locale) const;
  std::string VersionFilePath(const std::string& locale) const;
  // The compiled file's address on the asset host for a version the manifest requires.
  std::string GenerateUrlPathFromVersion(const game::ApplicationVersion& requiredVersion,
                                         const std::string& locale) const;

 private:
  game::LocalizationSet GetLocSetFromCache(const std::string& locale) const;
  void SetLocalePreferenceIfNotSet();
  std::string LocalizeInLocale(const std::string& locale, game::LocalizationSheet sheet, std::string_view key,
                               const Common::LocSubstitutions& subs, const std::optional<std::string>& fallback,
                               const std::optional<std::string>& fallbackLocale, bool& wasTranslated,
                               bool suppressErrors);
  std::string LocalizeInSet(const game::LocalizationSet& set, game::LocalizationSheet sheet, std::string_view key,
                            const Common::LocSubstitutions& subs, const std::optional<std::string>& fallback,
                            bool& wasTranslated, bool suppressErrors);
  std::string LocalizeFromStrings(game::LocalizationSheet sheet, std::string_view key,
                                  const google::protobuf::Map<std::string, std::string>& strings,
                                  const Common::LocSubstitutions& subs, const std::optional<std::string>& fallback,
                                  bool& wasTranslated, bool suppressErrors);
  const game::LocalizationSet* SetOf(const std::string& locale) const;

  LocaleSource currentLocale_;
  PlayRules playRules_;
  DeviceLocaleSource deviceLocale_;
  AssetPathSource assetPath_;
  LocalizationConfiguration configuration_;
  std::optional<LocalizationPackage> fullPackage_;
  std::optional<game::LocalizationSet> loaded_;
  bool isFullyLoaded_ = false;
  // Init waits on a download, across a restart that frees this manager.
  Engine::LifetimeGuard lifetime_;
  std::string binPath_;
};

}  // namespace Vevidu::Game
