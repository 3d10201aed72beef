/*
 * Passes the callback to the base class first, then starts a routine that hides the sequence after
 * PauseSeconds.
 */
#include "match/screen/LocalMatchBotWaitSequence.h"

#include <utility>

namespace Vevidu::Game {

void LocalMatchBotWaitSequence::Show(const std::string& /*matchId*/, Callback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  StartRoutine(HideAfterPause());
}

Engine::Routine LocalMatchBotWaitSequence::HideAfterPause() {
  co_await Engine::Wait::Seconds(PauseSeconds);
  Hide();
}

}  // namespace Vevidu::Game
