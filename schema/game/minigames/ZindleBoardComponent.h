#pragma once

#include "game/minigames/tuning_letter_board.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The round's swap tuning: the first entry of `swap_tunings` whose
// requirements pass for the current player now; null when none does or the
// list is empty.
const ZindleRoundSwapTuning* GetSwapTuning(const ZindleBoardComponent& board, const RequirementCheck& requirements);

}  // namespace game
