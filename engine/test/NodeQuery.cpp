/*
 * Matches node paths against globs and answers questions about the nodes a query holds, mostly
 * about the first. Matching splits both strings at slashes and compares them part by part with
 * backtracking. Visibility comes from the draw list, fetched through a callback only once the
 * cheaper checks pass, while the screen rectangle comes from the node's own corners and its
 * canvas's camera.
 */
#include "engine/test/NodeQuery.h"

#include <algorithm>
#include <stdexcept>

#include "engine/device/Files.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace Engine {

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The "<=" keeps a trailing empty part: "a/" gives "a" and "", and an empty text gives one empty
  // part.
  while (start <= text.size()) {
    const auto slash = text.find('/', start);
    const auto end = slash == std::string::npos ? text.size() : slash;
    parts.push_back(text.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

bool MatchParts(const std::vector<std::string>& path, std::size_t p, const std::vector<std::string>& glob,
                std::size_t g) {
  if (g == glob.size()) return p == path.size();
  if (glob[g] == "**") {
    for (std::size_t skip = p; skip <= path.size(); ++skip) {
      if (MatchParts(path, skip, glob, g + 1)) return true;
    }
    return false;
  }
  return p < path.size() && Files::MatchesPattern(path[p], glob[g]) && MatchParts(path, p + 1, glob, g + 1);
}

bool IsUnder(const DrawItem& item, const Node& node) {
  const Node* drawn = item.node.Get();
  return drawn && (drawn == &node || drawn->IsChildOf(node));
}

}  // namespace

bool NodeQuery::Matches(const std::string& path, const std::string& glob) {
  return MatchParts(Split(path), 0, Split(glob), 0);
}

Node& NodeQuery::One() const {
  if (nodes_.empty()) throw std::out_of_range("No node matches the query");
  return *nodes_.front();
}

std::string NodeQuery::Text() const {
  if (nodes_.empty()) return {};
  const auto* label = nodes_.front()->GetComponentInChildren<Label>(true);
  return label ? label->Text() : std::string();
}

bool NodeQuery::Visible() const {
  if (nodes_.empty() || !shown_) return false;
  const Node& node = *nodes_.front();
  if (!node.ActiveInHierarchy()) return false;
  const DrawList* shown = shown_();
  // A query built from a null DrawList pointer has a callback that returns null.
  if (shown == nullptr) return false;
  const Rect screen(0, 0, static_cast<float>(shown->width), static_cast<float>(shown->height));
  // One item is enough, and its overlap must have a real area: touching the screen's or clip's
  // edge does not count. Items drawn on top are not considered.
  return std::any_of(shown->items.begin(), shown->items.end(), [&](const DrawItem& item) {
    if (item.alpha <= 0 || !IsUnder(item, node)) return false;
    Rect seen = Rect::Intersect(item.bounds, screen);
    if (item.clip) seen = Rect::Intersect(seen, *item.clip);
    return seen.width > 0 && seen.height > 0;
  });
}

Rect NodeQuery::ScreenRect() const {
  Node& node = One();
  const auto corners = node.Rect().GetWorldCorners();
  auto* canvas = node.GetComponentInParent<Canvas>(true);
  // Without a camera the world corners are taken as pixels already.
  Camera* camera = canvas ? canvas->DrawingCamera() : nullptr;
  // Starting from infinities, the first corner sets both bounds; a rotated node gets the upright
  // box around its corners.
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vec3& corner : corners) {
    const Vec2 p = camera ? camera->WorldToScreenPoint(corner) : corner.XY();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace Engine
