#pragma once

#include <cstdint>
#include <string>

#include "common/TaskExtensions.h"
#include "common/view/PlayerProfile.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/player/player.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// The game side of the leagues, as far as league-score grants and the player cards use it. The
// events and leagues subsystem implements it. Both requests resolve to whether
// points were given: only while leagues are enabled, the player is registered
// and the points are not negative; the active league booster raises them.
class IGameLeagueManager {
 public:
  virtual ~IGameLeagueManager() = default;
  // Leagues are on, and the player is registered in one; a manager without leagues answers false.
  virtual bool IsEnabled() const { return false; }
  virtual bool IsRegistered() const { return false; }
  // At the start of each session: joins the player's league when the player
  // has none yet (true when it did), then opens the league session.
  virtual Engine::Task<bool> RegisterIfRequired() { return Engine::Task<bool>::FromResult(false); }
  virtual void OnSessionStart() {}
  virtual Engine::Task<bool> GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                        const std::string& logAction) = 0;
  // The points the league rules give the named action. Under a request key they go under it as their token, so the
  // same action again (a rerun after a kill) is counted once.
  virtual Engine::Task<bool> LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                             const std::string& requestKey = {}) = 0;
  // The action's points as the step of a match end's report that `step` names, under the step's token
  // ("{matchId}/{step}"): kept owed in the record in the same write that lists the step done, then sent; a step
  // listed done gives nothing again. Whether the step is made.
  virtual Engine::Task<bool> LogReportedLeagueAction(const std::string& action, game::MatchEndReportStep step) {
    return LogLeagueAction(action, 1, step.match_id() + "/" + step.step());
  }
  // A league-score grant (the action its subject names, or its amount), from inside the granting command: the
  // points are kept owed in `record`, the command's own, so they are in its write, and sent after it. Nothing while
  // leagues are off or the action has no points. Here, for a manager that keeps nothing owed, only the request.
  virtual void OweGrantedPoints(game::Player& /*record*/, const game::Grant& grant) {
    if (grant.grant_subject().empty()) {
      Common::TaskExtensions::WrapErrors(GivePoints(grant.grant_amount(), 1, ""));
    } else {
      Common::TaskExtensions::WrapErrors(LogLeagueAction(grant.grant_subject(), 1));
    }
  }
  // The league rules' points for the action times `quantity` (with an active
  // booster when asked); -1 below 1, and from a manager without leagues.
  virtual std::int32_t GetLeaguePointsForAction(const std::string& /*action*/, std::int32_t /*quantity*/,
                                                bool /*includeBooster*/) const {
    return -1;
  }
  // The league name shown for a server bot; may be empty.
  virtual std::string GetBotLeague(const Common::PlayerProfile& /*botProfile*/) const { return {}; }
  // The season's end and its reminder, queued with the local notifications
  // during their full schedule; nothing from a manager without leagues.
  virtual void ScheduleLocalNotifications() {}
};

}  // namespace Vevidu::Game
