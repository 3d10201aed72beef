#include "match/screen/MatchScreenTemplates.h"

namespace Vevidu::Game {

void RegisterMatchScreenTemplates() {}

}  // namespace Vevidu::Game
