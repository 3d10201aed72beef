/*
 * Moves the match bar through the phases of a turn and fills in its timer, draw button, gems video
 * buttons and feedback overlay. Setup stores the match id, and later calls look up the match and
 * the turn state afresh by that id, so it has to come before anything that refreshes the buttons.
 * Phase changes go through SetPhase. Scene references and services are tested before use, so a bar
 * with some parts unset still works with the rest.
 */
#include "match/screen/MatchControlBar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

std::int32_t ExperimentVariant(const std::string& name) {
  Player* player = GameState::Player();
  IExperimentManager* experiments = player != nullptr ? player->Experiments() : nullptr;
  // Falls back to 0 without a player or an experiment manager, which counts as off for both
  // experiments asked about here.
  return experiments != nullptr ? experiments->GetVariant(name, 0, true) : 0;
}

}  // namespace

void MatchControlBar::Init() {
  SetPhase(StateInit, true);
  if (coinWidget) coinWidget->Init(KnownETs::PremiumCurrency);
}

void MatchControlBar::Setup(const std::string& matchId) {
  // Stored first, because the draw button and the opponent's picture below are looked up by it.
  matchId_ = matchId;
  UpdateDrawButton();
  if (playerProfileWidget) playerProfileWidget->SetupAsMe();
  if (opponentProfileWidget) opponentProfileWidget->SetupAsOpponent(matchId_);
}

void MatchControlBar::SetInitialState(bool immediate) { SetPhase(StateInit, immediate); }

void MatchControlBar::SetStartTurn() { SetPhase(StateStartTurn, false); }

void MatchControlBar::SetTurnStarted(bool isTimerDisabled, int turnTime) {
  if (turnTime >= 0) SetTimer(static_cast<float>(turnTime));
  SetPhase(StateTurnStarted, false);
  if (timerContainer) timerContainer->SetActive(!isTimerDisabled);
}

void MatchControlBar::SetTimer(float seconds) {
  // Whole seconds rounded up, so the clock reads 0:00 only once time is out.
  const int total = std::max(0, static_cast<int>(std::ceil(seconds)));
  if (!timerText) return;
  timerText->SetText(fmt::format("{}:{:02}", total / 60, total % 60));
  // The colour follows the rounded value: with urgentTime at 10, 10.2 seconds show "0:11" in the
  // normal colour and 9.2 show "0:10" in the urgent one.
  timerText->SetColor(total > urgentTime ? normalTimerColor : urgentTimerColor);
}

void MatchControlBar::SetRoundOver() { SetPhase(StateFinished, true); }

void MatchControlBar::UpdateDrawButton() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) return;
  const MaybeOwned<game::PlayerTurnState> turn = pellmora->GetPlayerTurnState(matchId_, nullptr);
  if (drawBtnCostLabel) {
    if (const MaybeOwned<Services::Social::Match> match = Match()) {
      drawBtnCostLabel->SetText(std::to_string(match->DrawCost()));
    }
  }
  if (drawBtnStateSwitch && turn) {
    const std::int32_t free = turn->free_draws_amt();
    // Zero or fewer free draws show the price, one shows "free_1", and two or more all show
    // "free_2".
    drawBtnStateSwitch->SetState(free < 1 ? DrawCost : free == 1 ? DrawFree1 : DrawFree2);
  }
  // The video offer depends on the free draws too, so it is refreshed along with the button.
  UpdateGemsRvButton();
}

void MatchControlBar::SetDrawButtonVisibilty(bool isVisible) {
  if (!btnStateSwitch) return;
  if (!isVisible) {
    btnStateSwitch->SetState(DrawHidden);
    return;
  }
  // Stays false without a manager or a turn state, so the button is then shown as usable.
  bool usedUp = false;
  if (ExperimentVariant(OneGemDrawExperiment) == 1) {
    if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora()) {
      const MaybeOwned<game::PlayerTurnState> turn = pellmora->GetPlayerTurnState(matchId_, nullptr);
      usedUp = turn && turn->cost_draw_count() > 0;
    }
  }
  btnStateSwitch->SetState(usedUp ? DrawOut : DrawVisible);
}

