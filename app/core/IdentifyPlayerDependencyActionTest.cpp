/*
 * Tests the parts of the step that need no services: how the override text sets the log switches,
 * and which steps it waits for and for how long.
 */
#include "app/core/IdentifyPlayerDependencyAction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/environment/Environment.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {
namespace {

TEST(IdentifyPlayerDependencyActionTest, OverridesSetTheLogSwitchesOnlyFromAnObject) {
  struct Case {
    std::string overrides;
    bool unsample;
    bool toTrace;
    bool logged;
  };
  // Each row gives the text, the two switches expected afterwards and whether an error is logged.
  // Where true is expected, the value set beforehand has survived.
  const std::vector<Case> cases = {
      {"{}", false, false, false},
      {R"({"UnsampleLogs":true,"LogsToTrace":true})", true, true, false},
      {R"({"UnsampleLogs":"yes","LogsToTrace":1})", false, false, false},
      {"[true]", true, true, false},
      {"{not json", true, true, true},
  };
  Engine::TestLogSink log;
  std::optional<Shell::Environment> environment = Shell::Environment::Load("version=0.1.0\n", {});
  Shell::Environment::SetCurrent(&*environment);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overrides);
    // Switched on beforehand, so that a value that changes nothing shows.
    environment->UnsampleLogs = true;
    environment->LogToTraceService = true;
    // The sink gathers lines over all rows, so each row compares with the count before its own
    // call.
    const auto before = log.Matching("Caught an exception parsing overrides ").size();
    IdentifyPlayerDependencyAction::LoadPlayerOverrides(c.overrides);
    EXPECT_EQ(environment->RawOverrides, c.overrides);
    EXPECT_EQ(environment->UnsampleLogs, c.unsample);
    EXPECT_EQ(environment->LogToTraceService, c.toTrace);
    EXPECT_EQ(log.Matching("Caught an exception parsing overrides ").size(), before + (c.logged ? 1 : 0));
  }
  // The environment is a local, so the current pointer is cleared before it goes out of scope.
  Shell::Environment::SetCurrent(nullptr);
}

TEST(IdentifyPlayerDependencyActionTest, TheStepWaitsForThePlayerAfterTheNetworkSteps) {
  Common::HttpRequestManager requests;
  StartupContext context(requests);
  const IdentifyPlayerDependencyAction step(context);
  // This is the largest 32-bit signed value, about 68 years in seconds, so the wait for the
  // player's answer does not time out in practice.
  EXPECT_EQ(step.TimeOutSeconds(), 2147483647);
  // The comparison is of vectors, so it fixes the order as well as the set.
  EXPECT_EQ(step.GetDependencies(),
            (std::vector<StepClass>{
                StepClassOf<EngineInitDependencyAction>(), StepClassOf<BootstrapDependencyAction>(),
                StepClassOf<FirebaseInitDependencyAction>(), StepClassOf<RemoteConfigurationInitDependencyAction>(),
                StepClassOf<EntityTemplateInitDependencyAction>(), StepClassOf<ServiceDiscoveryDependencyAction>()}));
}

}  // namespace
}  // namespace Vevidu::Game
