/*
 * Builds the decoration feature's node trees in code and registers their builders under template
 * paths. RegisterDecorationTemplates covers the dialogs, the tab and the lobby button, whose paths
 * are fixed, while RegisterTaskWorldTemplates takes its paths from the player's content and fills
 * them with coloured placeholders. A builder typically adds the view component, creates the child
 * nodes and stores them in the view's references, then binds the button handlers. Row builders
 * such as BuildTaskRow are not registered; their result becomes the item template of the list that
 * holds them.
 */
#include "features/achievements/decoration/DecorationTemplates.h"

#include <functional>
#include <string>

#include "engine/fx/GrayscaleEffect.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "features/achievements/decoration/DecorateTutorialDialog.h"
#include "features/achievements/decoration/DecorationCompletedDialog.h"
#include "features/achievements/decoration/DecorationGalleryDialog.h"
#include "features/achievements/decoration/DecorationHudButton.h"
#include "features/achievements/decoration/DecorationTabContent.h"
#include "features/achievements/decoration/DecorationWorldListItemView.h"
#include "features/achievements/decoration/DecorationWorldListView.h"
#include "features/achievements/decoration/TaskListItemView.h"
#include "features/achievements/decoration/TaskListView.h"
#include "features/achievements/decoration/TaskWorldController.h"
#include "features/achievements/decoration/TaskWorldMarkerObject.h"
#include "features/achievements/decoration/TaskWorldView.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
#include "player/Player.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using TemplateParts::Button;
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::Localized;
using TemplateParts::LocalizedText;

constexpr float kDialogWidth = 940;
const Color kSky = Color::FromBytes(196, 226, 240);
const Color kGrass = Color::FromBytes(140, 196, 120);
const Color kGold = Color::FromBytes(240, 190, 60);

// A stable colour and place for a name, so every placeholder looks the same on every run.
std::size_t Hash(const std::string& name) { return std::hash<std::string>{}(name); }
// Takes three base-140 digits of the hash as the channels, each between 90 and 229, which keeps
// clear of near-black and near-white. A hash of 20000 gives 20000 % 140 = 120, then 142 % 140 = 2,
// then 1, so the colour is (210, 92, 91).
Color ColorOf(const std::string& name) {
  const std::size_t h = Hash(name);
  const auto channel = [](std::size_t value) { return static_cast<int>(90 + value % 140); };
  return Color::FromBytes(channel(h), channel(h / 140), channel(h / 19600));
}

void Register(const std::string& path, std::function<void(NodeBuilder&)> build) {
  Engine::TemplateRegistry::Main().Register(path, std::move(build));
}

// A button whose caption is the key's text; a null key leaves the symbol `glyph`.
GameButton& AddButton(NodeBuilder& parent, const char* name, const char* key, AnchorPreset anchor, Engine::Vec2 at,
                      Color fill, float width = 300, const char* glyph = nullptr) {
  // The height is the same for all these buttons and only the width varies. A caller that passes a
  // null key has to pass a glyph, because it goes straight to the label. The button is returned so
  // that the caller can bind its click.
  NodeBuilder node = parent.Child(name).Anchor(anchor, at).Size(width, TemplateParts::kFingerSide);
  GameButton& button = Button(node, fill, 28);
  if (key != nullptr) {
    LocalizedText(node.Child("Text").Stretch(12, 0, 12, 0), key, 44, Color::White());
  } else {
    Label(node.Child("Text").Stretch(), glyph, 44, Color::White());
  }
  return button;
}

void BuildWorld(NodeBuilder& root) {
  root.Stretch();
  root.Child("Sky").Stretch().Image(kSky);
  root.Child("Ground").StretchBottom(260).Image(kGrass);
  // Objects get an area of their own, inset from the edges, and the controller is given this node
  // rather than the root.
  NodeBuilder container = root.Child("Objects").Stretch(20, 90, 20, 20);
  auto& controller = root.Add<TaskWorldController>();
  controller.container = container.GetNode();
}

