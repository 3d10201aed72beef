#include "engine/test/ScreenCheckTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TapHint.h"

namespace Engine {

namespace {

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::string column;
  std::istringstream in(line);
  while (std::getline(in, column, '\t')) {
    if (!column.empty()) columns.push_back(column);
  }
  return columns;
}

std::optional<ScreenScan::Edge> EdgeNamed(const std::string& name) {
  if (name == "top") return ScreenScan::Edge::Top;
  if (name == "bottom") return ScreenScan::Edge::Bottom;
  if (name == "left") return ScreenScan::Edge::Left;
  if (name == "right") return ScreenScan::Edge::Right;
  return std::nullopt;
}

// The time of a row that stays while its tutorial step runs.
constexpr const char* kWithItsStep = "step";

// A number above 0, and nothing else: a time of a row that passes, a hint's reach.
std::optional<double> PositiveNumberIn(const std::string& text) {
  std::size_t read = 0;
  try {
    const double seconds = std::stod(text, &read);
    if (read == text.size() && seconds > 0) return seconds;
  } catch (const std::logic_error&) {
  }
  return std::nullopt;
}

constexpr const char* kPointsAt = "points-at";
constexpr const char* kOver = "over";
constexpr const char* kUnder = "under";
constexpr const char* kScrolledOff = "scrolled-off";

// What an exception's other column says: the other node's glob, the word that bounds it, if any, and for
// points-at the hint's reach from its tip, if given.
struct ByColumn {
  std::string by;
  std::string bound;
  std::optional<float> reach;
};

// The column read, none for one it cannot read.
std::optional<ByColumn> ByAndBound(const std::string& column) {
  std::istringstream words(column);
  ByColumn read;
  std::string reach;
  std::string more;
  words >> read.by >> read.bound >> reach >> more;
  const bool known = read.bound.empty() || read.bound == kPointsAt || read.bound == kOver || read.bound == kUnder ||
                     read.bound == kScrolledOff;
  if (!known || !more.empty() || (!reach.empty() && read.bound != kPointsAt)) return std::nullopt;
  if (reach.empty()) return read;
  const std::optional<double> units = PositiveNumberIn(reach);
  if (!units) return std::nullopt;
  read.reach = static_cast<float>(*units);
  return read;
}

// The node at exactly this path in the main world, null for none.
Node* NodeAt(const std::string& path) {
  std::vector<Node*> open = World::Main().Roots();
  while (!open.empty()) {
    Node* node = open.back();
    open.pop_back();
    const std::string at = node->Path();
    if (at == path) return node;
    if (!path.starts_with(at + "/")) continue;
    for (int i = 0; i < node->ChildCount(); ++i) open.push_back(node->Child(i));
  }
  return nullptr;
}

std::optional<Rect> ScreenRectAt(const std::string& path) {
  Node* node = NodeAt(path);
  if (node == nullptr) return std::nullopt;
  return NodeQuery({node}, nullptr).ScreenRect();
}

// The node the control's glob names before its last "/**" that holds the finding's node (or is it): a hand
// drawn in parts, a box of goods.
Node* RootNode(const std::string& controlGlob, const std::string& node) {
  std::string glob = controlGlob;
  if (glob.ends_with("/**")) glob.resize(glob.size() - 3);
  for (std::size_t end = node.find('/');; end = node.find('/', end + 1)) {
    const std::string prefix = node.substr(0, end);
    if (NodeQuery::Matches(prefix, glob)) return NodeAt(prefix);
    if (end == std::string::npos) return nullptr;
  }
}

Rect ScreenRectOf(Node& node) { return NodeQuery({&node}, nullptr).ScreenRect(); }

std::optional<Rect> RootRect(const std::string& controlGlob, const std::string& node) {
  Node* root = RootNode(controlGlob, node);
  if (root == nullptr) return std::nullopt;
  return ScreenRectOf(*root);
}

bool Holds(const Rect& rect, Vec2 point) {
  return point.x >= rect.XMin() && point.x <= rect.XMax() && point.y >= rect.YMin() && point.y <= rect.YMax();
}

constexpr float kEdgeSlack = 1;

// The distance from `point` to the nearest point of `rect`, 0 within it.
float DistanceTo(const Rect& rect, Vec2 point) {
  const float dx = std::max({rect.XMin() - point.x, 0.0F, point.x - rect.XMax()});
  const float dy = std::max({rect.YMin() - point.y, 0.0F, point.y - rect.YMax()});
  return std::hypot(dx, dy);
}

// Whether the node at `covered` comes within the row's reach of the hint's tip; the reach is in the reference
// units the hint is drawn in, which its canvas scales to the screen's pixels. A row with no reach holds anything.
bool WithinReach(const ScreenCheckTable::Row& row, Node& hint, Vec2 tip, const std::string& covered) {
  if (!row.reach) return true;
  const std::optional<Rect> rect = ScreenRectAt(covered);
  auto* canvas = hint.GetComponentInParent<Canvas>(true);
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1;
  return rect && DistanceTo(*rect, tip) <= *row.reach * scale + kEdgeSlack;
}

// A hint's tip stands on the target its step waits a tap on, and what it covers there is that target (or part of
// it); where the row's other glob ends in "/**", anything within the node it names before that, which holds the tip.
bool PointsAtItsTarget(const ScreenCheckTable::Row& row, const ScreenScan::Finding& finding) {
  Node* hint = RootNode(row.control, finding.node);
  const TapHint* tap = hint != nullptr ? hint->GetComponent<TapHint>() : nullptr;
  if (tap == nullptr || !tap->target || !tap->target->ActiveInHierarchy()) return false;
  const Vec2 tip = ScreenRectOf(*hint).Center();
  if (!Holds(ScreenRectOf(*tap->target), tip)) return false;
  if (row.by.ends_with("/**")) {
    const std::optional<Rect> holder = RootRect(row.by, finding.by);
    return holder && Holds(*holder, tip) && WithinReach(row, *hint, tip, finding.by);
  }
  const Node* covered = NodeAt(finding.by);
  return covered != nullptr && (covered == tap->target.Get() || covered->IsChildOf(*tap->target));
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.XMin() >= outer.XMin() - kEdgeSlack && inner.XMax() <= outer.XMax() + kEdgeSlack &&
         inner.YMin() >= outer.YMin() - kEdgeSlack && inner.YMax() <= outer.YMax() + kEdgeSlack;
}

// Whether `box` draws an opaque graphic over the whole of `hidden`: one that shows, at full alpha with its
// groups', and covers it; a see-through box hides nothing.
bool DrawnOpaqueOver(Node& box, const Rect& hidden) {
  constexpr float kOpaque = 0.99F;
  for (const Graphic* graphic : box.GetComponentsInChildren<Graphic>()) {
    if (!graphic->IsActiveAndEnabled()) continue;
    const float alpha = graphic->GetColor().a * graphic->Tint().a * CanvasGroup::EffectiveAlpha(graphic->GetNode());
    if (alpha < kOpaque) continue;
    if (Inside(hidden, ScreenRectOf(graphic->GetNode()))) return true;
  }
  return false;
}

// `seen`, the part of a text its mask leaves in sight, ends on the mask's top or bottom edge and keeps off its sides.
bool CutAtTopOrBottom(const Rect& seen, const Rect& mask) {
  const bool offTheSides = seen.XMin() > mask.XMin() + kEdgeSlack && seen.XMax() < mask.XMax() - kEdgeSlack;
  const bool atTheTop = seen.YMax() >= mask.YMax() - kEdgeSlack;
  const bool atTheBottom = seen.YMin() <= mask.YMin() + kEdgeSlack;
  return offTheSides && (atTheTop || atTheBottom);
}

// Whether a scroll can bring the whole of the text at `row` into the view of the mask at `mask`: the mask's
// child that holds it (the list's content, which its scroll or its view moves under the mask) holds it whole and
// reaches past the mask, and the text fits in the mask. A text outside its list's content, or in content that
// fits the mask, which nothing scrolls, stays cut however the player scrolls.
bool AScrollBringsIntoView(const std::string& mask, const std::string& row) {
  if (!row.starts_with(mask + "/")) return false;
  const std::size_t end = row.find('/', mask.size() + 1);
  const std::optional<Rect> seen = ScreenRectAt(mask);
  const std::optional<Rect> content = ScreenRectAt(row.substr(0, end));
  const std::optional<Rect> text = ScreenRectAt(row);
  if (!seen || !content || !text) return false;
  const bool withinTheContent =
      text->YMin() >= content->YMin() - kEdgeSlack && text->YMax() <= content->YMax() + kEdgeSlack;
  return withinTheContent && content->height > seen->height + kEdgeSlack && text->height <= seen->height;
}

// Whether the finding keeps to the row's bound, read from where the nodes stand now.
bool WithinBound(const ScreenCheckTable::Row& row, const ScreenScan::Finding& finding) {
  if (row.bound.empty()) return true;
  if (row.bound == kPointsAt) return PointsAtItsTarget(row, finding);
  const bool overTheWhole = row.bound == kOver && row.by.ends_with("/**");
  const std::optional<Rect> other = overTheWhole ? RootRect(row.by, finding.by) : ScreenRectAt(finding.by);
  if (!other) return false;
  if (row.bound == kScrolledOff)
    return CutAtTopOrBottom(finding.where, *other) && AScrollBringsIntoView(finding.by, finding.node);
  Node* root = RootNode(row.control, finding.node);
  if (root == nullptr) return false;
  if (row.bound == kUnder) return Inside(*other, ScreenRectOf(*root)) && DrawnOpaqueOver(*root, *other);
  return Holds(*other, ScreenRectOf(*root).Center());
}

}  // namespace

