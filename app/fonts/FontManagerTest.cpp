/*
 * Drives FontManager and the start-up step around it against the real addressable store and fonts,
 * and judges loads by the default font's fallback list. The store and the fonts are process-wide,
 * so the fixture resets both before and after a test. Tasks are driven by running frames of the
 * test loop, hence the polling in Await and RunStep. DejaVu Serif, DejaVu Sans Mono and fonts
 * covering the five scripts have to be installed. The step tests run a single step with a fixed
 * locale and an executor that records how it ended.
 */
#include "app/fonts/FontManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/core/BootstrapDependencyAction.h"
#include "app/fonts/FontsInitDependencyAction.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "engine/core/ScopedLogLevel.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/scene/AddressableStore.h"
#include "engine/text/Fonts.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "ui/loading/IDependencyExecutor.h"

namespace Vevidu::Game {
namespace {

// Spelled out rather than built by FontManager, so a change in its path building shows up as a
// failure.
const std::string kJapanese = "Assets/Art/UI/Fonts/LanguageFonts/Japanese/Static.asset";
const std::string kKorean = "Assets/Art/UI/Fonts/LanguageFonts/Korean/Static.asset";

// A font manager over the process's addressable store and fonts, both
// emptied around each test, in a data directory of its own.
class FontManagerTest : public ::testing::Test {
 protected:
  FontManagerTest() {
    Engine::Files::SetPersistentDataPath(directory);
    Engine::AddressableStore::Main().Reset();
    Engine::Fonts::Reset();
  }
  ~FontManagerTest() override {
    Engine::AddressableStore::Main().Reset();
    Engine::Fonts::Reset();
    Engine::Files::SetPersistentDataPath({});
    std::filesystem::remove_all(directory);
  }

  // Gives up after 2000 frames with a millisecond's sleep between them, so a stuck task costs a
  // few seconds instead of hanging the run.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    for (int frame = 0; frame < 2000 && !task.IsCompleted(); ++frame) {
      loop.Frame();
      if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // EXPECT because gtest's ASSERT macros only work in functions that return void.
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }

  std::vector<std::string> DefaultFallbackFiles() const {
    std::vector<std::string> files;
    for (const auto& font : Engine::Fonts::Default()->Fallbacks()) files.push_back(font->File().string());
    return files;
  }

