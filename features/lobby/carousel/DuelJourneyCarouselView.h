#pragma once

#include <memory>
#include <optional>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The carousel's duel-journey page: a reward to claim, the running journey's
// time left, or the wait for the next one; it renders again by itself once a
// second when an event starts or ends.
class DuelJourneyCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(DuelJourneyCarouselView)
  ENGINE_REFS(CarouselScrollerItem, StateSwitch, nextTimeLabel, curTimeLabel, bossContainer, bodyText)
 public:
  static constexpr const char* Asset = "UI/Carousel/DuelJourneyCarouselView";
  // Seconds of real time between two looks at the clock.
  static constexpr float TimerPeriod = 1.0F;

  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  Engine::Ref<TextLabel> nextTimeLabel;
  Engine::Ref<TextLabel> curTimeLabel;
  Engine::Ref<Engine::Node> bossContainer;
  Engine::Ref<TextLabel> bodyText;

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void Render();
  void SetBossIcon();
  void OnGoClicked();
  void OnClaimClicked();
  Engine::Task<void> BeginClaim();

 protected:
  void OnUpdate() override;

 private:
  void WriteCurrentTimer();
  void WriteNextTimer();

  float lastTick_ = 0;
  // The times only, by value: a reload or a restart frees the event instances.
  std::optional<Common::DateTime> nextStartsOn_;
  std::optional<Common::DateTime> curEndsOn_;
};

}  // namespace Vevidu::Game
