/*
 * Takes LocalizationManager through its early start, Init and lookups against a scripted manifest,
 * a preferences store and a temporary data directory. The baked texts come from
 * RegisterBakedLocalization, and cached or downloaded sets are built in the tests. Most tests call
 * EarlyInit first, as the manager has no data directory or configured locales before it. Some
 * build a fresh manager per case, so that no set or package carries over. The last test runs the
 * loading step itself through the executor.
 */
#include "app/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/localization/BakedLocalization.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/IOException.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "common/text/Loc.h"
#include "content/IManifestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/EngineLocales.h"
#include "engine/device/Prefs.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "ui/device/PlayerPreferencesManager.h"

namespace Vevidu::Game {
namespace {

// Builds a set with one phrase. The key has to be in normalized form already, since a lookup
// normalizes only the key it is asked for.
game::LocalizationSet Set(const std::string& locale, const std::string& sheet, const std::string& key,
                          const std::string& text) {
  game::LocalizationSet set;
  set.set_locale(locale);
  (*(*set.mutable_sheets())[sheet].mutable_phrases())[key] = text;
  return set;
}

// Answers a manifest download with scripted bytes, a failure or a throw, and
// records what it was asked for.
class ScriptedManifest : public IManifestManager {
 public:
  // The two throwing answers differ by type: DiskFull throws an IOException for the step to report
  // as a full disk, Throw a plain runtime_error.
  enum class Answer { Bytes, Fail, Throw, DiskFull };

  Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string& manifestAssetName,
                                                                 const std::string& /*versionFilePath*/,
                                                                 const std::string& dataFilePath,
                                                                 UrlFromVersion generateUrlPathFromVersion,
                                                                 bool /*force*/) override {
    // Recorded before the answer is chosen, so requests that fail are recorded too.
    AssetNames.push_back(manifestAssetName);
    // The manager's callback is run for every answer. Version "1.2.5" appears as "1.2.005" in the
    // address it builds.
    Urls.push_back(generateUrlPathFromVersion(game::ParseApplicationVersion("1.2.5")));
    if (answer == Answer::Throw) throw std::runtime_error("write failed");
    if (answer == Answer::DiskFull) throw Common::IOException("Disk full. Path " + dataFilePath);
    if (answer == Answer::Fail) co_return LoadManifestFileResult{};
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the manager reads them back. No version file is written.
    std::ofstream(dataFilePath, std::ios::binary | std::ios::trunc) << bytes;
    co_return LoadManifestFileResult{.succeeded = true};
  }
  std::optional<game::ApplicationVersion> LoadedVersion() const override { return std::nullopt; }

  Answer answer = Answer::Bytes;
  std::string bytes;
  std::vector<std::string> AssetNames;
  std::vector<std::string> Urls;
};

class LocalizationManagerTest : public ::testing::Test {
 protected:
  LocalizationManagerTest() {
    Engine::EngineLocales::Initialize({"en", "fr", "de"});
    RegisterBakedLocalization();
    store.Open({});
    ServiceLocator::SetPreferences(&preferences);
    ServiceLocator::SetManifest(&manifest);
    manager.SetAssetPath([] { return std::string("https://cdn.test/Assets/local/android/"); });
    // Reads the fixture's device field at each call, so a test can change the device between two
    // runs of Init.
    manager.SetDeviceLocale([this] { return device; });
  }

  template <class T>
  T Run(const Engine::Task<T>& task) {
    // The fixture has nothing that would resume a waiting coroutine, so each task has to be
    // finished by the time its call returns.
    EXPECT_TRUE(task.IsCompleted()) << "nothing here waits";
    return task.Result();
  }

