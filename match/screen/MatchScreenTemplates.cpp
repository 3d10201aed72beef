/*
 * Gathers the template registrations of the match screens behind one call, so that its caller need
 * not know the separate groups. Each group has its own header and function, and a group whose
 * function is not called here is left out of this registration.
 */
#include "match/screen/MatchScreenTemplates.h"

#include "match/screen/CardTemplates.h"
#include "match/screen/FtueRulesTemplates.h"
#include "match/screen/GameScreenTemplates.h"
#include "match/screen/KeepStreakDialogTemplates.h"
#include "match/screen/MatchIntroEndTemplates.h"
#include "match/screen/RoundOverTemplates.h"
#include "match/screen/RoundSequenceTemplates.h"
#include "match/screen/ScoreBoardTemplates.h"
#include "match/screen/SequenceTemplates.h"

namespace Vevidu::Game {

void RegisterMatchScreenTemplates() {
  RegisterCardTemplates();
  RegisterScoreBoardTemplates();
  RegisterSequenceTemplates();
  RegisterMatchIntroEndTemplates();
  RegisterGameScreenTemplates();
  RegisterKeepStreakDialogTemplates();
  RegisterRoundSequenceTemplates();
  RegisterRoundOverTemplates();
  RegisterFtueRulesTemplates();
}

}  // namespace Vevidu::Game
