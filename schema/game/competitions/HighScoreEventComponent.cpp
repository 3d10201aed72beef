/*
 * Gives high score events typed entry points for offering a play, planning its charge and finding
 * the reward tier. The arguments are passed on unchanged, so the rules themselves live in the
 * helpers called here.
 */
#include "schema/game/competitions/HighScoreEventComponent.h"

#include "schema/game/competitions/BaseEventReward.h"

namespace game {

ScoreEventPlay GetOfferedScoreEventPlay(const HighScoreEventComponent& event, const EventHighScoreState* state,
                                        bool hasScoreAboveZero) {
  return detail::OfferedScoreEventPlay(event, state, hasScoreAboveZero);
}

std::variant<ScoreEventPlayCharge, std::string> PlanScoreEventPlay(const HighScoreEventComponent& event,
                                                                   const EventHighScoreState* state, bool rewardedVideo,
                                                                   std::int32_t ticketsHeld) {
  return detail::PlanScoreEventPlay(event, state, rewardedVideo, ticketsHeld);
}

const BaseEventReward* FindHighScoreEventReward(const HighScoreEventComponent& event,
                                                std::optional<std::int32_t> ownRowPosition) {
  // This lookup reads a maximum rank of -1 as covering nothing, unlike FindLeaderboardReward,
  // where it leaves the tier open-ended.
  return FindScoreEventReward(event.rewards(), ownRowPosition);
}

}  // namespace game
