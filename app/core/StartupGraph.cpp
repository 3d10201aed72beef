#include "app/core/StartupGraph.h"

#include <memory>

#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/ManifestLoadDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "ui/loading/IDependencyExecutor.h"

namespace Vevidu::Game {

void AddStartupSteps(IDependencyExecutor& executor, AppServices& services, StartupContext& context) {
  executor.AddDependency(std::make_unique<BootstrapDependencyAction>(services));
  executor.AddDependency(std::make_unique<ServiceDiscoveryDependencyAction>(context));
  executor.AddDependency(std::make_unique<FirebaseInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<ManifestLoadDependencyAction>(context));
  executor.AddDependency(std::make_unique<EngineInitDependencyAction>());
  executor.AddDependency(std::make_unique<EntityTemplateInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<RemoteConfigurationInitDependencyAction>(context));
}

}  // namespace Vevidu::Game
