/*
 * Exercises ManifestManager over real HTTPS requests to a local test host and real files in a
 * temporary directory. The fixture points the shared HTTP client and the discovery configuration
 * at that host, and its helpers start a manager or a pack load and pump the loop until the task
 * ends. Counting the requests the host recorded tells a cache hit from a download. Injected host
 * faults and a simulated full disk cover the failure paths.
 */
#include "app/manifest/ManifestManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/GameFile.h"
#include "common/IOException.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game::Shell {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// The paths spell the version 1.0.000 although the configuration below says 1.0.0, because
// ToVersionString writes the last part with three digits.
const std::string kPackPath = "/Assets/local/android/GameData-1.0.000-android.bin";
const std::string kManifestPath = "/Manifests/local/manifest-android-1.0.000.bytes";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ManifestManagerTest : public ::testing::Test {
 protected:
  ManifestManagerTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    configuration.set_cdn_url("127.0.0.1:" + std::to_string(bed.Host().Port()));
    configuration.mutable_android()->set_default_manifest_version("1.0.0");
  }
  // Both settings outlive the fixture. Without the reset, the full-disk behaviour set in the last
  // test would carry over into tests run after it in the same process.
  ~ManifestManagerTest() override {
    Engine::HttpClient::Main().SetSettings({});
    Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Normal);
  }

  // Checks the task before running a frame, so one that is already complete costs no frame. Result
  // rethrows the exception of a faulted task, so tests that expect a fault pump the loop
  // themselves.
  template <class T>
  T Finish(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // Each manager gets the same data directory, so a second call within a test finds the cache the
  // first one left, just as a restarted app would.
  std::unique_ptr<ManifestManager> InitManager(bool expected = true) {
    auto manager = std::make_unique<ManifestManager>(requests, data.Path().string(), "local", "android");
    EXPECT_EQ(Finish(manager->Init(configuration, game::ParseApplicationVersion("0.1.0"))), expected);
    return manager;
  }

  // Counts from the start of the test, not since the last check, so the expected totals rise from
  // 1 to 2 to 3 as downloads happen.
  std::size_t CountRequests(const std::string& path) {
    const auto all = bed.Host().RecordedRequests();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [&](const auto& request) { return request.Path == path; }));
  }

  // Returns the task unfinished. The address callback captures the fixture, and the manager passed
  // in has to live until the task completes.
  Engine::Task<LoadManifestFileResult> LoadPack(ManifestManager& manager, bool force = false) {
    return manager.LoadFileDefinedInManifest(
        "Data/GameData.bin", VersionFile().string(), DataFile().string(),
        [this](const game::ApplicationVersion& version) {
          return bed.Host().BaseUrl() + "/Assets/local/android/GameData-" + game::ToVersionString(version) +
                 "-android.bin";
        },
        force);
  }

  std::filesystem::path VersionFile() const { return data / "GameDataVersion.txt"; }
  std::filesystem::path DataFile() const { return data / "GameData.bin"; }

  Engine::TestLoop loop;
  LocalServicesTestBed bed;
  Common::TempDirectory data;
  Common::HttpRequestManager requests;
  Services::Discovery::GlobalConfiguration configuration;
};

TEST_F(ManifestManagerTest, TheManifestIsDownloadedOnceAndThenReadFromItsCache) {
  const auto first = InitManager();
  EXPECT_EQ(first->LoadedVersionString(), "1.0.000");
  // This is the text exactly as the manifest holds it, whereas LoadedVersionString formats a
  // parsed version; hence "1.0.0" here and "1.0.000" above.
  EXPECT_EQ(first->GetRequiredVersion("Data/GameData.bin"), "1.0.0");
  EXPECT_FALSE(first->GetRequiredVersion("data/gamedata.bin")) << "names are compared exactly";
  EXPECT_TRUE(std::filesystem::exists(first->ManifestDataPath()));
  EXPECT_EQ(CountRequests(kManifestPath), 1u);

  const auto second = InitManager();
  EXPECT_EQ(second->LoadedVersionString(), "1.0.000");
  EXPECT_EQ(CountRequests(kManifestPath), 1u) << "the cached manifest is used without a request";
}

TEST_F(ManifestManagerTest, ACachedManifestOfAnotherVersionIsDeletedAndDownloadedAgain) {
  game::AssetManifest stale;
  // Parses without error, so the version comparison is what rejects it, not the parse check.
  stale.set_version("0.9.0");
  Common::GameFile::WriteAllText(data / ManifestManager::ManifestFileName, stale.SerializeAsString());
  const auto manager = InitManager();
  EXPECT_EQ(CountRequests(kManifestPath), 1u);
  game::AssetManifest cached;
  ASSERT_TRUE(cached.ParseFromString(ReadFile(manager->ManifestDataPath())));
  EXPECT_EQ(cached.version(), "1.0.0");

  // An unreadable cache is replaced the same way.
  Common::GameFile::WriteAllText(data / ManifestManager::ManifestFileName, "\xff\xff not a manifest");
  // The garbage has replaced the good cache from the first part, so a second download is the proof
  // that it was rejected.
  InitManager();
  EXPECT_EQ(CountRequests(kManifestPath), 2u);
}

