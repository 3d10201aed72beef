#pragma once

#include "game/templates/content_requirements.pb.h"
#include "schema/game/templates/IRequirementManager.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

// Requirement checks of content records against the current player, through
// the requirement manager of the service locator. Without a current player or
// a requirement manager nothing can be measured: an absent or empty list still
// passes, any other list fails (with an error log), so nothing is handed out
// on an unchecked condition.
class RequirementChecks {
 public:
  // Which clock a check reads: the time of the command being executed (loot
  // rolls) or the game clock (everything read outside commands).
  enum class At { CommandTime, GameTime };

  static bool CheckVisibleAndUnlocked(const game::RequirementSet* set, At at);
  static bool CheckRequirements(const IRequirementManager::RequirementList& requirements, At at);
  // The same judgement in the form the records' members take, its clock read
  // once, now. Without a current player or a requirement manager each list that
  // is not empty is logged and fails, as above.
  static game::RequirementCheck ForCurrentPlayer(At at = At::GameTime);
};

}  // namespace Vevidu::Game