  void EarlyInit() { EXPECT_TRUE(Run(manager.EarlyInit(data.Path().string()))); }
  // Uses the manager's file name for the locale. It has to run before EarlyInit to be noticed
  // there.
  void WriteCache(const std::string& locale, const std::string& bytes) const {
    std::ofstream(data / ("LocData-" + locale + ".bin"), std::ios::binary) << bytes;
  }
  // Names no fallback locale, so System alone is retried in English.
  std::string Text(game::LocalizationSheet sheet, const std::string& key,
                   const std::optional<std::string>& fallback = std::nullopt) {
    return manager.Localize(sheet, key, {}, fallback, std::nullopt);
  }
  void Unlock(bool unlocked) {
    // Setting FeatureUnlocked, to either answer, is what puts the manager in play. The empty
    // LocaleAllowed lets every candidate through.
    manager.SetPlayRules({.FeatureUnlocked = [unlocked] { return unlocked; }, .LocaleAllowed = {}});
  }

  HubScope hubs;
  Common::TempDirectory data;
  Engine::Prefs store;
  // Holds on to the store, so it has to be declared after it.
  PlayerPreferencesManager preferences{store};
  ScriptedManifest manifest;
  LocalizationManager::DeviceLocale device{"en", "US", "en_US"};
  LocalizationManager manager;
  Engine::TestLogSink log;
};

TEST_F(LocalizationManagerTest, EarlyInitWithoutACacheSpeaksTheBakedSheetsOfTheOfferedLocales) {
  EarlyInit();
  EXPECT_EQ(Text(game::System, "loading_text_ellipsis"), "Loading...");
  EXPECT_EQ(Text(game::General, "greeting"), "Hello!");
  EXPECT_FALSE(manager.IsFullyLoaded());
  // No second EarlyInit is needed: the package already holds the French sheets, and the next
  // lookup reads the new preference.
  preferences.SetLocale("fr");
  EXPECT_EQ(Text(game::System, "loading_text_ellipsis"), "Chargement...");
  EXPECT_EQ(Text(game::General, "greeting"), "Bonjour\u00a0!");
  EXPECT_TRUE(manager.HasKey(game::General, "greeting"));
  // A locale the app carries no sheets of falls back to English for System only.
  preferences.SetLocale("de");
  EXPECT_EQ(Text(game::System, "loading_text_ellipsis"), "Loading...");
  EXPECT_EQ(Text(game::General, "greeting", "Hi"), "Hi");
  // False although the lookup above gave "Loading...", because that text came from the English
  // retry.
  EXPECT_FALSE(manager.HasKey(game::System, "loading_text_ellipsis"));
}

// What the boot can show before the compiled set is there: the loading screen, the quit prompt, the panic
// popups (the new version's among them) and the second session's.
TEST_F(LocalizationManagerTest, EveryTextOfTheBootsPromptsIsBakedInEveryOfferedLocale) {
  struct Key {
    game::LocalizationSheet sheet;
    const char* key;
  };
  const std::vector<Key> keys = {
      {game::System, "loading_text_ellipsis"},  {game::System, "loading_ad_notice"},
      {game::General, "loading_title_generic"}, {game::General, "alert_generic_error_header"},
      {game::General, "quit_prompt_header"},    {game::General, "quit_prompt_body"},
      {game::Embedded, "buttontext_ok"},        {game::Embedded, "buttontext_cancel"},
      {game::System, "panic_restart"},          {game::System, "panic_go_to_store"},
      {game::System, "delete_user_blob"},       {game::System, "disk_full_header"},
      {game::System, "disk_full_body"},         {game::General, "second_session_title"},
      {game::General, "second_session_body"},
  };
  EarlyInit();
  // Taken from the packed settings, so a locale added there is checked without a change to this
  // test.
  const std::vector<std::string> offered = manager.Configuration().SupportedLocs;
  // With fewer than two locales the loop would check no translation at all and still pass.
  ASSERT_GE(offered.size(), 2U);
  for (const auto& locale : offered) {
    SCOPED_TRACE(locale);
    preferences.SetLocale(locale);
    // A damaged cache makes EarlyInit fall back to the baked sheets, which are what the prompts
    // need to be found in.
    WriteCache(locale, "\xff\xff damaged");
    LocalizationManager fresh;
    ASSERT_TRUE(Run(fresh.EarlyInit(data.Path().string())));
    // HasKey, unlike a lookup, does not accept the English retry, so a text missing from this
    // locale's own sheets fails here.
    for (const auto& [sheet, key] : keys) EXPECT_TRUE(fresh.HasKey(sheet, key)) << key;
  }
}

TEST_F(LocalizationManagerTest, EarlyInitUsesAUsableCacheOfThePreferredLocale) {
  struct Case {
    std::string name;
    std::string cache;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a cached set", Set("fr", "System", "loading", "Patientez").SerializeAsString(), "Patientez"},
      {"garbage", "\xff\xff\xff not a set", "Chargement"},
      {"none", "", "Chargement"},
  };
  preferences.SetLocale("fr");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizationManager fresh;
    // Removes the file of the case before; otherwise the last case, which writes none, would read
    // the garbage again.
    std::filesystem::remove(data / "LocData-fr.bin");
    if (!c.cache.empty()) WriteCache("fr", c.cache);
    ASSERT_TRUE(Run(fresh.EarlyInit(data.Path().string())));
    // "Patientez" exists only in the cached set and "Chargement" only in the baked sheet, so the
    // text tells which one answered.
    EXPECT_EQ(fresh.Localize(game::System, "loading", {}, std::nullopt, std::nullopt), c.expected);
  }
}

