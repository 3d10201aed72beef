/*
 * Fills one tile of the week strip by comparing its date with the game clock and setting its
 * switches.
 */
#include "features/ladders/rankingchallenge/RankingChallengeDayItem.h"

#include "common/hub/GameTime.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

std::string RankingChallengeDayItem::TimeState(double elapsed) {
  // A day that starts this very moment still counts as "next"; a quarter of a day later it is
  // "today".
  if (elapsed <= 0) return "next";
  return elapsed < 1 ? "today" : "prev";
}

void RankingChallengeDayItem::Setup(Common::DateTime date, bool isComplete) {
  for (const auto& label : dayLabels) {
    if (label) label->Set(date);
  }
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  const bool debugMode = manager != nullptr && manager->IsDebugMode();
  const Common::TimeSpan elapsed = GameTime::Now() - date;
  // The unit decides the state: 90 minutes after the start is 1.5 hours, "prev" in the debug
  // variant, but 0.0625 days, "today", otherwise.
  SafeSetExtensions::SafeSetState(stateSwitch, TimeState(debugMode ? elapsed.TotalHours() : elapsed.TotalDays()));
  SafeSetExtensions::SafeSetState(completedSwitch, isComplete ? "complete" : "default");
  // Setup clears the selection, so SetSelected has to come after it.
  SafeSetExtensions::SafeSetState(selectedSwitch, "default");
}

void RankingChallengeDayItem::SetSelected(bool isSelected) {
  SafeSetExtensions::SafeSetState(selectedSwitch, isSelected ? "selected" : "default");
}

}  // namespace Vevidu::Game
