#pragma once

#include <memory>

#include "common/time/DateTime.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The race's page of the lobby carousel: the player's place and score, the
// round's look and, while it runs, the time left; a won round offers its
// claim. A tap opens the race dialog.
class RaceModeCarouselItem : public CarouselScrollerItem {
  ENGINE_COMPONENT(RaceModeCarouselItem)
  ENGINE_REFS(CarouselScrollerItem, stateSwitch, presentationStateSwitch, rankLabel, scoreLabel, timerLabel,
              claimButton, playButton)
 public:
  static constexpr const char* Asset = "UI/Carousel/RaceModeCarouselItem";
  static constexpr const char* Missing = "---";

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> presentationStateSwitch;
  Engine::Ref<TextLabel> rankLabel;
  Engine::Ref<TextLabel> scoreLabel;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<Engine::Node> claimButton;
  Engine::Ref<Engine::Node> playButton;
  bool roundActive = false;
  Common::DateTime roundEndsAt;

  using CarouselScrollerItem::Setup;
  // The carousel's refresh, then the look.
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void Setup();
  void OnClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void OnRewardsClaimed(game::ModelEvent& event);
  void UpdateTimer();
};

}  // namespace Vevidu::Game
