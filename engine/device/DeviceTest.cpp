/*
 * Exercises preferences, device facts and file helpers against real files. Most tests run inside a
 * Harness and work under its data directory; the two frame loop tests build a FrameLoop on a
 * temporary directory instead, because the place where the loop opens its stores is what they
 * check. Persistence is tested by dropping the in-memory side, through a new object, a new loop or
 * App::Reset, and reading again.
 */
#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "engine/app/FrameLoop.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/App.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"
#include "engine/test/Harness.h"

namespace Engine {
namespace {

// Members are constructed in order of declaration, so `harness` must stay above `file`: the path
// is then resolved with the harness already in place.
class PrefsTest : public ::testing::Test {
 protected:
  Harness harness;
  std::filesystem::path file = Files::DataPath("prefs.json");
};

TEST_F(PrefsTest, ValuesKeepTheirTypeAndDefaultsStandInForTheRest) {
  Prefs prefs;
  prefs.SetFloat("MusicVolume", 0.25f);
  prefs.SetInt("Haptics", 0);
  prefs.SetString("Locale", "fr-FR");
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", 1), 0.25f);
  EXPECT_EQ(prefs.GetInt("Haptics", 1), 0);
  EXPECT_EQ(prefs.GetString("Locale", "en-US"), "fr-FR");
  EXPECT_FLOAT_EQ(prefs.GetFloat("SoundVolume", 1), 1);  // unset
  // A getter of another type returns its default, 7, and does not convert the stored 0.25.
  EXPECT_EQ(prefs.GetInt("MusicVolume", 7), 7);          // stored as a float
  EXPECT_TRUE(prefs.HasKey("Locale"));
  prefs.DeleteKey("Locale");
  EXPECT_EQ(prefs.GetString("Locale", "en-US"), "en-US");
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("Haptics"));
}

TEST_F(PrefsTest, SaveWritesTheStoreAtomicallyAndOpenReadsItBack) {
  {
    // The scope ends this store before `again` opens the file, so the values read later can only
    // have come from disk.
    Prefs prefs;
    prefs.Open(file);
    prefs.SetFloat("MusicVolume", 0.5f);
    prefs.SetString("Locale", "de-DE");
    EXPECT_FALSE(Files::Exists(file));  // setters do not write
    ASSERT_TRUE(prefs.Save());
  }
  // The temporary file next to the target must be gone once the save has succeeded.
  EXPECT_FALSE(Files::Exists(file.string() + ".tmp"));
  Prefs again;
  again.Open(file);
  EXPECT_FLOAT_EQ(again.GetFloat("MusicVolume", 1), 0.5f);
  EXPECT_EQ(again.GetString("Locale"), "de-DE");
}

TEST_F(PrefsTest, ACorruptFileGivesAnEmptyStoreAndAWarning) {
  // The sink only sees lines logged while it exists, so it has to be created before Open logs the
  // warning.
  TestLogSink log;
  Files::WriteAllText(file, "{not json");
  Prefs prefs;
  prefs.Open(file);
  EXPECT_FALSE(prefs.HasKey("MusicVolume"));
  EXPECT_EQ(log.Matching("could not be read").size(), 1u);
  prefs.SetInt("Haptics", 1);
  // A store that failed to load is still usable and can be saved over the corrupt file.
  EXPECT_TRUE(prefs.Save());
}

TEST(PrefsOfTheFrameLoopTest, TheDevicePreferencesLiveUnderTheDataDirectory) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const auto directory = std::filesystem::temp_directory_path() / ("vevidu-prefs-" + std::to_string(getpid()));
  {
    FrameLoopConfig config;
    config.dataDirectory = directory;
    FrameLoop loop(config);
    EXPECT_EQ(Prefs::Device().File(), directory / "prefs.json");
    Prefs::Device().SetString("Locale", "en-GB");
    ASSERT_TRUE(Prefs::Device().Save());
  }
  {
    FrameLoopConfig config;
    config.dataDirectory = directory;
    FrameLoop loop(config);
    EXPECT_EQ(Prefs::Device().GetString("Locale"), "en-GB");
  }
  // The store outlives the loops, so it is pointed away from the directory before that is removed.
  Prefs::Device().Open({});
  std::filesystem::remove_all(directory);
}

