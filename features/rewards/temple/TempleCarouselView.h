/*
 * Declares a carousel cell that owns one countdown and lends it two labels to write to.
 */
#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "features/rewards/temple/TempleCountdown.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Game {

class TextLabel;

// The lobby carousel's temple item: the HUD button's countdown and pickaxes
// in a carousel cell.
class TempleCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(TempleCarouselView)
  ENGINE_REFS(CarouselScrollerItem, timerLabel, pickaxeLabel)
 public:
  static constexpr const char* Asset = "UI/Carousel/TempleCarouselView";

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  // Starts the countdown alone, without cell data; the override above ends with this call.
  void Setup() { countdown_.Start(); }
  void OnPlayClicked();

  // Listed in ENGINE_REFS above, as the next label is; keep both names in step with that list.
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<TextLabel> pickaxeLabel;

  bool IsCountingDown() const { return countdown_.IsCountingDown(); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  TempleCountdown countdown_;
};

}  // namespace Vevidu::Game
