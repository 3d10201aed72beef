/*
 * Runs the localization manager against a local HTTP host that serves compiled sets, and checks
 * which texts come out, how often the host is asked and what is left on disk. The fixture sets up
 * the host, the baked sheets and the client settings once per test. Each call to Start then builds
 * a new manifest and a new manager over the same data directory, so only files, preferences and
 * the host's request log carry over from one start to the next. Tests choose a locale, call Start,
 * then compare texts and request counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/localization/BakedLocalization.h"
#include "app/localization/LocalizationManager.h"
#include "app/manifest/ManifestManager.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/device/EngineLocales.h"
#include "engine/device/Prefs.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "ui/device/PlayerPreferencesManager.h"

#ifndef VEVIDU_LOCALIZATION_SETS
#error "VEVIDU_LOCALIZATION_SETS must name the build's compiled localization sets"
#endif

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// Reads in binary so that the compiled sets reach the host byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path must match the request exactly, since both the request counts and the fault rules
// compare against it. For "fr" it ends in Localization-fr-1.0.000-android.bin, and its start
// agrees with the asset path set in Start.
std::string SetPath(const std::string& locale) {
  return "/Assets/local/android/Localization/CompiledLocalization/Localization-" + locale + "-1.0.000-android.bin";
}

// The manager as the game starts it, against the local services serving the
// build's compiled sets; each Start is one start of the game on the same
// data directory.
class LocalizationAgainstServicesTest : public ::testing::Test {
 protected:
  LocalizationAgainstServicesTest() {
    Engine::EngineLocales::Initialize({"en", "fr"});
    RegisterBakedLocalization();
    for (const std::string locale : {"en-US", "fr"}) {
      bed.WriteLocalizationSet(
          locale, ReadFile(std::filesystem::path(VEVIDU_LOCALIZATION_SETS) / ("Localization-" + locale + ".bin")));
    }
    Engine::HttpClientSettings settings;
    // The requests go to the bed's own host, so the client is given that host's authority file.
    // These settings belong to the shared main client and outlive the fixture, which is why the
    // destructor puts the defaults back.
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    configuration.set_cdn_url("127.0.0.1:" + std::to_string(bed.Host().Port()));
    configuration.mutable_android()->set_default_manifest_version("1.0.0");
    store.Open({});
    ServiceLocator::SetPreferences(&preferences);
  }
  ~LocalizationAgainstServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  template <class T>
  T Finish(const Engine::Task<T>& task) {
    // The loop is advanced by hand: completion is checked first, so a finished task costs no
    // frame, and otherwise one 0.05 step runs before the next look. The result is read only after
    // the pumping ends.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // A new start: the manifest, then early init and init of a new manager.
  void Start() {
    manifest = std::make_unique<Shell::ManifestManager>(requests, data.Path().string(), "local", "android");
    ASSERT_TRUE(Finish(manifest->Init(configuration, game::ParseApplicationVersion("0.1.0"))));
    // The new manifest is registered before the manager is built and initialised, so the manager
    // does not work with the one from the previous start.
    ServiceLocator::SetManifest(manifest.get());
    manager = std::make_unique<LocalizationManager>();
    manager->SetAssetPath([this] { return bed.Host().BaseUrl() + "/Assets/local/android/"; });
    manager->SetPlayRules({.FeatureUnlocked = [] { return true; }, .LocaleAllowed = {}});
    ASSERT_TRUE(Finish(manager->EarlyInit(data.Path().string())));
    // Taken between the two init steps, because after Init the same lookup can no longer show what
    // the early load alone provided.
    early = Text(game::General, "greeting");
    ASSERT_TRUE(Finish(manager->Init()));
  }

  std::string Text(game::LocalizationSheet sheet, const std::string& key) {
    return manager->Localize(sheet, key, {}, std::nullopt, std::nullopt);
  }

  // Counts over the whole life of the host, across all starts of a test, so a test that starts
  // more than once compares with an earlier count.
  std::size_t CountRequests(const std::string& path) {
    const auto all = bed.Host().RecordedRequests();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const auto& request) { return request.Path == path; }));
  }

  HubScope hubs;
  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Common::TempDirectory data;
  Common::HttpRequestManager requests;
  Services::Discovery::GlobalConfiguration configuration;
  Engine::Prefs store;
  // Built on a reference to the store, which therefore has to be declared above it.
  PlayerPreferencesManager preferences{store};
  std::unique_ptr<Shell::ManifestManager> manifest;
  std::unique_ptr<LocalizationManager> manager;
  std::string early;
};

TEST_F(LocalizationAgainstServicesTest, TheCompiledSetIsDownloadedOnceAndReusedOnTheNextStart) {
  preferences.SetLocale("fr");
  Start();
  EXPECT_EQ(Text(game::General, "greeting"), "Bonjour\u00a0!");
  EXPECT_EQ(Text(game::System, "loading_text_ellipsis"), "Chargement...");
  EXPECT_EQ(CountRequests(SetPath("fr")), 1u);
  // The version stored beside the cached set is the one in the requested file name.
  EXPECT_EQ(ReadFile(data / "LocDataVersion-fr.txt"), "1.0.000");
  // A key the set lacks: the caller's fallback as written, else the sheet-and-key label.
  EXPECT_EQ(manager->Localize(game::General, "Missing Key", {{"n", "3"}}, "Play {n}<br>", std::nullopt),
            "Play {n}<br>");
  EXPECT_EQ(Text(game::General, "Missing Key"), "General:Missing Key");

  Start();
  EXPECT_EQ(early, "Bonjour\u00a0!") << "early init reads the cached set";
  EXPECT_EQ(Text(game::General, "greeting"), "Bonjour\u00a0!");
  // Still one request in total after two starts, so the second start did not download the set
  // again.
  EXPECT_EQ(CountRequests(SetPath("fr")), 1u);
}

TEST_F(LocalizationAgainstServicesTest, AFaultyDownloadFallsBackToTheBakedSheetsAndTheNextStartTriesAgain) {
  struct Case {
    std::string name;
    FaultRule rule;
  };
  const std::vector<Case> cases = {
      {"not found", {SetPath("fr"), "", FaultKind::Status, 404, {}, FaultRule::Always}},
      {"truncated", {SetPath("fr"), "", FaultKind::Truncated, 200, {}, FaultRule::Always}},
      {"dropped mid-body", {SetPath("fr"), "", FaultKind::CloseMidBody, 200, {}, FaultRule::Always}},
      {"unparsable", {SetPath("fr"), "", FaultKind::NotJson, 200, {}, FaultRule::Always}},
  };
  preferences.SetLocale("fr");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The good start that ends each round leaves a cached set behind. Without removing both files,
    // the next case would find it and might never send the request its fault is meant for.
    // Removing files that do not exist yet, as in the first round, is harmless.
    std::filesystem::remove(data / "LocData-fr.bin");
    std::filesystem::remove(data / "LocDataVersion-fr.txt");
    bed.Host().Faults().Add(c.rule);
    const std::size_t before = CountRequests(SetPath("fr"));
    Start();
    // Asks only for growth, so several attempts at a failing download are accepted. Once the fault
    // is cleared, the count must rise by exactly one.
    EXPECT_GT(CountRequests(SetPath("fr")), before);
    // With no set loaded, the texts checked below can only come from the baked sheets, although
    // they read the same as the compiled ones.
    EXPECT_FALSE(manager->LoadedSet().has_value());
    EXPECT_EQ(Text(game::General, "greeting"), "Bonjour\u00a0!") << "the baked French sheets";
    EXPECT_EQ(Text(game::System, "loading_text_ellipsis"), "Chargement...");
    EXPECT_EQ(Text(game::General, "Missing Key"), "General:Missing Key");
    EXPECT_EQ(manager->Localize(game::General, "Missing Key", {}, "Hi", std::nullopt), "Hi");

    bed.Host().Faults().Clear();
    const std::size_t failed = CountRequests(SetPath("fr"));
    Start();
    EXPECT_EQ(CountRequests(SetPath("fr")), failed + 1);
    EXPECT_TRUE(manager->LoadedSet().has_value());
    EXPECT_EQ(Text(game::General, "greeting"), "Bonjour\u00a0!");
  }
}

TEST_F(LocalizationAgainstServicesTest, SwitchingTheLocaleAndRestartingShowsTheOtherLocalesTexts) {
  preferences.SetLocale("fr");
  Start();
  EXPECT_EQ(Text(game::General, "quit_prompt_header"), "Quitter le jeu\u00a0?");
  // A changed preference is picked up by the manager that the next Start creates.
  preferences.SetLocale("en-US");
  Start();
  EXPECT_EQ(Text(game::General, "quit_prompt_header"), "Leave the game?");
  ASSERT_NE(manager->GetActiveLocSet(), nullptr);
  EXPECT_EQ(manager->GetActiveLocSet()->locale(), "en-US");
  EXPECT_EQ(CountRequests(SetPath("en-US")), 1u) << "English too comes compiled from the content host";
}

}  // namespace
}  // namespace Vevidu::Game