TEST(PrefsOfTheFrameLoopTest, ThePlatformSharedPreferencesAreAStoreOfTheirOwn) {
  const auto directory = std::filesystem::temp_directory_path() / ("vevidu-shared-prefs-" + std::to_string(getpid()));
  {
    FrameLoopConfig config;
    config.dataDirectory = directory;
    FrameLoop loop(config);
    EXPECT_EQ(Prefs::PlatformShared().File(), directory / "shared_prefs.json");
    Prefs::PlatformShared().SetString("IABTCF_TCString", "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    Prefs::PlatformShared().SetInt("IABTCF_gdprApplies", 1);
    ASSERT_TRUE(Prefs::PlatformShared().Save());
    // A key written to the shared store must not show up in the device store, although both live
    // in the same directory.
    EXPECT_FALSE(Prefs::Device().HasKey("IABTCF_TCString"));
  }
  {
    FrameLoopConfig config;
    config.dataDirectory = directory;
    FrameLoop loop(config);
    EXPECT_EQ(Prefs::PlatformShared().GetString("IABTCF_TCString"), "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA");
    // The default of -1 differs from the stored 1, so a lost key cannot pass for a kept one.
    EXPECT_EQ(Prefs::PlatformShared().GetInt("IABTCF_gdprApplies", -1), 1);
  }
  Prefs::Device().Open({});
  Prefs::PlatformShared().Open({});
  std::filesystem::remove_all(directory);
}

TEST(DeviceFactsTest, TheUniqueIdIsMadeOnceAndKeptInTheDataDirectory) {
  Harness harness;
  const auto isId = [](const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  const std::string first = App::DeviceUniqueId();
  EXPECT_TRUE(isId(first)) << first;
  EXPECT_EQ(Files::ReadAllText(Files::DataPath("device_id")), first);

  // The reset drops the cached id, which forces the next call to go back to the file.
  App::Reset();  // a new run on the same device
  EXPECT_EQ(App::DeviceUniqueId(), first);

  // "not an id" fails on its length of 9. The upper-case text has the right 32 hex digits and
  // fails only on its case, so it covers the second half of the check.
  for (const char* damaged : {"", "not an id", "0123456789ABCDEF0123456789ABCDEF"}) {
    SCOPED_TRACE(damaged);
    ASSERT_TRUE(Files::WriteAllText(Files::DataPath("device_id"), damaged));
    App::Reset();
    const std::string remade = App::DeviceUniqueId();
    EXPECT_TRUE(isId(remade)) << remade;
    // With 128 random bits a chance repeat of the first id can be ruled out in practice.
    EXPECT_NE(remade, first);
    EXPECT_EQ(Files::ReadAllText(Files::DataPath("device_id")), remade);
  }
}

TEST(DeviceFactsTest, DesktopStandInsCanBeReplacedAndTheAlternateIconIsRecorded) {
  Harness harness;
  EXPECT_EQ(App::ApiLevel(), 0);
  EXPECT_EQ(App::AdvertisingId(), std::nullopt);
  EXPECT_EQ(App::AlternateIcon(), std::nullopt);

  App::SetApiLevel(33);
  // An injected id is returned as it is: neither the 32-digit form nor the file plays a part,
  // since the cached value is found first.
  App::SetDeviceUniqueId("device-under-test");
  App::SetAdvertisingId("38400000-8cf0-11bd-b23e-10b96e40000d");
  App::SetAlternateIcon("de-DE");
  EXPECT_EQ(App::ApiLevel(), 33);
  EXPECT_EQ(App::DeviceUniqueId(), "device-under-test");
  EXPECT_EQ(App::AdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
  EXPECT_EQ(App::AlternateIcon(), "de-DE");
  App::SetAlternateIcon(std::nullopt);
  EXPECT_EQ(App::AlternateIcon(), std::nullopt);
}

TEST(FilesTest, ReadWriteMoveCopyDeleteUnderTheDataDirectory) {
  Harness harness;
  const auto a = Files::DataPath("saves/a.bin");
  const auto b = Files::DataPath("saves/b.bin");
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  // The test does not create "saves" itself, so writing has to cope with a missing parent
  // directory.
  ASSERT_TRUE(Files::WriteAllBytes(a, bytes));
  EXPECT_EQ(Files::ReadAllBytes(a), bytes);
  EXPECT_EQ(Files::Length(a), 3u);
  EXPECT_TRUE(Files::LastWriteTime(a).has_value());
  EXPECT_TRUE(Files::Copy(a, b));
  EXPECT_FALSE(Files::Copy(a, b));  // no overwrite unless asked
  EXPECT_TRUE(Files::Copy(a, b, true));
  // The target exists, so the move is refused and must leave the source in place: the next line
  // moves the same file.
  EXPECT_FALSE(Files::Move(a, b));
  EXPECT_TRUE(Files::Move(a, Files::DataPath("saves/c.bin")));
  EXPECT_FALSE(Files::Exists(a));
  EXPECT_TRUE(Files::Delete(b));
  EXPECT_FALSE(Files::Delete(b));
  EXPECT_EQ(Files::ReadAllBytes(a), std::nullopt);
  EXPECT_EQ(Files::Length(a), std::nullopt);
  auto stream = Files::OpenRead(Files::DataPath("saves/c.bin"));
  ASSERT_TRUE(stream);
  // Offset 2 is the third of the bytes 1, 2, 3, so the next read gives 3.
  stream->seekg(2);
  EXPECT_EQ(stream->get(), 3);
}

TEST(FilesTest, ListingsMatchWildcardPatterns) {
  Harness harness;
  for (const char* name : {"LocData-en-US.bin", "LocData-fr-FR.bin", "LocDataVersion-en-US.txt", "GameData.zip"}) {
    Files::WriteAllText(Files::DataPath(std::string("cache/") + name), "x");
  }
  Files::WriteAllText(Files::DataPath("cache/deep/LocData-de-DE.bin"), "x");
  // "LocDataVersion-en-US.txt" does not match because the pattern wants the dash right after
  // "LocData". The recursive listing below adds the one in "deep", which makes 3.
  EXPECT_EQ(Files::List(Files::DataPath("cache"), "LocData-*.bin").size(), 2u);
  EXPECT_EQ(Files::List(Files::DataPath("cache"), "LocData-*.bin", true).size(), 3u);
  // Each `?` stands for one character, so all four names with a three-letter extension match; the
  // file in "deep" is not counted without recursion.
  EXPECT_EQ(Files::List(Files::DataPath("cache"), "*.???").size(), 4u);
  EXPECT_EQ(Files::List(Files::DataPath("cache"), "Game?ata.zip").size(), 1u);
  EXPECT_TRUE(Files::List(Files::DataPath("missing")).empty());
  // `*` also matches an empty run, as "ac" against "a*c" shows.
  const std::pair<const char*, const char*> cases[] = {{"abc", "a*c"}, {"ac", "a*c"}, {"abc", "*"}, {"", "*"}};
  for (auto [name, pattern] : cases) EXPECT_TRUE(Files::MatchesPattern(name, pattern)) << name << " " << pattern;
  EXPECT_FALSE(Files::MatchesPattern("abd", "a*c"));
  // A pattern has to cover the whole name; matching its beginning is not enough.
  EXPECT_FALSE(Files::MatchesPattern("abc", "ab"));
}

}  // namespace
}  // namespace Engine
