#include "engine/test/ScreenScan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/fx/BlurredImage.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/Controls.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

using Check = ScreenScan::Check;
using Finding = ScreenScan::Finding;

// An item that covers this share of the screen starts a layer.
constexpr float kLayerCover = 0.97F;
constexpr float kLayerAlpha = 0.3F;
// Below this alpha an item is not seen.
constexpr float kSeenAlpha = 0.05F;
// From this opacity a graphic hides what is beneath it.
constexpr float kSolid = 0.3F;
// From this opacity nothing beneath a graphic shows through it.
constexpr float kOpaque = 0.9F;
// Overlaps under this many pixels a side are rounding, not a fault.
constexpr float kSlack = 2;
// From this blur (pixels) a blurred picture of the screen hides what it shows.
constexpr float kBlurHides = 2;
// A picture this share of the screen's width across is a background or a bar, not an icon.
constexpr float kAcrossTheScreen = 0.9F;

struct SeenLabel {
  const DrawItem* item;
  std::size_t index;
  Label* label;
  Rect glyphs;  // what is drawn of the text, clipped
};

struct SeenControl {
  Node* node;
  Rect rect;                // where the whole control takes taps, unclipped
  std::vector<Rect> areas;  // each of its graphics' touch areas that make it up; none: its rectangle
  Rect seen;                // what is drawn of it, clipped
  std::size_t last;         // its last item in draw order
  bool opaque;              // something of it is drawn solid enough to hide what is beneath
  // What its masks (a list's viewport) leave of the screen; none for a control drawn unmasked.
  std::optional<Rect> masks;
};

struct Frame {
  const DrawList& shown;
  const RgbaImage& pixels;
  std::size_t from;
  Rect screen;
  Rect safe;
  // The safe area short of the bars drawn along its edges: what a screen standing on a banner fills.
  Rect room;
  float dp;
  std::vector<SeenLabel> labels;
  std::vector<SeenControl> controls;
  std::vector<Finding> findings;

  void Find(Check check, const char* rule, const Node& node, std::string text, const Rect& where,
            const Node* by = nullptr) {
    findings.push_back({check, rule, node.Path(), std::move(text), where, by != nullptr ? by->Path() : ""});
  }
};

Rect Clipped(const DrawItem& item) { return item.clip ? Rect::Intersect(item.bounds, *item.clip) : item.bounds; }

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

