#pragma once

namespace Vevidu::Game {

class EntityTemplateManager;
class IPlayer;

// What content reaches of the process-wide current player (`GameState.Player`)
// on its own: the template manager that player holds, through which the
// player answers every template lookup, and the player object itself, against
// which content checks requirements. The shell's game state sets both when a
// player is loaded and clears them on restart; null until then.
class CurrentPlayer {
 public:
  static EntityTemplateManager* Templates();
  static void SetTemplates(EntityTemplateManager* templates);

  static IPlayer* Player();
  static void SetPlayer(IPlayer* player);

  // Sets the player's templates for a scope and restores the previous ones after, for tests.
  class Scope {
   public:
    explicit Scope(EntityTemplateManager* templates) : previous_(Templates()) { SetTemplates(templates); }
    ~Scope() { SetTemplates(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EntityTemplateManager* previous_;
  };

  // Sets the player object for a scope and restores the previous one after, for tests.
  class PlayerScope {
   public:
    explicit PlayerScope(IPlayer* player) : previous_(Player()) { SetPlayer(player); }
    ~PlayerScope() { SetPlayer(previous_); }
    PlayerScope(const PlayerScope&) = delete;
    PlayerScope& operator=(const PlayerScope&) = delete;

   private:
    IPlayer* previous_;
  };
};

}  // namespace Vevidu::Game
