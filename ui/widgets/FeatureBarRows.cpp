#include "ui/widgets/FeatureBarRows.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Vevidu::Game {

std::vector<FeatureBarRows::Row> FeatureBarRows::Rows(float width) const {
  const float available = width - padding.left - padding.right;
  std::vector<Row> rows;
  for (Engine::Node* button : LayoutChildren()) {
    const Engine::Vec2 size = PreferredSize(*button);
    // A button wider than the whole row still gets a row of its own.
    if (rows.empty() || (!rows.back().buttons.empty() && rows.back().width + spacing + size.x > available))
      rows.emplace_back();
    Row& row = rows.back();
    row.width += (row.buttons.empty() ? 0 : spacing) + size.x;
    row.height = std::max(row.height, size.y);
    row.buttons.push_back(button);
  }
  return rows;
}

float FeatureBarRows::HeightAcross(float width) const {
  const std::vector<Row> rows = Rows(width);
  float height = padding.top + padding.bottom;
  for (const Row& row : rows) height += row.height;
  if (rows.size() > 1) height += rowSpacing * static_cast<float>(rows.size() - 1);
  return height;
}

int FeatureBarRows::RowsAcross(float width) const { return static_cast<int>(Rows(width).size()); }

void FeatureBarRows::ApplyLayout() {
  const Engine::Vec2 box = GetNode().Rect().Size();
  const std::vector<Row> rows = Rows(box.x);
  const float content = HeightAcross(box.x) - padding.top - padding.bottom;
  const float inner = box.y - padding.top - padding.bottom;
  const Engine::Vec2 align = AlignmentFractions();
  float top = padding.top + std::max(0.0F, inner - content) * align.y;
  for (const Row& row : rows) {
    float left = padding.left + (box.x - padding.left - padding.right - row.width) * align.x;
    for (Engine::Node* button : row.buttons) {
      const Engine::Vec2 size = PreferredSize(*button);
      Place(*button, {left, top + (row.height - size.y) / 2}, size);
      left += size.x + spacing;
    }
    top += row.height + rowSpacing;
  }
}

}  // namespace Vevidu::Game
