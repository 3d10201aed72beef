/*
 * Pays one daily bonus grant through the installed grant manager, which applies it to the player
 * and fills a result that is then turned into a single list for the caller.
 */
#include "features/rewards/dailybonus/DailyBonusPayout.h"

#include <stdexcept>

#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "player/rules/GrantManager.h"

namespace Vevidu::Game {

std::vector<game::Grant> PayDailyBonusGrant(const game::Grant& grant, Player& player, Common::DateTime time,
                                            GrantContextType context) {
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a daily bonus with");
  GrantResult result;
  grants->ProcessGrant(grant, player, time, &result, GrantContext(context));
  // Flattened before the lists are read, because the resource part of the answer is taken from the
  // flattened form.
  result.Flatten();
  std::vector<game::Grant> paid = result.FlattenedResourceGrants;
  paid.insert(paid.end(), result.OtherGrants.begin(), result.OtherGrants.end());
  return paid;
}

}  // namespace Vevidu::Game