Rect Union(const Rect& a, const Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return Rect::FromMinMax({std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin())},
                          {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

bool Within(const Rect& inner, const Rect& outer) {
  return inner.XMin() >= outer.XMin() - kSlack && inner.YMin() >= outer.YMin() - kSlack &&
         inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

bool Overlapping(const Rect& a, const Rect& b) {
  const Rect both = Rect::Intersect(a, b);
  return both.width > kSlack && both.height > kSlack;
}

bool Related(const Node& a, const Node& b) { return &a == &b || a.IsChildOf(b) || b.IsChildOf(a); }

bool CoversTheScreen(const Rect& r, const Rect& screen) {
  const Rect on = Rect::Intersect(r, screen);
  return !Empty(on) && on.width * on.height >= kLayerCover * screen.width * screen.height;
}

// A blurred picture of the screen left at almost no blur shows what lies beneath it as it is.
bool ABlurOfNothing(const DrawItem& item) {
  const auto* blurred = item.node.Get() != nullptr ? item.node->GetComponent<BlurredImage>() : nullptr;
  if (blurred == nullptr || item.graphicType != blurred->TypeName()) return false;
  const BlurSource* source = blurred->ActiveSource();
  return source == nullptr || source->strength < kBlurHides;
}

// How much of what lies beneath the item it hides: its most opaque vertex, whose colour already
// carries its groups' alpha; nothing for a clear hit area or a blur of nothing.
float Opacity(const DrawItem& item) {
  if (ABlurOfNothing(item)) return 0;
  float most = 0;
  for (const MeshVertex& vertex : item.mesh.vertices) most = std::max(most, vertex.color.a);
  return most;
}

// A screen held to the safe area starts a layer as one over the whole screen does; a clear or
// faint item over the screen (a hit area, a tint, a blur left on at no strength) hides nothing.
std::size_t TopLayerStart(const DrawList& shown, const Rect& safe) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < shown.items.size(); ++i) {
    const DrawItem& item = shown.items[i];
    if (item.node.Get() != nullptr && item.node->GetComponent<Label>() == nullptr &&
        CoversTheScreen(Clipped(item), safe) && Opacity(item) >= kLayerAlpha)
      from = i;
  }
  return from;
}

std::string Rounded(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string PlainText(const std::string& text) {
  static const std::regex tags("<[^>]*>");
  std::string plain = std::regex_replace(text, tags, "");
  for (const std::string tail : {"\xe2\x80\xa6", "..."}) {
    if (plain.size() >= tail.size() && plain.ends_with(tail)) plain.resize(plain.size() - tail.size());
  }
  const auto first = plain.find_first_not_of(" \t\n");
  const auto last = plain.find_last_not_of(" \t\n");
  return first == std::string::npos ? std::string() : plain.substr(first, last - first + 1);
}

// The text with its no-break spaces (U+00A0, U+202F: French sets one before "!", "?", ":" and ";")
// read as the spaces they are.
std::string WithPlainSpaces(std::string text) {
  for (const std::string_view space : {"\xc2\xa0", "\xe2\x80\xaf"}) {
    for (auto at = text.find(space); at != std::string::npos; at = text.find(space, at + 1))
      text.replace(at, space.size(), " ");
  }
  return text;
}

// ---- What the frame shows ----

void CollectLabels(Frame& frame) {
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    Node* node = item.node.Get();
    if (node == nullptr || item.alpha < kSeenAlpha || !node->ActiveInHierarchy()) continue;
    auto* label = node->GetComponent<Label>();
    // A node may draw its own panel behind its text (a badge): that item is the text's background, not its text.
    if (label == nullptr || item.graphicType != label->TypeName() || !label->IsActiveAndEnabled() ||
        PlainText(label->Text()).empty())
      continue;
    const Rect glyphs = Clipped(item);
    if (Empty(Rect::Intersect(glyphs, frame.screen))) continue;
    frame.labels.push_back({&item, i, label, glyphs});
  }
}

// Where the hit test takes each graphic's taps on the screen (its touch area,
// unmasked), by the control the taps go to: a control's own graphics and
// those of its children that take no taps of their own.
std::map<const Node*, std::vector<Rect>> TouchAreas() {
  std::map<const Node*, std::vector<Rect>> areas;
  DrawOrder::ForEachGraphic([&](const GraphicVisit& at) {
    if (!at.graphic.RaycastTarget() || !CanvasGroup::EffectiveBlocksRaycasts(at.node)) return;
    Node* control = EventSystem::HandlerFor(&at.node, PointerEventKind::Click);
    if (control == nullptr) control = EventSystem::HandlerFor(&at.node, PointerEventKind::Down);
    if (control == nullptr) return;
    const Rect r = at.graphic.HitRect();
    Vec2 lo{1e30F, 1e30F}, hi{-1e30F, -1e30F};
    for (const Vec2 corner : {r.Min(), Vec2{r.XMin(), r.YMax()}, r.Max(), Vec2{r.XMax(), r.YMin()}}) {
      const Vec2 p = DrawOrder::Project(at.camera, at.world.MultiplyPoint({corner, 0}));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    areas[control].push_back(Rect::FromMinMax(lo, hi));
  });
  return areas;
}

void CollectControls(Frame& frame) {
  const std::map<const Node*, std::vector<Rect>> touchAreas = TouchAreas();
  // A control none of whose graphics the hit test takes is measured by its rectangle.
  const auto areasOf = [&](Node& node) {
    const auto areas = touchAreas.find(&node);
    return areas != touchAreas.end() ? areas->second : std::vector<Rect>{};
  };
  const auto touchRect = [&](Node& node) {
    Rect rect;
    for (const Rect& area : areasOf(node)) rect = Union(rect, area);
    return Empty(rect) ? NodeQuery({&node}, nullptr).ScreenRect() : rect;
  };
  std::vector<SeenControl> found;
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    if (item.alpha < kSeenAlpha || item.node.Get() == nullptr) continue;
    // A graphic under a group that lets taps through is never hit: no control takes a tap there.
    if (!CanvasGroup::EffectiveBlocksRaycasts(*item.node.Get())) continue;
    for (Node* at = item.node.Get(); at != nullptr; at = at->Parent()) {
      if (!TakesTouch(*at, PointerEventKind::Click) && !TakesTouch(*at, PointerEventKind::Down)) continue;
      const auto known = std::ranges::find(found, at, &SeenControl::node);
      const bool opaque = Opacity(item) >= kSolid;
      if (known == found.end()) {
        found.push_back({at, touchRect(*at), areasOf(*at), Clipped(item), i, opaque, item.clip});
      } else {
        known->seen = Union(known->seen, Clipped(item));
        known->last = i;
        known->opaque = known->opaque || opaque;
        known->masks = known->masks && item.clip ? std::optional(Union(*known->masks, *item.clip)) : std::nullopt;
      }
      break;
    }
  }
  for (SeenControl& control : found) {
    if (control.node->ActiveInHierarchy() && !Empty(Rect::Intersect(control.seen, frame.screen)))
      frame.controls.push_back(control);
  }
}

bool InAField(const Node& node) { return node.GetComponentInParent<InputField>() != nullptr; }

// ---- Contrast ----

double Luminance(Color c) {
  const auto channel = [](float v) {
    const double s = std::clamp<double>(v, 0, 1);
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

Color PixelColor(const RgbaImage& pixels, int x, int yFromTop) {
  const std::size_t at = (static_cast<std::size_t>(yFromTop) * pixels.width + x) * 4;
  return Color::FromBytes(pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]);
}

// The solid pictures drawn over a label's surroundings after it (a toast's
// card over a screen's header): their pixels are neither its text nor behind it.
std::vector<Rect> SolidPicturesOver(const Frame& frame, const SeenLabel& seen, const Rect& around) {
  std::vector<Rect> over;
  for (std::size_t i = seen.index + 1; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* node = item.node.Get();
    if (node == nullptr || Related(*node, seen.label->GetNode()) || Opacity(item) < 0.9F) continue;
    if (node->GetComponent<Label>() != nullptr) continue;
    const Rect both = Rect::Intersect(Clipped(item), around);
    if (!Empty(both)) over.push_back(both);
  }
  return over;
}

// The background behind a label: the pixels around its letters that no letter
// covers and no solid picture drawn later hides, the median by luminance.
std::optional<Color> Background(const Frame& frame, const SeenLabel& seen) {
  const Mesh& mesh = seen.item->mesh;
  std::vector<Rect> letters;
  for (std::size_t v = 0; v + 3 < mesh.vertices.size(); v += 4) {
    Vec2 lo = mesh.vertices[v].position, hi = lo;
    for (std::size_t k = v + 1; k < v + 4; ++k) {
      lo = {std::min(lo.x, mesh.vertices[k].position.x), std::min(lo.y, mesh.vertices[k].position.y)};
      hi = {std::max(hi.x, mesh.vertices[k].position.x), std::max(hi.y, mesh.vertices[k].position.y)};
    }
    letters.push_back(Rect::FromMinMax(lo, hi));
  }
  const float pad = std::max(2.0F, 0.15F * seen.glyphs.height);
  const Rect around = Rect::Intersect(
      Rect(seen.glyphs.x - pad, seen.glyphs.y - pad, seen.glyphs.width + 2 * pad, seen.glyphs.height + 2 * pad),
      Rect(0, 0, static_cast<float>(frame.pixels.width), static_cast<float>(frame.pixels.height)));
  const std::vector<Rect> hidden = SolidPicturesOver(frame, seen, around);
  std::vector<std::pair<double, Color>> behind;
  const int step = std::max(1, static_cast<int>(around.height / 40));
  for (int y = static_cast<int>(around.YMin()); y < static_cast<int>(around.YMax()); y += step) {
    for (int x = static_cast<int>(around.XMin()); x < static_cast<int>(around.XMax()); x += step) {
      const Vec2 p{x + 0.5F, y + 0.5F};
      const auto holds = [&](const Rect& r) { return r.Contains(p); };
      if (std::ranges::any_of(letters, holds) || std::ranges::any_of(hidden, holds)) continue;
      const Color c = PixelColor(frame.pixels, x, frame.pixels.height - 1 - y);
      behind.emplace_back(Luminance(c), c);
    }
  }
  if (behind.size() < 8) return std::nullopt;
  std::nth_element(behind.begin(), behind.begin() + static_cast<std::ptrdiff_t>(behind.size() / 2), behind.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return behind[behind.size() / 2].second;
}

// The colour the text's letters are drawn in (the darkest or lightest against the background).
Color InkOver(const SeenLabel& seen, Color background) {
  Color worst = seen.item->mesh.vertices.front().color;
  double worstRatio = 100;
  for (const MeshVertex& vertex : seen.item->mesh.vertices) {
    const Color c = vertex.color;
    const Color over{c.r * c.a + background.r * (1 - c.a), c.g * c.a + background.g * (1 - c.a),
                     c.b * c.a + background.b * (1 - c.a)};
    const double ratio = ScreenScan::ContrastRatio(over, background);
    if (ratio < worstRatio) {
      worstRatio = ratio;
      worst = over;
    }
  }
  return worst;
}

// An opaque graphic drawn over most of the letters: their pixels are not the text's. Through a
// see-through one the text still shows, and is read as it shows.
bool TextCovered(const Frame& frame, const SeenLabel& seen) {
  for (std::size_t i = seen.index + 1; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* node = item.node.Get();
    if (node == nullptr || Opacity(item) < kOpaque || Related(*node, seen.label->GetNode())) continue;
    const Rect both = Rect::Intersect(Clipped(item), seen.glyphs);
    if (!Empty(both) && both.width * both.height > 0.3F * seen.glyphs.width * seen.glyphs.height) return true;
  }
  return false;
}

bool LargeText(const Frame& frame, const SeenLabel& seen) {
  const Vec2 units = seen.label->GetNode().Rect().Size();
  const Rect box = NodeQuery({&seen.label->GetNode()}, nullptr).ScreenRect();
  const float scale = units.y > 0 ? box.height / units.y : 1;
  const float pixels = seen.label->Layout().fontSize * scale;
  // 18 points, or 14 bold: 24 dp and 18.7 dp.
  return pixels >= 24 * frame.dp || (seen.label->bold && pixels >= 18.66F * frame.dp);
}

// A label on a control that takes no taps now (a locked task's cost, a button waiting for its
// word): an inactive control's text is drawn faded to say so, and is held to no contrast.
bool OnAnInactiveControl(const Label& label) {
  const auto* control = label.GetNode().GetComponentInParent<Selectable>();
  return control != nullptr && !control->IsInteractable();
}

void CheckContrast(Frame& frame) {
  if (frame.pixels.IsEmpty()) return;
  for (const SeenLabel& seen : frame.labels) {
    if (seen.item->mesh.vertices.empty() || TextCovered(frame, seen) || OnAnInactiveControl(*seen.label)) continue;
    const auto background = Background(frame, seen);
    if (!background) continue;
    const double ratio = ScreenScan::ContrastRatio(InkOver(seen, *background), *background);
    const double least = LargeText(frame, seen) ? ScreenScan::kLargeTextContrast : ScreenScan::kNormalTextContrast;
    if (ratio < least)
      frame.Find(Check::Contrast, "contrast", seen.label->GetNode(),
                 "\"" + PlainText(seen.label->Text()) + "\" has contrast " + Rounded(ratio) + ":1, below " +
                     Rounded(least) + ":1",
                 seen.glyphs);
  }
}

// ---- Touch targets ----

void CheckTouchTargets(Frame& frame) {
  const float least = frame.dp * 48;
  for (const SeenControl& control : frame.controls) {
    const float side = std::min(control.rect.width, control.rect.height);
    if (side + 0.5F < least)
      frame.Find(Check::TouchTarget, "touch-target", *control.node,
                 "short side " + std::to_string(static_cast<int>(std::round(side))) + " px, below 48 dp (" +
                     std::to_string(static_cast<int>(std::round(least))) + " px)",
                 control.rect);
  }
}

// ---- Covered, overlapping, placed ----

// The taker, or what holds it short of what holds the control too, covers the safe area (a
// screen held there, or the whole screen): a modal layer (a tutorial's spotlight, a dialog)
// meant to cover what lies beneath.
bool ModalOver(const Frame& frame, const Node& taker, const Node& control) {
  for (const Node* at = &taker; at != nullptr && !control.IsChildOf(*at); at = at->Parent()) {
    if (CoversTheScreen(NodeQuery({const_cast<Node*>(at)}, nullptr).ScreenRect(), frame.room)) return true;
  }
  return false;
}

// What takes a tap at `at`: the handler of the top hit, else the hit itself.
Node* TakerAt(Vec2 at) {
  Node* hit = EventSystem::Main().TopHit(at);
  if (hit == nullptr) return nullptr;
  Node* taker = EventSystem::HandlerFor(hit, PointerEventKind::Click);
  if (taker == nullptr) taker = EventSystem::HandlerFor(hit, PointerEventKind::Down);
  return taker != nullptr ? taker : hit;
}

// One graphic's touch area: whether a finding was made.
bool CheckTouchArea(Frame& frame, const SeenControl& control, const Rect& own, const Rect& touch) {
  // The hit test takes no tap where the control's masks hide it.
  const Rect area = control.masks ? Rect::Intersect(touch, *control.masks) : touch;
  if (Empty(area) || Within(area, own)) return false;
  const float x[3] = {area.XMin() + 1, area.Center().x, area.XMax() - 1};
  const float y[3] = {area.YMin() + 1, area.Center().y, area.YMax() - 1};
  for (const float px : x) {
    for (const float py : y) {
      const Vec2 at{px, py};
      if (own.Contains(at) || !frame.screen.Contains(at)) continue;
      Node* taker = TakerAt(at);
      if (taker == nullptr || Related(*taker, *control.node) || ModalOver(frame, *taker, *control.node)) continue;
      frame.Find(Check::Covered, "touch-area", *control.node, "taps at its touch area's edge go to " + taker->Path(),
                 area, taker);
      return true;
    }
  }
  return false;
}

// A touch area grown past the control's own rectangle must take its taps
// there too: its corners and the middles of its sides, those on the screen.
// Each graphic's area is its own: together they need not fill a rectangle.
void CheckTouchArea(Frame& frame, const SeenControl& control) {
  const Rect own = NodeQuery({control.node}, nullptr).ScreenRect();
  for (const Rect& each : control.areas.empty() ? std::vector<Rect>{control.rect} : control.areas) {
    if (CheckTouchArea(frame, control, own, each)) return;
  }
}

// Where a finger taps a control: its middle, and the middles of its quarters' outer halves, each
// where its own touch areas take taps (its rectangle, when none do).
std::vector<Vec2> TapPoints(const SeenControl& control, const Rect& seen) {
  std::vector<Vec2> points;
  for (const float fx : {0.5F, 0.2F, 0.8F}) {
    for (const float fy : {0.5F, 0.2F, 0.8F}) {
      const Vec2 p{seen.x + fx * seen.width, seen.y + fy * seen.height};
      const auto holds = [&p](const Rect& r) { return r.Contains(p); };
      if (control.areas.empty() ? control.rect.Contains(p) : std::ranges::any_of(control.areas, holds))
        points.push_back(p);
    }
  }
  return points;
}

// A control drawn wholly within another (a card's edit button) stands on it as a part of it: the
// player sees where one ends and the other goes on.
bool StandsOn(const Frame& frame, const Node& taker, const SeenControl& control) {
  const auto seen = std::ranges::find(frame.controls, &taker, &SeenControl::node);
  return seen != frame.controls.end() && Within(seen->seen, control.seen) && !Within(control.seen, seen->seen);
}

// A control whose taps go elsewhere where a finger lands on it, in its middle or towards an edge: a
// panel or another control drawn over part of it.
void CheckTapsReachIt(Frame& frame, const SeenControl& control) {
  const Rect seen = Rect::Intersect(control.seen, frame.screen);
  // An underlay that closes its dialog lies under the dialog's panel by design.
  if (seen.width < 4 || seen.height < 4 || CoversTheScreen(control.rect, frame.room)) return;
  bool middle = true;
  for (const Vec2 at : TapPoints(control, seen)) {
    Node* taker = TakerAt(at);
    const bool inTheMiddle = std::exchange(middle, false);
    if (taker == nullptr || Related(*taker, *control.node) || ModalOver(frame, *taker, *control.node) ||
        (!inTheMiddle && StandsOn(frame, *taker, control)))
      continue;
    frame.Find(Check::Covered, "covered", *control.node,
               (inTheMiddle ? "its taps go to " : "taps towards its edge go to ") + taker->Path(), seen, taker);
    return;
  }
  CheckTouchArea(frame, control);
}

void CheckCovered(Frame& frame) {
  for (const SeenControl& control : frame.controls) CheckTapsReachIt(frame, control);
  for (const SeenControl& control : frame.controls) {
    // A see-through hit area over a picture covers nothing.
    if (!control.opaque) continue;
    for (const SeenLabel& seen : frame.labels) {
      if (control.last <= seen.index || Related(*control.node, seen.label->GetNode())) continue;
      if (Overlapping(control.seen, seen.glyphs))
        frame.Find(Check::Covered, "covers-text", *control.node,
                   "drawn over \"" + PlainText(seen.label->Text()) + "\" (" + seen.label->GetNode().Path() + ")",
                   Rect::Intersect(control.seen, seen.glyphs), &seen.label->GetNode());
    }
  }
}

// An opaque picture that is no control nor part of one (an icon, a ribbon, a badge), and no
// background across the screen.
bool APicture(const Frame& frame, const DrawItem& item) {
  const Node* node = item.node.Get();
  if (node == nullptr || node->GetComponent<Label>() != nullptr || Opacity(item) < kOpaque) return false;
  if (Clipped(item).width >= kAcrossTheScreen * frame.room.width) return false;
  for (const Node* at = node; at != nullptr; at = at->Parent()) {
    if (TakesTouch(*at, PointerEventKind::Click) || TakesTouch(*at, PointerEventKind::Down)) return false;
  }
  return true;
}

// A picture drawn over part of a text, or of a control, that is not its own: the player sees it
// hide letters or a piece of the button. One over all of it hides it whole, as a toast's card
// hides what lies beneath it, and a dialog's panel lies over the shade that closes it by design.
void CheckPicturesOver(Frame& frame) {
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    if (item.alpha < kSeenAlpha || !APicture(frame, item)) continue;
    const Node& picture = *item.node.Get();
    const Rect drawn = Clipped(item);
    for (const SeenLabel& seen : frame.labels) {
      if (seen.index >= i || Related(picture, seen.label->GetNode()) || !Overlapping(drawn, seen.glyphs) ||
          Within(seen.glyphs, drawn))
        continue;
      frame.Find(Check::Covered, "covers-text", picture,
                 "drawn over \"" + PlainText(seen.label->Text()) + "\" (" + seen.label->GetNode().Path() + ")",
                 Rect::Intersect(drawn, seen.glyphs), &seen.label->GetNode());
    }
    for (const SeenControl& control : frame.controls) {
      if (control.last >= i || Related(picture, *control.node) || !Overlapping(drawn, control.seen) ||
          Within(control.seen, drawn) || CoversTheScreen(control.rect, frame.room))
        continue;
      frame.Find(Check::Covered, "covers-control", picture, "drawn over part of " + control.node->Path(),
                 Rect::Intersect(drawn, control.seen), control.node);
    }
  }
}

// A copy of a label drawn a little off it, a shadow or an outline.
bool ShadowOf(const SeenLabel& a, const SeenLabel& b) {
  return a.label->Text() == b.label->Text() && std::abs(a.glyphs.x - b.glyphs.x) < 0.2F * a.glyphs.height &&
         std::abs(a.glyphs.y - b.glyphs.y) < 0.2F * a.glyphs.height;
}

// An opaque graphic drawn after the label, not of it, over all of `where`:
// there the label is not seen (a toast's card over the screen beneath).
bool HiddenAt(const Frame& frame, const SeenLabel& seen, const Rect& where) {
  for (std::size_t i = seen.index + 1; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* node = item.node.Get();
    if (node == nullptr || node->GetComponent<Label>() != nullptr || Related(*node, seen.label->GetNode())) continue;
    if (Opacity(item) >= kOpaque && Within(where, Clipped(item))) return true;
  }
  return false;
}

// A label's letters as drawn, along their baseline and across it: a turned
// label's upright box holds much that is not its text.
struct TextBox {
  Vec2 centre;
  Vec2 axis[2];  // unit vectors: along the baseline, across it
  float half[2];
};

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// None for a label whose letters stand upright (the upright box is the text's) or that draws none.
std::optional<TextBox> TurnedText(const SeenLabel& seen) {
  const auto& vertices = seen.item->mesh.vertices;
  if (vertices.size() < 4) return std::nullopt;
  // A letter's quad runs from its bottom-left corner up (1) and along the baseline (3).
  const Vec2 along = vertices[3].position - vertices[0].position;
  const float length = std::sqrt(Dot(along, along));
  if (length <= 0 || std::abs(along.y) < 0.01F * length) return std::nullopt;
  TextBox box{{}, {along * (1 / length), Vec2{-along.y, along.x} * (1 / length)}, {}};
  float lo[2] = {1e30F, 1e30F}, hi[2] = {-1e30F, -1e30F};
  for (const MeshVertex& vertex : vertices) {
    for (int k = 0; k < 2; ++k) {
      lo[k] = std::min(lo[k], Dot(vertex.position, box.axis[k]));
      hi[k] = std::max(hi[k], Dot(vertex.position, box.axis[k]));
    }
  }
  for (int k = 0; k < 2; ++k) box.half[k] = (hi[k] - lo[k]) / 2;
  box.centre = box.axis[0] * ((lo[0] + hi[0]) / 2) + box.axis[1] * ((lo[1] + hi[1]) / 2);
  return box;
}

TextBox UprightText(const Rect& glyphs) {
  return {glyphs.Center(), {{1, 0}, {0, 1}}, {glyphs.width / 2, glyphs.height / 2}};
}

// Two boxes overlap by more than the slack unless one of their four axes parts them.
bool Overlapping(const TextBox& a, const TextBox& b) {
  const Vec2 apart = b.centre - a.centre;
  for (const TextBox* box : {&a, &b}) {
    for (const Vec2 axis : box->axis) {
      const auto reach = [&axis](const TextBox& t) {
        return t.half[0] * std::abs(Dot(t.axis[0], axis)) + t.half[1] * std::abs(Dot(t.axis[1], axis));
      };
      if (reach(a) + reach(b) - std::abs(Dot(apart, axis)) <= kSlack) return false;
    }
  }
  return true;
}

// Turned labels (a wheel's wedges) are compared by their turned text.
bool TextOverlaps(const SeenLabel& a, const SeenLabel& b) {
  if (!Overlapping(a.glyphs, b.glyphs)) return false;
  const auto turnedA = TurnedText(a);
  const auto turnedB = TurnedText(b);
  if (!turnedA && !turnedB) return true;
  return Overlapping(turnedA.value_or(UprightText(a.glyphs)), turnedB.value_or(UprightText(b.glyphs)));
}

void CheckLabelsOverlap(Frame& frame) {
  for (std::size_t i = 0; i < frame.labels.size(); ++i) {
    for (std::size_t j = i + 1; j < frame.labels.size(); ++j) {
      const SeenLabel& a = frame.labels[i];
      const SeenLabel& b = frame.labels[j];
      if (Related(a.label->GetNode(), b.label->GetNode()) || ShadowOf(a, b) || !TextOverlaps(a, b)) continue;
      const Rect both = Rect::Intersect(a.glyphs, b.glyphs);
      if (HiddenAt(frame, a, both) || HiddenAt(frame, b, both)) continue;
      frame.Find(Check::Covered, "labels-overlap", b.label->GetNode(),
                 "\"" + PlainText(b.label->Text()) + "\" overlaps \"" + PlainText(a.label->Text()) + "\" (" +
                     a.label->GetNode().Path() + ")",
                 both);
    }
  }
}

void CheckPlaced(Frame& frame, const Node& node, const Rect& seen) {
  if (!Within(seen, frame.screen)) {
    frame.Find(Check::Covered, "off-screen", node, "reaches past the screen's edge", seen);
  } else if (!Within(seen, frame.safe)) {
    frame.Find(Check::Covered, "under-inset", node, "lies under the safe area's inset", seen);
  }
}

// Each graphic of a control or a label that shows on the screen: one wholly off it (a pager's other pages) is not seen.
void CheckPlacement(Frame& frame) {
  std::set<const Node*> placed;
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* node = item.node.Get();
    if (node == nullptr || item.alpha < kSeenAlpha || placed.contains(node)) continue;
    const bool label = std::ranges::any_of(frame.labels, [&](const SeenLabel& l) { return l.item == &item; });
    const bool control = std::ranges::any_of(frame.controls, [&](const SeenControl& c) { return c.node == node; });
    const Rect seen = Clipped(item);
    if ((!label && !control) || Empty(Rect::Intersect(seen, frame.screen))) continue;
    placed.insert(node);
    CheckPlaced(frame, *node, seen);
  }
}

std::vector<Node*> Matching(const std::string& glob) {
  std::vector<Node*> found;
  const auto parts = NodeQuery::SplitPath(glob);
  for (Node* root : World::Main().Roots()) {
    std::vector<Node*> open{root};
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      if (!node->ActiveSelf()) continue;
      if (NodeQuery::MatchesParts(NodeQuery::SplitPath(node->Path()), parts)) found.push_back(node);
      for (Node* child : node->Children()) open.push_back(child);
    }
  }
  return found;
}