// An object or a marker: a coloured tile at a place of its own, fading through its group.
void BuildWorldObject(NodeBuilder& root, const std::string& path, bool marker) {
  // Splits one hash into two coordinates: x runs from -260 to 259 and y from -260 to 219, measured
  // from the centre. A hash of 1000000 gives 40 - 260 = -220 and 1923 % 480 - 260 = -257. The cast
  // to int comes before the subtraction because the hash is unsigned and would wrap instead of
  // going negative.
  const std::size_t h = Hash(path);
  const float x = static_cast<float>(static_cast<int>(h % 520) - 260);
  const float y = static_cast<float>(static_cast<int>((h / 520) % 480) - 260);
  NodeBuilder body = root.Anchor(AnchorPreset::Center, {x, y}).Size(marker ? 96 : 190, marker ? 96 : 150);
  // The group has to be added before the Get below, whose result is dereferenced.
  body.Group();
  // Both kinds are handled through the TaskWorldObject base. The cast back to the marker type
  // further down is valid because it runs only in the branch where this line added a marker.
  auto& object = marker ? root.Add<TaskWorldMarkerObject>() : root.Add<TaskWorldObject>();
  object.content = *body.Get<Engine::CanvasGroup>();
  if (marker) {
    body.Child("Pin").Stretch().Panel(Color::White(), 48, Palette::Ink, 4);
    body.Child("Mark").Stretch().Label<TextLabel>("!", 56, Palette::Ink);
    NodeBuilder ready = body.Child("CanComplete").Anchor(AnchorPreset::TopRight).Size(36, 36).Panel(Palette::Green, 18);
    static_cast<TaskWorldMarkerObject&>(object).canCompleteIndicator = ready.GetNode();
    // Markers end here, so they get neither the coloured tile nor a grayscale effect.
    return;
  }
  // Told apart by its colour: the path is the content's name for the art, not words for the player.
  body.Child("Tile").Stretch().Panel(ColorOf(path), 22, Palette::Ink, 3);
  object.grayscaleEffect = root.Add<Engine::GrayscaleEffect>();
  // The effect is attached but switched off, so the object starts in full colour and can be greyed
  // later without adding a component.
  object.grayscaleEffect->SetEnabled(false);
}

// Stands in for task icons and for the gallery's pictures of finished worlds. It stretches to its
// parent, so the size is set by the node that hosts it.
void BuildPicture(NodeBuilder& root, const std::string& path) {
  root.Stretch();
  root.Child("Picture").Stretch().Panel(ColorOf(path), 16);
  root.Add<Engine::GrayscaleEffect>().SetEnabled(false);
}

// Each entry pairs a state's name with the nodes that belong to it. One node may be listed under
// several states, as the task and world rows do.
StateSwitch& States(NodeBuilder& node, std::vector<StateSwitchObjects> objects) {
  auto& states = node.Add<StateSwitch>();
  states.Objects = std::move(objects);
  return states;
}

// A task's cost, done mark and lock: a finger's tap tall, in a row of 170.
constexpr float kTaskButtonHeight = TemplateParts::kFingerSide;

