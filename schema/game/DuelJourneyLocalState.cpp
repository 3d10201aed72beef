/*
 * Builds the starting record of a run, taking both lives fields from one count so that they begin
 * equal.
 */
#include "schema/game/DuelJourneyLocalState.h"

namespace game {

DuelJourneyLocalState NewDuelJourneyLocalState(std::int64_t eventId, std::int32_t lives) {
  DuelJourneyLocalState state;
  state.set_event_id(eventId);
  state.set_progress(0);
  state.set_lives_left(lives);
  state.set_lives_total(lives);
  state.set_config_index(-1);
  return state;
}

}  // namespace game
