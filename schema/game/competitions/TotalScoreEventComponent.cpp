/*
 * Decides which play a total-score event offers, what a play is charged and which reward a row
 * position earns, by forwarding each question to the score-event helpers. Nothing is computed or
 * stored here, so a change of rule belongs in those helpers.
 */
#include "schema/game/competitions/TotalScoreEventComponent.h"

#include "schema/game/competitions/BaseEventReward.h"

namespace game {

ScoreEventPlay GetOfferedScoreEventPlay(const TotalScoreEventComponent& event, const EventTotalScoreState* state,
                                        bool hasScoreAboveZero) {
  return detail::OfferedScoreEventPlay(event, state, hasScoreAboveZero);
}

std::variant<ScoreEventPlayCharge, std::string> PlanScoreEventPlay(const TotalScoreEventComponent& event,
                                                                   const EventTotalScoreState* state,
                                                                   bool rewardedVideo, std::int32_t ticketsHeld) {
  // The result holds either a charge or a string, so callers must check which one before reading
  // it.
  return detail::PlanScoreEventPlay(event, state, rewardedVideo, ticketsHeld);
}

const BaseEventReward* FindTotalScoreEventReward(const TotalScoreEventComponent& event,
                                                 std::optional<std::int32_t> ownRowPosition) {
  return FindScoreEventReward(event.rewards(), ownRowPosition);
}

}  // namespace game
