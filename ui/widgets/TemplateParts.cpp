/*
 * Builds recurring template pieces by layering small helpers over NodeBuilder. Button variants
 * draw their panel and then go through Button; captions sit on a child node named "Text" and come
 * from Text, which shrinks to fit, or Label, which keeps its size. Localized variants create the
 * label first and then attach a localizer to it through Localize. Most helpers return the
 * component they made, so that the caller can adjust it further.
 */
#include "ui/widgets/TemplateParts.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/TextLabelLocalizer.h"

namespace Vevidu::Game::TemplateParts {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

TextLabel& Text(NodeBuilder node, const std::string& text, float size, Color color) {
  TextLabel& label = *node.Label<TextLabel>(text, size, color).Get<TextLabel>();
  // The size asked for is also the upper bound, so fitting only ever shrinks: size 48 may go down
  // to 16 but does not grow in a larger box.
  label.bestFit = true;
  label.minSize = size / 3;
  label.maxSize = size;
  return label;
}

GameButton& WideButton(NodeBuilder node, const std::string& text, Color fill) {
  GameButton& button = Button(node, fill, 36);
  Text(node.Child("Text").Stretch(20, 0, 20, 0), text, 50, Color::White());
  return button;
}

TextLabel& LocalizedText(NodeBuilder node, const char* key, float size, Color color, game::LocalizationSheet sheet) {
  TextLabel& label = Text(node, "", size, color);
  // This must follow Text, since Localize picks up the label already on the node. The label starts
  // with an empty string, and its text is the localizer's to supply.
  Localize(node, key, sheet);
  return label;
}

GameButton& WideCaptionButton(NodeBuilder node, const char* key, Color fill, game::LocalizationSheet sheet) {
  GameButton& button = Button(node, fill, 36);
  LocalizedText(node.Child("Text").Stretch(20, 0, 20, 0), key, 50, Color::White(), sheet);
  return button;
}

TextLabel& Label(NodeBuilder node, float size, Color color, Align alignment) {
  return *node.Label<TextLabel>("", size, color, alignment).Get<TextLabel>();
}

TextLabel& Label(NodeBuilder node, std::string text, float size, Color color, Align alignment) {
  return *node.Label<TextLabel>(std::move(text), size, color, alignment).Get<TextLabel>();
}

void Localize(NodeBuilder node, const char* key, game::LocalizationSheet sheet) {
  auto& localizer = node.Add<TextLabelLocalizer>();
  // The node must already hold a label. Asking for the base type lets the localizer work with a
  // TextLabel as well.
  localizer.textLabel = *node.Get<Engine::Label>();
  localizer.locSheet = sheet;
  localizer.locKey = key;
}

TextLabel& Localized(NodeBuilder node, const char* key, float size, Color color, Align alignment,
                     game::LocalizationSheet sheet) {
  TextLabel& label = Label(node, size, color, alignment);
  Localize(node, key, sheet);
  return label;
}

namespace {

bool TakesTouches(const Engine::Node& node) {
  // The cast tests each component for the handler interface, so a control of whatever class counts
  // as long as it implements it.
  return std::ranges::any_of(node.Components(), [](const Engine::Component* component) {
    return dynamic_cast<const Engine::PointerHandler*>(component) != nullptr;
  });
}

bool HitByItsOwnGraphic(const Engine::Node& node) {
  // Graphics that do not take raycasts are ignored, so a node with only decorative pictures still
  // passes the search on to its children.
  return std::ranges::any_of(node.GetComponents<Engine::Graphic>(),
                             [](const Engine::Graphic* graphic) { return graphic->RaycastTarget(); });
}

}  // namespace

// A node drawn by its children (a widget whose picture is a child's) takes
// its taps through their graphics: those grow, short of a child control's own.
void FingerTouchArea(NodeBuilder node) {
  node.TouchArea(kFingerSide, kFingerSide);
  // The descent stops at the first node whose own graphic takes the taps, as its children need no
  // larger area then.
  if (HitByItsOwnGraphic(node.GetNode())) return;
  for (Engine::Node* child : node.GetNode().Children()) {
    // A child with its own pointer handler is skipped along with everything below it, so its taps
    // are not drawn into this control's area.
    if (!TakesTouches(*child)) FingerTouchArea(NodeBuilder(*child));
  }
}

GameButton& Button(NodeBuilder node) {
  node.Button<GameButton>();
  return *node.Get<GameButton>();
}

GameButton& Button(NodeBuilder node, Color fill, float radius) {
  // The panel goes first, because the button takes the node's last image as its graphic.
  node.Panel(fill, radius);
  return Button(node);
}

GameButton& CaptionButton(NodeBuilder node, const char* key, Color fill, CaptionLook look) {
  GameButton& button = Button(node, fill, look.radius);
  // Unlike WideCaptionButton's, this caption is a plain label and keeps look.textSize however long
  // the translation is.
  Localized(node.Child("Text").Stretch(look.inset, 0, look.inset, 0), key, look.textSize, Color::White());
  return button;
}

NodeBuilder DialogPanel(NodeBuilder& root, float width, float height, const PanelLook& look) {
  // The underlay is added before the panel, so it lies behind it and catches the taps that miss
  // the panel.
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  return root.Child("Panel")
      .Anchor(AnchorPreset::Center)
      .Size(width, height)
      .Panel(look.fill, look.radius, look.outline, look.outlineWidth);
}

GameButton& CloseCross(NodeBuilder& panel) {
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  // A radius of 50 on a side of 100 makes the button a circle.
  GameButton& button = Button(close, TemplatePalette::Red, 50);
  // The corner keeps neighbours away: the cross takes a finger's tap.
  FingerTouchArea(close);
  Label(close.Child("X").Stretch(), "X", 52, Color::White());
  return button;
}

PlayerProfileWidget* ProfileCard(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 offset,
                                 float scale) {
  constexpr const char* kAsset = "UI/Widgets/PlayerProfileWidget";
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // Callers must expect null here; the check comes before Build so that an unregistered card is
  // never built.
  if (!registry.Has(kAsset)) return nullptr;
  // The name, anchor and scale are set on the clone, which leaves the node the registry returned
  // as it was.
  Engine::Node& card = Engine::Node::Clone(*registry.Build(kAsset), &parent.GetNode());
  card.SetName(name);
  NodeBuilder(card).Anchor(anchor, offset).Scale(scale);
  return card.GetComponent<PlayerProfileWidget>();
}

Engine::RecyclingScroller& ListViewport(NodeBuilder viewport) {
  // Mask, drag scrolling and recycler share this one node. The recycler is returned for the caller
  // to set up further.
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  return viewport.Add<Engine::RecyclingScroller>();
}

}  // namespace Vevidu::Game::TemplateParts