TEST_F(LocalizationManagerTest, InitTakesTheCompiledSetOfTheLocaleThroughTheManifest) {
  preferences.SetLocale("fr");
  // In play with the feature open, "fr" is a supported locale; locked, Init would clear the
  // preference and fetch another file.
  Unlock(true);
  EarlyInit();
  manifest.bytes = Set("fr", "General", "play_now", "Jouer").SerializeAsString();
  EXPECT_TRUE(Run(manager.Init()));
  EXPECT_TRUE(manager.IsFullyLoaded());
  EXPECT_EQ(manifest.AssetNames, std::vector<std::string>{"CompiledLocalization/Localization-fr.bin"});
  EXPECT_EQ(manifest.Urls, std::vector<std::string>{"https://cdn.test/Assets/local/android/Localization/"
                                                    "CompiledLocalization/Localization-fr-1.2.005-android.bin"});
  // "Play Now" and, below, "play now" both normalize to the stored "play_now".
  EXPECT_EQ(Text(game::General, "Play Now"), "Jouer");
  EXPECT_TRUE(manager.HasKey(game::General, "play now"));
  EXPECT_EQ(Text(game::General, "Missing Key"), "General:Missing Key");
  EXPECT_EQ(Text(game::General, "Missing Key", "Fallback {x}"), "Fallback {x}") << "a fallback is not formatted";
  ASSERT_NE(manager.GetActiveLocSet(), nullptr);
  EXPECT_EQ(manager.GetActiveLocSet()->locale(), "fr");
}

TEST_F(LocalizationManagerTest, WhenTheCompiledSetCannotBeHadEveryBakedSheetAnswers) {
  struct Case {
    std::string name;
    ScriptedManifest::Answer answer;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"download failed", ScriptedManifest::Answer::Fail, ""},
      {"unparsable file", ScriptedManifest::Answer::Bytes, "\xff\xff\xff\xff truncated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizationManager fresh;
    preferences.SetLocale("fr");
    fresh.SetPlayRules({.FeatureUnlocked = [] { return true; }, .LocaleAllowed = {}});
    ASSERT_TRUE(Run(fresh.EarlyInit(data.Path().string())));
    manifest.answer = c.answer;
    manifest.bytes = c.bytes;
    // Written by hand because the scripted manifest leaves no version file. Without it, the later
    // check that the file is gone would hold even if Init never deleted it.
    std::ofstream(data / "LocDataVersion-fr.txt") << "1.2.005";
    EXPECT_TRUE(Run(fresh.Init()));
    EXPECT_TRUE(fresh.IsFullyLoaded());
    EXPECT_EQ(fresh.Localize(game::System, "loading", {}, std::nullopt, std::nullopt), "Chargement");
    // Both locales answer in their own language, so the fallback package holds more than the
    // player's locale.
    EXPECT_EQ(fresh.LocalizeForAllLanguages(game::General, "greeting", {}, std::nullopt, std::nullopt),
              (std::map<std::string, std::string>{{"en-US", "Hello!"}, {"fr", "Bonjour\u00a0!"}}));
    if (c.answer == ScriptedManifest::Answer::Bytes) {
      EXPECT_FALSE(std::filesystem::exists(data / "LocData-fr.bin")) << "so the next start downloads again";
      EXPECT_FALSE(std::filesystem::exists(data / "LocDataVersion-fr.txt"));
    }
  }
}

