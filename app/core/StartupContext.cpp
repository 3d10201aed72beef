#include "app/core/StartupContext.h"

#include "app/manifest/ManifestManager.h"
#include "app/remoteconfig/GlobalExperimentManager.h"
#include "app/remoteconfig/RemoteConfigurationManager.h"
#include "app/time/TimeManager.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "platform/appplatform/FirebaseAnalyticsProvider.h"
#include "services/discovery/ProductCatalogManager.h"

namespace Vevidu::Game {

StartupContext::StartupContext(Common::HttpRequestManager& requests) : requests_(requests) {}

StartupContext::~StartupContext() { TearDown(); }

void StartupContext::TearDown() {
  if (Templates != nullptr && ServiceLocator::GlobalEntityTemplateManager() == Templates.get())
    ServiceLocator::SetGlobalEntityTemplateManager(nullptr);
  if (Manifest != nullptr && ServiceLocator::Manifest() == Manifest.get()) ServiceLocator::SetManifest(nullptr);
  if (Time != nullptr && ServiceLocator::Time() == Time.get()) ServiceLocator::SetTime(nullptr);
  RemoteConfiguration.reset();
  GlobalExperiments.reset();
  FirebaseAnalytics.reset();
  Firebase = nullptr;
  Templates.reset();
  Manifest.reset();
  Time.reset();
  ProductCatalog.reset();
  Discovery = {};
}

}  // namespace Vevidu::Game
