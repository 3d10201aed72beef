#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/ListCellData.h"
#include "ui/widgets/ListCellItem.h"

namespace game {
class EntityTemplate;
}  // namespace game

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TextLabel;

struct InventoryDebugItemData : ListCellData {
  std::int32_t ResourceEtid = 0;
  const game::EntityTemplate* ResourceEt = nullptr;
};

// One resource's row: its name and amount, the countdown to its next unit
// when it regenerates, and the buttons that change it. Each change is one
// admin command that sets the new amount.
class InventoryDebugItem : public ListCellItem {
  ENGINE_COMPONENT(InventoryDebugItem)
  ENGINE_REFS(ListCellItem, ResourceLabel, RegenerateContainer, RegenerateLabel)
 public:
  Engine::Ref<TextLabel> ResourceLabel;
  Engine::Ref<Engine::Node> RegenerateContainer;
  Engine::Ref<TextLabel> RegenerateLabel;

  void OnNewDataReceived() override { Render(); }
  void Refresh() override { Render(); }

  void OnClearClicked();
  void OnMinus1Clicked() { AddAmount(-1); }
  void OnMinus10Clicked() { AddAmount(-10); }
  void OnMinus100Clicked() { AddAmount(-100); }
  void OnPlus1Clicked() { AddAmount(1); }
  void OnPlus10Clicked() { AddAmount(10); }
  void OnPlus100Clicked() { AddAmount(100); }
  void OnSetClicked();

 protected:
  void OnUpdate() override;

 private:
  const InventoryDebugItemData* ItemData() const;
  void Render();
  std::string AmountText() const;
  std::int32_t CurrentAmount() const;
  void AddAmount(std::int32_t step);
  Engine::Task<void> SetAmount(std::int32_t target);
  Engine::Task<void> AskForAmount();

  bool regenerates_ = false;
};

}  // namespace Vevidu::Game
