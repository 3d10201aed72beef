#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/widgets/GridCellData.h"
#include "ui/widgets/GridCellItem.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TextLabel;

// One boss of the collection grid.
struct DuelJourneyBossStatsCellData : GridCellData {
  // The boss id, or the id and "_hard" for a hard-mode cell.
  std::string bossId;
  std::string name;
  std::string icon;
  bool hardMode = false;
  std::int32_t count = 0;
  // Beaten at least once.
  bool discovered = false;
};

// A boss portrait with its name; an undiscovered boss shows "???" and the unknown look.
class DuelJourneyBossStatsCellItem : public GridCellItem {
  ENGINE_COMPONENT(DuelJourneyBossStatsCellItem)
  ENGINE_REFS(GridCellItem, bossNameText, iconContainer, loadedIconObj)
 public:
  static constexpr const char* UnknownName = "???";

  Engine::Ref<TextLabel> bossNameText;
  Engine::Ref<Engine::Node> iconContainer;

  void OnNewDataReceived() override;
  // The portrait is set up only when the icon path changes.
  void SetIcon(const std::string& icon);

  const DuelJourneyBossStatsCellData* CellData() const { return data_.get(); }

 private:
  std::shared_ptr<DuelJourneyBossStatsCellData> data_;
  std::string loadedIcon_;
  Engine::Ref<Engine::Node> loadedIconObj;
};

}  // namespace Vevidu::Game
