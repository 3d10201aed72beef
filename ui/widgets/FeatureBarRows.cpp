/*
 * Packs the shown buttons greedily into rows by their preferred sizes; the height, the row count
 * and the layout pass all go through Rows, so they agree for the same width. Freeze replaces that
 * pass with a list of placed buttons: PlaceArrivals then drops the ones that left, finds cells for
 * the new ones and hides behind its canvas group a button that finds none. Thaw gives those
 * buttons their settings back and lets the layout pass resume. Places are measured from the box's
 * top-left corner with y down.
 */
#include "ui/widgets/FeatureBarRows.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {
namespace {

// Slack for the float sums of the places.
constexpr float kSlack = 0.5F;

// The child's rectangle as Place measures it: its top-left corner from the parent's top-left corner, y down.
Engine::Rect PlaceOf(const Engine::Node& child, const Engine::Rect& parent) {
  const Engine::RectTransform& rect = child.Rect();
  const Engine::Rect own = rect.GetRect();
  const Engine::Vec2 pivot = rect.LocalPosition().XY();
  return {pivot.x + own.XMin() - parent.XMin(), parent.YMax() - (pivot.y + own.YMax()), own.width, own.height};
}

// Cells that share an edge, or cut into each other by no more than the slack, do not count as
// overlapping, so rounding in the sums cannot make neighbours collide.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
  const Engine::Rect both = Engine::Rect::Intersect(a, b);
  return both.width > kSlack && both.height > kSlack;
}

bool Contains(const std::vector<Engine::Ref<Engine::Node>>& nodes, const Engine::Node* node) {
  return std::ranges::any_of(nodes, [node](const Engine::Ref<Engine::Node>& each) { return each.Get() == node; });
}

}  // namespace

