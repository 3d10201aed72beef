#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "content/grants/GrantContextType.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class Player;

// Applies one reward of a daily bonus and answers what it paid: the summed
// resource grants, then the other grants. Throws without a grant manager
// rather than pay nothing while recording a claim.
std::vector<game::Grant> PayDailyBonusGrant(const game::Grant& grant, Player& player, Common::DateTime time,
                                            GrantContextType context);

}  // namespace Vevidu::Game