ScreenCheckTable ScreenCheckTable::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("No screen check table at " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

ScreenCheckTable ScreenCheckTable::Parse(const std::string& text) {
  ScreenCheckTable table;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line.front() == '#') continue;
    const auto columns = Columns(line);
    const bool known =
        (columns.size() == 5 &&
         (columns[0] == "except" || ((columns[0] == "edge" || columns[0] == "bar") && EdgeNamed(columns[1])) ||
          ((columns[0] == "icon" || columns[0] == "rest") && columns[1] == "-") ||
          (columns[0] == "passes" && (PositiveNumberIn(columns[1]) || columns[1] == kWithItsStep)))) ||
        (columns.size() == 6 && columns[0] == "except" && ByAndBound(columns[4]));
    if (!known) throw std::runtime_error("Screen check table line " + std::to_string(number) + " unreadable: " + line);
    const ByColumn by = columns.size() == 6 ? *ByAndBound(columns[4]) : ByColumn();
    table.rows_.push_back({columns[0], columns[1], columns[2], columns[3], by.by, columns.back(), by.bound, by.reach});
  }
  return table;
}

ScreenScan::Rules ScreenCheckTable::RulesFor(const std::string& screen) const {
  ScreenScan::Rules rules;
  for (const Row& row : rows_) {
    if (!NodeQuery::Matches(screen, row.screen)) continue;
    if (row.kind == "edge") rules.touchEdge.emplace_back(row.control, *EdgeNamed(row.rule));
    if (row.kind == "bar") rules.edgeBars.emplace_back(row.control, *EdgeNamed(row.rule));
    if (row.kind == "icon") rules.showIcon.push_back(row.control);
  }
  return rules;
}

std::optional<std::string> ScreenCheckTable::RestTestOf(const std::string& screen) const {
  for (const Row& row : rows_) {
    if (row.kind == "rest" && NodeQuery::Matches(screen, row.screen)) return row.control;
  }
  return std::nullopt;
}

std::optional<ScreenCheckTable::Passes> ScreenCheckTable::PassesWithin(const std::string& screen,
                                                                       const std::string& node) const {
  for (const Row& row : rows_) {
    if (row.kind == "passes" && NodeQuery::Matches(screen, row.screen) && NodeQuery::Matches(node, row.control))
      return Passes{PositiveNumberIn(row.rule)};
  }
  return std::nullopt;
}

bool ScreenCheckTable::Excuses(const std::string& screen, const ScreenScan::Finding& finding) const {
  for (const Row& row : rows_) {
    if (row.kind == "except" && row.rule == finding.rule && NodeQuery::Matches(screen, row.screen) &&
        NodeQuery::Matches(finding.node, row.control) &&
        (row.by.empty() || (!finding.by.empty() && NodeQuery::Matches(finding.by, row.by))) &&
        WithinBound(row, finding))
      return true;
  }
  return false;
}

}  // namespace Engine