// Fills a row until the next button would pass its end. With 100 units available, a spacing of 10
// and three buttons of 40, two make 40 + 10 + 40 = 90 and the third would make 140, so it starts
// the second row.
std::vector<FeatureBarRows::Row> FeatureBarRows::Rows(float width) const {
  const float available = width - padding.left - padding.right;
  std::vector<Row> rows;
  for (Engine::Node* button : LayoutChildren()) {
    const Engine::Vec2 size = PreferredSize(*button);
    // A button wider than the whole row still gets a row of its own.
    if (rows.empty() || (!rows.back().buttons.empty() && rows.back().width + spacing + size.x > available))
      rows.emplace_back();
    Row& row = rows.back();
    // Spacing is counted between buttons and not after the last, so the width is exactly what the
    // alignment has to centre.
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
  // The gaps are one fewer than the rows. The test also keeps the unsigned size from wrapping
  // round when no row exists.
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
  // Spare height is shared out by the alignment. Rows taller than the box start at the top padding
  // and run over the bottom, instead of sliding up out of the top.
  float top = padding.top + std::max(0.0F, inner - content) * align.y;
  for (const Row& row : rows) {
    float left = padding.left + (box.x - padding.left - padding.right - row.width) * align.x;
    for (Engine::Node* button : row.buttons) {
      const Engine::Vec2 size = PreferredSize(*button);
      // A lower button stands in the middle of its row: one of 40 in a row of 60 starts 10 below
      // the row's top. FreeCell relies on those common middles to recognise rows.
      Place(*button, {left, top + (row.height - size.y) / 2}, size);
      left += size.x + spacing;
    }
    top += row.height + rowSpacing;
  }
}

void FeatureBarRows::Freeze() {
  placed_.clear();
  for (Engine::Node* button : LayoutChildren()) placed_.emplace_back(*button);
  frozen_ = true;
  SetEnabled(false);
}

void FeatureBarRows::Thaw() {
  // The held settings go back before the list is cleared, as the list is their only record.
  for (const Held& held : held_) Restore(held);
  held_.clear();
  placed_.clear();
  frozen_ = false;
  SetEnabled(true);
}

void FeatureBarRows::PlaceArrivals() {
  if (!frozen_) return;
  const std::vector<Engine::Node*> shown = LayoutChildren();
  // A button hidden or lifted out of the bar gives up its cell.
  std::erase_if(placed_, [&shown](const Engine::Ref<Engine::Node>& button) {
    return !button || std::ranges::find(shown, button.Get()) == shown.end();
  });
  const Engine::Rect box = GetNode().Rect().GetRect();
  std::vector<Engine::Rect> taken;
  // Places are read afresh on each call, so taken holds where the placed buttons stand now.
  for (const Engine::Ref<Engine::Node>& button : placed_) taken.push_back(PlaceOf(*button, box));
  std::vector<Engine::Node*> arrivals;
  for (Engine::Node* button : shown)
    if (!Contains(placed_, button)) arrivals.push_back(button);
  // First those that already stand in a free cell, as the copy a highlight leaves in its button's place.
  std::erase_if(arrivals, [&](Engine::Node* button) {
    // A match keeps its exact place. It joins taken inside the predicate, so the arrivals tested
    // after it cannot claim the same cell.
    const Engine::Rect place = PlaceOf(*button, box);
    if (!Fits(place, taken)) return false;
    Release(*button);
    placed_.emplace_back(*button);
    taken.push_back(place);
    return true;
  });
  for (Engine::Node* button : arrivals) {
    const Engine::Vec2 size = PreferredSize(*button);
    const Engine::Rect cell = FreeCell(size, taken);
    if (cell.width <= 0) {
      // A held button stays out of placed_, so the next call counts it as an arrival again and
      // seats it once a cell is free.
      Hold(*button);
      continue;
    }
    Place(*button, {cell.x, cell.y}, size);
    Release(*button);
    placed_.emplace_back(*button);
    taken.push_back(cell);
  }
}

bool FeatureBarRows::Fits(const Engine::Rect& cell, const std::vector<Engine::Rect>& taken) const {
  const Engine::Vec2 box = GetNode().Rect().Size();
  const bool inside = cell.XMin() >= padding.left - kSlack && cell.XMax() <= box.x - padding.right + kSlack &&
                      cell.YMin() >= padding.top - kSlack && cell.YMax() <= box.y - padding.bottom + kSlack;
  return inside && std::ranges::none_of(taken, [&cell](const Engine::Rect& other) { return Overlaps(cell, other); });
}

// Looks only at the two ends of the existing rows: it opens no new row and does not search for
// gaps between buttons. A button already standing in such a gap is accepted by the first pass of
// PlaceArrivals.
Engine::Rect FeatureBarRows::FreeCell(Engine::Vec2 size, const std::vector<Engine::Rect>& taken) const {
  const Engine::Vec2 box = GetNode().Rect().Size();
  if (taken.empty()) {
    // Where the layout puts a lone button.
    const Engine::Vec2 align = AlignmentFractions();
    const float inner = box.y - padding.top - padding.bottom;
    const Engine::Rect alone{padding.left + (box.x - padding.left - padding.right - size.x) * align.x,
                             padding.top + std::max(0.0F, inner - size.y) * align.y, size.x, size.y};
    return Fits(alone, taken) ? alone : Engine::Rect{};
  }
  // The rows by their middles, top first: each offers the cell past its last button, then the one before its first.
  std::vector<Engine::Rect> rows;
  for (const Engine::Rect& cell : taken) {
    // Matching middles rather than tops keeps buttons of different heights in one row.
    auto row = std::ranges::find_if(
        rows, [&cell](const Engine::Rect& each) { return std::abs(each.Center().y - cell.Center().y) < kSlack; });
    if (row == rows.end()) {
      rows.push_back(cell);
      continue;
    }
    // Only the horizontal extent grows; y and height stay those of the row's first cell, so its
    // middle stays put for the next comparison.
    const float left = std::min(row->XMin(), cell.XMin());
    *row = {left, row->y, std::max(row->XMax(), cell.XMax()) - left, row->height};
  }
  std::ranges::sort(rows, {}, [](const Engine::Rect& row) { return row.y; });
  for (const Engine::Rect& row : rows) {
    const float top = row.Center().y - size.y / 2;
    // For a row from 100 to 200, a spacing of 10 and a button of 40, the left edges tried are 210
    // and then 50.
    for (const float left : {row.XMax() + spacing, row.XMin() - spacing - size.x}) {
      const Engine::Rect cell{left, top, size.x, size.y};
      if (Fits(cell, taken)) return cell;
    }
  }
  return {};
}

void FeatureBarRows::Hold(Engine::Node& button) {
  // Holding twice would save the zero alpha as the button's own, and it would stay unseen after
  // its release.
  if (std::ranges::any_of(held_, [&button](const Held& held) { return held.button.Get() == &button; })) return;
  auto& group = button.GetOrAddComponent<Engine::CanvasGroup>();
  held_.push_back({Engine::Ref<Engine::Node>(button), group.alpha, group.interactable, group.blocksRaycasts});
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
}

void FeatureBarRows::Release(Engine::Node& button) {
  const auto held = std::ranges::find_if(held_, [&button](const Held& each) { return each.button.Get() == &button; });
  if (held == held_.end()) return;
  Restore(*held);
  held_.erase(held);
}

void FeatureBarRows::Restore(const Held& held) {
  Engine::Node* button = held.button.Get();
  // A button destroyed while it waited, or one that lost its group, has nothing to restore.
  auto* group = button != nullptr ? button->GetComponent<Engine::CanvasGroup>() : nullptr;
  if (group == nullptr) return;
  group->alpha = held.alpha;
  group->interactable = held.interactable;
  group->blocksRaycasts = held.blocksRaycasts;
}

}  // namespace Vevidu::Game
