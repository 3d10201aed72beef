/*
 * Draws the home tab's race button from the manager's current record. Setup does all the drawing
 * and sets the time of the next one; OnUpdate calls it again once that time has passed, and a
 * click hands over to the manager's dialog flow.
 */
#include "features/ladders/racemode/RaceModeHUDButton.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Clock.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

bool RaceModeHUDButton::CanShow() { return Feature::IsUnlocked(KnownETs::FeatureRaceMode); }

void RaceModeHUDButton::Setup() {
  // Holds the next due time, not the last one: a draw at 10.0 sets 10.5. It is set before the
  // manager check, so a missing manager is retried at this pace and not on every update.
  lastUpdate = Engine::Clock::Main().RealtimeSinceStartup() + RefreshSeconds;
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) return;
  const game::RaceModeState state = manager->GetState();
  switch (manager->Round(state).GetRoundState()) {
    case game::RaceModeState::NotStarted: SafeSetExtensions::SafeSetState(stateSwitch, "start"); break;
    case game::RaceModeState::Active:
      SafeSetExtensions::SafeSetState(stateSwitch, "active");
      SafeSetExtensions::SafeSetText(
          timerLabel.Get(), Common::StringUtils::FormatTime(game::ToDateTime(state.ends_at()) - GameTime::Now(), 2));
      break;
    case game::RaceModeState::OverWon: SafeSetExtensions::SafeSetState(stateSwitch, "won"); break;
    // Rounds that ran out of time and rounds lost to a bot both land here.
    default: SafeSetExtensions::SafeSetState(stateSwitch, "lost"); break;
  }
  SafeSetExtensions::SafeSetText(scoreLabel.Get(), std::to_string(state.score()));
}

void RaceModeHUDButton::OnClicked() {
  if (RaceModeManager* manager = ServiceLocator::RaceMode()) Common::TaskExtensions::WrapErrors(manager->OpenDialog());
}

void RaceModeHUDButton::OnUpdate() {
  if (lastUpdate < Engine::Clock::Main().RealtimeSinceStartup()) Setup();
}

}  // namespace Vevidu::Game
