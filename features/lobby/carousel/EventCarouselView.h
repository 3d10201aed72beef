#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The carousel's score-event page, for the high-score and the total-score
// event alike: the running event's time left and the way to its screen.
class EventCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(EventCarouselView)
  ENGINE_REFS(CarouselScrollerItem, stateSwitch, timerText)
 public:
  static constexpr const char* Asset = "UI/Carousel/EventCarouselView";
  // Seconds of real time between two writes of the timers.
  static constexpr float TimerPeriod = 0.05F;

  Engine::Ref<StateSwitch> stateSwitch;
  std::vector<Engine::Ref<TextLabel>> timerText;

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void OnPlayHighScoreClicked() { Play(); }
  void OnPlayTotalScoreClicked() { Play(); }

  // Looked up on each call: a reload of the events frees the instances it held.
  const Services::Social::EventInstance* Event() const;

 protected:
  void OnUpdate() override;

 private:
  void Play();
  void UpdateTimer();

  float lastTick_ = 0;
};

}  // namespace Vevidu::Game
