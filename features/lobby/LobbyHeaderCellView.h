#pragma once

#include "engine/scene/Ref.h"
#include "features/lobby/LobbyCellData.h"
#include "features/lobby/LobbyCellView.h"

namespace Vevidu::Game {

class TextLabel;

// A section header of the lobby's list.
class LobbyHeaderCellView : public LobbyCellView<LobbyHeaderCellData> {
  ENGINE_COMPONENT(LobbyHeaderCellView)
  ENGINE_REFS(Engine::Component, headerLabel)
 public:
  Engine::Ref<TextLabel> headerLabel;

 protected:
  void Render() override;
};

}  // namespace Vevidu::Game
