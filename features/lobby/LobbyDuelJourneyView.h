#pragma once

#include <optional>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyCellView.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The duel journey's row of the list: its rewards to claim, the running
// journey with the time left, or the wait for the next one. It renders again
// by itself once a shown event starts or ends.
class LobbyDuelJourneyView : public LobbyCellView<LobbyDuelJourneyData> {
  ENGINE_COMPONENT(LobbyDuelJourneyView)
  ENGINE_REFS(Engine::Component, StateSwitch, nextTimeLabel, curTimeLabel, bossContainer, bodyText)
 public:
  static constexpr float tickRate = 1.0F;

  Engine::Ref<Game::StateSwitch> StateSwitch;
  Engine::Ref<TextLabel> nextTimeLabel;
  Engine::Ref<TextLabel> curTimeLabel;
  Engine::Ref<Engine::Node> bossContainer;
  Engine::Ref<TextLabel> bodyText;

  void OnGoClicked();
  void OnClaimClicked();
  void OnUpdate() override;

 protected:
  void Render() override;

 private:
  void SetBossIcon();
  void WriteCurrentTimer();
  void WriteNextTimer();
  Engine::Task<void> BeginClaim();

  float lastTick_ = 0;
  // Kept by value: a reload of the events frees the instances the row was rendered from.
  std::optional<Common::DateTime> nextStartsOn_;
  std::optional<Common::DateTime> curEndsOn_;
};

}  // namespace Vevidu::Game
