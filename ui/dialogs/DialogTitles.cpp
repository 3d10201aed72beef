/*
 * Walks a dialog's tree for titles and close buttons, measures how far each button reaches into
 * each title and narrows the title's rectangle to match. Collect finds the nodes by name,
 * InsetsFor measures in the title's own space, and KeepClear moves the edges and lets the text
 * shrink.
 */
#include "ui/dialogs/DialogTitles.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace Vevidu::Game {
namespace {

constexpr std::array<std::string_view, 5> kTitleNames = {"Title", "Header", "HeaderText", "TitleText", "Heading"};
// The shared cross is "CloseButton"; dialogs that build their own name it "Close", and screens have "Back".
constexpr std::array<std::string_view, 3> kCloseNames = {DialogTitles::CloseButtonName, "Close", "Back"};

void Collect(Engine::Node& node, std::vector<Engine::Node*>& titles, std::vector<Engine::Node*>& closes) {
  if (std::ranges::find(kCloseNames, node.Name()) != kCloseNames.end()) closes.push_back(&node);
  // A title also needs a Label, since its text is what gets shrunk; a bare container of that name
  // is passed over.
  if (std::ranges::find(kTitleNames, node.Name()) != kTitleNames.end() && node.GetComponent<Engine::Label>())
    titles.push_back(&node);
  for (Engine::Node* child : node.Children()) Collect(*child, titles, closes);
}

// The node's rectangle in the title's own space.
Engine::Rect RectIn(const Engine::Node& node, const Engine::Node& title) {
  const auto corners = node.Rect().GetWorldCorners();
  const Engine::Mat4 toTitle = title.Rect().WorldToLocal();
  // Starts inverted, so the first corner sets both ends. Taking all the corners keeps the box
  // right when the node is turned or scaled against the title.
  Engine::Vec2 min{1e30F, 1e30F};
  Engine::Vec2 max{-1e30F, -1e30F};
  for (const Engine::Vec3& corner : corners) {
    const Engine::Vec3 local = toTitle.MultiplyPoint(corner);
    min = {std::min(min.x, local.x), std::min(min.y, local.y)};
    max = {std::max(max.x, local.x), std::max(max.y, local.y)};
  }
  return Engine::Rect::FromMinMax(min, max);
}

struct Insets {
  float left = 0;
  float right = 0;
};

Insets InsetsFor(const Engine::Node& title, const std::vector<Engine::Node*>& closes) {
  const Engine::Rect own = title.Rect().GetRect();
  Insets insets;
  for (const Engine::Node* close : closes) {
    if (close->IsChildOf(title) || title.IsChildOf(*close)) continue;
    const Engine::Rect button = RectIn(*close, title);
    const bool sameBand = button.YMin() < own.YMax() && button.YMax() > own.YMin();
    const bool beside = button.XMin() < own.XMax() && button.XMax() > own.XMin();
    if (!sameBand || !beside) continue;
    if (button.Center().x >= own.Center().x) {
      // With a title from -500 to 500 and a button from 370 to 480, the right inset is 500 - 370 +
      // 12 = 142. max keeps the largest when several buttons lie on one side.
      insets.right = std::max(insets.right, own.XMax() - button.XMin() + DialogTitles::Gap);
    } else {
      insets.left = std::max(insets.left, button.XMax() - own.XMin() + DialogTitles::Gap);
    }
  }
  return insets;
}

bool Centred(Engine::Label::Alignment alignment) {
  return alignment == Engine::Label::Alignment::UpperCenter || alignment == Engine::Label::Alignment::MiddleCenter ||
         alignment == Engine::Label::Alignment::LowerCenter;
}

void KeepClear(Engine::Node& title, const std::vector<Engine::Node*>& closes) {
  Engine::Label& label = *title.GetComponent<Engine::Label>();
  Insets insets = InsetsFor(title, closes);
  if (insets.left <= 0 && insets.right <= 0) return;
  // A centred title stays centred on its dialog.
  if (Centred(label.alignment)) insets.left = insets.right = std::max(insets.left, insets.right);
  Engine::RectTransform& rect = title.Rect();
  const float scale = rect.LocalScale().x;
  // If nothing would be left, the title stays as made: with insets of 142 on both sides a width of
  // 284 or less is not touched.
  if (rect.GetRect().width - insets.left - insets.right <= 0) return;
  // The insets are in the title's local units and the offsets in its parent's, hence the scale.
  rect.SetOffsetMin({rect.OffsetMin().x + insets.left * scale, rect.OffsetMin().y});
  rect.SetOffsetMax({rect.OffsetMax().x - insets.right * scale, rect.OffsetMax().y});
  // A label that already fits its text keeps its own limits; otherwise a size of 60 may shrink to
  // 36.
  if (!label.bestFit) {
    label.bestFit = true;
    label.maxSize = label.fontSize;
    label.minSize = label.fontSize * DialogTitles::SmallestShare;
  }
  label.overflow = Engine::TextOverflow::Ellipsis;
}

}  // namespace

void DialogTitles::KeepClearOfCloseButtons(Engine::Node& dialog) {
  std::vector<Engine::Node*> titles;
  std::vector<Engine::Node*> closes;
  Collect(dialog, titles, closes);
  if (closes.empty()) return;
  for (Engine::Node* title : titles) KeepClear(*title, closes);
}

}  // namespace Vevidu::Game
