/*
 * Checks the start-up graph without running any step. The fixture builds the real graph into an
 * executor that only stores the steps. One test compares each stored step with a hand-written
 * table; the other replays the executor's choice of the next step and compares the resulting start
 * order. A step that is added, removed or moved, or whose prerequisites change, therefore needs a
 * matching edit in the table, the expected order or both.
 */
#include "app/core/StartupGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/AppServices.h"
#include "app/core/StartupContext.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "ui/loading/BaseDependencyAction.h"
#include "ui/loading/IDependencyExecutor.h"

namespace Vevidu::Game {
namespace {

// Keeps the steps of the graph without running them.
class CollectingExecutor : public IDependencyExecutor {
 public:
  void AddDependency(std::unique_ptr<BaseDependencyAction> step) override { steps.push_back(std::move(step)); }
  // Returns an already finished task with empty results, which is enough to satisfy the interface;
  // the tests read the stored steps directly.
  Engine::Task<DependencyExecutionResults> Execute(ProgressCallback) override {
    return Engine::Task<DependencyExecutionResults>::FromResult({});
  }
  void OnCompleted(BaseDependencyAction&) override {}
  void OnFailed(BaseDependencyAction&, const std::string&, const std::string&, const std::string&,
                PanicSolution) override {}
  void Update() override {}

  // Kept in the order they were added, so index i here belongs to row i of the table.
  std::vector<std::unique_ptr<BaseDependencyAction>> steps;
};

// One expected step. The step is written with its full class name, but its prerequisites without
// the DependencyAction ending; the tests shorten the real names to match.
struct Row {
  std::string step;
  std::vector<std::string> prerequisites;
  bool timesOut;
};

// The time-out value of steps that may wait for the player and so have no ordinary limit. Rows
// with timesOut false expect it.
constexpr std::int32_t Never = BaseDependencyAction::WaitsForPlayerTimeOutSeconds;

// The table the graph is built from.
const std::vector<Row>& Table() {
  // Built once on first use and shared by the tests. The rows follow the order of the
  // AddDependency calls, and the names within a row follow the order in which the step lists them.
  static const std::vector<Row> rows = {
      {"BootstrapDependencyAction", {}, true},
      {"ComplianceInitDependencyAction", {"Bootstrap", "IdentifyPlayer"}, false},
      {"FirebaseInitDependencyAction", {"ServiceDiscovery"}, true},
      {"ServiceDiscoveryDependencyAction", {"EngineInit", "Bootstrap"}, true},
      {"ManifestLoadDependencyAction", {"EngineInit", "Bootstrap", "ServiceDiscovery"}, true},
      {"EngineInitDependencyAction", {"Bootstrap"}, true},
      {"IdentifyPlayerDependencyAction",
       {"EngineInit", "Bootstrap", "FirebaseInit", "RemoteConfigurationInit", "EntityTemplateInit", "ServiceDiscovery"},
       false},
      {"IAPInitDependencyAction", {"EntityTemplateInit", "IdentifyPlayer"}, true},
      {"EntityTemplateInitDependencyAction", {"EngineInit", "Bootstrap", "ManifestLoad"}, true},
      {"LocalizationInitDependencyAction", {"IdentifyPlayer", "ManifestLoad", "RemoteConfigurationInit"}, true},
      {"FontsInitDependencyAction", {"Bootstrap", "LocalizationInit"}, true},
      {"PushNotificationDependencyAction", {"IdentifyPlayer", "FirebaseInit", "SocialInit"}, false},
      {"ContentPrepareDependencyAction", {"IdentifyPlayer"}, true},
      {"RemoteConfigurationInitDependencyAction", {"ServiceDiscovery", "FirebaseInit", "EntityTemplateInit"}, true},
      {"AdvertisingInitDependencyAction", {"IdentifyPlayer", "ComplianceInit"}, true},
      {"EarlyATTDependencyAction",
       {"IdentifyPlayer", "SocialInit", "LocalizationInit", "FontsInit", "ComplianceInit"},
       false},
      {"LogPlayerStateDependencyAction", {"IdentifyPlayer", "SocialInit"}, false},
      {"SocialInitDependencyAction", {"IdentifyPlayer", "IAPInit", "EntityTemplateInit"}, true},
      {"MatchPrefetchInitDependencyAction",
       {"IdentifyPlayer", "FirebaseInit", "SocialInit", "LocalizationInit"},
       false},
      {"InitializeResourcesDependencyAction", {"LogPlayerState", "RemoteConfigurationInit"}, true},
      {"FeatureBarInitDependencyAction", {"IdentifyPlayer", "SocialInit"}, false},
  };
  return rows;
}

// Cuts the common ending off a class name: BootstrapDependencyAction has 25 characters, the ending
// 16, which leaves Bootstrap. A name without that ending comes back unchanged.
std::string Short(StepClass stepClass) {
  std::string name = ShortStepClassName(stepClass);
  const std::string suffix = "DependencyAction";
  if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  return name;
}

class StartupGraphTest : public ::testing::Test {
 protected:
  // The members below are already constructed when this body runs, so the graph can refer to them.
  StartupGraphTest() { AddStartupSteps(executor, services, context); }

