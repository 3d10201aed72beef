/*
 * Runs the first start-up steps, from bootstrap to the content library, over HTTP against a local
 * server and checks what each run reports. A test first shapes the server, by editing the
 * discovery seed or adding fault rules, then calls Boot, which builds a fresh executor and
 * context, pumps frames until the run ends and copies the result into an Outcome. The data
 * directory, environment and request log belong to the fixture, so a second Boot in one test meets
 * what the first left behind. Clock source, HTTP settings, current environment and write behaviour
 * are process-wide, and the destructor resets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/ManifestLoadDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/startup/ParallelDependencyExecutor.h"
#include "common/GameFile.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Clock.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

#ifndef VEVIDU_SAMPLE_PACK
#error "VEVIDU_SAMPLE_PACK must name the sample content pack"
#endif

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// What a finished run showed; the steps it points at go with their executor.
struct Outcome {
  bool succeeded = false;
  // Names in the order of the executor's list of successful actions. The cold-boot test compares
  // the whole vector, so order counts as well as content.
  std::vector<std::string> completed;
  std::string header;
  std::string body;
  std::string message;
  PanicSolution solution = PanicSolution::Unknown;
  // Stays empty when the result names no failed action.
  std::string failedStep;
};

// The start-up graph up to the content library, against the local services
// with the sample content pack, in a data directory of its own.
class StartupStepsTest : public ::testing::Test {
 protected:
  StartupStepsTest() {
    // The pack goes beside the seeds directory, not into it. Without the overwrite option
    // copy_file would fail on a GameData.bin that is already there.
    std::filesystem::copy_file(VEVIDU_SAMPLE_PACK, bed.SeedsDirectory().parent_path() / "GameData.bin",
                               std::filesystem::copy_options::overwrite_existing);
    Engine::Files::SetPersistentDataPath(data.Path());
    Trust(std::chrono::seconds(15));
    Shell::Environment::Settings settings;
    settings.ServicesBaseUrl = bed.Host().BaseUrl();
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    settings.EnvName = "local";
    settings.AppId = 7001;
    // The running version is 0.1.0 for every test here, and the version cases are set against it:
    // a minimum of 0.1.1 shuts it out, while a newest version of 0.3.0 only makes an update
    // available.
    environment = Shell::Environment::Load("version=0.1.0\n", settings);
    // This hands out the address of the value inside the optional, so the optional must stay
    // filled until the destructor has set the current environment back to null.
    Shell::Environment::SetCurrent(&*environment);
    // The executor times steps by the UTC clock, which a test may move on.
    Engine::Clock::Main().SetUtcSource([this] {
      // utcAhead_ counts seconds as a double and is cast to the system clock's own tick before the
      // addition. It only grows during a test, so a later Boot starts from the clock where the
      // earlier one left it.
      return std::chrono::system_clock::now() +
             std::chrono::duration_cast<std::chrono::system_clock::duration>(utcAhead_);
    });
  }
  // The clock source captures this fixture and the current environment points into it, so both are
  // cleared here, before the members are destroyed. Resetting the write behaviour keeps a
  // simulated full disk from reaching the next test.
  ~StartupStepsTest() override {
    Engine::Clock::Main().SetUtcSource({});
    Shell::Environment::SetCurrent(nullptr);
    Engine::HttpClient::Main().SetSettings({});
    Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Normal);
  }

  // Replaces the client's settings as a whole, which is why the certificate file is set again on
  // each call: a test that only wants a shorter stall time-out must still be able to reach the
  // local host over its own certificate.
  void Trust(std::chrono::seconds stall) {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    settings.StallTimeout = stall;
    Engine::HttpClient::Main().SetSettings(settings);
  }

  // Runs bootstrap, engine init and discovery, and the content steps when
  // asked; each frame moves the UTC clock on by `utcSecondsPerFrame`. The run's managers go
  // when it returns; `stillRunning` keeps it pumping after the run ended
  // until a step's outstanding work is done.
  Outcome Boot(bool withContent, double utcSecondsPerFrame = 0,
               const std::function<bool(const StartupContext&)>& stillRunning = {}) {
    // The order of these locals matters: destruction runs backwards, so the executor and its steps
    // go first, while the context and services they were built with still exist.
    AppServices services;
    StartupContext context(requests);
    ParallelDependencyExecutor executor;
    // The order of adding does not decide the order of running. Discovery is added before engine
    // init, yet the cold boot completes engine init first, because the executor follows the steps'
    // prerequisites.
    executor.AddDependency(std::make_unique<BootstrapDependencyAction>(services));
    executor.AddDependency(std::make_unique<ServiceDiscoveryDependencyAction>(context));
    if (withContent) executor.AddDependency(std::make_unique<ManifestLoadDependencyAction>(context));
    executor.AddDependency(std::make_unique<EngineInitDependencyAction>());
    if (withContent) executor.AddDependency(std::make_unique<EntityTemplateInitDependencyAction>(context));
    const auto run = executor.Execute({});
    // The condition does the work: each evaluation updates the executor, runs one 0.05 s frame and
    // only then moves the UTC clock on. A step therefore sees the new time at the next update.
    Engine::PumpUntil(loop, [&] {
      executor.Update();
      loop.Frame(0.05);
      utcAhead_ += std::chrono::duration<double>(utcSecondsPerFrame);
      // `stillRunning` is asked only after the run has completed, since && stops at the first
      // false. That also makes it a hook for looking at the context before it is torn down.
      return run.IsCompleted() && (!stillRunning || !stillRunning(context));
    });
    Outcome outcome;
    const auto& result = run.Result();
    outcome.succeeded = result.ExecutionSucceeded;
    // Names are copied out here because the step pointers in the result die with the executor at
    // the end of this function.
    for (const auto* step : result.SuccessfulActions) outcome.completed.push_back(step->ShortClassName());
    outcome.header = result.FailureHeader;
    outcome.body = result.FailureBody;
    outcome.message = result.FailureMessage;
    outcome.solution = result.FailurePanicSolution;
    if (result.FirstFailedAction != nullptr) outcome.failedStep = result.FirstFailedAction->ShortClassName();
    // The hub is checked before the tear-down below, as these managers last no longer than the
    // run.
    if (outcome.succeeded && withContent) {
      EXPECT_NE(ServiceLocator::GlobalEntityTemplateManager(), nullptr);
      EXPECT_NE(ServiceLocator::Manifest(), nullptr);
    }
    context.TearDown();
    services.TearDown();
    return outcome;
  }

  // Keeps the order in which the host recorded the requests, so a test can tell that the manifest
  // was fetched before the pack. Discovery requests match neither prefix and are left out.
  std::vector<std::string> ContentDownloads() {
    std::vector<std::string> paths;
    for (const auto& request : bed.Host().RecordedRequests()) {
      if (request.Path.starts_with("/Manifests/") || request.Path.starts_with("/Assets/"))
        paths.push_back(request.Path);
    }
    return paths;
  }

  // The discovery seed with `change` applied.
  void ChangeDiscoverySeed(const std::function<void(nlohmann::ordered_json&)>& change) {
    // The ordered JSON type keeps the keys in file order when the seed is written back, so apart
    // from layout only the change itself differs. Call this before Boot, as the steps read
    // discovery during the run.
    std::ifstream in(bed.SeedsDirectory() / "discovery.json");
    auto seed = nlohmann::ordered_json::parse(in);
    change(seed);
    bed.WriteSeed("discovery.json", seed.dump(2));
  }

  // Members are destroyed from the bottom up: the environment and the request manager go before
  // the server bed, and the loop goes last.
  Engine::TestLoop loop;
  HubScope hubs;
  LocalServicesTestBed bed;
  Common::TempDirectory data;
  Common::HttpRequestManager requests;
  // Optional because it is loaded in the constructor's body, once the bed can tell its base URL.
  std::optional<Shell::Environment> environment;
  std::chrono::duration<double> utcAhead_{0};
};

// Both boots share one data directory. The first fills the cache and the second must find it, so
// nothing may be deleted between them.
TEST_F(StartupStepsTest, AColdBootDownloadsTheContentAndAWarmBootReusesIt) {
  const auto cold = Boot(true);
  ASSERT_TRUE(cold.succeeded) << cold.header << ": " << cold.message;
  EXPECT_EQ(cold.completed,
            (std::vector<std::string>{"BootstrapDependencyAction", "EngineInitDependencyAction",
                                      "ServiceDiscoveryDependencyAction", "ManifestLoadDependencyAction",
                                      "EntityTemplateInitDependencyAction"}));
  EXPECT_EQ(ContentDownloads(), (std::vector<std::string>{"/Manifests/local/manifest-android-1.0.000.bytes",
                                                          "/Assets/local/android/GameData-1.0.000-android.bin"}));
  ASSERT_NE(environment->Configuration(), nullptr);
  // The CDN address is the local host itself, which is why content downloads show up in the same
  // request log as discovery.
  EXPECT_EQ(environment->Configuration()->cdn_url(), "127.0.0.1:" + std::to_string(bed.Host().Port()));
  EXPECT_FALSE(environment->NewVersionIsAvailable());
  EXPECT_EQ(GameState::GeoIpCountryIso(), std::optional<std::string>("ZZ"));
  EXPECT_EQ(GameState::TraceMode(), 0);

  // Without this the cold boot's requests would still be in the log and the count below would
  // cover both boots.
  bed.Host().Store().ClearRequests();
  const auto warm = Boot(true);
  ASSERT_TRUE(warm.succeeded) << warm.header << ": " << warm.message;
  EXPECT_TRUE(ContentDownloads().empty());
  EXPECT_EQ(bed.Host().RecordedRequests().size(), 1u);  // discovery only
}

TEST_F(StartupStepsTest, DiscoveryPutsTheCrossPromotionAndRateAppManagersInTheHubUntilTearDown) {
  bool inHub = false;
  // The callback serves only to look at the context once the run has ended. It returns false, so
  // the pumping stops right there.
  const auto outcome = Boot(false, 0, [&](const StartupContext& context) {
    // The hub must hold the very objects the context owns, so addresses are compared and not just
    // tested for null.
    inHub = context.XPromos != nullptr && ServiceLocator::XPromo() == context.XPromos.get() &&
            context.RateApp != nullptr && ServiceLocator::RateApp() == context.RateApp.get();
    return false;
  });
  ASSERT_TRUE(outcome.succeeded) << outcome.header << ": " << outcome.message;
  EXPECT_TRUE(inHub);
  // By now Boot has destroyed the context and its managers. A pointer left in the hub would
  // dangle, so both entries must be null.
  EXPECT_EQ(ServiceLocator::XPromo(), nullptr);
  EXPECT_EQ(ServiceLocator::RateApp(), nullptr);
}

TEST_F(StartupStepsTest, TheGatesEndTheStartUpWithTheirTextsAndSolutions) {
  struct Case {
    std::string name;
    std::function<void(nlohmann::ordered_json&)> change;
    std::string header;
    std::string body;
    std::string message;
    PanicSolution solution;
  };
  const std::string geo = ServiceDiscoveryDependencyAction::GeoRestrictedText;
  const std::string update = ServiceDiscoveryDependencyAction::NewVersionText;
  // The first case sets both the app-down and the geo flag and expects the maintenance texts,
  // which fixes the precedence. Its body is the default key, with the seed's own text going into
  // the message, whereas the other two cases show one text in both places.
  const std::vector<Case> cases = {
      {"app down wins over a geo restriction",
       [](auto& seed) {
         seed["appDetails"]["appConfiguration"]["appDown"] = true;
         seed["appDetails"]["appConfiguration"]["appDownMessage"] = "Back at noon";
         seed["isGeoRestricted"] = true;
       },
       "Maintenance", BaseDependencyAction::DefaultErrorBodyKey, "Back at noon", PanicSolution::AppDown},
      {"geo restricted", [](auto& seed) { seed["isGeoRestricted"] = true; }, "Oops!", geo, geo, PanicSolution::AppDown},
      {"older than the minimum version",
       [](auto& seed) { seed["appDetails"]["appConfiguration"]["Android"]["minVersion"] = "0.1.1"; }, "New Version",
       update, update, PanicSolution::Update},
  };
  // Read once, before any case edits the file, and byte for byte, since stream buffer iterators do
  // not skip white space.
  const auto original = [&] {
    std::ifstream in(bed.SeedsDirectory() / "discovery.json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the untouched seed. Otherwise the app-down flag of the first case
    // would still be set in the later ones and win there too.
    bed.WriteSeed("discovery.json", original);
    ChangeDiscoverySeed(c.change);
    // Drops any configuration held from before, so that the last check of the loop speaks about
    // this boot alone. That check accepts either no configuration or one without its Android part.
    environment->SetConfiguration({});
    const auto outcome = Boot(false);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.failedStep, "ServiceDiscoveryDependencyAction");
    EXPECT_EQ(outcome.header, c.header);
    EXPECT_EQ(outcome.body, c.body);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.solution, c.solution);
    // The configuration is taken only once every gate has passed.
    EXPECT_TRUE(environment->Configuration() == nullptr || !environment->Configuration()->has_android());
  }
}

TEST_F(StartupStepsTest, ANewerNewestVersionOnlyMarksTheEnvironment) {
  ChangeDiscoverySeed([](auto& seed) { seed["appDetails"]["appConfiguration"]["Android"]["newestVersion"] = "0.3.0"; });
  const auto outcome = Boot(false);
  ASSERT_TRUE(outcome.succeeded) << outcome.header << ": " << outcome.message;
  EXPECT_TRUE(environment->NewVersionIsAvailable());
  ASSERT_TRUE(environment->LatestVersion());
  // The last part is padded to three digits, so the seed's 0.3.0 reads 0.3.000, the same form as
  // in the content file names.
  EXPECT_EQ(game::ToVersionString(*environment->LatestVersion()), "0.3.000");
}

TEST_F(StartupStepsTest, DiscoveryFaultsAtTheStepLevel) {
  struct Case {
    std::string name;
    FaultRule rule;
    std::string header;
    std::string messageHas;
    std::size_t attempts;
  };
  const std::string loadFailed = ServiceDiscoveryDependencyAction::LoadFailedMessage;
  // The first rule fails exactly four requests and the step makes four, so a fifth attempt would
  // have got an answer and the boot would have passed. A reply that arrives but does not parse is
  // not retried, hence a single attempt there.
  const std::vector<Case> cases = {
      {"500 four times", FaultRule{"/Discover", "", FaultKind::Status, 500, {}, 4},
       "ServiceDiscoveryDependencyAction load step failed", loadFailed, 4},
      {"dropped before the reply", FaultRule{"/Discover", "", FaultKind::CloseBeforeReply, 0, {}, FaultRule::Always},
       "ServiceDiscoveryDependencyAction load step failed", loadFailed, 4},
      {"dropped mid-body", FaultRule{"/Discover", "", FaultKind::CloseMidBody, 0, {}, FaultRule::Always},
       "ServiceDiscoveryDependencyAction load step failed", loadFailed, 4},
      {"an unknown key fails through the parser", FaultRule{"/Discover", "", FaultKind::UnknownKey},
       "ServiceDiscoveryDependencyAction Failed", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rules with FaultRule::Always would otherwise outlast their case, and the request count at
    // the end must cover this case alone.
    bed.Host().Faults().Clear();
    bed.Host().Store().ClearRequests();
    bed.Host().Faults().Add(c.rule);
    const auto outcome = Boot(false);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.failedStep, "ServiceDiscoveryDependencyAction");
    EXPECT_EQ(outcome.header, c.header);
    EXPECT_NE(outcome.message.find(c.messageHas), std::string::npos) << outcome.message;
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_EQ(outcome.solution, PanicSolution::Restart);
    // Failed attempts are recorded as well, and a boot without content sends nothing but
    // discovery, so the size of the log is the number of attempts.
    EXPECT_EQ(bed.Host().RecordedRequests().size(), c.attempts);
  }
}

TEST_F(StartupStepsTest, AStallFailsTheStepByTheExecutorsTimeOut) {
  // Frames that move the UTC clock on by 1 s pass the step's 30 s long
  // before the stalled request ends by the client's stall time-out.
  Trust(std::chrono::seconds(1));
  bed.Host().Faults().Add(FaultRule{"/Discover", "", FaultKind::Stall});
  // The run fails by time-out while its request is still open. The callback keeps the frames going
  // until discovery has loaded after all, so the retry finishes while the context it writes to is
  // still alive.
  const auto outcome =
      Boot(false, 1.0, [](const StartupContext& context) { return !context.Discovery.LoadedSuccessfully; });
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.failedStep, "ServiceDiscoveryDependencyAction");
  EXPECT_NE(outcome.message.find(" timed out"), std::string::npos) << outcome.message;
  EXPECT_EQ(outcome.solution, PanicSolution::Restart);
  // The stalled exchange ended and the retry answered, after the run.
  const auto recorded = bed.Host().RecordedRequests();
  // Asserted, not expected, because the next lines index both entries. Status 0 marks the exchange
  // that ended without a reply.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].Status, 0);
  EXPECT_EQ(recorded[1].Status, 200);
}

TEST_F(StartupStepsTest, AFullDiskEndsTheContentStepsWithTheDiskFullTexts) {
  // A cold boot meets the full disk at the manifest's cache file.
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::OutOfDiskSpace);
  const auto manifest = Boot(true);
  EXPECT_EQ(manifest.failedStep, "ManifestLoadDependencyAction");
  // With the manifest cached, the content pack's write meets it.
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Normal);
  // This boot writes both the manifest and the pack to the data directory, which the next boot
  // builds on.
  ASSERT_TRUE(Boot(true).succeeded);
  // With the pack and its version file gone, the pack has to be fetched and written again, while
  // the cached manifest lets the manifest step pass. Were the manifest removed too, the boot would
  // stop one step earlier, as above.
  std::filesystem::remove(data.Path() / EntityTemplateManager::GameDataVersionFileName);
  std::filesystem::remove(data.Path() / EntityTemplateManager::GameDataZipName);
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::OutOfDiskSpace);
  const auto content = Boot(true);
  EXPECT_EQ(content.failedStep, "EntityTemplateInitDependencyAction");

  // Both steps must report the full disk alike, so one set of checks covers the two outcomes.
  for (const auto* outcome : {&manifest, &content}) {
    EXPECT_FALSE(outcome->succeeded);
    // Bootstrap's early localization answers with the baked System sheet.
    EXPECT_EQ(outcome->header, "Storage is full");
    EXPECT_EQ(outcome->body, "Your device has no space left. Free some space and start the game again.");
    EXPECT_EQ(outcome->message, outcome->body);
    EXPECT_EQ(outcome->solution, PanicSolution::Restart);
  }
}

}  // namespace
}  // namespace Vevidu::Game
