#include "features/devtools/DevToolsTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/devtools/DeveloperSettingsButton.h"
#include "features/devtools/DeveloperSettingsDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

NodeBuilder Grid(NodeBuilder& panel, const char* name, float height, float top) {
  NodeBuilder grid = panel.Child(name).StretchTop(height, top);
  auto& layout = grid.Add<Engine::GridLayoutGroup>();
  layout.cellSize = {300, 64};
  layout.spacing = {12, 10};
  layout.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 3;
  layout.childAlignment = Engine::TextAnchor::UpperCenter;
  return grid;
}

void BuildDialog(NodeBuilder& root) {
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(1000, 1760).Panel(Palette::Panel, 36);
  auto& dialog = root.Add<DeveloperSettingsDialog>();
  panel.Child("Header").StretchTop(80, 20).Label<TextLabel>("Developer Settings", 50, Palette::Ink);
  dialog.DebugText =
      panel.Child("DebugText").StretchTop(260, 100).Label<TextLabel>("", 26, Palette::Ink).Get<TextLabel>();
  dialog.CommonToolsGrid = Grid(panel, "CommonToolsGrid", 460, 380).GetNode();
  dialog.AllToolsGrid = Grid(panel, "AllToolsGrid", 600, 860).GetNode();
  NodeBuilder button = panel.Child("ButtonTemplate").Size(300, 64).Panel(Color::White(), 14).Button<GameButton>();
  auto& template_ = button.Add<DeveloperSettingsButton>();
  template_.ButtonBackground = button.Get<Engine::Image>();
  template_.Label = button.Child("Label").Stretch().Label<TextLabel>("", 28).Get<TextLabel>();
  button.Get<GameButton>()->onClick.Bind(template_, &DeveloperSettingsButton::OnTap);
  dialog.ButtonTemplate = template_;
  NodeBuilder close = panel.Child("CloseButton")
                          .Anchor(AnchorPreset::Bottom, {0, 40})
                          .Size(300, 90)
                          .Panel(Palette::Grey, 24)
                          .Button<GameButton>();
  close.Child("Text").Stretch().Label<TextLabel>("Close", 40);
  close.Get<GameButton>()->onClick.Bind(dialog, &DeveloperSettingsDialog::Close);
}

}  // namespace

void RegisterDevToolsTemplates() {
  Engine::TemplateRegistry::Main().Register(DeveloperSettingsDialog::AssetPath, BuildDialog);
}

}  // namespace Vevidu::Game
