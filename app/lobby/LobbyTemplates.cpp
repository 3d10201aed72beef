/*
 * Registers the lobby screen's templates first, then the account ones, in one call.
 */
#include "app/lobby/LobbyTemplates.h"

#include "features/account/AccountTemplates.h"
#include "features/lobby/LobbyScreenTemplates.h"

namespace Vevidu::Game {

void RegisterLobbyTemplates() {
  RegisterLobbyScreenTemplates();
  RegisterAccountTemplates();
}

}  // namespace Vevidu::Game
