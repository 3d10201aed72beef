/*
 * Builds a backdrop, a panel with one row per line and a Close button, all under one root node.
 * The root is also the open state: Close destroys it, and IsOpen then finds the ref null.
 */
#include "platform/ads/DebuggerOverlay.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/NodeBuilder.h"

namespace Platform::Ads {
namespace {

constexpr int kDebuggerSortingOrder = 30020;
constexpr float kLineHeight = 70;
const Engine::Color kInk(0.1f, 0.1f, 0.12f, 1);

}  // namespace

DebuggerOverlay::DebuggerOverlay(const std::string& title, const std::vector<std::string>& lines) {
  Engine::NodeBuilder root(Engine::Node::Create(RootName));
  root_ = root.GetNode();
  root.Canvas(kDebuggerSortingOrder).Add<Engine::CanvasScaler>();
  root.Child("Backdrop").Stretch().Image(Engine::Color(0, 0, 0, 0.6f)).Touchable(true);
  auto panel = root.Child("Panel").Stretch(60, 200, 60, 200).Panel(Engine::Color(0.97f, 0.97f, 0.98f, 1), 36);
  panel.Child("Title").StretchTop(110, 40).Label(title, 58, kInk);
  // Rows start at 180, clear of the title, which ends at 40 + 110 = 150. Each takes 70, so the
  // third row sits at 320.
  float top = 180;
  for (const auto& line : lines) {
    panel.Child("Line").StretchTop(kLineHeight, top).Label(line, 40, kInk);
    top += kLineHeight;
  }
  auto close = panel.Child("CloseButton").Anchor(Engine::AnchorPreset::Bottom, {0, 60}).Size(380, 130);
  close.Panel(Engine::Color(0.16f, 0.55f, 0.95f, 1), 30).Button();
  close.Child("Text").Stretch().Label("Close", 54);
  // The overlay may go from its own click: it is destroyed at the frame's end.
  clicks_.push_back(close.Get<Engine::Button>()->onClick.Subscribe([root = root_] {
    // Holds a copy of the ref rather than the overlay itself, so the click needs nothing from this
    // object.
    if (auto* node = root.Get()) Engine::Object::Destroy(node);
  }));
}

DebuggerOverlay::~DebuggerOverlay() {
  clicks_.clear();
  if (auto* root = root_.Get()) Engine::Object::Destroy(root);
}

}  // namespace Platform::Ads