  // The process id keeps test processes running side by side out of each other's directories.
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("vevidu-fonts-" + std::to_string(getpid()));
  Engine::TestLoop loop;
  // Built before the constructor body resets the fonts, but it holds no font until EarlyInit, so
  // nothing from before the reset is kept.
  FontManager fonts;
};

TEST_F(FontManagerTest, TheKeysOfALocaleAndTheDefaultFallbacks) {
  EXPECT_EQ(FontManager::GetStaticFontAddressablePath("ja"), kJapanese);
  EXPECT_EQ(FontManager::GetDynamicFontAddressablePath("zh-TW"),
            "Assets/Art/UI/Fonts/LanguageFonts/TraditionalChinese/Dynamic.asset");
  EXPECT_EQ(FontManager::GetFontAddressableFolder("ru"), "Assets/Art/UI/Fonts/LanguageFonts/Russian");
  EXPECT_EQ(FontManager::GetStaticFontAddressablePath("ja-JP"), "");
  EXPECT_EQ(FontManager::GetDefaultStaticFontFallbackPaths(),
            (std::vector<std::string>{"Assets/Art/UI/Fonts/LanguageFonts/LocaleMenu/LocaleMenuFromKR.asset",
                                      "Assets/Art/UI/Fonts/LanguageFonts/LocaleMenu/7B80.asset"}));
}

TEST_F(FontManagerTest, ALocaleWithoutAPackLoadsNothing) {
  // The missing-folder message is logged at debug level, so that level has to be on for the sink
  // to see it.
  const Engine::ScopedLogLevel level(Engine::LogLevel::Debug);
  for (const std::string locale : {"en-US", "fr", "ar"}) {
    Engine::TestLogSink log;
    EXPECT_TRUE(Await(fonts.EarlyInit(locale))) << locale;
    EXPECT_TRUE(Await(fonts.Init(locale))) << locale;
    EXPECT_FALSE(Await(FontManager::NeedsToDownloadFonts(locale))) << locale;
    EXPECT_TRUE(DefaultFallbackFiles().empty()) << locale;
    EXPECT_FALSE(
        log.Matching("Couldn't find appropriate font folder for " + locale + ", returning empty string").empty());
  }
}

// The three CJK packs and the Russian one resolve to installed fonts that
// draw their script, with nothing left to download.
TEST_F(FontManagerTest, EachPackResolvesToASystemFontThatCoversItsScript) {
  struct Case {
    const char* locale;
    char32_t character;
  };
  const Case cases[] = {
      {"zh-CN", U'\u7B80'}, {"zh-TW", U'\u7E41'}, {"ja", U'\u3042'}, {"ko", U'\uD55C'}, {"ru", U'\u0416'}};
  // With a locale that has no pack, this takes the default font and leaves the fallbacks to the
  // loop below.
  ASSERT_TRUE(Await(fonts.EarlyInit("en-US")));
  for (const auto& c : cases) {
    // Also registers the system font under the pack's key; without this call the next line would
    // ask about an unknown key and get false.
    EXPECT_FALSE(Await(FontManager::NeedsToDownloadFonts(c.locale))) << c.locale;
    EXPECT_TRUE(Await(FontManager::IsAddressableDownloaded(FontManager::GetStaticFontAddressablePath(c.locale))));
    EXPECT_TRUE(Await(fonts.Init(c.locale))) << c.locale;
    EXPECT_TRUE(Engine::Fonts::Default()->FontFor(c.character).HasGlyph(c.character)) << c.locale;
  }
}

// Both keys are put in the store beforehand, so no system font is looked up for the script. The
// DejaVu fonts are just two distinct files whose order in the list can be told apart.
TEST_F(FontManagerTest, AShippedPackIsAddedFirstAndOnlyOnce) {
  auto& store = Engine::AddressableStore::Main();
  const auto serif = Engine::Fonts::Find("DejaVu Serif");
  const auto mono = Engine::Fonts::Find("DejaVu Sans Mono");
  ASSERT_NE(serif, nullptr);
  ASSERT_NE(mono, nullptr);
  store.AddShipped(kJapanese, serif->File());
  store.AddShipped(kKorean, mono->File());

  ASSERT_TRUE(Await(fonts.EarlyInit("ja")));
  EXPECT_EQ(DefaultFallbackFiles(), std::vector<std::string>{serif->File().string()});
  // The second load finds the font already on the list and adds nothing.
  ASSERT_TRUE(Await(fonts.Init("ja")));
  EXPECT_EQ(DefaultFallbackFiles(), std::vector<std::string>{serif->File().string()});
  // A later pack goes in front of the earlier one.
  ASSERT_TRUE(Await(fonts.Init("ko")));
  EXPECT_EQ(DefaultFallbackFiles(), (std::vector<std::string>{mono->File().string(), serif->File().string()}));
}

TEST_F(FontManagerTest, APackThatMustBeDownloadedWaitsForTheStepAndAFailedLoadIsReported) {
  Engine::TestLogSink log;
  // Nothing listens there, so the download fails.
  Engine::AddressableStore::Main().AddDownloadable(kKorean, "http://127.0.0.1:9/packs/korean", 1000);
  EXPECT_TRUE(Await(FontManager::NeedsToDownloadFonts("ko")));
  // Reports success without trying the load, which is why no failure line may appear yet; Init
  // below does try.
  EXPECT_TRUE(Await(fonts.EarlyInit("ko")));
  EXPECT_TRUE(DefaultFallbackFiles().empty());
  EXPECT_TRUE(log.Matching("Failed to load font").empty());

  EXPECT_FALSE(Await(fonts.Init("ko")));
  EXPECT_FALSE(log.Matching("Failed to load font, we may fail to show characters or fail to load the game: ").empty());
  EXPECT_TRUE(DefaultFallbackFiles().empty());
}

// The store's query throws for this key, and IsAddressableDownloaded turns that into false plus an
// error line, so a pack in doubt is treated as still to be fetched.
TEST_F(FontManagerTest, AnUnknownKeyCountsAsNotDownloaded) {
  Engine::TestLogSink log;
  EXPECT_FALSE(Await(FontManager::IsAddressableDownloaded("Assets/Nowhere.asset")));
  EXPECT_FALSE(log.Matching("Failed to determine if we had downloaded addressable: Assets/Nowhere.asset, presuming "
                            "that we have not")
                   .empty());
}

class FixedLocale : public IPlayerPreferencesManager {
 public:
  explicit FixedLocale(std::string locale) : locale_(std::move(locale)) {}
  std::string Locale() const override { return locale_; }

 private:
  std::string locale_;
};

// Records how a lone step ends.
class RecordingExecutor : public IDependencyExecutor {
 public:
  struct Failure {
    std::string message;
    std::string header;
    std::string body;
    PanicSolution solution;
  };