  // Declaration order matters, because members are destroyed in reverse. The executor drops its
  // steps first, while the services and the context they refer to still exist. The context then
  // tears down before the request manager it refers to, and the hub scope goes last because that
  // teardown reads the hub slots.
  HubScope hubs;
  Common::HttpRequestManager requests;
  AppServices services;
  StartupContext context{requests};
  CollectingExecutor executor;
};

TEST_F(StartupGraphTest, EveryStepHasThePrerequisitesAndTimeOutOfItsRowInTableOrder) {
  // Stops the test on a mismatch, as the loop below uses one index for both lists and would
  // otherwise read past the shorter one.
  ASSERT_EQ(executor.steps.size(), Table().size());
  for (std::size_t i = 0; i < Table().size(); ++i) {
    const Row& row = Table()[i];
    const BaseDependencyAction& step = *executor.steps[i];
    EXPECT_EQ(step.ShortClassName(), row.step) << "row " << i + 1;
    std::vector<std::string> prerequisites;
    for (const StepClass& prerequisite : step.GetDependencies()) prerequisites.push_back(Short(prerequisite));
    // Compares the order of the prerequisites too, not just which ones there are.
    EXPECT_EQ(prerequisites, row.prerequisites) << row.step;
    // Compares two truth values, so it fails both when a step that should time out waits forever
    // and when a waiting step has gained a limit.
    EXPECT_EQ(step.TimeOutSeconds() == Never, !row.timesOut) << row.step;
    if (row.timesOut) {
      EXPECT_EQ(step.TimeOutSeconds(), BaseDependencyAction::DefaultTimeOutSeconds) << row.step;
    }
  }
}

// The executor's rule with every step finishing in the frame it starts in:
// each frame starts the first step in graph order whose prerequisites have completed.
TEST_F(StartupGraphTest, StepsFinishingInTheirFrameStartInTheDocumentedOrder) {
  std::set<StepClass> completed;
  std::vector<std::string> started;
  // Marks by index the steps that have started, while completed holds their classes, which is what
  // the prerequisites are checked against.
  std::vector<bool> done(executor.steps.size(), false);
  // One step starts per frame, so as many frames as steps are enough. If a prerequisite is missing
  // or circular, some frames start nothing, the list stays short and the final comparison fails.
  for (std::size_t frame = 0; frame < executor.steps.size(); ++frame) {
    // Searches from the top in each frame, so an early step that has just become ready goes ahead
    // of later ones that were ready before.
    for (std::size_t i = 0; i < executor.steps.size(); ++i) {
      if (done[i]) continue;
      const auto prerequisites = executor.steps[i]->GetDependencies();
      // With no prerequisites all_of is true, which is how Bootstrap starts in the first frame.
      if (!std::ranges::all_of(prerequisites, [&](const StepClass& c) { return completed.contains(c); })) continue;
      done[i] = true;
      // Counts as completed at once, so steps that depend on it can start from the next frame.
      completed.insert(executor.steps[i]->Class());
      started.push_back(Short(executor.steps[i]->Class()));
      // Keeps it to one start a frame. Without it, the pass that starts ServiceDiscovery would go
      // on to ManifestLoad, and FirebaseInit, which stands above both, would start only in the
      // pass after that.
      break;
    }
  }
  // FirebaseInit, for example, becomes ready when ServiceDiscovery completes and precedes
  // ManifestLoad because it is added earlier. FeatureBarInit is ready right after SocialInit but
  // comes last, since each frame up to then finds another ready step above it.
  const std::vector<std::string> expected = {"Bootstrap",
                                             "EngineInit",
                                             "ServiceDiscovery",
                                             "FirebaseInit",
                                             "ManifestLoad",
                                             "EntityTemplateInit",
                                             "RemoteConfigurationInit",
                                             "IdentifyPlayer",
                                             "ComplianceInit",
                                             "IAPInit",
                                             "LocalizationInit",
                                             "FontsInit",
                                             "ContentPrepare",
                                             "AdvertisingInit",
                                             "SocialInit",
                                             "PushNotification",
                                             "EarlyATT",
                                             "LogPlayerState",
                                             "MatchPrefetchInit",
                                             "InitializeResources",
                                             "FeatureBarInit"};
  EXPECT_EQ(started, expected);
}

}  // namespace
}  // namespace Vevidu::Game
