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

void ServiceLocator::Reset() {
  slots = Slots{};
  ContentServices::SetGlobalEntityTemplateManager(nullptr);
  GameState::Refresh();
}

}  // namespace Vevidu::Game
