/*
 * Shows the race in one of three looks, chosen in Setup from the round state that the manager
 * works out. Show passes Setup the flag carried by the dialog's parameters; the "starting" look
 * runs Setup again after a delay, and OnUpdate does so when the round's time runs out. Claiming
 * and playing are tasks that can end in Close, which completes the promise that a caller of
 * Display waits on.
 */
#include "features/ladders/racemode/RaceModeDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "features/ladders/racemode/RaceModeCommands.h"
#include "features/ladders/racemode/RaceModeDialogParams.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "features/ladders/racemode/RaceModePlayerBalloon.h"
#include "features/ladders/racemode/RaceModeText.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RaceModeDialog"); }

// Gives 0 while there is no player record.
std::int64_t CurrentPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

}  // namespace

Engine::Task<bool> RaceModeDialog::Display(bool starting) { return RaceModeDialogParams::Show(Asset, starting); }

void RaceModeDialog::Show() { Setup(RaceModeDialogParams::Starting(BaseParameters())); }

// The parameters are held here so their promise can still be completed after the base close.
// Completing it comes last, because a waiting flow such as RaceModeManager::OpenDialog then goes
// on to read the round again.
void RaceModeDialog::Close() {
  const auto parameters = BaseParameters();
  roundActive = false;
  BaseDialog::Close();
  RaceModeDialogParams::Complete(parameters, true);
}

void RaceModeDialog::Setup(bool starting) {
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) return;
  const game::RaceModeState state = manager->GetState();
  const RaceModeRound round = manager->Round(state);
  const game::RaceModeState::RoundState s = round.GetRoundState();
  // Set before a look is chosen, so the early return below also leaves the countdown off. It stays
  // off in the starting look too, since roundEndsAt is filled in only by the active branch.
  roundActive = s == game::RaceModeState::Active && !starting;
  if (starting) {
    SafeSetExtensions::SafeSetState(stateSwitch, "starting");
    Common::TaskExtensions::WrapErrors(DoStarting());
  } else if (s == game::RaceModeState::Active) {
    SafeSetExtensions::SafeSetState(stateSwitch, "active");
    roundEndsAt = game::ToDateTime(state.ends_at());
  } else if (s == game::RaceModeState::OverWon && !state.claimed_rewards()) {
    SafeSetExtensions::SafeSetState(stateSwitch, "player_won");
  } else {
    Log().Error(
        "RaceModeDialog should only be opened if the round is active or the player won and needs to claim rewards");
    return;
  }
  const game::RaceModeTier& tier = round.GetTier();
  const std::int32_t goal = round.GetGoalScore();
  SafeSetExtensions::SafeSetState(stateSwitchTier, std::to_string(state.tier_index()));
  // Only the first reward is shown; a tier without rewards leaves the amount and icon as they
  // were.
  if (tier.rewards_size() > 0) {
    SafeSetExtensions::SafeSetText(rewardAmtLabel, RaceModeText::Amount(tier.rewards(0).grant_amount()));
    Common::TaskExtensions::WrapErrors(SafeSetExtensions::SafeSetIcon(rewardIcon, tier.rewards(0).grant_subject_id()));
  }
  SafeSetExtensions::SafeSetText(goalAmtLabel, std::to_string(goal));
  SafeSetExtensions::SafeSetText(bodyLabel, RaceModeText::Body(goal));

  const std::int64_t me = CurrentPlayerId();
  if (playerRaceBalloon) playerRaceBalloon->Setup(me, true);
  if (playerWonBalloon) playerWonBalloon->Setup(me, false);
  // Stops at the shorter list: three bot ids and four balloons set up balloons 0 to 2 and leave
  // the last untouched.
  for (int i = 0; i < state.bot_ids_size() && i < static_cast<int>(botBalloons.size()); ++i) {
    if (botBalloons[i]) botBalloons[i]->Setup(state.bot_ids(i), true);
  }
}

void RaceModeDialog::OnClaimClicked() { Common::TaskExtensions::WrapErrors(BeginClaim()); }

void RaceModeDialog::OnPlayClicked() { Common::TaskExtensions::WrapErrors(BeginPlayNow()); }

void RaceModeDialog::OnUpdate() {
  if (!roundActive) return;
  if (GameTime::Now() >= roundEndsAt) {
    Setup(false);
  } else {
    SafeSetExtensions::SafeSetText(timerLabel, Common::StringUtils::FormatTime(roundEndsAt - GameTime::Now(), 2));
  }
}

// The dialog may be gone when the delay ends, so it is reached through a Ref that is tested first.
Engine::Task<void> RaceModeDialog::DoStarting() {
  const Engine::Ref<RaceModeDialog> self = *this;
  co_await Engine::Delay(StartingMs);
  if (self) self->Setup(false);
}

// The claim is awaited before Close, because OpenDialog compares the round state after the dialog
// with the one before it to decide whether the next tier's start follows. The rewards live in the
// coroutine, so the celebration does not depend on the changed record.
Engine::Task<void> RaceModeDialog::BeginClaim() {
  const Engine::Ref<RaceModeDialog> self = *this;
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) co_return;
  // Taken first: the claim moves the record on to the next tier.
  std::vector<game::Grant> rewards = manager->Round().GetRewards();
  game::PlayerCommand claim = RaceModeClaimRewardsCommand::Create();
  co_await game::Enqueue(std::move(claim));
  co_await IAPCelebrationDialog::Display(std::move(rewards), false);
  if (self) self->Close();
}

// The dialog stays open when no match was played.
Engine::Task<void> RaceModeDialog::BeginPlayNow() {
  const Engine::Ref<RaceModeDialog> self = *this;
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) co_return;
  const bool played = co_await pellmora->BeginPlayAnyMatch(PlaySource);
  if (played && self) self->Close();
}

}  // namespace Vevidu::Game