TEST_F(LocalizationManagerTest, ASetReadEarlyStaysWhenInitFailsAndAThrowingDownloadFaultsInit) {
  preferences.SetLocale("fr");
  Unlock(true);
  // Cached before EarlyInit, so this set becomes the loaded one.
  WriteCache("fr", Set("fr", "General", "greeting", "Salut").SerializeAsString());
  EarlyInit();
  manifest.answer = ScriptedManifest::Answer::Fail;
  EXPECT_TRUE(Run(manager.Init()));
  // The baked French greeting is "Bonjour", so "Salut" shows that the failed Init kept the cached
  // set ahead of the package it built.
  EXPECT_EQ(Text(game::General, "greeting"), "Salut");

  manifest.answer = ScriptedManifest::Answer::Throw;
  // Kept as a task rather than passed to Run, because the exception comes out when Result is
  // called.
  const auto init = manager.Init();
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_THROW(init.Result(), std::runtime_error);
}

TEST_F(LocalizationManagerTest, ASetOfAnotherLocaleIsNeverUsed) {
  preferences.SetLocale("fr");
  Unlock(true);
  EarlyInit();
  // The bytes parse, so Init succeeds and holds a set marked "de". Its locale differs from the
  // preference "fr", and lookups go on to the package that EarlyInit built.
  manifest.bytes = Set("de", "General", "greeting", "Hallo").SerializeAsString();
  EXPECT_TRUE(Run(manager.Init()));
  EXPECT_EQ(Text(game::General, "greeting"), "Bonjour\u00a0!") << "the baked French sheets, not the German set";
  EXPECT_EQ(Text(game::System, "loading"), "Chargement");
}

TEST_F(LocalizationManagerTest, SupportedLocalesFollowTheFeatureTheSettingsAndTheRequirements) {
  EarlyInit();
  // No play rules are set yet, so the configured list is offered as it is.
  EXPECT_EQ(manager.GetSupportedLocales(), (std::vector<std::string>{"en-US", "fr"})) << "outside play";
  Unlock(false);
  EXPECT_EQ(manager.GetSupportedLocales(), std::vector<std::string>{"en-US"});
  Unlock(true);
  EXPECT_EQ(manager.GetSupportedLocales(), (std::vector<std::string>{"en-US", "fr"}));
  // The feature is open here, so it is the locale rule alone that takes "fr" away.
  manager.SetPlayRules({.FeatureUnlocked = [] { return true; },
                        .LocaleAllowed = [](const std::string& locale) { return locale != "fr"; }});
  EXPECT_EQ(manager.GetSupportedLocales(), std::vector<std::string>{"en-US"});
}

TEST_F(LocalizationManagerTest, InitClearsAnUnsupportedPreferenceAndMapsTheDeviceLocale) {
  struct Case {
    std::string name;
    std::string stored;
    bool unlocked;
    LocalizationManager::DeviceLocale device;
    std::string expected;
  };
  // In the first case "fr" is cleared and the device's French is refused as well, since a locked
  // feature leaves only "en-US". In the last, "de" is cleared and the device's British English
  // maps to "en-US", which is then stored.
  const std::vector<Case> cases = {
      {"locked clears fr", "fr", false, {"fr", "FR", "fr_FR"}, ""},
      {"device French", "", true, {"fr", "CA", "fr_CA"}, "fr"},
      {"device Dutch is not supported", "", true, {"nl", "NL", "nl_NL"}, ""},
      {"stored and supported stays", "fr", true, {"en", "US", "en_US"}, "fr"},
      {"unsupported stored, device English", "de", true, {"en", "GB", "en_GB"}, "en-US"},
  };
  // The outcome of the download doesn't matter here: the preference is settled before the manifest
  // is asked.
  manifest.answer = ScriptedManifest::Answer::Fail;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty value clears what the previous case left in the shared store.
    preferences.SetLocale(c.stored);
    Unlock(c.unlocked);
    device = c.device;
    EarlyInit();
    EXPECT_TRUE(Run(manager.Init()));
    // Reads the stored value directly, so that an unset preference isn't mistaken for one set to
    // the default.
    EXPECT_EQ(store.GetString(PlayerPreferencesManager::LocaleKey, ""), c.expected);
  }
}

