#include "player/ServiceLocator.h"

#include "content/ContentServices.h"
#include "player/GameState.h"

namespace Vevidu::Game {

namespace {

struct Slots {
  ISimulationManager* simulationManager = nullptr;
  ITimeManager* time = nullptr;
  ViewEventBus* viewEvents = nullptr;
  IManifestManager* manifest = nullptr;
  IStats* stats = nullptr;
  IMainGame* mainGame = nullptr;
  Common::HttpRequestManager* requests = nullptr;
  IUserAccountManager* userAccountManager = nullptr;
  IAnalyticsManager* analytics = nullptr;
  IAdjustManager* adjust = nullptr;
  IRemoteConfiguration* remoteConfiguration = nullptr;
};

Slots slots;

}  // namespace

ISimulationManager* ServiceLocator::SimulationManager() { return slots.simulationManager; }
void ServiceLocator::SetSimulationManager(ISimulationManager* manager) { slots.simulationManager = manager; }

ITimeManager* ServiceLocator::Time() { return slots.time; }
void ServiceLocator::SetTime(ITimeManager* time) {
  slots.time = time;
  GameState::Refresh();
}

ViewEventBus* ServiceLocator::ViewEvents() { return slots.viewEvents; }
void ServiceLocator::SetViewEvents(ViewEventBus* bus) { slots.viewEvents = bus; }

EntityTemplateManager* ServiceLocator::GlobalEntityTemplateManager() {
  return ContentServices::GlobalEntityTemplateManager();
}
void ServiceLocator::SetGlobalEntityTemplateManager(EntityTemplateManager* manager) {
  ContentServices::SetGlobalEntityTemplateManager(manager);
}

IManifestManager* ServiceLocator::Manifest() { return slots.manifest; }
void ServiceLocator::SetManifest(IManifestManager* manifest) { slots.manifest = manifest; }

IStats* ServiceLocator::Stats() { return slots.stats; }
void ServiceLocator::SetStats(IStats* stats) { slots.stats = stats; }

IMainGame* ServiceLocator::MainGame() { return slots.mainGame; }
void ServiceLocator::SetMainGame(IMainGame* game) { slots.mainGame = game; }

Common::HttpRequestManager* ServiceLocator::Requests() { return slots.requests; }
void ServiceLocator::SetRequests(Common::HttpRequestManager* requests) { slots.requests = requests; }

IUserAccountManager* ServiceLocator::UserAccountManager() { return slots.userAccountManager; }
void ServiceLocator::SetUserAccountManager(IUserAccountManager* manager) { slots.userAccountManager = manager; }

IAnalyticsManager* ServiceLocator::Analytics() { return slots.analytics; }
void ServiceLocator::SetAnalytics(IAnalyticsManager* analytics) { slots.analytics = analytics; }

IAdjustManager* ServiceLocator::Adjust() { return slots.adjust; }
void ServiceLocator::SetAdjust(IAdjustManager* adjust) { slots.adjust = adjust; }

IRemoteConfiguration* ServiceLocator::RemoteConfiguration() { return slots.remoteConfiguration; }
void ServiceLocator::SetRemoteConfiguration(IRemoteConfiguration* configuration) {
  slots.remoteConfiguration = configuration;
}

void ServiceLocator::Reset() {
  slots = Slots{};
  ContentServices::SetGlobalEntityTemplateManager(nullptr);
  GameState::Refresh();
}

}  // namespace Vevidu::Game
