#include "content/CurrentPlayer.h"

namespace Vevidu::Game {
namespace {

EntityTemplateManager* currentTemplates = nullptr;

}  // namespace

EntityTemplateManager* CurrentPlayer::Templates() { return currentTemplates; }

void CurrentPlayer::SetTemplates(EntityTemplateManager* templates) { currentTemplates = templates; }

}  // namespace Vevidu::Game
