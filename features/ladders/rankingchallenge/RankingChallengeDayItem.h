#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class RankingChallengeDateLabel;
class StateSwitch;

// One tile of the week strip: its date, whether it is still to come
// ("next"), today or past ("prev") by the game clock, whether the player took
// part that day, and whether it is the day shown below.
class RankingChallengeDayItem : public Engine::Component {
  ENGINE_COMPONENT(RankingChallengeDayItem)
  ENGINE_REFS(Component, dayLabels, stateSwitch, completedSwitch, selectedSwitch, onClicked)
 public:
  std::vector<Engine::Ref<RankingChallengeDateLabel>> dayLabels;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> completedSwitch;
  Engine::Ref<StateSwitch> selectedSwitch;
  // The tile's place in the strip, raised with a tap.
  std::int32_t dayIndex = 0;
  Engine::Event<std::int32_t> onClicked;

  // Days (hours in the debug variant) from `date` to now: "next" up to 0, "today" below 1, else "prev".
  static std::string TimeState(double elapsed);

  void Setup(Common::DateTime date, bool isComplete);
  void SetSelected(bool isSelected);
  void OnClicked() { onClicked.Invoke(dayIndex); }
};

}  // namespace Vevidu::Game
