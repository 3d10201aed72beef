/*
 * Runs the offer to start a race round and reports the player's answer. Display opens the asset
 * and returns a task that Close completes with the started flag. Setup chooses the look and fills
 * the labels from the manager's current round; joining awaits the new race, raises the flag and
 * only then closes, so a dialog closed any other way reports false.
 */
#include "features/ladders/racemode/RaceModeStartDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/time/TimeSpan.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "features/ladders/racemode/RaceModeDialogParams.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "features/ladders/racemode/RaceModeText.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

Engine::Task<bool> RaceModeStartDialog::Display() { return RaceModeDialogParams::Show(Asset); }

void RaceModeStartDialog::Close() {
  // Read before the base class closes, so that completing the task afterwards does not depend on
  // what that close does to the dialog.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  RaceModeDialogParams::Complete(parameters, started);
}

void RaceModeStartDialog::Setup() {
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) return;
  const game::RaceModeState state = manager->GetState();
  const RaceModeRound round = manager->Round(state);
  const game::RaceModeState::RoundState s = round.GetRoundState();
  if (s == game::RaceModeState::NotStarted) {
    SafeSetExtensions::SafeSetState(stateSwitch, "start");
  } else if (s == game::RaceModeState::TimesUp || s == game::RaceModeState::OverLost) {
    SafeSetExtensions::SafeSetState(stateSwitch, "lost");
  } else {
    Engine::Logger::Get("Vevidu.Game.RaceModeStartDialog")
        .Error(
            "RaceModeStartDialog should only be opened if the round has not been started or is over and the "
            "player lost");
    return;
  }
  // The badge's looks are named from zero, so tier_index 0 selects "0", whose text key is
  // racemode_tier_1.
  SafeSetExtensions::SafeSetState(stateSwitchTier, std::to_string(state.tier_index()));
  const game::RaceModeTier& tier = round.GetTier();
  // An empty reward list has no element 0 to read; the labels then keep their template text.
  if (tier.rewards_size() > 0) {
    for (const auto& label : rewardAmtLabel)
      SafeSetExtensions::SafeSetText(label, RaceModeText::Amount(tier.rewards(0).grant_amount()));
  }
  SafeSetExtensions::SafeSetText(bodyLabel, RaceModeText::Body(round.GetGoalScore()));
  // The length a new round will have, not a countdown.
  const game::RaceModeConfig* config = manager->GetConfig();
  if (config != nullptr) {
    SafeSetExtensions::SafeSetText(
        timerLabel, Common::StringUtils::FormatTime(Common::TimeSpan::FromSeconds(config->round_duration()), 2));
  }
}

void RaceModeStartDialog::OnJoinClicked() { Common::TaskExtensions::WrapErrors(BeginJoin()); }

Engine::Task<void> RaceModeStartDialog::BeginJoin() {
  // The dialog can be destroyed while the race starts, so after the await it is reached only
  // through this checked reference.
  const Engine::Ref<RaceModeStartDialog> self = *this;
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) co_return;
  co_await manager->StartNewRace();
  if (!self) co_return;
  self->started = true;
  self->Close();
}

}  // namespace Vevidu::Game