void BuildTaskRow(NodeBuilder& row) {
  // The width is 0 because the list's vertical layout controls and expands the width of its rows;
  // only the height counts here.
  row.Size(0, 170).Panel(Color::White(), 24, Palette::Grey, 2);
  auto& view = row.Add<TaskListItemView>();
  NodeBuilder icon = row.Child("Icon").Anchor(AnchorPreset::Left, {95, 0}).Size(130, 130);
  view.taskIcon = icon.GetNode();
  NodeBuilder tabs = row.Child("Tabs").Anchor(AnchorPreset::Left, {300, -45}).Size(300, 34);
  auto& layout = tabs.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 8;
  view.tabContainer = tabs.GetNode();
  // One segment of the row's progress strip, kept as a template with a filled and an empty look
  // that its own switch chooses between.
  NodeBuilder tab = tabs.Child("TabTemplate").Size(60, 30);
  NodeBuilder full = tab.Child("Complete").Stretch().Panel(Palette::Green, 10);
  NodeBuilder empty = tab.Child("Empty").Stretch().Panel(Palette::Panel, 10, Palette::Grey, 2);
  view.tabTemplate = States(tab, {{"complete", {full.GetNode()}}, {"empty", {empty.GetNode()}}});
  NodeBuilder cost = row.Child("Cost")
                         .Anchor(AnchorPreset::Right, {-130, 0})
                         .Size(220, kTaskButtonHeight)
                         .Panel(kGold, 30)
                         .Button<GameButton>();
  cost.Get<GameButton>()->onClick.Bind(view, &TaskListItemView::OnClick);
  view.costButton = *cost.Get<GameButton>();
  NodeBuilder costIcon = cost.Child("CostIcon").Anchor(AnchorPreset::Left, {45, 0}).Size(60, 60).Image(Color::White());
  view.costIcon = *costIcon.Get<Engine::Image>();
  view.costLabel =
      *cost.Child("CostLabel").Stretch(80, 0, 10, 0).Label<TextLabel>("", 46, Palette::Ink).Get<TextLabel>();
  // Done and Locked take the same place and size as Cost, so changing state never shifts the row's
  // layout.
  NodeBuilder done =
      row.Child("Done").Anchor(AnchorPreset::Right, {-130, 0}).Size(220, kTaskButtonHeight).Panel(Palette::Green, 30);
  LocalizedText(done.Child("Text").Stretch(10, 0, 10, 0), "account_save_avatar", 44, Color::White());
  NodeBuilder locked = row.Child("Locked")
                           .Anchor(AnchorPreset::Right, {-130, 0})
                           .Size(220, kTaskButtonHeight)
                           .Group(0.55f, false, false);
  locked.Child("Shade").Stretch().Panel(Palette::Grey, 30);
  // The locked state lists the cost as well as the shade, so the price stays visible beneath the
  // half-transparent cover.
  view.stateSwitch = States(
      row,
      {{"completed", {done.GetNode()}}, {"active", {cost.GetNode()}}, {"locked", {cost.GetNode(), locked.GetNode()}}});
}

// The world takes the top 1000 and the list starts at 1030, leaving a gap of 30. The list stops
// 150 above the bottom to make room for the gallery and help buttons.
void BuildTab(NodeBuilder& root) {
  root.Stretch().Image(Palette::Panel);
  auto& tab = root.Add<DecorationTabContent>();
  NodeBuilder world = root.Child("World").StretchTop(1000);
  tab.worldView = world.Add<TaskWorldView>();
  // The view's container is the very node it sits on, so the world is placed directly inside this
  // area.
  tab.worldView->worldContainer = world.GetNode();
  NodeBuilder list = root.Child("TaskList").Stretch(30, 1030, 30, 150);
  auto& layout = list.Add<Engine::VerticalLayoutGroup>();
  layout.spacing = 16;
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;
  tab.taskListView = list.Add<TaskListView>();
  NodeBuilder row = list.Child("TaskTemplate");
  // The row has to be built before its TaskListItemView is fetched, since BuildTaskRow is what
  // adds the component.
  BuildTaskRow(row);
  tab.taskListView->itemViewTemplate = *row.Get<TaskListItemView>();
  auto& gallery =
      AddButton(root, "GalleryButton", "decorationtab_gallery", AnchorPreset::BottomLeft, {190, 80}, Palette::Green);
  gallery.onClick.Bind(tab, &DecorationTabContent::OnGalleryClicked);
  auto& help = AddButton(root, "TutorialButton", nullptr, AnchorPreset::BottomRight, {-110, 80}, Palette::Grey,
                         TemplateParts::kFingerSide, "?");
  help.onClick.Bind(tab, &DecorationTabContent::OnTutorialClicked);
  // Starts fully transparent. DecorationTabContent::Fade raises it to 1 to cover a change of world
  // and then brings it back to 0.
  NodeBuilder overlay = root.Child("TransitionOverlay").Stretch().Image(Color::White()).Group(0, false, false);
  tab.transitionOverlay = *overlay.Get<Engine::CanvasGroup>();
}

