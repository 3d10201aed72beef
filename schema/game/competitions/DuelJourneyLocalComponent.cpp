/*
 * Chooses the boss character for a journey step and supplies the player's journey state for an
 * event, both from the tuning. Nothing is stored here: the state is returned by value, and keeping
 * it is up to the caller.
 */
#include "schema/game/competitions/DuelJourneyLocalComponent.h"

namespace game {
namespace {

// A journey whose level plan is not chosen yet.
constexpr std::int32_t NoConfigIndex = -1;

}  // namespace

const DuelJourneyLocalComponent::Character* GetBossCharacter(const DuelJourneyLocalComponent& tuning,
                                                             std::int64_t bossIndex) {
  const std::int64_t count = tuning.boss_characters_size();
  if (count == 0) return nullptr;
  // The boss list repeats without end, and adding `count` keeps negative indices in range: with 3
  // characters, 4 gives 1 and -1 gives 2.
  const std::int64_t index = ((bossIndex % count) + count) % count;
  return &tuning.boss_characters(static_cast<int>(index));
}

DuelJourneyLocalState GetDuelJourneyStateForEvent(const DuelJourneyLocalComponent& tuning,
                                                  const DuelJourneyLocalState* current, std::int64_t eventId) {
  // Only a state of the same event is carried on; with another id, lives and progress start
  // afresh.
  if (current != nullptr && current->event_id() == eventId) return *current;
  DuelJourneyLocalState state;
  state.set_event_id(eventId);
  state.set_lives_left(tuning.lives());
  state.set_lives_total(tuning.lives());
  state.set_progress(0);
  state.set_config_index(NoConfigIndex);
  return state;
}

}  // namespace game
