/*
 * Stores two independent process-wide pointers: setting the player doesn't touch the templates, so
 * whoever changes one must see to the other as well.
 */
#include "content/CurrentPlayer.h"

namespace Vevidu::Game {
namespace {

EntityTemplateManager* currentTemplates = nullptr;
IPlayer* currentPlayer = nullptr;

}  // namespace

EntityTemplateManager* CurrentPlayer::Templates() { return currentTemplates; }

void CurrentPlayer::SetTemplates(EntityTemplateManager* templates) { currentTemplates = templates; }

IPlayer* CurrentPlayer::Player() { return currentPlayer; }

void CurrentPlayer::SetPlayer(IPlayer* player) { currentPlayer = player; }

}  // namespace Vevidu::Game