TEST_F(ManifestManagerTest, AManifestThatCannotBeFetchedFailsAndLeavesNoCache) {
  // The host serves no manifest of this version, so Init returns false rather than faulting, and
  // nothing is written.
  configuration.mutable_android()->set_default_manifest_version("9.9.9");
  const auto manager = InitManager(false);
  EXPECT_FALSE(std::filesystem::exists(manager->ManifestDataPath()));
  EXPECT_EQ(manager->LoadedVersionString(), "none");
}

TEST_F(ManifestManagerTest, ManifestFilesAreDownloadedReusedAndForced) {
  const auto manager = InitManager();
  const auto fresh = Finish(LoadPack(*manager));
  EXPECT_TRUE(fresh.succeeded);
  // Empty because no version file existed before the load; the version just downloaded is not
  // reported here.
  EXPECT_FALSE(fresh.LoadedVersion);
  EXPECT_EQ(ReadFile(DataFile()), LocalServicesTestBed::PackBytes);
  EXPECT_EQ(ReadFile(VersionFile()), "1.0.000");
  EXPECT_EQ(CountRequests(kPackPath), 1u);

  const auto reused = Finish(LoadPack(*manager));
  EXPECT_TRUE(reused.succeeded);
  ASSERT_TRUE(reused.LoadedVersion);
  EXPECT_EQ(CountRequests(kPackPath), 1u) << "matching versions compare as versions, not text";

  // The files on disk already match, so the added request can only come from the force flag.
  EXPECT_TRUE(Finish(LoadPack(*manager, true)).succeeded);
  EXPECT_EQ(CountRequests(kPackPath), 2u);

  // Only the version file is altered. The data file is intact, yet the mismatch between 0.9.0 and
  // 1.0.0 is enough to fetch it again.
  Common::GameFile::WriteAllText(VersionFile(), "0.9.000");
  EXPECT_TRUE(Finish(LoadPack(*manager)).succeeded);
  EXPECT_EQ(CountRequests(kPackPath), 3u);
}

TEST_F(ManifestManagerTest, AFailedDownloadLeavesNeitherFileAndTheNextStartDownloadsAgain) {
  struct Case {
    std::string name;
    FaultRule rule;
  };
  const std::vector<Case> cases = {
      {"not found", {kPackPath, "", FaultKind::Status, 404, {}, FaultRule::Always}},
      {"dropped mid-body", {kPackPath, "", FaultKind::CloseMidBody, 200, {}, FaultRule::Always}},
  };
  // The manifest is loaded before a fault is added, and the rules name the pack's path, so the
  // failures below concern the pack alone.
  const auto manager = InitManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case downloads here; the second finds the files left by the last load of the
    // first.
    ASSERT_TRUE(Finish(LoadPack(*manager)).succeeded);  // something cached to lose
    bed.Host().Faults().Add(c.rule);
    // Force is needed to reach the faulty host: without it the matching files would be reused and
    // the load would succeed.
    EXPECT_FALSE(Finish(LoadPack(*manager, true)).succeeded);
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    EXPECT_FALSE(std::filesystem::exists(VersionFile()));
    bed.Host().Faults().Clear();
    // Not forced: the missing files alone must cause this download.
    EXPECT_TRUE(Finish(LoadPack(*manager)).succeeded);
    EXPECT_TRUE(std::filesystem::exists(VersionFile()));
  }
}

// The lookup fails before the address callback is called, so its address is never requested. The
// empty RequiredVersion shows that the load stopped at that point.
TEST_F(ManifestManagerTest, AnAssetTheManifestDoesNotListFails) {
  const auto manager = InitManager();
  const auto result = Finish(manager->LoadFileDefinedInManifest(
      "Data/Missing.bin", VersionFile().string(), DataFile().string(),
      [](const game::ApplicationVersion&) { return std::string("https://127.0.0.1:1/"); }, false));
  EXPECT_FALSE(result.succeeded);
  EXPECT_FALSE(result.RequiredVersion);
}

TEST_F(ManifestManagerTest, AFullDiskFaultsWithTheDiskFullText) {
  const auto manager = InitManager();
  // Set after InitManager, whose own cache write would otherwise fail first.
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::OutOfDiskSpace);
  const auto load = LoadPack(*manager);
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return load.IsCompleted();
  });
  // Asserted first because the try block below checks nothing if Result does not throw.
  ASSERT_TRUE(load.IsFaulted());
  try {
    load.Result();
  } catch (const Common::IOException& error) {
    std::string text = error.what();
    // Upper-cased so that the check does not depend on how the message is capitalised.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_NE(text.find("DISK FULL"), std::string::npos) << text;
  }
  // The data file is written first, so its failed write ends the load before a version file is
  // created.
  EXPECT_FALSE(std::filesystem::exists(VersionFile()));

  // The manifest's own cache write meets the same full disk.
  std::filesystem::remove(manager->ManifestDataPath());
  // With the cache file removed, this manager has to download and so reaches the failing write.
  // Init faults there instead of returning false.
  ManifestManager fresh(requests, data.Path().string(), "local", "android");
  const auto init = fresh.Init(configuration, game::ParseApplicationVersion("0.1.0"));
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return init.IsCompleted();
  });
  EXPECT_TRUE(init.IsFaulted());
  EXPECT_THROW(init.Result(), Common::IOException);
}

}  // namespace
}  // namespace Vevidu::Game::Shell