// Whether something of the node's subtree is drawn in the top layer; the union of what is.
Rect DrawnOf(const Frame& frame, const Node& node) {
  Rect drawn;
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* at = item.node.Get();
    if (at != nullptr && item.alpha >= kSeenAlpha && (at == &node || at->IsChildOf(node)))
      drawn = Union(drawn, Clipped(item));
  }
  return drawn;
}

// The screen, short of the bars drawn on that edge: what stands on the edge stands on them.
Rect EdgeOf(const Frame& frame, const ScreenScan::Rules& rules, ScreenScan::Edge edge) {
  Vec2 min = frame.screen.Min();
  Vec2 max = frame.screen.Max();
  for (const auto& [glob, barEdge] : rules.edgeBars) {
    if (barEdge != edge) continue;
    for (Node* bar : Matching(glob)) {
      if (Empty(DrawnOf(frame, *bar))) continue;
      const Rect r = NodeQuery({bar}, nullptr).ScreenRect();
      if (edge == ScreenScan::Edge::Top) max.y = std::min(max.y, r.YMin());
      if (edge == ScreenScan::Edge::Bottom) min.y = std::max(min.y, r.YMax());
      if (edge == ScreenScan::Edge::Left) min.x = std::max(min.x, r.XMax());
      if (edge == ScreenScan::Edge::Right) max.x = std::min(max.x, r.XMin());
    }
  }
  return Rect::FromMinMax(min, max);
}

