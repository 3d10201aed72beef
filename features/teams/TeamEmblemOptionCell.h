#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/widgets/GridCellData.h"
#include "ui/widgets/GridCellItem.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TeamEmblemSelectionDialog;

struct TeamEmblemOptionCellData : GridCellData {
  std::string Option;
  TeamEmblemSelectionDialog* ContainingDialog = nullptr;
};

// One emblem of the picker's grid, with the selected look while it is the choice.
class TeamEmblemOptionCell : public GridCellItem {
  ENGINE_COMPONENT(TeamEmblemOptionCell)
  ENGINE_REFS(GridCellItem, ImageContainer, SelectedState)
 public:
  Engine::Ref<Engine::Image> ImageContainer;
  Engine::Ref<Engine::Node> SelectedState;

  const TeamEmblemOptionCellData* Option() const { return dynamic_cast<const TeamEmblemOptionCellData*>(Data.get()); }
  void OnNewDataReceived() override;
  void OnClick();
  void Select();
  void Deselect();
};

}  // namespace Vevidu::Game
