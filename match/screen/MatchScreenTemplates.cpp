#include "match/screen/MatchScreenTemplates.h"

#include "match/screen/ScoreBoardTemplates.h"
#include "match/screen/SequenceTemplates.h"

namespace Vevidu::Game {

void RegisterMatchScreenTemplates() {
  RegisterScoreBoardTemplates();
  RegisterSequenceTemplates();
}

}  // namespace Vevidu::Game