  void AddDependency(std::unique_ptr<BaseDependencyAction> /*step*/) override {}
  Engine::Task<DependencyExecutionResults> Execute(ProgressCallback /*progressCallback*/) override {
    co_return DependencyExecutionResults{};
  }
  // Counted rather than flagged, so a step that completes twice would fail the checks.
  void OnCompleted(BaseDependencyAction& /*step*/) override { ++completions; }
  void OnFailed(BaseDependencyAction& /*step*/, const std::string& message, const std::string& headerKey,
                const std::string& bodyKey, PanicSolution solution) override {
    failure = Failure{message, headerKey, bodyKey, solution};
  }
  void Update() override {}

  int completions = 0;
  std::optional<Failure> failure;
};

class FontsStepTest : public FontManagerTest {
 protected:
  // Runs the step alone, with the locale supplied through ServiceLocator and the result reported
  // to the recording executor. Both must be in place before Execute starts.
  void RunStep(const std::string& locale) {
    FixedLocale preferences(locale);
    ServiceLocator::SetPreferences(&preferences);
    FontsInitDependencyAction step(fonts);
    step.Executor = &executor;
    const Engine::Task<void> run = step.Execute();
    for (int frame = 0; frame < 2000 && !run.IsCompleted(); ++frame) {
      loop.Frame();
      if (!run.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // EXPECT and not ASSERT: an early return would skip the reset below and leave ServiceLocator
    // pointing at the destroyed local preferences.
    EXPECT_TRUE(run.IsCompleted());
    ServiceLocator::SetPreferences(nullptr);
  }

  HubScope hub;
  RecordingExecutor executor;
};

TEST_F(FontsStepTest, WaitsForBootstrapAndLocalization) {
  const FontsInitDependencyAction step(fonts);
  // The vectors are compared in order, so bootstrap has to be listed before localization.
  EXPECT_EQ(step.GetDependencies(), (std::vector<StepClass>{StepClassOf<BootstrapDependencyAction>(),
                                                            StepClassOf<LocalizationInitDependencyAction>()}));
  EXPECT_EQ(step.TimeOutSeconds(), 30);
}

TEST_F(FontsStepTest, LoadsThePackOfThePreferredLocale) {
  const auto serif = Engine::Fonts::Find("DejaVu Serif");
  ASSERT_NE(serif, nullptr);
  Engine::AddressableStore::Main().AddShipped(kJapanese, serif->File());
  // EarlyInit with a locale that has no pack sets the default font but adds no fallback, so the
  // serif font found at the end must come from the step.
  ASSERT_TRUE(Await(fonts.EarlyInit("en-US")));

  RunStep("ja");
  EXPECT_EQ(executor.completions, 1);
  EXPECT_FALSE(executor.failure.has_value());
  EXPECT_EQ(DefaultFallbackFiles(), std::vector<std::string>{serif->File().string()});
}

// Without a pack OnSetLocale returns true before it reaches the store, and the step counts as
// completed, not failed.
TEST_F(FontsStepTest, ALocaleWithoutAPackCompletesAtOnce) {
  ASSERT_TRUE(Await(fonts.EarlyInit("fr")));
  RunStep("fr");
  EXPECT_EQ(executor.completions, 1);
  EXPECT_FALSE(executor.failure.has_value());
  EXPECT_TRUE(DefaultFallbackFiles().empty());
}

TEST_F(FontsStepTest, APackThatCannotBeLoadedEndsTheStartUpWithARestart) {
  // Nothing listens there, so the download fails.
  Engine::AddressableStore::Main().AddDownloadable(kKorean, "http://127.0.0.1:9/packs/korean", 1000);
  // Succeeds because the pack is merely waiting to be downloaded, so the failure below belongs to
  // the step.
  ASSERT_TRUE(Await(fonts.EarlyInit("ko")));
  const Engine::TestLogSink log;

  RunStep("ko");
  EXPECT_EQ(executor.completions, 0);
  ASSERT_TRUE(executor.failure.has_value());
  EXPECT_EQ(executor.failure->message, "Failed to initialize fonts");
  EXPECT_EQ(executor.failure->header, "FontsInitDependencyAction load step failed");
  EXPECT_EQ(executor.failure->body, "An error occurred while loading, please try again");
  EXPECT_EQ(executor.failure->solution, PanicSolution::Restart);
  EXPECT_TRUE(DefaultFallbackFiles().empty());
}

}  // namespace
}  // namespace Vevidu::Game
