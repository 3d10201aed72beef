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

class RankingChallengeDateLabel;

// What a challenge match opens with instead of the usual intro: today's
// date on a banner that plays once; then it hides and hands the turn back.
// It lasts half a second plus the banner clip.
class RankingChallengeStartSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(RankingChallengeStartSequence)
  ENGINE_REFS(SequenceBehaviour, content, startAniamtion, dayLabel)
 public:
  static constexpr const char* Asset = "UI/RankingChallenge/RankingChallengeStartSequence";
  static constexpr const char* StartSound = "MatchStart";
  static constexpr double DelaySeconds = 0.5;

  Engine::Ref<Engine::Node> content;
  Engine::Ref<Engine::AnimationPlayer> startAniamtion;
  Engine::Ref<RankingChallengeDateLabel> dayLabel;

  using SequenceBehaviour::Show;
  // The match is not looked at.
  void Show(const std::string& matchId, Callback onFinished);
  void ResetUI() override;

 private:
  Engine::Routine Play();
};

}  // namespace Vevidu::Game
