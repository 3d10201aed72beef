#include "match/screen/MatchScreenTemplates.h"

#include "match/screen/CardTemplates.h"

namespace Vevidu::Game {

void RegisterMatchScreenTemplates() { RegisterCardTemplates(); }

}  // namespace Vevidu::Game
