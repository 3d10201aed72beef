/*
 * Builds the node trees of the settings, time override and log dialogs and registers each builder
 * under its dialog's asset path. A builder makes the panel, adds the dialog component to the root,
 * then creates the children and stores references to them in the dialog's fields while binding
 * button taps to its methods. Positions are fixed numbers measured from the panel's edges, so
 * changing one height or offset means checking its neighbours.
 */
#include "features/devtools/DevToolsTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/devtools/DebugLogDialog.h"
#include "features/devtools/DebugLogLevelChoice.h"
#include "features/devtools/DebugLogListItem.h"
#include "features/devtools/DevToolsLayout.h"
#include "features/devtools/DeveloperSettingsButton.h"
#include "features/devtools/DeveloperSettingsDialog.h"
#include "features/devtools/TimeOffsetSelector.h"
#include "features/devtools/TimeTestDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using Align = Engine::Label::Alignment;
using DevToolsLayout::CloseButton;
using DevToolsLayout::SmallButton;
using DevToolsLayout::TestPanel;

// Three columns take 3 * 300 + 2 * 12 = 924 of the 1000 wide panel. A row needs 64 plus 10
// spacing, so a height of 450 holds six rows (434) and 600 holds eight (582). Nothing here masks
// or scrolls further rows.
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

// The dialog component goes on the root, not the panel, and is added before the children so that
// their references can be stored in it at once.
void BuildDialog(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 1000, 1800, {.radius = 36});
  auto& dialog = root.Add<DeveloperSettingsDialog>();
  panel.Child("Header").StretchTop(80, 20).Label<TextLabel>("Developer Settings", 50, Palette::Ink);
  dialog.DebugText = panel.Child("DebugText")
                         .StretchTop(470, 100)
                         .Width(920)
                         .Label<TextLabel>("", 22, Palette::Ink, Align::UpperLeft)
                         .Get<TextLabel>();
  // The first grid covers 580 to 1030 and the second 1040 to 1640, which leaves the last 160 of
  // the 1800 high panel for the Close button. Both are created empty.
  dialog.CommonToolsGrid = Grid(panel, "CommonToolsGrid", 450, 580).GetNode();
  dialog.AllToolsGrid = Grid(panel, "AllToolsGrid", 600, 1040).GetNode();
  // The white fill and empty label are placeholders that DeveloperSettingsButton::Init overwrites.
  // Init skips a reference that is not set, so both have to be assigned below for the name and
  // colour to show.
  NodeBuilder button = panel.Child("ButtonTemplate").Size(300, 64).Panel(Color::White(), 14).Button<GameButton>();
  auto& template_ = button.Add<DeveloperSettingsButton>();
  template_.ButtonBackground = button.Get<Engine::Image>();
  // Black, not white: the tools' light blue and bright red fills read only against black (5.4:1 on the red).
  template_.Label = button.Child("Label").Stretch().Label<TextLabel>("", 28, Color::Black()).Get<TextLabel>();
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

// Builds one row with a caption, two step buttons on each side and a number field between them.
// The x offsets count from the row's centre and the field is centred at 60, so the inner buttons
// at -75 and 195 lie 135 to either side of it.
TimeOffsetSelector& Selector(NodeBuilder& panel, const char* name, const char* caption, float top) {
  NodeBuilder row = panel.Child(name).StretchTop(100, top);
  auto& selector = row.Add<TimeOffsetSelector>();
  row.Child("Caption").Anchor(AnchorPreset::Left, {60, 0}).Size(180, 80).Label<TextLabel>(caption, 34, Palette::Ink);
  NodeBuilder outerLeft = row.Child("OuterLeft").Anchor(AnchorPreset::Top, {-185, 0}).Size(110, 80);
  // The outer buttons are built by hand because SmallButton returns only the button, while the
  // selector also needs the caption label, which starts empty.
  outerLeft.Panel(Palette::Green, 16)
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(selector, &TimeOffsetSelector::PressOuterLeft);
  selector.OuterLeftText = outerLeft.Child("Text").Stretch().Label<TextLabel>("", 32, Color::White()).Get<TextLabel>();
  SmallButton(row, "InnerLeft", "-1", {-75, 0}, {90, 80}, Palette::Green)
      .onClick.Bind(selector, &TimeOffsetSelector::PressInnerLeft);
  NodeBuilder field = row.Child("Input").Anchor(AnchorPreset::Top, {60, 0}).Size(160, 80);
  field.Panel(Color::White(), 16, Palette::Grey, 4);
  auto& input = field.Add<TextInput>();
  input.keyboardType = Engine::ScreenKeyboard::Kind::NumberPad;
  input.textComponent = field.Child("Text").Stretch().Label<TextLabel>("0", 36, Palette::Ink).Get<TextLabel>();
  selector.Input = input;
  SmallButton(row, "InnerRight", "+1", {195, 0}, {90, 80}).onClick.Bind(selector, &TimeOffsetSelector::PressInnerRight);
  NodeBuilder outerRight = row.Child("OuterRight").Anchor(AnchorPreset::Top, {310, 0}).Size(110, 80);
  outerRight.Panel(Palette::Green, 16)
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(selector, &TimeOffsetSelector::PressOuterRight);
  selector.OuterRightText =
      outerRight.Child("Text").Stretch().Label<TextLabel>("", 32, Color::White()).Get<TextLabel>();
  return selector;
}

