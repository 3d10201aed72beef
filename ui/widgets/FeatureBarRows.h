#pragma once

#include <vector>

#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// The feature bar's buttons in rows: as many as fit the row's width with the
// spacing between them, the rest on the next row down, each row centred. A
// button never shrinks to make room, so each keeps its finger's tap however
// many features the player has; the bar grows by a row instead.
class FeatureBarRows : public Engine::HorizontalLayoutGroup {
  ENGINE_COMPONENT(FeatureBarRows)
 public:
  // Units between one row's bottom and the next one's top.
  float rowSpacing = 0;

  void ApplyLayout() override;
  // The height the shown buttons take in rows across `width`, padding included.
  float HeightAcross(float width) const;
  // How many rows they take across `width`: 0 with none shown.
  int RowsAcross(float width) const;

 private:
  struct Row {
    std::vector<Engine::Node*> buttons;
    float width = 0;
    float height = 0;
  };
  std::vector<Row> Rows(float width) const;
};

}  // namespace Vevidu::Game
