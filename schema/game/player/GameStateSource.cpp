/*
 * Hands out the installed game state through one process-wide pointer, or a built-in stand-by
 * object while that pointer is null.
 */
#include "schema/game/player/GameStateSource.h"

namespace Vevidu::Game {
namespace {

class NoGameState : public IGameState {
 public:
  const game::Player* CurrentPlayer() const override { return nullptr; }
  Common::DateTime GameTimeNow() const override { return Common::DateTime::UtcNow(); }
};

const NoGameState noGameState;
// Not owned: the object must stay alive while installed.
const IGameState* installed = nullptr;

}  // namespace

const IGameState& GameStateSource::Current() { return installed != nullptr ? *installed : noGameState; }

void GameStateSource::Set(const IGameState* gameState) { installed = gameState; }

// Nested scopes must end in reverse order to restore correctly.
GameStateSource::Scope::Scope(const IGameState& gameState) : previous_(installed) { installed = &gameState; }

GameStateSource::Scope::~Scope() { installed = previous_; }

}  // namespace Vevidu::Game
