/*
 * Sums the event scores and league points in a player record's owed service requests.
 */
#include "tools/explorer/UnsentScores.h"

#include "game/player/player.pb.h"

namespace Vevidu::Tools::Explorer {

UnsentScores UnsentScoresOf(const game::Player& record) {
  UnsentScores unsent;
  for (const game::OwedServiceRequest& owed : record.owed_service_requests()) {
    if (owed.has_event_score()) {
      const game::OwedEventScore& score = owed.event_score();
      // A new key starts at 0, so owed amounts 5 and 7 under one key give 12.
      unsent.Events[{score.event_id(), score.score_name()}] += score.amount();
    } else if (owed.has_league_score()) {
      unsent.League += owed.league_score().amount();
    }
  }
  return unsent;
}

}  // namespace Vevidu::Tools::Explorer
