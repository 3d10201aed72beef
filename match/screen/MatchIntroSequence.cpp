/*
 * Fills the two player cards, then runs one routine that shows the banner, waits, plays its clip
 * with the sound and hides it again. A scene reference that is not set skips only its own step, so
 * the routine still reaches its end.
 */
#include "match/screen/MatchIntroSequence.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/PlayerProfileWidget.h"

namespace Vevidu::Game {

void MatchIntroSequence::Show(const std::string& matchId, Callback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  if (Game::PlayerProfileWidget* me = PlayerProfileWidget.Get()) me->SetupAsMe();
  if (Game::PlayerProfileWidget* opponent = OpponentProfileWidget.Get()) opponent->SetupAsOpponent(matchId);
  StartRoutine(PlayBanner());
}

void MatchIntroSequence::ResetUI() {
  if (Engine::Node* banner = matchStartContent.Get()) banner->SetActive(false);
}

Engine::Routine MatchIntroSequence::PlayBanner() {
  if (Engine::Node* banner = matchStartContent.Get()) banner->SetActive(true);
  co_await Engine::Wait::Seconds(BannerDelaySeconds);
  // Without an animation this stays zero: the second wait is then for zero seconds and Hide still
  // follows.
  float clipSeconds = 0;
  if (Engine::AnimationPlayer* animation = matchStartAnimation.Get()) {
    animation->Play();
    clipSeconds = animation->Length();
  }
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(StartSound);
  co_await Engine::Wait::Seconds(clipSeconds);
  if (Engine::Node* banner = matchStartContent.Get()) banner->SetActive(false);
  Hide();
}

}  // namespace Vevidu::Game
