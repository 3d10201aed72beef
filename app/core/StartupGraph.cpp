/*
 * Builds the list of start-up steps and hands it to the executor; nothing runs here. Each step
 * names its own prerequisites, so the order of the calls only decides which of several ready steps
 * starts first. Steps receive the app services, the shared context or small callbacks, and fill or
 * read them once they run. Moving a line changes the start order without any compile error, and
 * the graph test compares both the list and the resulting order.
 */
#include "app/core/StartupGraph.h"

#include <memory>

#include "app/core/AdvertisingInitDependencyAction.h"
#include "app/core/AppServices.h"
#include "app/core/BootstrapDependencyAction.h"
#include "app/core/ComplianceInitDependencyAction.h"
#include "app/core/ContentPrepareDependencyAction.h"
#include "app/core/EarlyATTDependencyAction.h"
#include "app/core/EngineInitDependencyAction.h"
#include "app/core/EntityTemplateInitDependencyAction.h"
#include "app/core/FeatureBarInitDependencyAction.h"
#include "app/core/IAPInitDependencyAction.h"
#include "app/core/IdentifyPlayerDependencyAction.h"
#include "app/core/InitializeResourcesDependencyAction.h"
#include "app/core/LogPlayerStateDependencyAction.h"
#include "app/core/ManifestLoadDependencyAction.h"
#include "app/core/MatchPrefetchInitDependencyAction.h"
#include "app/core/PushNotificationDependencyAction.h"
#include "app/core/ServiceDiscoveryDependencyAction.h"
#include "app/core/SocialInitDependencyAction.h"
#include "app/core/StartupContext.h"
#include "app/fonts/FontsInitDependencyAction.h"
#include "app/localization/LocalizationInitDependencyAction.h"
#include "app/localization/LocalizationManager.h"
#include "app/remoteconfig/FirebaseInitDependencyAction.h"
#include "app/remoteconfig/RemoteConfigurationInitDependencyAction.h"
#include "platform/appplatform/FirebaseRemoteConfig.h"
#include "ui/loading/IDependencyExecutor.h"

namespace Vevidu::Game {

// In the order of the steps table: the executor starts, at most one a frame,
// the first step in this order whose prerequisites have all completed.
void AddStartupSteps(IDependencyExecutor& executor, AppServices& services, StartupContext& context) {
  // The bootstrap step makes the managers of this boot, after the graph is built.
  auto localization = [&services] { return services.Localization(); };
  executor.AddDependency(std::make_unique<BootstrapDependencyAction>(services));
  // Second in the list although it waits for the player to be identified. As soon as
  // IdentifyPlayer completes, this position puts it ahead of the other steps that became ready,
  // such as IAPInit.
  executor.AddDependency(std::make_unique<ComplianceInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<FirebaseInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<ServiceDiscoveryDependencyAction>(context));
  executor.AddDependency(std::make_unique<ManifestLoadDependencyAction>(context));
  // Sixth in the list but second to start: the four steps above it need the engine, directly or
  // through another step.
  executor.AddDependency(std::make_unique<EngineInitDependencyAction>());
  executor.AddDependency(std::make_unique<IdentifyPlayerDependencyAction>(context));
  executor.AddDependency(std::make_unique<IAPInitDependencyAction>());
  executor.AddDependency(std::make_unique<EntityTemplateInitDependencyAction>(context));
  // Passed as a callback, because the localization manager does not exist yet when the graph is
  // built. The callback refers to the services, not to this function's locals.
  executor.AddDependency(std::make_unique<LocalizationInitDependencyAction>(localization));
  executor.AddDependency(std::make_unique<FontsInitDependencyAction>([&services] { return services.Fonts(); }));
  // Captures the callback by value, since the local one is gone when this function returns.
  // LocalizationInit is not among this step's prerequisites, so the step gets a way to ask whether
  // the texts are ready. The answer is false while there is no manager and while it is still
  // loading.
  executor.AddDependency(std::make_unique<PushNotificationDependencyAction>(context, [localization] {
    const auto* manager = localization();
    return manager != nullptr && manager->IsFullyLoaded();
  }));
  executor.AddDependency(std::make_unique<ContentPrepareDependencyAction>(context));
  // The Firebase instance is fetched now, before any step has run. The context's loader is passed
  // along at the same moment, so it has to be set before the graph is built.
  executor.AddDependency(std::make_unique<RemoteConfigurationInitDependencyAction>(
      context, Platform::AppPlatform::FirebaseRemoteConfig::DefaultInstance(), context.LoadRemoteConfiguration));
  executor.AddDependency(std::make_unique<AdvertisingInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<EarlyATTDependencyAction>());
  executor.AddDependency(std::make_unique<LogPlayerStateDependencyAction>(context));
  // Ready as soon as IAPInit completes, yet localization, fonts, content preparation and
  // advertising stand earlier in the list and start before it when they are ready too.
  executor.AddDependency(std::make_unique<SocialInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<MatchPrefetchInitDependencyAction>(context));
  executor.AddDependency(std::make_unique<InitializeResourcesDependencyAction>());
  executor.AddDependency(std::make_unique<FeatureBarInitDependencyAction>());
}

}  // namespace Vevidu::Game
