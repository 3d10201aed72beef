/*
 * Runs the start-of-turn splash as two timed routines, one bringing it in and one fading it out.
 * Show picks the timer or no-timer state and starts ShowRoutine, which brings the buttons in last.
 * A tap goes through OnStartClicked to Hide, either directly or after RewardedStart has had its
 * video and enqueued the hint. HideRoutine hands the extra seconds to the base class only after
 * the fade-out.
 */
#include "match/screen/PlayerStartTurnSequence.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "content/grants/GrantContextType.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/ClockAnimation.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr const char* MatchStartSource = "match_start";

game::Grant HintReward() {
  game::Grant grant;
  grant.set_grant_type(game::ExpiringResourceGrant);
  grant.set_grant_subject_id(KnownETs::ResourceHint);
  grant.set_grant_amount(1);
  grant.set_expiring_seconds(PlayerStartTurnSequence::HintExpiringSeconds);
  return grant;
}

}  // namespace

void PlayerStartTurnSequence::Show(const std::string& /*matchId*/, bool isTimerDisabled, int turnTime,
                                   ResultCallback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  if (isTimerDisabled && playerProfile) playerProfile->SetupAsMe();
  if (stateSwitch) stateSwitch->SetState(isTimerDisabled ? "timer_disabled" : "timer");
  StartRoutine(ShowRoutine(isTimerDisabled, turnTime));
}

Engine::Routine PlayerStartTurnSequence::ShowRoutine(bool isTimerDisabled, int turnTime) {
  Fade(container.Get(), true, FadeSeconds, true);
  co_await Engine::Wait::Seconds(FadeSeconds);
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("TurnStart");
  if (!isTimerDisabled) {
    if (clockAnimation) clockAnimation->Play();
    // The count is linear: with a turnTime of 60 the label reads about 30 after 0.25 s.
    Engine::Tweens::To<float>([] { return 0.0F; }, [this](float value) { OnClockTick(value); },
                              static_cast<float>(turnTime), CountSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(*this);
    if (timeContainer) Fade(timeContainer.Get(), true, TimeFadeSeconds, true);
    // Outlasts the 0.5 s count, so the final number stands for a moment before the buttons appear.
    // They are fully in at 0.35 + 0.75 + 0.35 = 1.45 s, against 0.7 s without a timer.
    co_await Engine::Wait::Seconds(ClockSeconds);
  }
  if (buttonContainer) Fade(buttonContainer.Get(), true, FadeSeconds, false);
}

void PlayerStartTurnSequence::OnClockTick(float value) {
  if (!timeText) return;
  const std::string seconds = std::to_string(static_cast<int>(std::trunc(value)));
  timeText->SetText(
      Common::Loc::alize(Common::Loc::GeneralSheet, "matchview_startturnsplash_seconds", {{"seconds", seconds}}));
}

void PlayerStartTurnSequence::OnStartClicked(bool rv) {
  if (!rv) {
    // Must hold an int, like RewardedExtraSeconds below, because the receiver casts the std::any
    // to int.
    Hide(std::any(0));
    return;
  }
  Common::TaskExtensions::WrapErrors(RewardedStart());
}

Engine::Task<void> PlayerStartTurnSequence::RewardedStart() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return;
  // Arguments built before the co_await: g++ 12 mishandles temporaries inside a co_await expression.
  AdPromptResult prompt{true, MatchStartSource};
  Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), MatchStartSource, "", -1, true);
  const VideoAdDisplayResult result = co_await video;
  // Without a reward the splash stays up and the player may start either way.
  if (!result.ShouldReward || AlertDialog::ShowsSkipItRefusal(result.SkipItSource)) co_return;
  const std::vector<game::Grant> rewards = {HintReward()};
  // Not awaited here: the splash closes without waiting for the command's outcome.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SkipItExchangeCommand::Create(
      RewardGrantsCommand::Create(rewards, GrantContextType::MatchStart), result.SkipItSource)));
  Hide(std::any(RewardedExtraSeconds));
}

void PlayerStartTurnSequence::Hide(const std::any& extraTime) {
  // At once, so that no second tap starts the turn again.
  if (container) container->interactable = false;
  StartRoutine(HideRoutine(extraTime));
}

// Takes the std::any by value because the callers' temporaries are gone by the time the routine
// resumes after its wait.
Engine::Routine PlayerStartTurnSequence::HideRoutine(std::any extraTime) {
  Fade(container.Get(), false, FadeSeconds, true);
  co_await Engine::Wait::Seconds(FadeSeconds);
  if (container) container->GetNode().SetActive(false);
  // Qualified on purpose: a plain Hide would call this class's override and start the fade again.
  SequenceBehaviour::Hide(extraTime);
}

void PlayerStartTurnSequence::ResetUI() {
  if (container) {
    container->GetNode().SetActive(false);
    // Undoes the lock set by Hide; without it a splash shown again would take no taps.
    container->interactable = true;
  }
  if (buttonContainer) {
    buttonContainer->GetNode().SetActive(true);
    // The node stays active but invisible and locked until ShowRoutine fades it in.
    buttonContainer->alpha = 0;
    buttonContainer->interactable = false;
  }
  if (timeContainer) timeContainer->GetNode().SetActive(false);
  if (clockAnimation) clockAnimation->ResetUI();
}

}  // namespace Vevidu::Game
