#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The carousel's daily-tasks page: how many of today's tasks are completed
// and claimed, and the group reward's claim once every one is. A claim runs
// at most once at a time, until its chest has been shown.
class DailyTasksCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(DailyTasksCarouselView)
  ENGINE_REFS(CarouselScrollerItem, stateSwitch, taskProgressBar, taskProgressText)
 public:
  static constexpr const char* Asset = "UI/Carousel/DailyTasksCarouselView";

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::Image> taskProgressBar;
  Engine::Ref<TextLabel> taskProgressText;

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void OnClicked();
  void OnClaimGroupClicked();
  Engine::Task<void> ClaimGroupReward();

  bool IsBusy() const { return isBusy_; }

 private:
  void Render();

  bool isBusy_ = false;
};

}  // namespace Vevidu::Game