void MatchControlBar::UpdateGemsRvButton() {
  const GemsVideoOffer offer = GemsVideoOfferNow();
  // Both buttons are set from one offer, so at most one of them is active.
  if (gemRvButton) gemRvButton->SetActive(offer == GemsVideoOffer::Standard);
  if (gemRvHighCpmButton) gemRvHighCpmButton->SetActive(offer == GemsVideoOffer::HighCpm);
}

MatchControlBar::GemsVideoOffer MatchControlBar::GemsVideoOfferNow() const {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (ads == nullptr || pellmora == nullptr || !ads->IsRewardedVideoAvailable()) return GemsVideoOffer::None;
  const MaybeOwned<Services::Social::Match> match = Match();
  if (match && match->Mode() == FtueMode) return GemsVideoOffer::None;
  const MaybeOwned<game::PlayerTurnState> turn = pellmora->GetPlayerTurnState(matchId_, nullptr);
  if (!turn || turn->free_draws_amt() >= 1) return GemsVideoOffer::None;
  // The experiment is asked only once the high-CPM slot is ready; otherwise the offer is the
  // standard one.
  const bool highCpm = ads->IsHighCPMRewardedAdSlotReady() && ExperimentVariant(HighCpmGemsVideoExperiment) > 0;
  return highCpm ? GemsVideoOffer::HighCpm : GemsVideoOffer::Standard;
}

void MatchControlBar::IncScoreAnimated(int /*points*/) {}

void MatchControlBar::PlaySoundFX(int points) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(ScoreSound(static_cast<float>(points)));
}

std::string MatchControlBar::ScoreSound(float points) const {
  // The bounds are tested from lowest to highest, so they must stay in ascending order. With the
  // defaults 4 points play the low sound, 5 the normal one and 26 the last.
  if (points <= lowPointsLessThan) return "MyPlacedScoreLow";
  if (points <= mediumPointsLessThan) return "MyPlacedScoreNormal";
  if (points <= highPointsLessThan) return "MyPlacedScoreHigh";
  if (points <= upperMediumPointsLessThan) return "FeedbackOverlayMedium";
  if (points <= upperHighPointsLessThan) return "FeedbackOverlayHigh";
  return "FeedbackOverlaySuperHigh";
}

Engine::Task<void> MatchControlBar::PlayFeedbackOverlayText(std::string text) {
  for (const Engine::Ref<TextLabel>& label : FeedbackTextLabels) {
    if (label) label->SetText(text);
  }
  // Only locals after the wait: the bar may be gone by then.
  const Engine::Ref<Engine::Node> container = FeedbackOverlayContainer;
  if (container) container->SetActive(true);
  // Without an animation the wait is 0 and the overlay is hidden again at once.
  int milliseconds = 0;
  if (FeedbackAnimation) {
    FeedbackAnimation->Play();
    // Length is in seconds, so 1.5 becomes 1500.
    milliseconds = static_cast<int>(FeedbackAnimation->Length() * 1000);
  }
  co_await Engine::Delay(milliseconds);
  if (container) container->SetActive(false);
}

MaybeOwned<Services::Social::Match> MatchControlBar::Match() const {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  // The empty result is why callers test the match before reading it.
  if (pellmora == nullptr) return {};
  return pellmora->GetMatch(matchId_);
}

void MatchControlBar::SetPhase(const char* state, bool immediate) {
  if (!stateSwitch) return;
  if (immediate) {
    stateSwitch->SetState(state);
    // An earlier fade may have left the shown objects transparent.
    for (const StateSwitchObjects& entry : stateSwitch->Objects) {
      if (entry.Name != state) continue;
      // A fade of zero length makes the objects of the new state fully visible at once; only the
      // first entry with that name is handled.
      for (const Engine::Ref<Engine::Node>& object : entry.Objects) StateSwitch::Fade(object.Get(), true, 0);
      break;
    }
  } else {
    // The fade is not awaited, so callers carry on while it runs.
    Common::TaskExtensions::WrapErrors(stateSwitch->SetStateFade(state, PhaseFadeSeconds));
  }
}

}  // namespace Vevidu::Game
