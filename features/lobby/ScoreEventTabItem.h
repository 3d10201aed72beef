#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/lobby/EventsTabCellData.h"
#include "features/lobby/EventsTabSources.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// A high-score or total-score event's row of the events tab, by the sources
// its tab gives it: "active" with the time left while the event runs,
// "claim" once ended with a reward due, else "ended". A running row turns to
// "ended" by itself when its countdown runs out; the claim shows from the
// next rebuild of the list on.
class ScoreEventTabItem : public BaseScrollerCellView<EventsTabCellData> {
  ENGINE_COMPONENT(ScoreEventTabItem)
  ENGINE_REFS(Engine::Component, StateSwitch, TimeLabel)
 public:
  static constexpr float tickRate = 1.0F;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void Render();
  void OnUpdate() override;
  void UpdateTime();
  void OnClick();
  void OnClaimClicked();

  bool IsClaiming() const { return isClaiming_; }

  EventsTabSources::ScoreEvents events;
  Engine::Ref<Game::StateSwitch> StateSwitch;
  Engine::Ref<TextLabel> TimeLabel;

 private:
  Engine::Task<void> ClaimAsync();
  // Looked up by id at each use: a reload of the events frees the instances the row was rendered from.
  const EventsTabSources::EventInstance* Event() const;

  float lastTick_ = -1000;
  ScoreEventReward rewards_;
  bool isClaiming_ = false;
};

}  // namespace Vevidu::Game
