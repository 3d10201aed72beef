/*
 * Settles the column count first, derives the rows from it, then places the children in order from
 * one origin that the alignment fractions shift within the leftover space.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace Engine {

void GridLayoutGroup::ApplyLayout() {
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const Vec2 size = GetNode().Rect().Size();
  int columns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount: columns = std::max(1, constraintCount); break;
    case Constraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up, so the rows are a ceiling: 5 children in 4 rows make 2 columns, which fill only
      // 3 rows.
      columns = (count + rows - 1) / rows;
      break;
    }
    case Constraint::Flexible: {
      // The extra spacing pairs each column with one gap: 320 wide, cells of 100 and gaps of 10
      // give 330 / 110 = 3 columns. The small term stops rounding from losing an exact fit.
      const float free = size.x - padding.left - padding.right + spacing.x;
      const float step = cellSize.x + spacing.x;
      columns = step > 0 ? std::max(1, static_cast<int>(std::floor(free / step + 1e-4f))) : count;
      break;
    }
  }
  columns = std::min(columns, count);
  const int rows = (count + columns - 1) / columns;
  const Vec2 content{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 free{size.x - padding.left - padding.right - content.x, size.y - padding.top - padding.bottom - content.y};
  const Vec2 align = AlignmentFractions();
  const Vec2 origin{padding.left + free.x * align.x, padding.top + free.y * align.y};
  for (int i = 0; i < count; ++i) {
    const int column = i % columns;
    const int row = i / columns;
    Place(*children[static_cast<std::size_t>(i)],
          {origin.x + column * (cellSize.x + spacing.x), origin.y + row * (cellSize.y + spacing.y)}, cellSize);
  }
}

}  // namespace Engine
