#pragma once

namespace Vevidu::Game {

class EntityTemplateManager;
class IMainGame;
class IManifestManager;
class ISimulationManager;
class IStats;
class ITimeManager;
class ViewEventBus;

// The shell's hub of managers, as far as the player model reads it: one slot
// per manager, each null until the shell fills it. The shell owns the
// managers; the slots only point at them, and Reset empties them all when
// the hub is torn down for a restart.
class ServiceLocator {
 public:
  static ISimulationManager* SimulationManager();
  static void SetSimulationManager(ISimulationManager* manager);

  static ITimeManager* Time();
  // Also the game clock that content and the records' rules read.
  static void SetTime(ITimeManager* time);

  static ViewEventBus* ViewEvents();
  static void SetViewEvents(ViewEventBus* bus);

  // The same slot as content's services.
  static EntityTemplateManager* GlobalEntityTemplateManager();
  static void SetGlobalEntityTemplateManager(EntityTemplateManager* manager);

  static IManifestManager* Manifest();
  static void SetManifest(IManifestManager* manifest);

  // The analytics counter behind `Stats::Count`.
  static IStats* Stats();
  static void SetStats(IStats* stats);

  // The main game object, whose panic entry the managers call.
  static IMainGame* MainGame();
  static void SetMainGame(IMainGame* game);

  static void Reset();
};

}  // namespace Vevidu::Game
