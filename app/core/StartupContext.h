#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "services/discovery/ProductInitializationResults.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Platform::AppPlatform {
class FirebaseAnalyticsProvider;
class FirebaseApp;
}  // namespace Platform::AppPlatform

namespace Vevidu::Services::Discovery {
class ProductCatalogManager;
}

namespace Vevidu::Services::Accounts {
class UserAccountManager;
}

namespace Vevidu::Services::Storage {
class StorageManager;
}

namespace Vevidu::Services::Social {
class SocialManager;
}

namespace Vevidu::Services::PromoCodes {
class PromoCodeManager;
}

namespace Vevidu::Services::Links {
class LinkManager;
}

namespace Vevidu::Game {

class EntityTemplateManager;
class GameMatchManager;
class GameStakesManager;
class GlobalExperimentManager;
class LocalSimulationManager;
class PlayerCommandRegistry;
class RemoteConfigurationManager;
class TimeManager;

namespace Shell {
class ManifestManager;
}

// What the network steps of one start-up run share: the request worker they
// talk through and the managers they make, which must outlive the steps.
// Dropping it (or calling TearDown) empties the hub slots that point at its
// managers first. Main thread only.
class StartupContext {
 public:
  explicit StartupContext(Common::HttpRequestManager& requests);
  ~StartupContext();
  StartupContext(const StartupContext&) = delete;
  StartupContext& operator=(const StartupContext&) = delete;

  Common::HttpRequestManager& Requests() const { return requests_; }

  // Filled by the discovery step.
  std::unique_ptr<Services::Discovery::ProductCatalogManager> ProductCatalog;
  Services::Discovery::ProductInitializationResults Discovery;
  std::unique_ptr<TimeManager> Time;
  // Filled by the manifest step.
  std::unique_ptr<Shell::ManifestManager> Manifest;
  // Filled by the content step.
  std::unique_ptr<EntityTemplateManager> Templates;
  // Filled by the app platform step: the SDK's app (not owned) and its analytics.
  Platform::AppPlatform::FirebaseApp* Firebase = nullptr;
  std::unique_ptr<Platform::AppPlatform::FirebaseAnalyticsProvider> FirebaseAnalytics;
  // Filled by the remote-configuration step.
  std::unique_ptr<RemoteConfigurationManager> RemoteConfiguration;
  std::unique_ptr<GlobalExperimentManager> GlobalExperiments;
  // Filled by the identify step: the accounts, the storage client and, when
  // the boot installed none, the simulation manager with its commands.
  std::unique_ptr<Services::Accounts::UserAccountManager> Accounts;
  std::unique_ptr<Services::Storage::StorageManager> Storage;
  Engine::Subscription StorageSessionInvalidated;
  std::unique_ptr<PlayerCommandRegistry> Commands;
  std::unique_ptr<LocalSimulationManager> Simulation;
  // Filled by the identify step once the player is loaded: the promotion-code and share-link clients.
  std::unique_ptr<Services::PromoCodes::PromoCodeManager> PromoCodes;
  std::unique_ptr<Services::Links::LinkManager> Links;
  // Filled by the social step.
  std::unique_ptr<Services::Social::SocialManager> Social;
  // Follows the social client's match list: it goes before the client.
  std::unique_ptr<GameStakesManager> Stakes;
  // The game's match manager when the boot installed none; it goes before the client too.
  std::unique_ptr<GameMatchManager> GameMatches;

  void TearDown();

 private:
  Common::HttpRequestManager& requests_;
};

}  // namespace Vevidu::Game
