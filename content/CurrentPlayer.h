#pragma once

namespace Vevidu::Game {

class EntityTemplateManager;

// What content reaches of the process-wide current player (`GameState.Player`)
// on its own: the template manager that player holds, through which the
// player answers every template lookup. The shell's game state sets it when
// a player is loaded and clears it on restart; null until then.
class CurrentPlayer {
 public:
  static EntityTemplateManager* Templates();
  static void SetTemplates(EntityTemplateManager* templates);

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
};

}  // namespace Vevidu::Game
