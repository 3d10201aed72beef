/*
 * Plays the banner that opens a challenge match. Show fills in the date and starts Play, which
 * turns the content on unseen, waits, runs clip and sound together, then hides it all.
 */
#include "features/ladders/rankingchallenge/RankingChallengeStartSequence.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/ladders/rankingchallenge/RankingChallengeDateLabel.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "services/social/events/EventInstance.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

void RankingChallengeStartSequence::Show(const std::string& /*matchId*/, Callback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  const RankingChallengeManager* manager = RankingChallengeManager::Installed();
  const Services::Social::EventInstance* daily = manager != nullptr ? manager->GetCurrentDailyEvent() : nullptr;
  // With no manager or no daily event the label keeps the text it had, and the banner still plays.
  if (daily != nullptr && dayLabel) dayLabel->Set(daily->StartsOn);
  StartRoutine(Play());
}

void RankingChallengeStartSequence::ResetUI() {
  SequenceBehaviour::ResetUI();
  if (Engine::Node* node = content.Get()) node->SetActive(false);
}

Engine::Routine RankingChallengeStartSequence::Play() {
  if (Engine::Node* node = content.Get()) {
    // Unseen until the clip fades it in: drawn whole through the delay, it would flash.
    if (auto* group = node->GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
    node->SetActive(true);
  }
  co_await Engine::Wait::Seconds(DelaySeconds);
  // Stays 0 when there is no animation player, so the second wait asks for no time and Hide is
  // still reached.
  float clipSeconds = 0;
  if (Engine::AnimationPlayer* animation = startAniamtion.Get()) {
    animation->Play();
    clipSeconds = animation->Length();
  }
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(StartSound);
  co_await Engine::Wait::Seconds(clipSeconds);
  // Off before Hide, so the touch-catching backdrop is gone by the time the sequence ends.
  if (Engine::Node* node = content.Get()) node->SetActive(false);
  Hide();
}

}  // namespace Vevidu::Game
