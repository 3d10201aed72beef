#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class AnimationPlayer;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class PlayerProfileWidget;

// The banner that opens a match: both players, then the match-start banner
// plays once and the sequence hides, which hands the turn back to the screen.
// It lasts the banner delay plus the banner clip; a clean-up during it stops
// it and the callback never runs.
class MatchIntroSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(MatchIntroSequence)
  ENGINE_REFS(SequenceBehaviour, matchStartContent, matchStartAnimation, PlayerProfileWidget, OpponentProfileWidget)
 public:
  static constexpr const char* Asset = "UI/Match/MatchIntroSequence";
  static constexpr const char* StartSound = "MatchStart";
  static constexpr double BannerDelaySeconds = 0.5;

  Engine::Ref<Engine::Node> matchStartContent;
  Engine::Ref<Engine::AnimationPlayer> matchStartAnimation;
  Engine::Ref<Game::PlayerProfileWidget> PlayerProfileWidget;
  Engine::Ref<Game::PlayerProfileWidget> OpponentProfileWidget;

  using SequenceBehaviour::Show;
  void Show(const std::string& matchId, Callback onFinished);
  void ResetUI() override;

 private:
  Engine::Routine PlayBanner();
};

}  // namespace Vevidu::Game