// The safe area short of the bars drawn on its edges: a screen that stands on a banner fills it as one
// without a banner fills the safe area.
Rect RoomOf(const Frame& frame, const ScreenScan::Rules& rules) {
  Rect room = frame.safe;
  for (const ScreenScan::Edge edge :
       {ScreenScan::Edge::Top, ScreenScan::Edge::Bottom, ScreenScan::Edge::Left, ScreenScan::Edge::Right})
    room = Rect::Intersect(room, EdgeOf(frame, rules, edge));
  return Empty(room) ? frame.safe : room;
}

// The first item of the node's subtree drawn in the top layer, or none.
std::optional<std::size_t> FirstDrawnOf(const Frame& frame, const Node& node) {
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* at = item.node.Get();
    if (at != nullptr && item.alpha >= kSeenAlpha && (at == &node || at->IsChildOf(node))) return i;
  }
  return std::nullopt;
}

bool OfAControl(const Frame& frame, const Node& node) {
  return std::ranges::any_of(frame.controls, [&node](const SeenControl& c) { return Related(node, *c.node); });
}

// A bar the platform draws over the game (a banner) hides what it is drawn over: a control partly
// under it is covered though its middle still takes taps, and so is a text (a price line) or an
// icon. A layer over the whole screen (a dialog's underlay, a shade) lies under it by design, as it
// lies under its own dialog, and so does a background across the screen.
void CheckUnderBar(Frame& frame, const Node& bar) {
  const auto first = FirstDrawnOf(frame, bar);
  if (!first) return;
  const Rect drawn = DrawnOf(frame, bar);
  const auto find = [&](const Node& node, const Rect& seen) {
    frame.Find(Check::Covered, "under-bar", node, "lies under " + bar.Path(), Rect::Intersect(seen, drawn), &bar);
  };
  for (const SeenControl& control : frame.controls) {
    if (control.last >= *first || Related(*control.node, bar) || !Overlapping(control.seen, drawn) ||
        CoversTheScreen(control.rect, frame.room))
      continue;
    find(*control.node, control.seen);
  }
  std::set<const Node*> found;
  for (std::size_t i = frame.from; i < *first; ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* node = item.node.Get();
    if (node == nullptr || item.alpha < kSeenAlpha || found.contains(node) || Related(*node, bar) ||
        OfAControl(frame, *node) || !Overlapping(Clipped(item), drawn))
      continue;
    const bool text = std::ranges::any_of(frame.labels, [&item](const SeenLabel& l) { return l.item == &item; });
    const bool icon = node->GetComponent<Label>() == nullptr && Opacity(item) >= kSolid &&
                      Clipped(item).width < kAcrossTheScreen * frame.room.width;
    if (!text && !icon) continue;
    found.insert(node);
    find(*node, Clipped(item));
  }
}