TEST_F(LocalizationManagerTest, AFallbackLocaleIsTriedOnceAndKeepsTheMissFlag) {
  // There is no EarlyInit in this test, so the package holds this one English set and no locales
  // are configured.
  manager.SetFallbackSet(Set("en-US", "General", "greeting", "Hello {name}"));
  preferences.SetLocale("de");
  EXPECT_EQ(manager.Localize(game::General, "greeting", {{"name", "Ann"}}, std::nullopt, "en-US"), "Hello Ann");
  // A General text isn't retried in English unless asked, so the hardcoded "Hi" is used although
  // the package has the phrase.
  EXPECT_EQ(manager.Localize(game::General, "greeting", {}, "Hi", std::nullopt), "Hi");
  EXPECT_EQ(manager.Localize(game::General, "greeting", {}, std::nullopt, std::nullopt), "General:greeting");
  EXPECT_FALSE(manager.HasKey(game::General, "greeting")) << "the English answer is not the player's locale";
  const auto all = manager.LocalizeForAllLanguages(game::General, "greeting", {{"name", "Bo"}}, "-", std::nullopt);
  // Without configured locales only the default is supported, hence the single entry.
  EXPECT_EQ(all, (std::map<std::string, std::string>{{"en-US", "Hello Bo"}}));
  std::string formatted;
  EXPECT_FALSE(manager.CreateKey(game::General, "New Key", "x", formatted, true));
  EXPECT_EQ(formatted, "New Key");
}

// The localization step without its prerequisites, which are other tests' business.
class LoneLocalizationStep : public LocalizationInitDependencyAction {
 public:
  using LocalizationInitDependencyAction::LocalizationInitDependencyAction;
  // With no prerequisites the executor can run this step alone.
  std::vector<StepClass> GetDependencies() const override { return {}; }
};

TEST_F(LocalizationManagerTest, TheStepCompletesOnAFallbackAndReportsAFullDiskWithTheBakedTexts) {
  struct Case {
    std::string name;
    ScriptedManifest::Answer answer;
    bool succeeded;
  };
  const std::vector<Case> cases = {
      {"download failed: baked sheets", ScriptedManifest::Answer::Fail, true},
      {"disk full", ScriptedManifest::Answer::DiskFull, false},
  };
  // Loads the baked sheets that the failure texts are read from.
  EarlyInit();
  // The step's texts come through the lookup; put back whatever was there, whatever happens.
  struct Installed {
    explicit Installed(Common::ILocalizer* localizer) { Common::Loc::SetLocalizer(localizer); }
    ~Installed() { Common::Loc::SetLocalizer(previous); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    // A default member initializer runs before the constructor's body, so this holds the old
    // localizer by the time the new one is installed.
    Common::ILocalizer* previous = Common::Loc::Localizer();
  } installed(&manager);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manifest.answer = c.answer;
    // Each case gets its own executor and step; the manager is shared, as its baked package serves
    // both.
    ParallelDependencyExecutor executor;
    executor.AddDependency(std::make_unique<LoneLocalizationStep>(manager));
    const auto run = executor.Execute({});
    executor.Update();
    executor.Update();
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(run.Result().ExecutionSucceeded, c.succeeded);
    if (!c.succeeded) {
      // This is the baked English text: the failure is worded through the localizer installed
      // above, although the download never succeeded.
      EXPECT_EQ(run.Result().FailureHeader, "Storage is full");
      EXPECT_EQ(run.Result().FailurePanicSolution, PanicSolution::Restart);
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
