#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/screen/SequenceBehaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class ClockAnimation;
class PlayerProfileWidget;
class StateSwitch;
class TextLabel;

// The start-of-turn splash: it announces the turn, counts the turn's seconds
// up on a clock (or shows the player's card without a timer) and offers a
// plain start and a start after a rewarded video that gives one hint and 15
// extra seconds. It reports the extra seconds (an int in the std::any) to the
// callback of its Show once it has faded out.
class PlayerStartTurnSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(PlayerStartTurnSequence)
  ENGINE_REFS(SequenceBehaviour, container, buttonContainer, stateSwitch, timeContainer, timeText, clockAnimation,
              playerProfile)
 public:
  static constexpr const char* Asset = "UI/Match/PlayerStartTurnSequence";
  static constexpr float FadeSeconds = 0.35F;
  static constexpr float CountSeconds = 0.5F;
  static constexpr float TimeFadeSeconds = 0.1F;
  static constexpr float ClockSeconds = 0.75F;
  static constexpr int RewardedExtraSeconds = 15;
  static constexpr std::int32_t HintExpiringSeconds = 1800;

  Engine::Ref<Engine::CanvasGroup> container;
  Engine::Ref<Engine::CanvasGroup> buttonContainer;
  // "timer" or "timer_disabled".
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::CanvasGroup> timeContainer;
  Engine::Ref<TextLabel> timeText;
  Engine::Ref<ClockAnimation> clockAnimation;
  Engine::Ref<PlayerProfileWidget> playerProfile;

  using SequenceBehaviour::Show;
  void Show(const std::string& matchId, bool isTimerDisabled, int turnTime, ResultCallback onFinished);
  void OnStartClicked(bool rv);
  void OnPlainStartClicked() { OnStartClicked(false); }
  void OnRewardedStartClicked() { OnStartClicked(true); }
  using SequenceBehaviour::Hide;
  void Hide(const std::any& extraTime) override;
  void ResetUI() override;
  void OnClockTick(float value);

 private:
  Engine::Routine ShowRoutine(bool isTimerDisabled, int turnTime);
  Engine::Routine HideRoutine(std::any extraTime);
  Engine::Task<void> RewardedStart();
};

}  // namespace Vevidu::Game
