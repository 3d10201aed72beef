#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Routine.h"
#include "match/screen/MatchUpdatesHook.h"
#include "match/screen/SequenceBehaviour.h"

namespace Vevidu::Game {

class IMatchPlayFlows;

// Waits, with no elements of its own, until the turn has come back to the
// player, and meanwhile offers to open the next waiting match or a new one.
// It follows the match-updated event while it waits; only a hide, a button
// or the clean-up ends that.
class TurnOverSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(TurnOverSequence)
 public:
  static constexpr const char* Asset = "UI/Match/TurnOverSequence";
  static constexpr const char* Source = "match_waiting";

  // The flows that open another match; without them a button fails and the wait goes on.
  IMatchPlayFlows* flows = nullptr;

  using SequenceBehaviour::Hide;
  using SequenceBehaviour::Show;
  // Calls back with nothing once the turn has come back.
  void Show(std::string matchId, ResultCallback onFinished);
  // One frame later: the callback, then the promise; stops following the match at once.
  void Hide() override;
  void ResetUI() override {}
  void CleanUp() override;

  void OnNextMatchClicked();
  void OnNewMatchClicked();

  // Subscribes or unsubscribes, once each way.
  void RegisterForMatchUpdates(bool subscribe);
  void OnMatchUpdated(const Services::Social::Match& match);

  const std::string& MatchId() const { return matchId_; }
  bool RegisteredForUpdates() const { return updates_.Subscribed(); }

 private:
  // In the social client's table, the match of `matchId_` has the local player to move.
  bool TurnHasComeBack() const;
  Engine::Routine CheckTurnNextFrame();
  Engine::Routine HideNextFrame();
  Engine::Task<void> Leave(bool nextMatch);

  std::string matchId_;
  MatchUpdatesHook updates_;
};

}  // namespace Vevidu::Game