void CheckUnderBars(Frame& frame, const ScreenScan::Rules& rules) {
  for (const auto& [glob, edge] : rules.edgeBars) {
    for (const Node* bar : Matching(glob)) CheckUnderBar(frame, *bar);
  }
}

void CheckEdges(Frame& frame, const ScreenScan::Rules& rules) {
  static const char* const kEdgeNames[] = {"top", "bottom", "left", "right"};
  for (const auto& [glob, edge] : rules.touchEdge) {
    const Rect stand = EdgeOf(frame, rules, edge);
    for (Node* node : Matching(glob)) {
      if (Empty(DrawnOf(frame, *node))) continue;
      const Rect r = NodeQuery({node}, nullptr).ScreenRect();
      const float gap = edge == ScreenScan::Edge::Top      ? stand.YMax() - r.YMax()
                        : edge == ScreenScan::Edge::Bottom ? r.YMin() - stand.YMin()
                        : edge == ScreenScan::Edge::Left   ? r.XMin() - stand.XMin()
                                                           : stand.XMax() - r.XMax();
      if (std::abs(gap) > kSlack)
        frame.Find(Check::Covered, "edge", *node,
                   "stands " + std::to_string(static_cast<int>(std::round(gap))) + " px off the " +
                       kEdgeNames[static_cast<int>(edge)] + " edge",
                   r);
    }
  }
}

