/*
 * Builds the panel, buttons, texts and scrolling list that the developer dialogs have in common. A
 * dialog's builder starts with TestPanel, adds its own parts to the returned panel, and binds
 * handlers or stores references through the components that the other helpers return.
 */
#include "features/devtools/DevToolsLayout.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "ui/core/TemplatePalette.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::DevToolsLayout {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using TemplateParts::DialogPanel;

// The header covers 20 to 100 below the panel's top, so a dialog's own content has to start below
// 100.
NodeBuilder TestPanel(NodeBuilder& root, const char* title, float height) {
  NodeBuilder panel = DialogPanel(root, 1000, height, {.radius = 36});
  panel.Child("Header").StretchTop(80, 20).Label<TextLabel>(title, 50, Palette::Ink);
  return panel;
}

// A negative y in `position` moves the button down from the parent's top edge. The returned
// component lets the caller bind onClick.
GameButton& SmallButton(NodeBuilder& parent, const char* name, const std::string& text, Engine::Vec2 position,
                        Engine::Vec2 size, Color color) {
  NodeBuilder button =
      parent.Child(name).Anchor(AnchorPreset::Top, position).Size(size.x, size.y).Panel(color, 16).Button<GameButton>();
  button.Child("Text").Stretch(8, 0, 8, 0).Label<TextLabel>(text, 30, Color::White());
  return *button.Get<GameButton>();
}

GameButton& SmallButton(NodeBuilder& parent, const char* name, const std::string& text, Engine::Vec2 position,
                        Engine::Vec2 size) {
  return SmallButton(parent, name, text, position, size, Palette::Green);
}

GameButton& CloseButton(NodeBuilder& panel, BaseDialog& dialog) {
  NodeBuilder close = panel.Child("CloseButton")
                          .Anchor(AnchorPreset::Bottom, {0, 40})
                          .Size(300, 90)
                          .Panel(Palette::Grey, 24)
                          .Button<GameButton>();
  close.Child("Text").Stretch().Label<TextLabel>("Close", 40);
  close.Get<GameButton>()->onClick.Bind(dialog, &BaseDialog::Close);
  return *close.Get<GameButton>();
}

// `top` comes before `height` here, while StretchTop takes the height first. The text starts empty
// for the dialog to fill through the returned label.
TextLabel& Text(NodeBuilder& panel, const char* name, float top, float height, float fontSize,
                Engine::Label::Alignment alignment) {
  NodeBuilder row = panel.Child(name).StretchTop(height, top);
  return *row.Child("Text")
              .Stretch(40, 0, 40, 0)
              .Label<TextLabel>("", fontSize, Palette::Ink, alignment)
              .Get<TextLabel>();
}

NodeBuilder VerticalList(NodeBuilder& area) {
  NodeBuilder viewport = area.Child("Viewport").Stretch().Image(Color::White());
  viewport.Add<Engine::RectMask>();
  auto& scroll = viewport.Add<Engine::ScrollRect>();
  // The pivot sits on the top edge, so the content grows downwards as rows are added.
  NodeBuilder content = viewport.Child("Content").StretchTop(0).Pivot(0.5F, 1);
  auto& layout = content.Add<Engine::VerticalLayoutGroup>();
  layout.spacing = 10;
  layout.padding = {16, 16, 16, 16};
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;
  // The content starts with no height and takes it from its rows: three rows 60 high give 3 * 60 +
  // 2 * 10 spacing + 2 * 16 padding = 232. Without the fitter there would be nothing to scroll.
  content.Add<Engine::ContentSizeFitter>().verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll.viewport = viewport.GetNode();
  scroll.content = content.GetNode();
  scroll.horizontal = false;
  scroll.movementType = Engine::ScrollRect::MovementType::Clamped;
  return content;
}

}  // namespace Vevidu::Game::DevToolsLayout
