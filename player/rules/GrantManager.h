#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "content/grants/IGrantManager.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

class LootTableResult;
class Player;

// Applies grants to a player one by one, each after its own requirements pass
// for that player at the call's time, and reports what was applied: loot and
// random grants as the concrete grants they became. Each grant is applied
// completely before the next is looked at, so later grants see the effects of
// earlier ones (a level reached, a requirement met). Rolls and drawn amounts
// come from the player's seeded streams. A tile or league reward whose
// manager is not installed throws (a list checks this before its first
// grant), so the command fails instead of paying short. Keeps no state;
// called from inside commands. Main thread only.
class GrantManager : public IGrantManager {
 public:
  using GrantList = google::protobuf::RepeatedPtrField<game::Grant>;

  // Applies one grant and appends what it applied to `res` (which may be null:
  // the grant is then applied and reported to nobody).
  void ProcessGrant(const game::Grant& gr, Player& player, const Common::DateTime& currTime, GrantResult* res,
                    const GrantContext& grantContext);
  // A new result with all three lists filled.
  GrantResult ProcessGrants(const GrantList& grants, Player& player, const Common::DateTime& currTime,
                            const GrantContext& grantContext);
  GrantResult ProcessGrants(const std::vector<game::Grant>& grants, Player& player, const Common::DateTime& currTime,
                            const GrantContext& grantContext);
  // For content, which hands over the player it rolled for: the player model's own player.
  GrantResult ProcessGrants(const std::vector<game::Grant>& grants, IPlayer& player, const Common::DateTime& currTime,
                            const GrantContext& grantContext) override;
  // The grants of the template's grant list; none, with an error log, for a
  // missing template or one without a grant list.
  std::optional<GrantResult> ProcessGrantList(std::int32_t entityTemplateId, Player& player,
                                              const Common::DateTime& currTime, const GrantContext& grantContext);

  // The service locator's grant manager when it is this class, as every
  // process installs it; null while none is installed or a test's own
  // `IGrantManager` stands in.
  static GrantManager* Installed();

  // The grants whose requirements pass for the current player at the game
  // clock's now, in order; nothing is applied.
  std::vector<game::Grant> GetRequirementPassingGrants(const std::vector<game::Grant>& grants);
  // The summed resource grants followed by the other grants.
  static std::vector<game::Grant> GetFlattenedAndOtherGrants(const std::vector<game::Grant>& grants);
  static void GetFlattenedGrants(const std::vector<game::Grant>& grants, std::vector<game::Grant>& flattenedGrants,
                                 std::vector<game::Grant>& otherGrants);

 private:
  void ProcessLootRolls(const game::Grant& gr, Player& player, const Common::DateTime& currTime, GrantResult& res,
                        const GrantContext& grantContext);
  void ProcessRandomResourceGrant(const game::Grant& gr, Player& player, const Common::DateTime& currTime,
                                  GrantResult& res, const GrantContext& grantContext);
  void ProcessTileStyleGrant(const game::Grant& gr, Player& player);
  void ProcessLeagueScoreGrant(const game::Grant& gr, Player& player, GrantResult& res);
  void ProcessLeagueBoosterGrant(const game::Grant& gr, Player& player, GrantResult& res);
  static void ExtendAdFree(const game::Grant& gr, Player& player, const Common::DateTime& currTime);
  static void AppendRoll(const LootTableResult& roll, GrantResult& res);
};

}  // namespace Vevidu::Game