// ---- Clipped text ----

// Part of the label's box lies past its masks: a row half scrolled out of its list.
bool CutByAMask(const SeenLabel& seen) { return seen.item->clip && !Within(seen.item->bounds, *seen.item->clip); }

// The viewport of each list the node lies in.
std::set<const Node*> ViewportsAround(const Node& node) {
  std::set<const Node*> viewports;
  for (const Node* at = &node; at != nullptr; at = at->Parent()) {
    if (const auto* list = at->GetComponent<ScrollRect>())
      viewports.insert(list->viewport.Get() != nullptr ? list->viewport.Get() : at);
  }
  return viewports;
}

// The mask that cuts the label's letters, none when none does or only a list's viewport does: a
// row half scrolled out of its list is cut by the list's edge, which it leaves as it scrolls in,
// where a mask of its own (a row's, a card's) cuts it wherever it scrolls.
const Node* MaskCutting(const SeenLabel& seen) {
  if (!CutByAMask(seen)) return nullptr;
  const Node& node = seen.label->GetNode();
  const std::set<const Node*> viewports = ViewportsAround(node);
  for (const Node* at = &node; at != nullptr; at = at->Parent()) {
    const auto* mask = at->GetComponent<RectMask>();
    if (mask == nullptr || !mask->IsActiveAndEnabled() || viewports.contains(at)) continue;
    if (!Within(seen.item->bounds, NodeQuery({const_cast<Node*>(at)}, nullptr).ScreenRect())) return at;
  }
  return nullptr;
}

// Whether the text holds a name of `name`'s at `at`, not part of a longer word.
bool WordAt(const std::string& text, std::size_t at, std::size_t length) {
  const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  return (at == 0 || !letter(text[at - 1])) && (at + length == text.size() || !letter(text[at + length]));
}

// The text with each name a player typed (a team's, the account's) read as a plain word: what a
// name holds (a number, a capital in the middle) is the player's, no fault of the screen's.
std::string WithTypedNamesAsWords(std::string plain, const ScreenScan::Rules& rules) {
  for (const std::string& typed : rules.typedNames) {
    const std::string name = PlainText(typed);
    if (name.size() < 2) continue;
    for (std::size_t at = plain.find(name); at != std::string::npos; at = plain.find(name, at + 1)) {
      if (WordAt(plain, at, name.size())) plain.replace(at, name.size(), "name");
    }
  }
  return plain;
}

// The label shows a name a player typed, whole or cut short with an ellipsis.
bool ShowsATypedName(const Label& label, const std::string& plain, const ScreenScan::Rules& rules) {
  const bool cut = label.Text().ends_with("\xe2\x80\xa6") || label.Text().ends_with("...");
  return std::ranges::any_of(rules.typedNames, [&](const std::string& typed) {
    const std::string name = PlainText(typed);
    return name == plain || (cut && !plain.empty() && name.starts_with(plain));
  });
}

void CheckClipped(Frame& frame, const ScreenScan::Rules& rules) {
  static const std::regex internal(
      "^([A-Z][a-z0-9]+([A-Z][A-Za-z0-9]*)+|[a-z][a-z0-9]*([A-Z][A-Za-z0-9]*)+|[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+)$");
  for (const SeenLabel& seen : frame.labels) {
    const Node& node = seen.label->GetNode();
    // A label another dialog's opaque panel hides is not seen.
    if (HiddenAt(frame, seen, seen.glyphs)) continue;
    const std::string plain = PlainText(seen.label->Text());
    const std::string read = WithTypedNamesAsWords(plain, rules);
    // What a player types may read like a code name; a field never scrolls its text, so its fit counts.
    if (!InAField(node) && std::regex_match(read, internal) && !ShowsATypedName(*seen.label, plain, rules))
      frame.Find(Check::ClippedText, "internal-name", node, "shows the internal name \"" + plain + "\"", seen.glyphs);
    const Label& label = *seen.label;
    // A script with spaces between its words breaks a line at a space, never inside a word; a typed
    // name may hold no space to break at, nor a masked text (a password's dots, the localization check's
    // asterisks).
    const bool masked = WithPlainSpaces(plain).find_first_not_of("* ") == std::string::npos;
    if (label.Layout().brokeWord && read == plain && !masked)
      frame.Find(Check::ClippedText, "broken-word", node, "\"" + plain + "\" breaks a word between its letters",
                 seen.glyphs);
    // A row of a list is held to its box as any label; its list's edge cuts it only until it scrolls in.
    if (!label.Layout().fits && label.overflow != TextOverflow::Ellipsis) {
      frame.Find(Check::ClippedText, "clipped", node,
                 "\"" + plain + "\" does not fit its box" +
                     (label.overflow == TextOverflow::Truncate ? " and is cut" : " and overflows it"),
                 seen.glyphs);
    } else if (const Node* mask = MaskCutting(seen)) {
      frame.Find(Check::ClippedText, "clipped", node, "\"" + plain + "\" is cut by the mask of " + mask->Path(),
                 seen.glyphs, mask);
    }
  }
}

// ---- Values ----

// A number as a culture writes it: digits grouped by a comma, a point, a no-break or a narrow
// no-break space (U+00A0, U+202F: "12 500" in French), with a decimal comma or point.
constexpr const char* kNumber = "\\d+(?:(?:[,.]|\xc2\xa0|\xe2\x80\xaf)\\d+)*";

