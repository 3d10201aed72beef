#pragma once

#include <memory>

#include "common/time/DateTime.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;
struct LobbyCarouselSources;

// The carousel's pick-a-prize page: play, or the cooldown's countdown until
// the first frame after it ends, when the page shows play again.
class PickPrizeCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(PickPrizeCarouselView)
  ENGINE_REFS(CarouselScrollerItem, stateSwitch, timerLabel)
 public:
  static constexpr const char* Asset = "UI/Carousel/PickPrizeCarouselView";
  static constexpr const char* PlaySource = "carousel";

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> timerLabel;
  // Set by the carousel before each Setup; none answers "no cooldown" and plays nothing.
  const LobbyCarouselSources* Sources = nullptr;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void Setup();
  void OnPlayClicked();

  bool OnCooldown() const { return onCooldown_; }

 protected:
  void OnUpdate() override;

 private:
  bool onCooldown_ = false;
  Common::DateTime cooldownTimestamp_;
};

}  // namespace Vevidu::Game
