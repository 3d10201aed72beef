#include "app/core/StartupGraph.h"

#include <memory>

#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/IAPInitDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/ManifestLoadDependencyAction.h"
#include "app/core/MatchPrefetchInitDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/fonts/FontsInitDependencyAction.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "app/localization/LocalizationManager.h"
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
  executor.AddDependency(std::make_unique<IdentifyPlayerDependencyAction>(context));
  executor.AddDependency(std::make_unique<IAPInitDependencyAction>());
  executor.AddDependency(std::make_unique<EntityTemplateInitDependencyAction>(context));
  // The bootstrap step makes the managers of this boot, after the graph is built.
  executor.AddDependency(
      std::make_unique<LocalizationInitDependencyAction>([&services] { return services.Localization(); }));
  executor.AddDependency(std::make_unique<FontsInitDependencyAction>([&services] { return services.Fonts(); }));
  executor.AddDependency(std::make_unique<RemoteConfigurationInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<SocialInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<MatchPrefetchInitDependencyAction>());
}

}  // namespace Vevidu::Game
