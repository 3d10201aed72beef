#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/widgets/CarouselScrollerItem.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class RankingChallengeDateLabel;
class StateSwitch;
class TextLabel;

// The challenge's page of the lobby carousel: today's date and time left,
// and whether today is still to play, playable again or done. Its play
// opens the challenge's screen.
class RankingChallengeCarouselView : public CarouselScrollerItem {
  ENGINE_COMPONENT(RankingChallengeCarouselView)
  ENGINE_REFS(CarouselScrollerItem, stateSwitch, timerLabel, dayLabel)
 public:
  static constexpr const char* Asset = "UI/Carousel/RankingChallengeCarouselView";

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<RankingChallengeDateLabel> dayLabel;
  const Services::Social::EventInstance* dailyEvent = nullptr;

  // "active" before today's first play, "view" while plays remain, else "complete".
  static std::string PageState(bool todayComplete, std::int32_t plays, std::int32_t maxPlaysPerDay);

  using CarouselScrollerItem::Setup;
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void OnPlayClicked();

 protected:
  void OnUpdate() override;
};

}  // namespace Vevidu::Game
