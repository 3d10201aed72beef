#pragma once

#include <string>

#include "engine/scene/Routine.h"
#include "match/screen/SequenceBehaviour.h"

namespace Vevidu::Game {

// A short fixed pause for a local match against the bot; it has no elements
// and does not look at the match.
class LocalMatchBotWaitSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(LocalMatchBotWaitSequence)
 public:
  static constexpr const char* Asset = "UI/Match/LocalMatchBotWaitSequence";
  static constexpr double PauseSeconds = 0.1;

  using SequenceBehaviour::Show;
  // Calls back after the pause, whatever the match.
  void Show(const std::string& matchId, Callback onFinished);

 private:
  Engine::Routine HideAfterPause();
};

}  // namespace Vevidu::Game
