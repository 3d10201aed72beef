#pragma once

#include "engine/scene/Ref.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyCellView.h"

namespace Vevidu::Game {

class PlayerProfileWidget;
class StateSwitch;

// A suggested opponent of the list: the bot's profile over one of the
// backgrounds, with the one statistic it is suggested for.
class LobbySuggestedMatchCellView : public LobbyCellView<LobbySuggestedMatchCellData> {
  ENGINE_COMPONENT(LobbySuggestedMatchCellView)
  ENGINE_REFS(Engine::Component, bgStateSwitch, stateSwitch, playerProfile)
 public:
  Engine::Ref<StateSwitch> bgStateSwitch;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<PlayerProfileWidget> playerProfile;

  // The statistic's state name, its enum name without the type prefix.
  static std::string StatName(game::SuggestedMatchStat stat);

  // The same play as the carousel's suggested-opponent page.
  void OnPlayClicked();

 protected:
  void Render() override;
};

}  // namespace Vevidu::Game
