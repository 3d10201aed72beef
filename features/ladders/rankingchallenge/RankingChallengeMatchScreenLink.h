#pragma once

#include <functional>
#include <string>

#include "match/screen/IRankingChallengeScreens.h"

namespace Vevidu::Game {

// The challenge's start sequence and result dialog, as the match screens
// ask for them. The sequence is made on the screen's overlays at its first
// match and reused after.
class RankingChallengeMatchScreenLink : public IRankingChallengeScreens {
 public:
  static constexpr const char* SequenceNodeName = "RankingChallengeStart";

  // Makes this the one the match screens use.
  static void Install();

  SequenceBehaviour* ShowStartSequence(Engine::Node& overlays, const std::string& matchId,
                                       std::function<void()> onFinished) override;
  Engine::Task<bool> DisplayFinished(MatchEndSummary summary) override;
};

}  // namespace Vevidu::Game
