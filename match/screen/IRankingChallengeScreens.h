#pragma once

#include <functional>
#include <string>

#include "engine/core/Task.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class MatchEndSummary;
class SequenceBehaviour;

// What a ranking-challenge match shows in place of the match screen's own
// intro and end. The ladders feature implements and installs it; until one
// is installed those matches open and end like any other.
class IRankingChallengeScreens {
 public:
  static constexpr const char* MatchId = "ranking_challenge";

  virtual ~IRankingChallengeScreens() = default;

  static IRankingChallengeScreens* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IRankingChallengeScreens* screens);
  // The installed one when `matchId` is the challenge's match; null otherwise.
  static IRankingChallengeScreens* For(const std::string& matchId);

  // Plays the start over `overlays` (the screen's sequence layer), then calls `onFinished`; the sequence
  // played, which the screen resets and cleans up with its own, or null when none plays.
  virtual SequenceBehaviour* ShowStartSequence(Engine::Node& overlays, const std::string& matchId,
                                               std::function<void()> onFinished) = 0;
  // Completes when the result dialog has closed.
  virtual Engine::Task<bool> DisplayFinished(MatchEndSummary summary) = 0;
};

}  // namespace Vevidu::Game
