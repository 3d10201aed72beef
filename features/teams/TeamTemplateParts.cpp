/*
 * Small builders put labels, buttons and lists on a node the caller already has and return the new
 * widget, so the caller can go on to wire it. The shorter overloads fill in the ink color and pass
 * on to the full ones, and the caption button is a plain button with a localized label on a child
 * node.
 */
#include "features/teams/TeamTemplateParts.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/TextLabelLocalizer.h"

namespace Vevidu::Game::TeamTemplateParts {

TextLabel& Text(Engine::NodeBuilder node, float size, Engine::Color color, Engine::Label::Alignment alignment) {
  return *node.Label<TextLabel>("", size, color, alignment).Get<TextLabel>();
}

TextLabel& Text(Engine::NodeBuilder node, float size) { return Text(node, size, TemplatePalette::Ink); }

// The label starts empty and no text is set here: the localizer gets the label, the general sheet
// and the key to work from.
TextLabel& Localized(Engine::NodeBuilder node, const char* key, float size, Engine::Color color) {
  TextLabel& label = Text(node, size, color);
  auto& localizer = node.Add<TextLabelLocalizer>();
  localizer.textLabel = *node.Get<Engine::Label>();
  localizer.locSheet = game::General;
  localizer.locKey = key;
  return label;
}

TextLabel& Localized(Engine::NodeBuilder node, const char* key, float size) {
  return Localized(node, key, size, TemplatePalette::Ink);
}

GameButton& Button(Engine::NodeBuilder node, Engine::Color fill) {
  node.Panel(fill, 28).Button<GameButton>();
  return *node.Get<GameButton>();
}

GameButton& CaptionButton(Engine::NodeBuilder node, const char* key, Engine::Color fill) {
  GameButton& button = Button(node, fill);
  Localized(node.Child("Text").Stretch(10, 0, 10, 0), key, 44, Engine::Color::White());
  return button;
}

// The list component sits on the given node, while the mask, the scroll rect and the scroller
// share a stretched child.
ScrollingListView& List(Engine::NodeBuilder node) {
  auto& list = node.Add<ScrollingListView>();
  Engine::NodeBuilder viewport = node.Child("Viewport").Stretch();
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  // The list reaches its scroller through this reference, as the two are on different nodes.
  list.Scroller = viewport.Add<Engine::RecyclingScroller>();
  return list;
}

}  // namespace Vevidu::Game::TeamTemplateParts
