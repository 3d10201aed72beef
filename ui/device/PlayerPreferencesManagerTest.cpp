/*
 * Checks the preferences against a harness store, writing raw keys on one side and reading
 * settings on the other, so that key names and stored forms are pinned along with the behaviour.
 * The disk test opens a store of its own on a temporary file. The locale tests initialize the
 * engine's locales themselves and step frames, because the selection runs in a coroutine that
 * SetLocale does not wait for. Error logs are captured where a failed selection is expected.
 */
#include "ui/device/PlayerPreferencesManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/EngineLocales.h"
#include "engine/test/Harness.h"

namespace Vevidu::Game {
namespace {

TEST(PlayerPreferencesManagerTest, AFreshInstallReadsTheDefaults) {
  Engine::Harness harness;
  const PlayerPreferencesManager preferences(harness.GetPrefs());
  EXPECT_FLOAT_EQ(preferences.MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(preferences.SoundVolume(), 1.0f);
  EXPECT_TRUE(preferences.HapticsEnabled());
  EXPECT_EQ(preferences.Locale(), "en-US");
  EXPECT_FALSE(preferences.HasLocaleSet());
}

TEST(PlayerPreferencesManagerTest, StoredValuesReadAsTheirSettings) {
  Engine::Harness harness;
  const PlayerPreferencesManager preferences(harness.GetPrefs());
  struct HapticsCase {
    int stored;
    bool enabled;
  };
  // 7 and -1 show that the rule is "above 0" rather than "equal to 1" or "not zero".
  for (const HapticsCase c : {HapticsCase{1, true}, {7, true}, {0, false}, {-1, false}}) {
    harness.GetPrefs().SetInt("Haptics", c.stored);
    EXPECT_EQ(preferences.HapticsEnabled(), c.enabled) << c.stored;
  }

  struct LocaleCase {
    const char* stored;  // null: no key
    const char* locale;
    bool hasLocaleSet;
  };
  const LocaleCase locales[] = {
      {nullptr, "en-US", false},
      {"", "", false},  // an empty code is no choice, and it is what Locale answers
      {"en-US", "en-US", true},
      {"de-DE", "de-DE", true},
  };
  for (const auto& c : locales) {
    // Each case starts without the key, so a null case really tests absence and not the code left
    // by the case before.
    harness.GetPrefs().DeleteKey("Locale");
    if (c.stored != nullptr) harness.GetPrefs().SetString("Locale", c.stored);
    EXPECT_EQ(preferences.Locale(), c.locale) << (c.stored ? c.stored : "(absent)");
    EXPECT_EQ(preferences.HasLocaleSet(), c.hasLocaleSet) << (c.stored ? c.stored : "(absent)");
  }

  // Nothing is cached: a value written past the manager is read back.
  harness.GetPrefs().SetFloat("MusicVolume", 0.25f);
  EXPECT_FLOAT_EQ(preferences.MusicVolume(), 0.25f);
}

TEST(PlayerPreferencesManagerTest, VolumeSettersStoreAndRaiseEvenWhenUnchanged) {
  Engine::Harness harness;
  PlayerPreferencesManager preferences(harness.GetPrefs());
  std::vector<float> music;
  std::vector<float> sfx;
  auto a = preferences.OnMusicVolumeChanged.Subscribe([&](float v) { music.push_back(v); });
  auto b = preferences.OnSFXVolumeChanged.Subscribe([&](float v) { sfx.push_back(v); });

  preferences.SetMusicVolume(0.4f);
  preferences.SetMusicVolume(0.4f);
  preferences.SetSoundVolume(0.6f);
  // Two equal sets give two entries: the signal reports sets, not differences.
  EXPECT_EQ(music, (std::vector<float>{0.4f, 0.4f}));
  EXPECT_EQ(sfx, (std::vector<float>{0.6f}));
  EXPECT_FLOAT_EQ(harness.GetPrefs().GetFloat("MusicVolume"), 0.4f);
  EXPECT_FLOAT_EQ(harness.GetPrefs().GetFloat("SoundVolume"), 0.6f);

  preferences.SetHapticsEnabled(false);
  // The fallback 9 is a value the setter never writes, so a missing key could not pass for a
  // stored 0.
  EXPECT_EQ(harness.GetPrefs().GetInt("Haptics", 9), 0);
  preferences.SetHapticsEnabled(true);
  EXPECT_EQ(harness.GetPrefs().GetInt("Haptics", 9), 1);
  // The three are two music reports and one sound report, all from before the haptics calls.
  EXPECT_EQ(music.size() + sfx.size(), 3u);  // haptics raise nothing
}

// A file that cannot be opened reads as empty text, so a search in it finds nothing instead of
// failing.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlayerPreferencesManagerTest, SettingsReachTheDiskOnlyOnSave) {
  Engine::Harness harness;
  // The process id keeps test processes running at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(::getpid()) + ".json");
  // Clears a file left by an earlier run that had the same process id, which could already contain
  // the key.
  std::filesystem::remove(file);
  Engine::Prefs store;
  store.Open(file);
  PlayerPreferencesManager preferences(store);

  preferences.SetSoundVolume(0.3f);
  EXPECT_FLOAT_EQ(preferences.SoundVolume(), 0.3f);  // in the store's memory
  // Holds whether the file is absent or merely lacks the key, since both give npos.
  EXPECT_EQ(ReadFile(file).find("SoundVolume"), std::string::npos);

  preferences.Save();
  EXPECT_NE(ReadFile(file).find("SoundVolume"), std::string::npos);
  // A second store on the same file has none of the first one's memory, so the 0.3 it answers must
  // come from disk.
  Engine::Prefs reopened;
  reopened.Open(file);
  EXPECT_FLOAT_EQ(PlayerPreferencesManager(reopened).SoundVolume(), 0.3f);
  std::filesystem::remove(file);
}

TEST(PlayerPreferencesManagerTest, SettingTheLocaleStoresItAndSelectsTheEngineLocaleOnceItIsReady) {
  Engine::Harness harness;
  std::vector<std::pair<std::string, std::string>> icons;
  PlayerPreferencesManager preferences(harness.GetPrefs(), [&](const std::string& locale, const std::string& previous) {
    icons.emplace_back(locale, previous);
  });

  preferences.SetLocale("es");
  EXPECT_EQ(preferences.Locale(), "es");  // stored before the engine is ready
  EXPECT_TRUE(preferences.HasLocaleSet());
  // The frames pass while the locales are still uninitialized, so the coroutine stays suspended
  // and nothing is selected.
  harness.Frame(2);
  EXPECT_EQ(Engine::EngineLocales::Selected(), "");

  Engine::EngineLocales::Initialize({"en", "es", "de-DE"});
  // Gives the waiting coroutine a frame in which to resume and select "es".
  harness.Frame();
  EXPECT_EQ(Engine::EngineLocales::Selected(), "es");

  preferences.SetLocale("en-US");  // the engine names English "en"
  harness.Frame();
  EXPECT_EQ(Engine::EngineLocales::Selected(), "en");
  // The first previous code is the default "en-US", although nothing was stored then; the second
  // is the stored "es". Both icon updates came from the setter itself, the first of them before
  // the engine was ready.
  EXPECT_EQ(icons, (std::vector<std::pair<std::string, std::string>>{{"es", "en-US"}, {"en-US", "es"}}));

  preferences.SetLocale("");  // an empty code is stored as it is, and counts as no choice
  EXPECT_EQ(preferences.Locale(), "");
  EXPECT_FALSE(preferences.HasLocaleSet());
}

TEST(PlayerPreferencesManagerTest, AnUnknownEngineLocaleIsLoggedAndAnswersFalse) {
  Engine::Harness harness;
  Engine::TestLogSink log;
  // Starting from "de-DE" gives a selection that can be seen to survive the failed one; from an
  // empty start, "unchanged" would be hard to tell from "cleared".
  Engine::EngineLocales::Initialize({"en", "de-DE"}, "de-DE");

  auto answer = PlayerPreferencesManager::SetEngineLocale("xx-YY");
  EXPECT_FALSE(harness.Await(answer));
  const auto errors = log.MessagesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"xx-YY\""), std::string::npos) << errors[0];
  EXPECT_EQ(Engine::EngineLocales::Selected(), "de-DE");