void BuildWorldRow(NodeBuilder& row) {
  row.Size(0, 280).Panel(Color::White(), 24, Palette::Grey, 2);
  auto& view = row.Add<DecorationWorldListItemView>();
  NodeBuilder picture = row.Child("Picture").Anchor(AnchorPreset::Left, {20, 0}).Size(320, 240);
  // Clips the preview to the frame: a world's tiles can sit up to 260 from the centre, while half
  // of this picture's width is only 160.
  picture.Add<Engine::RectMask>();
  NodeBuilder preview = picture.Child("Preview").Stretch();
  view.taskWorldPreview = preview.Add<TaskWorldView>();
  view.taskWorldPreview->worldContainer = preview.GetNode();
  NodeBuilder image = picture.Child("CompletedImage").Stretch();
  view.completedImage = image.GetNode();
  // The three captions share one position and size, which works because each belongs to a
  // different state of the switch below.
  const auto caption = [&](const char* name, const char* key, Color color) -> Engine::Node& {
    NodeBuilder node = row.Child(name).Anchor(AnchorPreset::Right, {-40, 50}).Size(320, 70);
    LocalizedText(node, key, 40, color);
    return node.GetNode();
  };
  Engine::Node& active = caption("Active", "decorationworldlistitemview_building", Palette::Green);
  Engine::Node& completed = caption("Completed", "decorationworldlistitemview_completed", Palette::Ink);
  Engine::Node& locked = caption("Locked", "dueljourneyview_locked", Palette::Grey);
  // Only the active world uses the preview node; completed and locked rows share the still image
  // and differ in their caption.
  view.stateSwitch = States(row, {{"active", {active, preview.GetNode()}},
                                  {"completed", {completed, image.GetNode()}},
                                  {"locked", {locked, image.GetNode()}}});
  NodeBuilder track =
      row.Child("Progress").Anchor(AnchorPreset::Right, {-40, -40}).Size(320, 44).Panel(Palette::Panel, 22);
  // A light green that the ink count reads on where the bar has filled.
  NodeBuilder bar = track.Child("Bar")
                        .Anchor(AnchorPreset::Left)
                        .Pivot(0, 0.5f)
                        .Size(0, 44)
                        .Panel(Color::FromBytes(140, 215, 140), 22);
  view.progressBar = bar.GetNode();
  view.progressLabel = *track.Child("Label").Stretch().Label<TextLabel>("", 32, Palette::Ink).Get<TextLabel>();
}

void BuildGallery(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 1700);
  auto& dialog = root.Add<DecorationGalleryDialog>();
  Localized(panel.Child("Header").StretchTop(110, 30), "decorationtab_gallery", 64, Palette::Ink);
  // The area left for rows is 1700 - 150 - 200 = 1350 high. Four rows of 280 with gaps of 20 need
  // 1180 of it.
  NodeBuilder list = panel.Child("Worlds").Stretch(30, 150, 30, 200);
  auto& layout = list.Add<Engine::VerticalLayoutGroup>();
  layout.spacing = 20;
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;
  dialog.worldList = list.Add<DecorationWorldListView>();
  NodeBuilder row = list.Child("WorldTemplate");
  BuildWorldRow(row);
  dialog.worldList->listItemViewTemplate = *row.Get<DecorationWorldListItemView>();
  AddButton(panel, "CloseButton", "close", AnchorPreset::Bottom, {0, 50}, Palette::Green)
      .onClick.Bind(dialog, &DecorationGalleryDialog::OnCloseClicked);
}

void BuildCompleted(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 900);
  auto& dialog = root.Add<DecorationCompletedDialog>();
  Localized(panel.Child("Header").StretchTop(110, 40), "decorationcompleteddialog_header", 64, Palette::Ink);
  NodeBuilder rows = panel.Child("Rewards").Stretch(60, 200, 60, 260);
  auto& layout = rows.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 24;
  NodeBuilder row = rows.Child("RewardTemplate");
  // Rewards reuse the shop's bundle row with its default look, laid out side by side; this one row
  // is the template for them.
  dialog.itemTemplate = BuildBundleRow(row, BundleRowLook{});
  AddButton(panel, "CollectButton", "turnprogresschest_collect", AnchorPreset::Bottom, {0, 60}, Palette::Green)
      .onClick.Bind(dialog, &DecorationCompletedDialog::OnCloseClicked);
}

