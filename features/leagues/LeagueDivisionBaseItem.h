#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/CellView.h"

namespace Vevidu::Services::Social {
struct LeagueTier;
}

namespace Vevidu::Game {

class LeagueDivisionView;

enum class LeagueDivisionCellType { Tier = 0, Breaker = 1, MyTier = 2 };

// One row of the old division list: a tier, the player's tier, or a separator (no tier).
struct LeagueDivisionCellData {
  LeagueDivisionCellType CellType = LeagueDivisionCellType::Tier;
  const Services::Social::LeagueTier* Tier = nullptr;
  std::int32_t CellIndex = 0;
};

// The cell base of the division list's rows: it redraws only when handed a
// different row object.
class LeagueDivisionBaseItem : public Engine::CellView {
  ENGINE_COMPONENT(LeagueDivisionBaseItem)
  ENGINE_REFS(CellView, ContainingView)
 public:
  virtual void SetData(std::shared_ptr<const LeagueDivisionCellData> data, LeagueDivisionView* containingView);
  virtual float GetCellHeight(const LeagueDivisionCellData& /*data*/) const { return CellHeight; }
  virtual void OnNewDataReceived() {}
  virtual void Refresh() {}

  float CellHeight = 0;
  Engine::Ref<LeagueDivisionView> ContainingView;
  std::shared_ptr<const LeagueDivisionCellData> Data;
  std::int32_t CellIndex = 0;
};

}  // namespace Vevidu::Game