  EXPECT_TRUE(harness.Await(PlayerPreferencesManager::SetEngineLocale("en-US")));
  EXPECT_EQ(Engine::EngineLocales::Selected(), "en");

  // Through the setter: the code is stored all the same.
  PlayerPreferencesManager preferences(harness.GetPrefs());
  preferences.SetLocale("pt-BR");
  harness.Frame(2);
  EXPECT_EQ(preferences.Locale(), "pt-BR");
  // One error came from "xx-YY" and one from "pt-BR"; the successful "en-US" between them added
  // none.
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error).size(), 2u);
  EXPECT_NE(log.MessagesAt(Engine::LogLevel::Error)[1].find("\"pt-BR\" (mapped to \"pt-BR\")"), std::string::npos);
}

TEST(PlayerPreferencesManagerTest, InstalledAnswersTheLocatorsPreferences) {
  Engine::Harness harness;
  const HubScope hub;
  // Nothing has been installed in this scope yet, so the locator's slot is null and so is the
  // cast.
  EXPECT_EQ(PlayerPreferencesManager::Installed(), nullptr);
  PlayerPreferencesManager preferences(harness.GetPrefs());
  ServiceLocator::SetPreferences(&preferences);
  EXPECT_EQ(PlayerPreferencesManager::Installed(), &preferences);
  EXPECT_EQ(ServiceLocator::Preferences()->Locale(), "en-US");
}

}  // namespace
}  // namespace Vevidu::Game
