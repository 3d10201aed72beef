/*
 * Builds the node trees of the five profile dialogs and the player statistics screen.
 * `RegisterProfileTemplates` gives the template registry one builder function per asset name. Each
 * builder receives a root node, adds the dialog or screen component to it, creates the children
 * and stores references to them in the component's fields, binding button taps to the component's
 * methods on the way. The player card and the collection level are themselves templates, looked up
 * in the same registry while a layout is being built, so they have to be registered by then to
 * appear. Sibling order matters throughout, because later children draw over earlier ones.
 */
#include "features/profile/ProfileTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/profile/AvatarOptionCell.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/EditScreenNameDialog.h"
#include "features/profile/FindPlayerDialog.h"
#include "features/profile/PlayerDetailsDialog.h"
#include "features/profile/PlayerSearchResultsRow.h"
#include "features/profile/PlayerStatsScreenView.h"
#include "features/profile/SetCustomProfilePictureDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GridRowItem.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/PlayerWidgetTemplates.h"
#include "ui/widgets/ProfilePictureUploadWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/StreakTierLooks.h"
#include "ui/widgets/TeamEmblem.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::CaptionButton;
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::Localized;
namespace {

// Every button and field of the profile dialogs is a finger's tap high.
constexpr float kFinger = TemplateParts::kFingerSide;
// The statistics screen's top bar: the edit button over the collection level, a finger's tap each, in a
// column as wide as a level of two digits beside its icon needs.
constexpr float kStatsTopHeight = 330;
// The edit button and the collection level both take this width, so they line up as one column at
// the bar's right edge.
constexpr float kRightColumn = 220;
// The cards under the top bar, from the first card's top to the journey card's foot, and the margin above and
// below them: with their margins they fill a 9:16 phone under the bar, so above a banner they scroll.
constexpr float kStatsCardsHeight = 1556;
// Counted once above and once below: 1556 + 2 * 12 makes the scrolled content 1580 high, and the
// body, inset by the same margin, gets exactly 1556 back for the cards.
constexpr float kStatsCardsMargin = 12;

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
namespace Palette = TemplatePalette;

// Marks the "you" badge in the search results and the ring around the selected avatar.
const Color kGold(0.95F, 0.70F, 0.22F);
const Color kBlue = TemplatePalette::Blue;
// A deep amber under white text (4.8:1), where the gold would not read.
const Color kAmber(0.70F, 0.35F, 0.0F);
const Color kCard(1, 1, 1);
const Color kBackdrop(0.11F, 0.14F, 0.24F);

// The placeholder canned avatars of the local services' avatar list.
struct CannedAvatar {
  const char* name;
  Color fill;
  const char* letter;
};
// `RegisterProfileTemplates` walks this table and registers one letter avatar per entry, so a new
// entry needs no other change here.
const CannedAvatar kCannedAvatars[] = {{"Fox", Color(0.90F, 0.45F, 0.15F), "F"},
                                       {"Owl", Color(0.45F, 0.35F, 0.25F), "O"},
                                       {"Heron", Color(0.35F, 0.60F, 0.80F), "H"},
                                       {"Badger", Color(0.30F, 0.30F, 0.35F), "B"},
                                       {"Lantern", Color(0.85F, 0.70F, 0.20F), "L"}};

// Gives a dialog its panel with the localized title in the band from 30 to 130 below the panel's
// top. Callers place their own children from the returned panel's edges and start below that band.
NodeBuilder TitledPanel(NodeBuilder& root, float width, float height, const char* title) {
  NodeBuilder panel = DialogPanel(root, width, height);
  Localized(panel.Child("Header").StretchTop(100, 30), title, 56);
  return panel;
}

// Turns `node` into a bordered text field and returns its input component, which the caller stores
// in its dialog. The node's size is the caller's business; only the inner labels are laid out
// here.
Engine::InputField& Field(NodeBuilder node, const char* placeholderKey) {
  node.Panel(Color::White(), 24, Palette::Grey, 4);
  auto& input = node.Add<Engine::InputField>();
  // The typed text and the placeholder share insets, size and alignment, so the first typed letter
  // appears where the hint began.
  input.textComponent = Label(node.Child("Text").Stretch(30, 0, 30, 0), 46, Palette::Ink, Align::MiddleLeft);
  input.placeholder =
      Localized(node.Child("Placeholder").Stretch(30, 0, 30, 0), placeholderKey, 46, Palette::Grey, Align::MiddleLeft);
  return input;
}

// A picture slot filled by the player card template, or a grey disc while it is not registered.
PlayerProfileWidget* ProfileCard(NodeBuilder slot) {
  // The lookup happens on each call, so a card template registered after this layout's own
  // registration still counts, as long as it is there when the layout is built.
  auto& registry = Engine::TemplateRegistry::Main();
  if (!registry.Has("UI/Widgets/PlayerProfileWidget")) {
    // With no card to show, the slot still draws something and the caller gets null. Callers test
    // the result before storing it, which leaves their reference unset.
    slot.Panel(Palette::Grey, 60);
    return nullptr;
  }
  // The slot gets a clone of its own, parented to it and stretched over it, so the slot's size
  // decides the card's size and several slots can each hold a card.
  Engine::Node& copy = Engine::Node::Clone(*registry.Build("UI/Widgets/PlayerProfileWidget"), &slot.GetNode());
  NodeBuilder(copy).Stretch();
  return copy.GetComponent<PlayerProfileWidget>();
}

// Lays the children down the 1500 high panel by hand, and `Stretch` takes left, top, right and
// bottom insets. The name field starts at 205 and ends 1151 above the foot, so it is 1500 - 205 -
// 1151 = 144 high and ends at 349, just before the error line at 352. Changing the panel's height
// changes every child held by a bottom inset.
void BuildEditProfileDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EditPlayerProfileDialog>();
  NodeBuilder panel = TitledPanel(root, 960, 1500, "edit_profile_title");
  Localized(panel.Child("NameCaption").Stretch(60, 150, 60, 1290), "edit_profile_name", 36, Palette::Grey,
            Align::MiddleLeft);
  dialog.InputText = Field(panel.Child("InputText").Stretch(60, 205, 60, 1151), "edit_profile_name");
  dialog.ErrorText = Label(panel.Child("ErrorText").StretchTop(56, 352), 34, Palette::Red);
  Localized(panel.Child("AvatarCaption").Stretch(60, 412, 60, 1030), "edit_profile_avatar", 36, Palette::Grey,
            Align::MiddleLeft);
  // The grid runs from 475 to 1280. Its bottom inset of 220 keeps it above the two buttons, which
  // stand 60 over the panel's foot.
  dialog.AvatarOptions = BuildAvatarOptionGrid(panel.Child("AvatarOptions").Stretch(60, 475, 60, 220));
  // This node exists to carry the upload component; no panel, image or label is put on it here.
  dialog.ProfilePictureUploadWidget =
      panel.Child("ProfilePictureUploadWidget").Size(10, 10).Add<ProfilePictureUploadWidget>();
  // The cast makes the object's type match the member pointer's class. `Close` is virtual, so a
  // dialog that overrides it still gets its own version called. The two buttons are 380 wide with
  // their anchors 440 apart, which leaves a gap of 60 between them.
  CaptionButton(panel.Child("CloseButton").Anchor(AnchorPreset::Bottom, {-220, 60}).Size(380, kFinger), "close",
                Palette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  CaptionButton(panel.Child("SubmitButton").Anchor(AnchorPreset::Bottom, {220, 60}).Size(380, kFinger),
                "edit_profile_submit", Palette::Green)
      .onClick.Bind(dialog, &EditPlayerProfileDialog::OnSubmitClicked);
}

// A smaller relative of the profile dialog with only the name to edit. The field is again 700 -
// 160 - 396 = 144 high, ends at 304, and the error line follows at 306. It reuses the name hint
// and the submit caption of the profile dialog.
void BuildEditScreenNameDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EditScreenNameDialog>();
  NodeBuilder panel = TitledPanel(root, 900, 700, "edit_screen_name_title");
  dialog.InputText = Field(panel.Child("InputText").Stretch(60, 160, 60, 396), "edit_profile_name");
  dialog.ErrorText = Label(panel.Child("ErrorText").StretchTop(70, 306), 34, Palette::Red);
  CaptionButton(panel.Child("CloseButton").Anchor(AnchorPreset::Bottom, {-210, 60}).Size(360, kFinger), "close",
                Palette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  CaptionButton(panel.Child("SubmitButton").Anchor(AnchorPreset::Bottom, {210, 60}).Size(360, kFinger),
                "edit_profile_submit", Palette::Green)
      .onClick.Bind(dialog, &EditScreenNameDialog::OnSubmitClicked);
}

void BuildSetCustomProfilePictureDialog(NodeBuilder& root) {
  auto& dialog = root.Add<SetCustomProfilePictureDialog>();
  NodeBuilder panel = TitledPanel(root, 900, 1000, "profile_picture_title");
  // A corner radius of 260 on a 520 square makes the frame a full disc. The preview is inset by 10
  // on each side, so it measures 500 and leaves a grey rim.
  NodeBuilder frame =
      panel.Child("Frame").Anchor(AnchorPreset::Center, {0, 40}).Size(520, 520).Panel(Palette::Grey, 260);
  dialog.Preview = frame.Child("Preview").Stretch(10, 10, 10, 10).Add<Engine::RawImage>();
  // The tap reaches `SetCustomProfilePictureDialog::Close` through virtual dispatch, and that
  // override is what completes the task of whoever opened the dialog.
  CaptionButton(panel.Child("CloseButton").Anchor(AnchorPreset::Bottom, {-210, 60}).Size(360, kFinger), "close",
                Palette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  CaptionButton(panel.Child("SaveButton").Anchor(AnchorPreset::Bottom, {210, 60}).Size(360, kFinger),
                "profile_picture_save", Palette::Green)
      .onClick.Bind(dialog, &SetCustomProfilePictureDialog::OnSaveClicked);
}

// Creates the one result row the list uses as its item prefab, as a child of the list's own node.
// It is called once the list component exists, since the finished cell is stored in it at the end.
void BuildSearchRow(ScrollingListView& list) {
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("PlayerSearchResultsRow").StretchTop(170);
  auto& cell = row.Add<PlayerSearchResultsRow>();
  // Has to equal the height given to the row above, because the list is told the height separately
  // from the layout.
  cell.CellHeight = 170;
  // The card is inset by 8 at top and bottom, so neighbouring rows show a gap of 16 and the card
  // itself is 170 - 16 = 154 high.
  NodeBuilder card = row.Child("Card").Stretch(0, 8, 0, 8).Panel(kCard, 24);
  // The whole card is a button with its own handler, apart from the start button that lies on it.
  card.Button<GameButton>().Get<GameButton>()->onClick.Bind(cell, &PlayerSearchResultsRow::OnClickCatchTapped);
  if (PlayerProfileWidget* widget =
          ProfileCard(card.Child("PlayerProfile").Anchor(AnchorPreset::Left, {20, 0}).Size(130, 130).Pivot(0, 0.5F)))
    cell.PlayerProfile = *widget;
  // The left inset of 170 clears the picture, which ends at 20 + 130 = 150. The right inset of 330
  // clears the start button, which takes 20 + 280 = 300. The name fills 20 to 84 of the card's
  // height and the suffix 85 to 139.
  cell.OpponentNameLabel =
      Label(card.Child("OpponentNameLabel").Stretch(170, 20, 330, 70), 40, Palette::Ink, Align::MiddleLeft);
  cell.PlayerSuffixLabel =
      Label(card.Child("PlayerSuffixLabel").Stretch(170, 85, 330, 15), 30, Palette::Grey, Align::MiddleLeft);
  // A dot of 30 with radius 15, placed over the picture's upper right part. It starts hidden, and
  // the row component holds the reference to show it.
  NodeBuilder online = card.Child("OnlineState").Anchor(AnchorPreset::Left, {135, 40}).Size(30, 30);
  online.Panel(Palette::Green, 15).Active(false);
  cell.OnlineState = online.GetNode();
  NodeBuilder start = card.Child("StartButtonGO").Anchor(AnchorPreset::Right, {-20, 0}).Size(280, 110).Pivot(1, 0.5F);
  CaptionButton(start, "find_player_start", Palette::Green, {.textSize = 36})
      .onClick.Bind(cell, &PlayerSearchResultsRow::OnStartTapped);
  cell.StartButtonGO = start.GetNode();
  // Same place and size as the start button, so whichever of the two is shown fills the same spot.
  // It starts hidden while the start button does not.
  NodeBuilder you = card.Child("YouState").Anchor(AnchorPreset::Right, {-20, 0}).Size(280, 110).Pivot(1, 0.5F);
  you.Panel(kGold, 28).Active(false);
  Localized(you.Child("Text").Stretch(), "find_player_you", 36, Color::White());
  cell.YouState = you.GetNode();
  list.ListItemPrefab = cell;
}

// The search field and button share one line, the error text sits under them, and the result list
// takes the panel from 370 down to 1390. The dialog component receives references to the list and
// to the loading cover, and both are ready before anything is searched.
void BuildFindPlayerDialog(NodeBuilder& root) {
  auto& dialog = root.Add<FindPlayerDialog>();
  NodeBuilder panel = TitledPanel(root, 980, 1600, "find_player_title");
  NodeBuilder input = panel.Child("SearchInput").Anchor(AnchorPreset::TopLeft, {50, -160}).Size(580, kFinger);
  dialog.SearchInput = Field(input, "find_player_placeholder");
  NodeBuilder search = panel.Child("SearchButton").Anchor(AnchorPreset::TopRight, {-50, -160}).Size(260, kFinger);
  CaptionButton(search, "find_player_search", kBlue).onClick.Bind(dialog, &FindPlayerDialog::OnSearchClicked);
  dialog.SearchErrorText = Label(panel.Child("SearchErrorText").StretchTop(60, 306), 36, Palette::Red);
  NodeBuilder results = panel.Child("SearchContents").Stretch(40, 370, 40, 210).Image(Color(0.90F, 0.88F, 0.84F));
  auto& list = results.Add<ScrollingListView>();
  // The mask clips the rows to the viewport, which is inset by 10 inside the tinted background.
  // The viewport is 1020 - 20 = 1000 high, so a little under six rows of 170 are visible at once.
  NodeBuilder viewport = results.Child("Viewport").Stretch(10, 10, 10, 10);
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  list.Scroller = viewport.Add<Engine::RecyclingScroller>();
  BuildSearchRow(list);
  dialog.SearchContents = list;
  // Takes the same insets as the result list and is added after it, so when shown it covers the
  // results exactly. Keep the two sets of insets equal. It starts hidden.
  NodeBuilder loading = panel.Child("SearchLoadingScreen").Stretch(40, 370, 40, 210).Image(Palette::Underlay);
  loading.Active(false);
  Localized(loading.Child("Text").Stretch(), "find_player_searching", 44, Color::White());
  dialog.SearchLoadingScreen = loading.GetNode();
  CaptionButton(panel.Child("CloseButton").AnchorBottom(60).Size(380, kFinger), "close", Palette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildPlayerDetailsDialog(NodeBuilder& root) {
  auto& dialog = root.Add<PlayerDetailsDialog>();
  NodeBuilder panel = TitledPanel(root, 900, 1100, "player_details_title");
  // Left empty here: the dialog gets the bare node and decides which picture goes into it. With
  // the pivot on its top edge the holder spans 170 to 430, and the name follows at 460.
  dialog.PlayerIconHolder =
      panel.Child("PlayerIconHolder").Anchor(AnchorPreset::Top, {0, -170}).Size(260, 260).Pivot(0.5F, 1).GetNode();
  dialog.ScreenNameText = Label(panel.Child("ScreenNameText").StretchTop(80, 460), 52);
  // Caption and number meet at the middle of the 900 wide panel: the caption is right-aligned and
  // ends at 450, the number is left-aligned and starts at 470, so the pair stays together whatever
  // the number's length.
  NodeBuilder level = panel.Child("Level").StretchTop(70, 560);
  Localized(level.Child("Caption").Stretch(0, 0, 450, 0), "player_details_level", 38, Palette::Grey,
            Align::MiddleRight);
  dialog.LevelLabel = Label(level.Child("LevelLabel").Stretch(470, 0, 0, 0), 42, Palette::Ink, Align::MiddleLeft);
  dialog.LastSeenLabel = Label(panel.Child("LastSeenLabel").StretchTop(70, 640), 36, Palette::Grey);
  // Built from parts instead of `CaptionButton`, because the text has to start at 130 to clear the
  // emblem, which ends at 20 + 100 = 120.
  NodeBuilder team = panel.Child("TeamButton").Anchor(AnchorPreset::Top, {0, -740}).Size(520, kFinger).Pivot(0.5F, 1);
  team.Panel(kBlue, 28).Button<GameButton>().Get<GameButton>()->onClick.Bind(dialog,
                                                                             &PlayerDetailsDialog::OnTeamsClicked);
  NodeBuilder emblem = team.Child("TeamEmblem").Anchor(AnchorPreset::Left, {20, 0}).Size(100, 100).Pivot(0, 0.5F);
  auto& teamEmblem = emblem.Add<TeamEmblem>();
  dialog.TeamEmblem = teamEmblem;
  Localized(team.Child("Text").Stretch(130, 0, 20, 0), "player_details_team", 38, Color::White());
  CaptionButton(panel.Child("OkButton").AnchorBottom(60).Size(380, kFinger), "ok", Palette::Green)
      .onClick.Bind(dialog, &PlayerDetailsDialog::OnOkClicked);
}

// A caption and its count on one line of a stats card.
Engine::Ref<TextLabel> StatLine(NodeBuilder& card, const char* name, const char* key, float top) {
  // Each line is 60 high and `top` counts from the top of the given node. The returned reference
  // is the value label, empty of any count until the screen fills it; the caption needs no further
  // handling.
  NodeBuilder line = card.Child(name).StretchTop(60, top);
  Localized(line.Child("Caption").Stretch(30, 0, 300, 0), key, 34, Palette::Ink, Align::MiddleLeft);
  return Label(line.Child("Value").Stretch(600, 0, 30, 0), 38, Palette::Ink, Align::MiddleRight);
}

// A streak count with its style: a plain badge, and one per tier the keep-streak costs name (the
// sample content's names), each deep enough to carry the white count.
void StreakBadge(NodeBuilder node, const char* key, std::vector<Engine::Ref<TextLabel>>& labels,
                 Engine::Ref<StateSwitch>& styleSwitch) {
  // In the badge's 200 the caption takes the first 50 and the styles start at 60, which leaves
  // them 140.
  Localized(node.Child("Caption").StretchTop(50, 0), key, 30, Palette::Ink);
  NodeBuilder styles = node.Child("Styles").Stretch(40, 60, 40, 0);
  auto& style = styles.Add<StateSwitch>();
  auto& tiers = styles.Add<StreakTierLooks>();
  // The plain look is visible from the start and is the single state entered into the switch here,
  // under `EmptyStreakStyle`. The tier looks below go to `StreakTierLooks` by position, without a
  // state name.
  tiers.Plain = styles.Child("Plain").Stretch().Panel(Palette::Grey, 60).GetNode();
  style.Objects.push_back({PlayerStatsScreenView::EmptyStreakStyle, {tiers.Plain}});
  // By rank, the first tier the content's keep-streak costs name first.
  const Color ranks[] = {kAmber, Palette::Red, Color(0.50F, 0.16F, 0.52F)};
  // Makes `Tier0` in amber, `Tier1` in red and `Tier2` in purple, all hidden and stacked on the
  // same spot as the plain look. The position in `Looks` is the rank, so the order of `ranks` must
  // be kept.
  for (std::size_t rank = 0; rank < std::size(ranks); ++rank) {
    tiers.Looks.emplace_back(
        styles.Child("Tier" + std::to_string(rank)).Stretch().Panel(ranks[rank], 60).Active(false).GetNode());
  }
  styleSwitch = style;
  // Count and tier name hang under the styles node and not under one look, so they stay visible
  // whichever look is on, and they come last so that they draw over it. The count is appended: the
  // caller may add further labels for the same number.
  labels.push_back(Label(styles.Child("Count").Stretch(0, 0, 0, 30), 56, Color::White()));
  tiers.NameLabel = TemplateParts::Text(styles.Child("Name").StretchBottom(36, 4), "", 28, Color::White());
}

// Fills the screen in three layers: backdrop, top bar and scrolling cards. The view component is
// added first because every later step stores a label, fill or node in it.
void BuildPlayerStatsScreen(NodeBuilder& root) {
  root.Stretch();
  auto& screen = root.Add<PlayerStatsScreenView>();
  root.Child("Backdrop").Stretch().Image(kBackdrop);
  // The top bar: the way back, the player's card at 0.69 of its own size (its name and bar stand
  // within it), and on the right the edit button over the collection level, each a finger's tap and
  // wide enough for a level of two digits beside its icon.
  NodeBuilder top = root.Child("Top").StretchTop(kStatsTopHeight, 0).Image(Color(0.07F, 0.09F, 0.16F));
  NodeBuilder back = top.Child("BackButton").Anchor(AnchorPreset::Left, {20, 0}).Size(kFinger, kFinger).Pivot(0, 0.5F);
  back.Panel(Palette::Grey, 28).Button<GameButton>();
  // The inner cast names the `Back` overload that takes no arguments, and the outer one matches
  // the object to the base class that declares it.
  back.Get<GameButton>()->onClick.Bind(static_cast<ScreenView&>(screen),
                                       static_cast<void (ScreenView::*)()>(&ScreenView::Back));
  back.Child("Glyph").Stretch().Label<TextLabel>("<", 56, Color::White());
  // The scale works around the pivot on the card's left edge, so the left stays at 180. The width
  // becomes 940 * 0.69, about 649, and the card ends near 829; a larger scale would push it
  // towards the right column.
  if (PlayerProfileWidget* widget = ProfileCard(
          top.Child("ProfileWidget").Anchor(AnchorPreset::Left, {180, 0}).Size(940, 260).Pivot(0, 0.5F).Scale(0.69F)))
    screen.ProfileWidget = *widget;
  NodeBuilder edit =
      top.Child("EditProfileButton").Anchor(AnchorPreset::TopRight, {-20, -16}).Size(kRightColumn, kFinger);
  CaptionButton(edit, "settings_edit_profile", kBlue, {.textSize = 34})
      .onClick.Bind(screen, &PlayerStatsScreenView::OnEditProfile);
  NodeBuilder level =
      top.Child("CollectionLevel").Anchor(AnchorPreset::BottomRight, {-20, 16}).Size(kRightColumn, kFinger);
  auto& registry = Engine::TemplateRegistry::Main();
  // There is no substitute drawing here: if the widget is not registered, the slot stays empty and
  // `CollectionLevel` stays unset.
  if (registry.Has("UI/Widgets/CollectionLevelWidget")) {
    Engine::Node& copy = Engine::Node::Clone(*registry.Build("UI/Widgets/CollectionLevelWidget"), &level.GetNode());
    NodeBuilder(copy).Stretch();
    if (auto* resource = copy.GetComponent<ResourceWidget>()) screen.CollectionLevel = *resource;
  }

  // The cards scroll under the top bar, so the last of them comes into reach above a banner at any height.
  NodeBuilder viewport = root.Child("Cards").Stretch(0, kStatsTopHeight, 0, 0);
  viewport.Add<Engine::RectMask>();
  auto& scroll = viewport.Add<Engine::ScrollRect>();
  NodeBuilder content = viewport.Child("Content").StretchTop(kStatsCardsHeight + 2 * kStatsCardsMargin);
  NodeBuilder body = content.Child("Body").Stretch(30, kStatsCardsMargin, 30, kStatsCardsMargin);
  scroll.viewport = viewport.GetNode();
  scroll.content = content.GetNode();
  // Clamped movement stops the cards at their first and last position instead of letting them be
  // pulled beyond it.
  scroll.movementType = Engine::ScrollRect::MovementType::Clamped;
  // Card tops are written out with gaps of 24: 420 + 24 = 444, 444 + 260 + 24 = 728, 728 + 300 +
  // 24 = 1052 and 1052 + 330 + 24 = 1406. The last card ends at 1556, which is
  // `kStatsCardsHeight`. A new height for one card means moving those below it and changing that
  // constant.
  NodeBuilder games = body.Child("Games").StretchTop(420, 0).Panel(kCard, 30);
  Localized(games.Child("Title").StretchTop(60, 15), "player_stats_games", 40);
  screen.GamesPlayedLabel = StatLine(games, "Played", "player_stats_played", 85);
  screen.GamesWonLabel = StatLine(games, "Won", "player_stats_won", 145);
  screen.GamesLostLabel = StatLine(games, "Lost", "player_stats_lost", 205);
  // The tied line has a node of its own so that it can be shown or hidden as a whole. At 265 it
  // continues the step of 60 from the three lines above.
  NodeBuilder tied = games.Child("TiedObjects").StretchTop(60, 265);
  screen.GamesTiedLabel = StatLine(tied, "Tied", "player_stats_tied", 0);
  screen.TiedObjects.emplace_back(tied.GetNode());
  // The won fill above the tied fill: the tied part shows past the won part.
  NodeBuilder bars = games.Child("ResultBar").Stretch(30, 345, 30, 31);
  // The red panel is the ground that shows wherever neither fill reaches. With green filled to 0.5
  // and grey to 0.7, grey is seen for 0.2 and red for the last 0.3.
  bars.Panel(Palette::Red, 20);
  NodeBuilder tiedFill = bars.Child("GameTiedFill").Stretch(4, 4, 4, 4).Image(Palette::Grey).Touchable(false);
  // A filled, horizontal image draws just a share of its width, which lets the screen move the bar
  // by one number without touching the layout.
  tiedFill.Get<Engine::Image>()->type = Engine::Image::Type::Filled;
  tiedFill.Get<Engine::Image>()->fillMethod = Engine::Image::FillMethod::Horizontal;
  screen.GameTiedFill = *tiedFill.Get<Engine::Image>();
  NodeBuilder wonFill = bars.Child("GameWonFill").Stretch(4, 4, 4, 4).Image(Palette::Green).Touchable(false);
  wonFill.Get<Engine::Image>()->type = Engine::Image::Type::Filled;
  wonFill.Get<Engine::Image>()->fillMethod = Engine::Image::FillMethod::Horizontal;
  screen.GameWonFill = *wonFill.Get<Engine::Image>();

  // Three lines at a step of 55 end at 195 + 60 = 255, within the card's 260.
  NodeBuilder scores = body.Child("Scores").StretchTop(260, 444).Panel(kCard, 30);
  Localized(scores.Child("Title").StretchTop(60, 15), "player_stats_scores", 40);
  screen.HighestScoreLabel = StatLine(scores, "Highest", "player_stats_highest_score", 85);
  screen.AverageScoreLabel = StatLine(scores, "Average", "player_stats_average_score", 140);
  screen.BestTurnScoreLabel = StatLine(scores, "BestTurn", "player_stats_best_turn", 195);

  NodeBuilder streaks = body.Child("Streaks").StretchTop(300, 728).Panel(kCard, 30);
  // Two complete versions of the card's content lie on top of each other, and the switch picks one
  // by name. Each has its own title, because hiding a version hides everything in it.
  NodeBuilder streakSwitch = streaks.Child("WinStreakSwitch").Stretch();
  auto& onOff = streakSwitch.Add<StateSwitch>();
  NodeBuilder on = streakSwitch.Child("streak_on").Stretch();
  NodeBuilder off = streakSwitch.Child("streak_off").Stretch().Active(false);
  onOff.Objects = {{"streak_on", {on.GetNode()}}, {"streak_off", {off.GetNode()}}};
  screen.WinStreakSwitch = onOff;
  Localized(on.Child("Title").StretchTop(60, 15), "player_stats_streaks", 40);
  // The badge's centre is 30 below the card's, so it spans 80 to 280 of the 300 and stays clear of
  // the title, which ends at 75.
  StreakBadge(on.Child("Current").Anchor(AnchorPreset::Left, {60, -30}).Size(400, 200).Pivot(0, 0.5F),
              "player_stats_current_streak", screen.CurrentWinStreakLabel, screen.CurrentStreakStateSwitch);
  StreakBadge(on.Child("Highest").Anchor(AnchorPreset::Right, {-60, -30}).Size(400, 200).Pivot(1, 0.5F),
              "player_stats_highest_streak", screen.HighestWinStreakLabel, screen.HighestStreakStateSwitch);
  Localized(off.Child("Title").StretchTop(60, 15), "player_stats_streaks", 40);
  // These join the labels the badges have already added, so each vector holds two entries: the
  // badge's count first, then the plain line. Both have to be given the same number, since either
  // may be the visible one.
  screen.CurrentWinStreakLabel.push_back(StatLine(off, "CurrentStreak", "player_stats_current_streak", 100));
  screen.HighestWinStreakLabel.push_back(StatLine(off, "HighestStreak", "player_stats_highest_streak", 170));

  NodeBuilder tiles = body.Child("BonusTiles").StretchTop(330, 1052).Panel(kCard, 30);
  NodeBuilder tilesTitle = tiles.Child("Title").StretchTop(60, 15);
  Localized(tilesTitle.Child("Caption").Stretch(30, 0, 300, 0), "player_stats_bonus_tiles", 40, Palette::Ink,
            Align::MiddleLeft);
  screen.BonusTilesPlayedLabel =
      Label(tilesTitle.Child("Total").Stretch(600, 0, 30, 0), 40, Palette::Ink, Align::MiddleRight);
  // Four lines at a step of 50 end at 230 + 60 = 290, just above the bar, which runs from 298 to
  // 312.
  screen.DoubleLetterPlayedLabel = StatLine(tiles, "DoubleLetter", "player_stats_double_letter", 80);
  screen.TripleLetterPlayedLabel = StatLine(tiles, "TripleLetter", "player_stats_triple_letter", 130);
  screen.DoubleWordPlayedLabel = StatLine(tiles, "DoubleWord", "player_stats_double_word", 180);
  screen.TripleWordPlayedLabel = StatLine(tiles, "TripleWord", "player_stats_triple_word", 230);
  // The fills stacked from the left: double letter, then triple letter, then triple word reaching past both.
  NodeBuilder tileBar = tiles.Child("TileBar").Stretch(30, 298, 30, 18);
  tileBar.Panel(Palette::Grey, 8);
  // Pairs each fill with the view field it belongs to through a member pointer, so one loop can
  // create all three and store each in its own field.
  struct Fill {
    const char* name;
    Color color;
    Engine::Ref<Engine::Image> PlayerStatsScreenView::*target;
  };
  // The array's order is the drawing order, and the fill that reaches furthest must come first or
  // it would hide the others. With double letter at 0.2, triple letter at 0.5 and triple word at
  // 0.6, green shows for 0.2, blue for 0.3, red for 0.1 and the grey panel for the rest.
  const Fill fills[] = {{"TripleWordFill", Palette::Red, &PlayerStatsScreenView::TripleWordFill},
                        {"TripleLetterFill", kBlue, &PlayerStatsScreenView::TripleLetterFill},
                        {"DoubleLetterFill", Palette::Green, &PlayerStatsScreenView::DoubleLetterFill}};
  for (const Fill& fill : fills) {
    NodeBuilder node = tileBar.Child(fill.name).Stretch().Image(fill.color).Touchable(false);
    node.Get<Engine::Image>()->type = Engine::Image::Type::Filled;
    node.Get<Engine::Image>()->fillMethod = Engine::Image::FillMethod::Horizontal;
    screen.*fill.target = *node.Get<Engine::Image>();
  }

  // A hidden strip of 10 with nothing drawn on it, lying in the gap between two cards. It gives
  // the view a node for its daily challenge group without moving the card below.
  NodeBuilder daily = body.Child("DailyChallengeObjects").StretchTop(10, 1382).Active(false);
  screen.DailyChallengeObjects.emplace_back(daily.GetNode());
  NodeBuilder journey = body.Child("DuelJourneyObjects").StretchTop(150, 1406).Panel(kCard, 30);
  screen.DuelJourneyObjects.emplace_back(journey.GetNode());
  // The right inset of 340 keeps the count clear of the button, which takes 20 + 300 = 320.
  NodeBuilder victories = journey.Child("Victories").Stretch(0, 0, 340, 0);
  Localized(victories.Child("Caption").Stretch(30, 0, 200, 0), "player_stats_duel_journey_victories", 36, Palette::Ink,
            Align::MiddleLeft);
  screen.DuelJourneyVictories =
      Label(victories.Child("Value").Stretch(420, 0, 20, 0), 44, Palette::Ink, Align::MiddleRight);
  NodeBuilder journeyStats =
      journey.Child("DuelJourneyStatsButton").Anchor(AnchorPreset::Right, {-20, 0}).Size(300, kFinger).Pivot(1, 0.5F);
  CaptionButton(journeyStats, "player_stats_duel_journey_button", kAmber, {.textSize = 32})
      .onClick.Bind(screen, &PlayerStatsScreenView::OnDuelJourneyStatsClicked);
}

}  // namespace

// Outside the unnamed namespace because other code may place the same grid. The returned view
// belongs to `node`, so the reference holds as long as that node lives.
ScrollingGridView& BuildAvatarOptionGrid(NodeBuilder node) {
  auto& view = node.Add<ScrollingGridView>();
  view.CellsPerRow = 4;
  // Must match the height of the row node below. The row's padding of 10 above and below then
  // leaves 180, the cell's height.
  view.RowHeight = 200;
  NodeBuilder viewport = node.Child("Viewport").Stretch();
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  view.Scroller = viewport.Add<Engine::RecyclingScroller>();
  // Four cells need 4 * 180 + 3 * 20 + 2 * 10 = 800. The profile dialog offers 960 - 2 * 60 = 840,
  // so a fifth column or wider spacing would not fit there.
  NodeBuilder row = node.Child("Row").StretchTop(200);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.padding = {10, 10, 10, 10};
  layout.spacing = 20;
  layout.childAlignment = Engine::TextAnchor::MiddleLeft;
  auto& rowItem = row.Add<GridRowItem>();
  NodeBuilder item = row.Child("Cell").Size(180, 180);
  auto& cell = item.Add<AvatarOptionCell>();
  item.Panel(Color::White(), 90).Button<GameButton>();
  item.Get<GameButton>()->onClick.Bind(cell, &AvatarOptionCell::OnClick);
  // Negative insets put the ring outside the 180 wide disc: it measures 196, with radius 98 and a
  // line of 8. The fill is clear, and the spacing and padding of the row leave room for the ring.
  // The image container is added later and draws above it.
  cell.SelectedState =
      item.Child("SelectedState").Stretch(-8, -8, -8, -8).Panel(Color::Clear(), 98, kGold, 8).GetNode();
  cell.ImageContainer = item.Child("ImageContainer").Stretch(12, 12, 12, 12).GetNode();
  // The upload tile covers the same area as the image, 180 - 2 * 12 = 156, and its radius of 80
  // rounds it to a disc. It starts hidden.
  NodeBuilder upload = item.Child("SetCustomState").Stretch(12, 12, 12, 12).Panel(kBlue, 80).Active(false);
  upload.Child("Plus").Stretch(0, 0, 0, 50).Label<TextLabel>("+", 80, Color::White());
  Localized(upload.Child("Caption").StretchBottom(50, 20), "edit_profile_upload", 26, Color::White());
  cell.SetCustomState = upload.GetNode();
  // One cell is built and handed over as the pattern for the row, and the row in turn as the
  // pattern for the grid. Whatever is set on this cell applies to every option.
  rowItem.CanonicalItem = cell;
  view.RowPrefab = rowItem;
  return view;
}

// Stores functions under asset names and builds no layout itself. The dialog names come from the
// parameter types and the screen's name from `MainScene`, so a name changed there carries over to
// the registration here.
void RegisterProfileTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(EditPlayerProfileDialogParams::Asset, BuildEditProfileDialog);
  registry.Register(EditScreenNameDialogParams::Asset, BuildEditScreenNameDialog);
  registry.Register(SetCustomProfilePictureDialog::Params::Asset, BuildSetCustomProfilePictureDialog);
  registry.Register(FindPlayerDialogParameters::Asset, BuildFindPlayerDialog);
  registry.Register(PlayerDetailsDialogParams::Asset, BuildPlayerDetailsDialog);
  registry.Register(MainScene::ScreenAssetPath(MainScene::PlayerStatsScreenViewId), BuildPlayerStatsScreen);
  for (const CannedAvatar& avatar : kCannedAvatars) RegisterLetterAvatar(avatar.name, avatar.fill, avatar.letter);
}

}  // namespace Vevidu::Game