// The value of a number kNumber matched. Its last comma or point marks the decimals when other
// than three digits follow it ("1,5") or another mark groups the digits before it ("12.500,5");
// else, as every other mark, it groups them ("12,500"), the reading a game's counts almost always mean.
double Number(const std::string& text) {
  std::vector<std::string> runs(1);
  std::vector<char> marks;  // what stood before each run but the first: ',', '.' or ' ' for either space
  for (std::size_t i = 0; i < text.size();) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
      runs.back() += text[i++];
      continue;
    }
    marks.push_back(text[i] == ',' || text[i] == '.' ? text[i] : ' ');
    i += text[i] == ',' || text[i] == '.' ? 1 : text.compare(i, 2, "\xc2\xa0") == 0 ? 2 : 3;
    runs.emplace_back();
  }
  std::string decimals;
  if (!marks.empty() && marks.back() != ' ') {
    const bool groupedByAnother = marks.size() > 1 && marks[marks.size() - 2] != marks.back();
    if (runs.back().size() != 3 || groupedByAnother) {
      decimals = runs.back();
      runs.pop_back();
    }
  }
  std::string digits;
  for (const std::string& run : runs) digits += run;
  return std::stod(digits + (decimals.empty() ? "" : "." + decimals));
}

// A small graphic beside the text (an icon), or a badge it sits on.
bool BesideAnIcon(const Frame& frame, const SeenLabel& seen) {
  const float h = seen.glyphs.height;
  const Rect near(seen.glyphs.x - 2.5F * h, seen.glyphs.y - 1.5F * h, seen.glyphs.width + 5 * h, 4 * h);
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* node = item.node.Get();
    if (node == nullptr || item.alpha < kSeenAlpha || node->GetComponent<Label>() != nullptr) continue;
    // An icon hidden by the label's own masks (a row scrolling out of its list) stands beside it still.
    const Rect r = item.clip && seen.item->clip && *item.clip == *seen.item->clip ? item.bounds : Clipped(item);
    const float shortSide = std::min(r.width, r.height);
    const float longSide = std::max(r.width, r.height);
    if (!Overlapping(r, near) || longSide > 6 * h || shortSide < 0.4F * h) continue;
    const bool behind = Within(seen.glyphs, r);
    if (!behind || longSide <= 1.6F * shortSide) return true;
  }
  return false;
}

// A space between words or before a mark: an ASCII one, or a no-break one ("12 500 !" in French).
constexpr const char* kSpace = "(?:\\s|\xc2\xa0|\xe2\x80\xaf)";

// An amount a sentence gives with no word for what it counts after it, read whole as the culture groups it.
std::optional<std::string> LoneAmountIn(const std::string& plain) {
  // "x100", "+100", "100x": a bare number may be a level or an id, a marked one is an amount.
  static const std::regex alone(std::string("^([+x\xc3\x97]\\s*") + kNumber + "[KkMm]?|" + kNumber +
                                "[KkMm]?\\s*[x\xc3\x97])$");
  if (std::regex_match(plain, alone)) return plain;
  // In a sentence a point ends it or writes a version ("v0.1.2"): commas and no-break spaces join the digits.
  static const std::string inWords = "\\d+(?:(?:,|\xc2\xa0|\xe2\x80\xaf)\\d+)*";
  static const std::regex inSentence("(^|[^\\d:/.,#])(" + inWords + ")(?=" + kSpace + "*([.!?,;](" + kSpace + "|$)|$|" +
                                     kSpace + "+(to|for|and|or|from|with|is|are|was|will|now)\\b))");
  static const std::regex counter(
      "(level|round|day|stage|season|rank|no\\.?|chapter|step|part|wave|tier|rung|world|top|page|of|score|"
      "points?|match|game|turn|version|room|table)\\s*$",
      std::regex::icase);
  static const std::regex space(kSpace);
  if (std::distance(std::sregex_iterator(plain.begin(), plain.end(), space), std::sregex_iterator()) < 2)
    return std::nullopt;
  for (std::sregex_iterator it(plain.begin(), plain.end(), inSentence), end; it != end; ++it) {
    const std::string before = plain.substr(0, static_cast<std::size_t>(it->position(2)));
    if (!std::regex_search(before, counter)) return (*it)[2].str();
  }
  return std::nullopt;
}

// Whether every number of the text is written as a place in one of the sample languages: an ordinal (English
// "1st", "22nd", "1,001st"; French "1er", "1re", "2e", "2ème"), a rank marked as one ("#3", "n° 3"), or the
// whole text a number or a range of them ("3", "4 - 10"), as a list's rank column writes places in a language
// whose ordinals the game leaves bare.
bool ReadsAsPlaces(const std::string& plain) {
  static const std::string dash = std::string("(?:-|\xe2\x80\x93)");
  static const std::regex bare(std::string("^") + kSpace + "*" + kNumber + "(?:" + kSpace + "*" + dash + kSpace + "*" +
                               kNumber + ")?" + kSpace + "*$");
  if (std::regex_match(plain, bare)) return true;
  static const std::regex number(kNumber);
  static const std::regex marked(std::string("(?:#|\\bn\xc2\xb0|\\bn\xc2\xba|\\bno\\.?)") + kSpace + "*$",
                                 std::regex::icase);
  static const std::regex ordinal("^(?:st|nd|rd|th|er|re|e|\xc3\xa8me|eme|\xe1\xb5\x89)(?![A-Za-z])",
                                  std::regex::icase);
  bool any = false;
  for (std::sregex_iterator it(plain.begin(), plain.end(), number), end; it != end; ++it) {
    any = true;
    const auto at = static_cast<std::size_t>(it->position());
    const std::string before = plain.substr(0, at);
    const std::string after = plain.substr(at + static_cast<std::size_t>(it->length()));
    if (!std::regex_search(before, marked) && !std::regex_search(after, ordinal)) return false;
  }
  return any;
}

bool WritesPlaces(const Node& label, const std::string& plain, const ScreenScan::Rules& rules) {
  return std::ranges::find(rules.places, label.Path()) != rules.places.end() && ReadsAsPlaces(plain);
}

// The first number the text writes as an English ordinal ("4th", "1,001st"), when the game writes in another
// language, whose ordinals the game leaves bare; none in English or when the language is not known.
std::optional<std::string> ForeignOrdinalIn(const std::string& plain, const ScreenScan::Rules& rules) {
  if (rules.language.empty() || rules.language.starts_with("en")) return std::nullopt;
  static const std::regex english(std::string("(^|[^A-Za-z0-9])(") + kNumber + "(?:st|nd|rd|th))(?![A-Za-z])",
                                  std::regex::icase);
  std::smatch found;
  if (!std::regex_search(plain, found, english)) return std::nullopt;
  return found[2].str();
}

