#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"

namespace Engine {
class RecyclingScroller;
}  // namespace Engine

namespace Vevidu::Game {
class GameButton;
class PlayerProfileWidget;
class TextLabel;
}  // namespace Vevidu::Game

// The parts the code-drawn templates share: texts, localized texts, buttons
// and a dialog's panel over its shade. A template builds with these and keeps
// only the shapes that are its own.
namespace Vevidu::Game::TemplateParts {

using Align = Engine::Label::Alignment;

// A label that shrinks its text to fit its box, down to a third of `size`.
TextLabel& Text(Engine::NodeBuilder node, const std::string& text, float size, Engine::Color color);
// A rounded button in `fill` with a fitted white caption, 20 in from each side.
GameButton& WideButton(Engine::NodeBuilder node, const std::string& text, Engine::Color fill);
// A Text whose text is the key's.
TextLabel& LocalizedText(Engine::NodeBuilder node, const char* key, float size, Engine::Color color,
                         game::LocalizationSheet sheet = game::General);
// A WideButton whose caption is the key's text.
GameButton& WideCaptionButton(Engine::NodeBuilder node, const char* key, Engine::Color fill,
                              game::LocalizationSheet sheet = game::General);

// A plain game label on the node; its view sets the text.
TextLabel& Label(Engine::NodeBuilder node, float size, Engine::Color color = TemplatePalette::Ink,
                 Align alignment = Align::MiddleCenter);
// A plain game label on the node that shows `text` at `size`, whatever its length.
TextLabel& Label(Engine::NodeBuilder node, std::string text, float size, Engine::Color color = TemplatePalette::Ink,
                 Align alignment = Align::MiddleCenter);
// Looks the text of the label the node already holds up under `key` when it is enabled.
void Localize(Engine::NodeBuilder node, const char* key, game::LocalizationSheet sheet = game::General);
// A plain game label on the node whose text is the key's.
TextLabel& Localized(Engine::NodeBuilder node, const char* key, float size, Engine::Color color = TemplatePalette::Ink,
                     Align alignment = Align::MiddleCenter, game::LocalizationSheet sheet = game::General);

// A finger's tap, 48 dp, in the units of the 1080-wide canvas: the least
// side of the area a control takes its taps in.
inline constexpr float kFingerSide = 144;
// The node's graphics take taps in a finger's square at least, about their centre
// (a node drawn by its children: theirs): for a control whose neighbours stand far
// enough off that the areas stay apart.
void FingerTouchArea(Engine::NodeBuilder node);

// The node as a game button, its last image the button's graphic.

GameButton& Button(Engine::NodeBuilder node);
// A rounded panel in `fill` that is a game button.
GameButton& Button(Engine::NodeBuilder node, Engine::Color fill, float radius = 28);

// How a captioned button looks: the caption's size and side insets, the corners.
struct CaptionLook {
  float textSize = 40;
  float inset = 10;
  float radius = 28;
};
// A rounded button in `fill` whose white caption is the key's text.
GameButton& CaptionButton(Engine::NodeBuilder node, const char* key, Engine::Color fill, CaptionLook look = {});

// How a dialog's panel looks.
struct PanelLook {
  Engine::Color fill = TemplatePalette::Panel;
  float radius = 40;
  Engine::Color outline = Engine::Color::Clear();
  float outlineWidth = 0;
};
// The shade that takes the taps behind a dialog ("Underlay") and the dialog's
// centred panel ("Panel"), which it answers.
Engine::NodeBuilder DialogPanel(Engine::NodeBuilder& root, float width, float height, const PanelLook& look = {});
// The red round "X" in the panel's top right corner ("CloseButton"); it takes a finger's tap.
GameButton& CloseCross(Engine::NodeBuilder& panel);

// A copy of the player card ("UI/Widgets/PlayerProfileWidget") named `name` under `parent`, placed at
// `anchor` and `offset` and scaled; none while the card's template is not registered.
PlayerProfileWidget* ProfileCard(Engine::NodeBuilder& parent, const char* name, Engine::AnchorPreset anchor,
                                 Engine::Vec2 offset, float scale);

// The node as a list's viewport: it clips, scrolls by dragging and recycles its rows.
Engine::RecyclingScroller& ListViewport(Engine::NodeBuilder viewport);

// A list's row template `name` on `templates`, `height` high, whose view `build` draws.
template <class View, class Build>
View& RowTemplate(Engine::NodeBuilder& templates, const char* name, float height, Build build) {
  Engine::NodeBuilder row = templates.Child(name).StretchTop(height);
  auto& view = row.Add<View>();
  build(row, view);
  return view;
}

}  // namespace Vevidu::Game::TemplateParts
