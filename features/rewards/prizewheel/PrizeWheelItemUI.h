#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/minigames/tuning_prize_wheel.pb.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The view of one wedge: the prize's amount, icon, expiry time and, for a
// chest prize, the chest picture. Every part may be absent.
class PrizeWheelItemUI : public Engine::Component {
  ENGINE_COMPONENT(PrizeWheelItemUI)
  ENGINE_REFS(Engine::Component, amountText, itemIcon, TimerLabel, ChestSwitch)
 public:
  static constexpr const char* LoggerName = "Vevidu.Game.PrizeWheelItemUI";

  void Setup(const game::PrizeWheelItem& prizeWheelItem);

  Engine::Ref<TextLabel> amountText;
  Engine::Ref<Engine::Image> itemIcon;
  Engine::Ref<TextLabel> TimerLabel;
  Engine::Ref<StateSwitch> ChestSwitch;
  bool includeX = false;
};

}  // namespace Vevidu::Game
