/*
 * Shows the player's race round on a carousel page and keeps it current. Setup does a full redraw
 * from the manager's state; it runs when the carousel hands over data, when rewards are claimed,
 * and when the shown round's time is up. Between redraws OnUpdate only refreshes the timer,
 * guarded by roundActive and using the roundEndsAt that Setup stored. A tap goes either to the
 * manager's own dialog or to the race dialog, depending on the round's state.
 */
#include "features/ladders/racemode/RaceModeCarouselItem.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "features/ladders/racemode/RaceModeDialog.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

namespace {

std::int64_t CurrentPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

// Ranks count from 0, so place 0 reads "# 1". A negative place means no rank and gives the same
// dashes as a round not started.
std::string PlaceText(game::RaceModeState::RoundState s, std::int32_t place) {
  if (s == game::RaceModeState::NotStarted || place < 0) return RaceModeCarouselItem::Missing;
  return "# " + std::to_string(place + 1);
}

}  // namespace

// Null data skips the base class's setup but still redraws the page.
void RaceModeCarouselItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  if (cellData != nullptr) CarouselScrollerItem::Setup(std::move(cellData));
  Setup();
}

void RaceModeCarouselItem::Setup() {
  // Cleared first, so that every path except a running round leaves the timer stopped. Without a
  // manager the page keeps its old texts, with both buttons hidden.
  roundActive = false;
  SafeSetExtensions::SafeSetActive(claimButton.Get(), false);
  SafeSetExtensions::SafeSetActive(playButton.Get(), false);
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) return;
  const game::RaceModeState state = manager->GetState();
  const RaceModeRound round = manager->Round(state);
  const game::RaceModeState::RoundState s = round.GetRoundState();
  const game::RaceModeConfig* config = manager->GetConfig();
  const std::int32_t place = s == game::RaceModeState::NotStarted ? -1 : round.GetCurrentRank(CurrentPlayerId());
  SafeSetExtensions::SafeSetText(rankLabel, PlaceText(s, place));
  // A score of -1 stands for none yet and shows dashes, while a real 0 is shown as "0".
  const bool noScore = s == game::RaceModeState::NotStarted || state.score() == -1;
  SafeSetExtensions::SafeSetText(scoreLabel, noScore ? std::string(Missing) : std::to_string(state.score()));
  switch (s) {
    case game::RaceModeState::NotStarted: SafeSetExtensions::SafeSetState(stateSwitch, "start"); break;
    case game::RaceModeState::Active:
      SafeSetExtensions::SafeSetState(stateSwitch, "active");
      roundActive = true;
      // Must be set before UpdateTimer, which computes the time left from it.
      roundEndsAt = game::ToDateTime(state.ends_at());
      UpdateTimer();
      break;
    case game::RaceModeState::TimesUp: SafeSetExtensions::SafeSetState(stateSwitch, "over_timesup"); break;
    case game::RaceModeState::OverLost: SafeSetExtensions::SafeSetState(stateSwitch, "over_lost"); break;
    case game::RaceModeState::OverWon:
      SafeSetExtensions::SafeSetState(stateSwitch, place == 0 ? "over_firstplace" : "over_otherplace");
      // The two buttons exclude each other: claim until the reward is taken, play afterwards.
      SafeSetExtensions::SafeSetActive(claimButton.Get(), !state.claimed_rewards());
      SafeSetExtensions::SafeSetActive(playButton.Get(), state.claimed_rewards());
      break;
    default: break;
  }
  if (config != nullptr) SafeSetExtensions::SafeSetState(presentationStateSwitch, config->id());
}

void RaceModeCarouselItem::OnClicked() {
  // The race dialog has no look while no round runs or after a lost one: the page leads to the start instead.
  RaceModeManager* manager = ServiceLocator::RaceMode();
  const RaceModeRound::RoundState state =
      manager != nullptr ? manager->Round().GetRoundState() : game::RaceModeState::NotStarted;
  // A running or won round goes on to the race dialog below. So does a tap without a manager, as
  // there is nothing to call OpenDialog on.
  if (manager != nullptr && (state == game::RaceModeState::NotStarted || state == game::RaceModeState::TimesUp ||
                             state == game::RaceModeState::OverLost)) {
    Common::TaskExtensions::WrapErrors(manager->OpenDialog());
    return;
  }
  Common::TaskExtensions::WrapErrors(RaceModeDialog::Display(false));
}

// OnDisable must unsubscribe with the same object and method, or the player would keep a handler
// to a page that is no longer enabled.
void RaceModeCarouselItem::OnEnable() {
  CarouselScrollerItem::OnEnable();
  if (Player* player = GameState::Player())
    game::SubscribeRaceModeRewardsClaimedModelEvent(*player, {this, &RaceModeCarouselItem::OnRewardsClaimed});
}

void RaceModeCarouselItem::OnDisable() {
  if (Player* player = GameState::Player())
    game::UnsubscribeRaceModeRewardsClaimedModelEvent(*player, {this, &RaceModeCarouselItem::OnRewardsClaimed});
  CarouselScrollerItem::OnDisable();
}

void RaceModeCarouselItem::OnUpdate() {
  CarouselScrollerItem::OnUpdate();
  if (!roundActive) return;
  // At the end time the state is read again, and the redraw shows the round's outcome. As long as
  // the round still reads as active, Setup sets roundActive again and the next update retries.
  if (GameTime::Now() >= roundEndsAt) {
    Setup();
  } else {
    UpdateTimer();
  }
}

// The claim command replaces the record before it raises this event, so the redraw already sees
// the new state.
void RaceModeCarouselItem::OnRewardsClaimed(game::ModelEvent& /*event*/) { Setup(); }

// Worked out from the end time on each call, so skipped or uneven frames add no error.
void RaceModeCarouselItem::UpdateTimer() {
  SafeSetExtensions::SafeSetText(timerLabel, Common::StringUtils::FormatTime(roundEndsAt - GameTime::Now(), 2));
}

}  // namespace Vevidu::Game