// Holds fixed text only, so the dialog has no references to fill and just its close handler to
// bind. The tab opens it both on the first visit and from the help button.
void BuildTutorial(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, kDialogWidth, 900);
  auto& dialog = root.Add<DecorateTutorialDialog>();
  Localized(panel.Child("Header").StretchTop(110, 40), "decoratetutorialdialog_header", 64, Palette::Ink);
  Localized(panel.Child("Body").Stretch(60, 180, 60, 240), "decoratetutorialdialog_body", 42, Palette::Ink);
  AddButton(panel, "OkButton", "skip_it_intro_ok", AnchorPreset::Bottom, {0, 60}, Palette::Green)
      .onClick.Bind(dialog, &DecorateTutorialDialog::OnCloseClicked);
}

// The feature bar's cell (170, drawn at the bar's 0.85): a finger's tap. Its bubble takes no taps, shown or not,
// so that it never stands over the top of the home tab.
void BuildHudButton(NodeBuilder& root) {
  root.Size(170, 170);
  auto& button = root.Add<DecorationHudButton>();
  NodeBuilder face = root.Child("Button").Stretch().Panel(kGold, 40).Button<GameButton>();
  LocalizedText(face.Child("Text").Stretch(8, 0, 8, 0), "lobby_tab_build", 38, Palette::Ink);
  face.Get<GameButton>()->onClick.Bind(button, &DecorationHudButton::OnClick);
  // The bubble starts at zero opacity. Its group is added here because the tooltip takes it by
  // dereferencing the Get below.
  NodeBuilder tip = root.Child("Tooltip").Anchor(AnchorPreset::Top, {0, 120}).Size(420, 110).Group(0, true, false);
  tip.Child("Bubble").Stretch().Panel(Palette::Ink, 24);
  auto& tooltip = tip.Add<Tooltip>();
  tooltip.TooltipCanvasGroup = *tip.Get<Engine::CanvasGroup>();
  tooltip.TooltipText = *tip.Child("Text").Stretch(10, 10, 10, 10).Label<TextLabel>("", 32).Get<TextLabel>();
  button.Tooltip = tooltip;
}

}  // namespace

// The dialogs are registered under their own AssetPath constants, so those cannot drift apart. The
// tab and the button have their paths written out here, and whatever loads them has to use the
// same text.
void RegisterDecorationTemplates() {
  Register(DecorationGalleryDialog::AssetPath, BuildGallery);
  Register(DecorationCompletedDialog::AssetPath, BuildCompleted);
  Register(DecorateTutorialDialog::AssetPath, BuildTutorial);
  Register("UI/HomeTabs/DecorationTab", BuildTab);
  Register("UI/FeatureBar/DecorationHudButton", BuildHudButton);
}

// Needs a player because the paths come from the entity templates and tuning it gives access to.
// Builders depend on nothing but the path and the kind of template, so content that names one
// picture twice registers equal builders.
void RegisterTaskWorldTemplates(Player& player) {
  for (const game::EntityTemplate* et : player.GetEntityTemplatesByTag(game::TaskWorld, false)) {
    const auto& world = et->components().task_world();
    Register(world.prefab(), BuildWorld);
    for (const auto& object : world.task_object_params()) {
      // The path is copied into the closure, so the builder does not rely on the content message
      // or the loop variable when it runs later. The other registrations below do the same.
      Register(object.prefab(), [path = object.prefab()](NodeBuilder& root) { BuildWorldObject(root, path, false); });
    }
    for (const auto& marker : world.task_marker_params()) {
      // A marker may come without a prefab; an empty path is skipped rather than registered. Task
      // icons and gallery pictures are filtered in the same way.
      if (marker.task_prefab().empty()) continue;
      Register(marker.task_prefab(),
               [path = marker.task_prefab()](NodeBuilder& root) { BuildWorldObject(root, path, true); });
    }
  }
  for (const game::EntityTemplate* et : player.GetEntityTemplatesByTag(game::Task, false)) {
    const std::string& icon = et->components().task().presentation().icon_asset().path();
    if (!icon.empty()) Register(icon, [icon](NodeBuilder& root) { BuildPicture(root, icon); });
  }
  for (const auto& entry : player.Tuning().decoration_world_sequence()) {
    const std::string& picture = entry.completed_gallery_image().path();
    if (!picture.empty()) Register(picture, [picture](NodeBuilder& root) { BuildPicture(root, picture); });
  }
}

}  // namespace Vevidu::Game
