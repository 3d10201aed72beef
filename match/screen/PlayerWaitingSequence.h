#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/MatchUpdatesHook.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class TextLabel;

// The overlay that waits for the opponent after the player's turn: it names
// the opponent, stays up at least three seconds and then until the match
// lets the screen go on (the opponent's turn is in, the turn has come back,
// or the match is complete). It follows the match-updated event only while
// it waits, and ignores other matches.
class PlayerWaitingSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(PlayerWaitingSequence)
  ENGINE_REFS(SequenceBehaviour, container, waitingText)
 public:
  static constexpr const char* Asset = "UI/Match/PlayerWaitingSequence";
  static constexpr float FadeSeconds = 0.35F;
  static constexpr int MinimumWaitMilliseconds = 3000;

  Engine::Ref<Engine::CanvasGroup> container;
  Engine::Ref<TextLabel> waitingText;

  using SequenceBehaviour::ShowAsync;
  // Completes once the overlay has hidden itself.
  Engine::Task<void> ShowAsync(std::string matchId);
  // Whether the screen may go on, on the match record looked up again by id.
  bool ShouldHide() const;
  void ResetUI() override;
  // Also stops following the match, so that no update reaches an overlay whose screen has gone.
  void CleanUp() override;
  void OnMatchUpdated(const Services::Social::Match& match);

  // The name the match shows for the opponent: a local bot's own, else the practice bot's.
  static std::string OpponentDisplayName(const std::string& matchId);

  const std::string& MatchId() const { return matchId_; }
  bool FollowsMatchUpdates() const { return updates_.Subscribed(); }

 private:
  Engine::Task<void> HideAsync();

  std::string matchId_;
  MatchUpdatesHook updates_;
};

}  // namespace Vevidu::Game