void CheckValues(Frame& frame, const ScreenScan::Rules& rules) {
  static const std::regex fraction(std::string("(^|[^\\d/.,:])(") + kNumber + ")\\s*/\\s*(" + kNumber + ")(?![\\d/])");
  for (const SeenLabel& seen : frame.labels) {
    const Node& node = seen.label->GetNode();
    if (InAField(node)) continue;
    const std::string plain = PlainText(seen.label->Text());
    // What a name holds counts nothing ("Welcome to LANTERN500!").
    const std::string read = WithTypedNamesAsWords(plain, rules);
    std::smatch shown;
    if (std::regex_search(read, shown, fraction)) {
      const double n = Number(shown[2].str());
      const double m = Number(shown[3].str());
      if (m == 0 || n > m)
        frame.Find(
            Check::ValueRange, "n-over-m", node,
            "shows " + shown[2].str() + "/" + shown[3].str() + (m == 0 ? ", a total of none" : ", above its total"),
            seen.glyphs);
      continue;
    }
    if (const auto ordinal = ForeignOrdinalIn(read, rules))
      frame.Find(Check::ValueRange, "foreign-ordinal", node,
                 "\"" + plain + "\" writes " + *ordinal + " as an English ordinal in a game set to " + rules.language,
                 seen.glyphs);
    // What a mask cuts of the label may be its icon's side; it shows whole once scrolled in.
    const auto amount = LoneAmountIn(read);
    if (amount && !CutByAMask(seen) && !BesideAnIcon(frame, seen) && !WritesPlaces(node, read, rules))
      frame.Find(Check::ValueRange, "lone-amount", node,
                 "\"" + plain + "\" shows " + *amount + " with neither its resource's name nor its icon", seen.glyphs);
  }
}

// A picture, not a plain shape: a loaded image, or a badge's mark.
bool ShowsAnIcon(const Frame& frame, const Node& holder) {
  for (std::size_t i = frame.from; i < frame.shown.items.size(); ++i) {
    const DrawItem& item = frame.shown.items[i];
    const Node* at = item.node.Get();
    if (at == nullptr || item.alpha < kSeenAlpha || (at != &holder && !at->IsChildOf(holder))) continue;
    if (at->GetComponent<Label>() != nullptr) return true;
    if (item.texture && !item.texture->Name().empty() && item.texture->Name() != "Placeholder") return true;
  }
  return false;
}

void CheckIcons(Frame& frame, const ScreenScan::Rules& rules) {
  for (const std::string& glob : rules.showIcon) {
    for (Node* holder : Matching(glob)) {
      const Rect drawn = DrawnOf(frame, *holder);
      if (Empty(drawn) || ShowsAnIcon(frame, *holder)) continue;
      frame.Find(Check::ValueRange, "no-icon", *holder, "shows a plain shape, not its resource's icon", drawn);
    }
  }
}

}  // namespace

std::vector<Finding> ScreenScan::Run(const DrawList& shown, const RgbaImage& pixels, const Rules& rules) {
  const Rect screen(0, 0, static_cast<float>(shown.width), static_cast<float>(shown.height));
  const RectI safeArea = Screen::SafeArea();
  const Rect safe(static_cast<float>(safeArea.x), static_cast<float>(safeArea.y), static_cast<float>(safeArea.width),
                  static_cast<float>(safeArea.height));
  Frame frame{shown, pixels, 0, screen, safe, safe, static_cast<float>(std::min(shown.width, shown.height)) / 360.0F,
              {},    {},     {}};
  frame.room = RoomOf(frame, rules);
  frame.from = TopLayerStart(shown, frame.room);
  CollectLabels(frame);
  CollectControls(frame);
  CheckContrast(frame);
  CheckTouchTargets(frame);
  CheckCovered(frame);
  CheckPicturesOver(frame);
  CheckLabelsOverlap(frame);
  CheckPlacement(frame);
  CheckEdges(frame, rules);
  CheckUnderBars(frame, rules);
  CheckClipped(frame, rules);
  CheckValues(frame, rules);
  CheckIcons(frame, rules);
  return std::move(frame.findings);
}

ScreenScan::Pose ScreenScan::PoseOf(const DrawList& shown) {
  // Fine enough that a slow fade (a tenth of its alpha a second) or drift (six pixels a second) still moves.
  const auto tenths = [](float pixels) { return static_cast<int>(std::lround(pixels * 10)); };
  Pose pose;
  for (const DrawItem& item : shown.items) {
    // The last of a fade out still moves, though too faint for the checks to read what it shows.
    if (item.alpha <= 0) continue;
    const Rect r = Clipped(item);
    // Each vertex's alpha, its groups' and its own colour's: a graphic may fade its own colour.
    std::vector<int> alphas;
    alphas.reserve(item.mesh.vertices.size());
    for (const MeshVertex& vertex : item.mesh.vertices)
      alphas.push_back(static_cast<int>(std::lround(vertex.color.a * 1000)));
    pose.parts.push_back({item.node.Get(),
                          RectI{tenths(r.XMin()), tenths(r.YMin()), tenths(r.XMax()) - tenths(r.XMin()),
                                tenths(r.YMax()) - tenths(r.YMin())},
                          std::move(alphas)});
    // A blur still ramping up smears what it lets show through a little more each frame.
    const auto* blurred = item.node.Get() != nullptr ? item.node->GetComponent<BlurredImage>() : nullptr;
    const BlurSource* source = blurred != nullptr ? blurred->ActiveSource() : nullptr;
    if (source != nullptr) pose.blurs.push_back(tenths(source->strength));
  }
  return pose;
}

const char* ScreenScan::Name(Check check) {
  switch (check) {
    case Check::Contrast: return "contrast";
    case Check::TouchTarget: return "touch-target";
    case Check::Covered: return "covered";
    case Check::ClippedText: return "clipped-text";
    case Check::ValueRange: return "value-range";
  }
  return "unknown";
}

double ScreenScan::ContrastRatio(Color a, Color b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

RgbaImage ScreenScan::Crop(const RgbaImage& pixels, const Rect& where, int margin) {
  RgbaImage out;
  if (pixels.IsEmpty()) return out;
  const int x0 = std::clamp(static_cast<int>(std::floor(where.XMin())) - margin, 0, pixels.width - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(where.XMax())) + margin, x0 + 1, pixels.width);
  // Rows from the top: the rectangle counts from the bottom.
  const int y0 = std::clamp(pixels.height - static_cast<int>(std::ceil(where.YMax())) - margin, 0, pixels.height - 1);
  const int y1 = std::clamp(pixels.height - static_cast<int>(std::floor(where.YMin())) + margin, y0 + 1, pixels.height);
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    std::copy_n(&pixels.rgba[(static_cast<std::size_t>(y0 + y) * pixels.width + x0) * 4], out.width * 4,
                &out.rgba[static_cast<std::size_t>(y) * out.width * 4]);
  }
  // The finding's rectangle outlined in red.
  const int left = std::clamp(static_cast<int>(where.XMin()) - x0, 0, out.width - 1);
  const int right = std::clamp(static_cast<int>(where.XMax()) - x0, 0, out.width - 1);
  const int top = std::clamp(pixels.height - static_cast<int>(where.YMax()) - y0, 0, out.height - 1);
  const int bottom = std::clamp(pixels.height - static_cast<int>(where.YMin()) - y0, 0, out.height - 1);
  const auto mark = [&](int x, int y) {
    std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
    p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
  };
  for (int x = left; x <= right; ++x) mark(x, top), mark(x, bottom);
  for (int y = top; y <= bottom; ++y) mark(left, y), mark(right, y);
  return out;
}

}  // namespace Engine
