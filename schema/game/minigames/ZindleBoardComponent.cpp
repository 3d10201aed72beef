/*
 * Picks a board's swap tuning by handing its list to the shared requirement search.
 */
#include "schema/game/minigames/ZindleBoardComponent.h"

namespace game {

const ZindleRoundSwapTuning* GetSwapTuning(const ZindleBoardComponent& board, const RequirementCheck& requirements) {
  return FindFirstPassing(board.swap_tunings(), requirements);
}

}  // namespace game