// The time texts and selectors are 100 high and follow each other in steps of 110, leaving gaps of
// 10. The last selector ends at 1130, above the reset button at 1170.
void BuildTimeTestDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Time Override", 1500);
  auto& dialog = root.Add<TimeTestDialog>();
  const auto text = [&panel](const char* name, float top) {
    return panel.Child(name).StretchTop(100, top).Label<TextLabel>("", 32, Palette::Ink).Get<TextLabel>();
  };
  dialog.CurrentGameTimeLocal = text("CurrentGameTimeLocal", 120);
  dialog.CurrentRealTimeLocal = text("CurrentRealTimeLocal", 230);
  dialog.CurrentGameTimeUTC = text("CurrentGameTimeUTC", 340);
  dialog.CurrentRealTimeUTC = text("CurrentRealTimeUTC", 450);
  dialog.TimeOffset = text("TimeOffset", 580);
  dialog.DaySelector = Selector(panel, "DaySelector", "Days", 700);
  dialog.HourSelector = Selector(panel, "HourSelector", "Hours", 810);
  dialog.MinuteSelector = Selector(panel, "MinuteSelector", "Minutes", 920);
  dialog.SecondSelector = Selector(panel, "SecondSelector", "Seconds", 1030);
  SmallButton(panel, "ResetOffsetButton", "Reset offset", {0, -1170}, {360, 90}, Palette::Grey)
      .onClick.Bind(dialog, &TimeTestDialog::PressResetOffsetButton);
  CloseButton(panel, dialog);
}

// The level row ends at 180 and the log list starts at 200. Below the list come the error line,
// the link row, the Upload and Clear buttons and finally Close.
void BuildDebugLogDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Logs", 1700);
  auto& dialog = root.Add<DebugLogDialog>();
  NodeBuilder levels = panel.Child("MaxLogLevel").StretchTop(70, 110);
  auto& row = levels.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 8;
  row.padding = {30, 30, 0, 0};
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  // The index in LevelNames is the number sent to OnMaxLogLevelChanged, so reordering the names
  // changes what each button selects. The row has 1000 - 2 * 30 = 940 to fill, enough for eight
  // buttons: 8 * 108 + 7 * 8 = 920.
  for (int choice = 0; choice < static_cast<int>(std::size(DebugLogDialog::LevelNames)); ++choice) {
    const char* name = DebugLogDialog::LevelNames[choice];
    NodeBuilder button = levels.Child(name).Size(108, 64).Panel(Palette::Grey, 14).Button<GameButton>();
    button.Child("Text").Stretch().Label<TextLabel>(name, 26, Color::White());
    // Each button carries its own component because the bound handler takes no argument; the
    // component supplies the choice.
    auto& tap = button.Add<DebugLogLevelChoice>();
    tap.Dialog = dialog;
    tap.Choice = choice;
    button.Get<GameButton>()->onClick.Bind(tap, &DebugLogLevelChoice::OnTap);
  }
  dialog.maxLogLevel = levels.GetNode();

  NodeBuilder list = panel.Child("Logs").Stretch(30, 200, 30, 420).Image(Color::White());
  list.Add<Engine::RectMask>();
  list.Add<Engine::ScrollRect>();
  dialog.scroller = list.Add<Engine::RecyclingScroller>();
  // This single row is handed to the dialog as its template, with the item's text and image
  // references already set.
  NodeBuilder cell = panel.Child("LogTextTemplate").StretchTop(40).Image(Color::White());
  auto& item = cell.Add<DebugLogListItem>();
  item.image = cell.Get<Engine::Image>();
  item.text = cell.Child("Text")
                  .Stretch(12, 0, 12, 0)
                  .Label<TextLabel>("", 22, Palette::Ink, Align::MiddleLeft)
                  .Get<TextLabel>();
  dialog.logTextTemplate = item;

  dialog.errorMessage =
      panel.Child("ErrorMessage").StretchBottom(60, 370).Label<TextLabel>("", 30, Palette::Red).Get<TextLabel>();
  NodeBuilder url = panel.Child("LogUrlContainer").StretchBottom(70, 300);
  dialog.logUrlContainer = url.GetNode();
  dialog.logUrlText = url.Child("LogUrlText").Stretch().Label<TextLabel>("", 28, Palette::Ink).Get<TextLabel>();
  SmallButton(panel, "UploadLogsButton", "Upload", {-200, -1420}, {300, 90})
      .onClick.Bind(dialog, &DebugLogDialog::OnUploadLogsClicked);
  SmallButton(panel, "ClearLogsButton", "Clear", {200, -1420}, {300, 90}, Palette::Red)
      .onClick.Bind(dialog, &DebugLogDialog::OnClearLogs);
  CloseButton(panel, dialog);
}

}  // namespace

// Only stores the builders, without running them. A path under "UI/Dialogs/" added here or in
// either of the two parts is picked up by the registry test.
void RegisterDevToolsTemplates() {
  Engine::TemplateRegistry::Main().Register(DeveloperSettingsDialog::AssetPath, BuildDialog);
  Engine::TemplateRegistry::Main().Register(TimeTestDialog::AssetPath, BuildTimeTestDialog);
  Engine::TemplateRegistry::Main().Register(DebugLogDialog::AssetPath, BuildDebugLogDialog);
  RegisterServiceTestDialogTemplates();
  RegisterDebugListTemplates();
}

}  // namespace Vevidu::Game
