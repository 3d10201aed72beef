/*
 * Builds the node trees of the settings dialog and the language dialog in code and registers each
 * builder under its dialog's asset name. A builder adds the dialog component to the root first,
 * then lays out the children, binds their clicks and stores in the dialog's fields the nodes and
 * labels it keeps hold of. Small tables of pointers to members let one loop wire the volume rows,
 * the toggles and the options, so a new entry needs a handler and, where the dialog must reach the
 * node, a field. The settings rows share one vertical grid that starts at 336 and steps by
 * kRowPitch.
 */
#include "features/settings/SettingsTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/Slider.h"
#include "features/settings/LocaleDialog.h"
#include "features/settings/SettingsDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GridRowItem.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::Button;
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
namespace Palette = TemplatePalette;

// The rows of the dialog stand a finger's tap apart: each control is drawn
// shorter than its row and takes its taps across the row's whole height.
constexpr float kRowPitch = TemplateParts::kFingerSide + 2;
constexpr float kButtonHeight = 120;

// A button in one column of the options grid, with its caption fitted to
// the column. `captionBottom` leaves room under the caption for a second line.
NodeBuilder Option(NodeBuilder& panel, const char* name, const char* key, float left, float top, Color color,
                   float captionBottom) {
  // The vertical offset from the top anchor points upward, so a distance down the panel goes in
  // negated: a top of 900 becomes -900. The width of 288 belongs with kColumnLeft, whose columns
  // stand 306 apart and so leave 18 between neighbours; widening one without the other makes the
  // options overlap.
  NodeBuilder node = panel.Child(name).Anchor(AnchorPreset::TopLeft, {left, -top}).Size(288, kButtonHeight);
  Button(node, color);
  TemplateParts::FingerTouchArea(node);
  TemplateParts::LocalizedText(node.Child("Text").Stretch(10, 0, 10, captionBottom), key, 34, Color::White());
  // Returns the node rather than the button because the caller needs both: it fetches the button
  // to bind the click, and may also store the node or hang a second label under it.
  return node;
}

// Adds the button but binds nothing, so the caller must fetch the GameButton from the returned
// node and bind its tap.
NodeBuilder Icon(NodeBuilder& row, const char* name, const char* glyphKey, Color color, float left) {
  NodeBuilder icon = row.Child(name).Anchor(AnchorPreset::Left, {left, 0}).Size(90, 90);
  icon.Panel(color, 45).Button<GameButton>();
  TemplateParts::FingerTouchArea(icon);
  TemplateParts::LocalizedText(icon.Child("Glyph").Stretch(4, 0, 4, 0), glyphKey, 40, Color::White());
  return icon;
}

// A volume row: the on and muted icons over one another, then the slider.
struct VolumeParts {
  const char* name;
  const char* key;
  // Distance from the panel's top edge down to the row's.
  float top;
  // Pointers to members name a dialog's fields and handlers without needing the dialog, so a table
  // entry can describe a row and VolumeRow applies it later with dialog.*field. The on field goes
  // with the on handler and the muted field with the muted one; swapped, a tap on one icon would
  // run the other's handler.
  Engine::Ref<Engine::Node> SettingsDialog::*onIcon;
  Engine::Ref<Engine::Node> SettingsDialog::*mutedIcon;
  Engine::Ref<Engine::Slider> SettingsDialog::*slider;
  void (SettingsDialog::*onIconTap)();
  void (SettingsDialog::*mutedIconTap)();
  void (SettingsDialog::*changed)(float);
};

// Each pointer in `parts` is used unchecked, so none may be null here, unlike the node pointers in
// the toggle and option tables.
void VolumeRow(NodeBuilder& panel, SettingsDialog& dialog, const VolumeParts& parts) {
  NodeBuilder row = panel.Child(parts.name).StretchTop(TemplateParts::kFingerSide, parts.top);
  // The right inset of 720 ends the caption where the icons are anchored: in a row as wide as the
  // 980 panel it runs from 40 to 260.
  Localized(row.Child("Caption").Stretch(40, 0, 720, 0), parts.key, 38, Palette::Ink, Align::MiddleLeft);
  NodeBuilder on = Icon(row, "OnIcon", "guild_auto_join_on", Palette::Green, 260);
  on.Get<GameButton>()->onClick.Bind(dialog, parts.onIconTap);
  dialog.*parts.onIcon = on.GetNode();
  // Takes the same left as the on icon, so the two cover one another. Both are still active when
  // this function returns; showing just one is left to whoever uses the two stored nodes.
  NodeBuilder muted = Icon(row, "MutedIcon", "guild_auto_join_off", Palette::Grey, 260);
  muted.Get<GameButton>()->onClick.Bind(dialog, parts.mutedIconTap);
  dialog.*parts.mutedIcon = muted.GetNode();
  // Insets of 52 above and below make the visible track 104 thinner than the row.
  NodeBuilder track = row.Child("Slider").Stretch(430, 52, 60, 52).Panel(Palette::Grey, 20);
  // The thin track takes a drag anywhere across its row; it starts far enough right that the
  // handle of a muted slider stays off the muted icon's finger's square.
  TemplateParts::FingerTouchArea(track);
  auto& slider = track.Add<Engine::Slider>();
  slider.fillRect = track.Child("Fill").Stretch().Panel(Palette::Green, 20).GetNode();
  NodeBuilder area = track.Child("HandleArea").Stretch();
  slider.handleRect = area.Child("Handle").Size(60, 60).Panel(Color::White(), 30, Palette::Ink, 3).GetNode();
  slider.onValueChanged.Bind(dialog, parts.changed);
  dialog.*parts.slider = slider;
}

void BuildSettingsDialog(NodeBuilder& root) {
  // Added before any child, because the bindings and stored references below all need the dialog
  // to exist.
  auto& dialog = root.Add<SettingsDialog>();
  NodeBuilder panel = DialogPanel(root, 980, 1730);
  Localized(panel.Child("Header").StretchTop(100, 30), "settings_title", 60);

  // The card is 190 high and starts 140 down, so it ends at 330, just above the first row at 336.
  // A taller card needs all the rows moved down with it.
  NodeBuilder card = panel.Child("PlayerCard").StretchTop(190, 140).Panel(Color::White(), 30);
  NodeBuilder icon = card.Child("PlayerIconHolder").Anchor(AnchorPreset::Left, {100, 0}).Size(150, 150);
  icon.Panel(Palette::Grey, 75);
  // The card's texts are stacked by their top and bottom insets within its height of 190: the name
  // takes 20 to 90, the level 95 to 140, and the id and version share the line from 140 to 180.
  dialog.ScreenName = Label(card.Child("ScreenName").Stretch(260, 20, 250, 100), 46, Palette::Ink, Align::MiddleLeft);
  auto& myProfile = card.Add<PlayerProfileWidget>();
  // The widget and the dialog share one label, so a name set through either shows in the same
  // place. ScreenName must already be assigned here, or the widget would copy an empty reference.
  myProfile.nameText = dialog.ScreenName;
  myProfile.pictureContainer = icon.GetNode();
  dialog.MyProfile = myProfile;
  dialog.ScoreText = Label(card.Child("Level").Stretch(260, 95, 250, 50), 34, Palette::Grey, Align::MiddleLeft);
  dialog.PlayerIdLabel = Label(card.Child("PlayerId").Stretch(260, 140, 360, 10), 28, Palette::Grey, Align::MiddleLeft);
  dialog.AppVersionLabel =
      Label(card.Child("AppVersion").Stretch(600, 140, 40, 10), 28, Palette::Grey, Align::MiddleRight);
  // Clear but touchable: the card's texts take no touches, and the card's own panel is not the button.
  NodeBuilder profile = card.Child("ProfileButton").Stretch().Image(Color::Clear()).Touchable(true);
  profile.Button<GameButton>().Get<GameButton>()->onClick.Bind(dialog, &SettingsDialog::OnProfileClicked);
  // Low enough in the card that its finger's square stays on the card.
  NodeBuilder edit = card.Child("EditProfileButton").Anchor(AnchorPreset::TopRight, {-30, -27}).Size(200, 90);
  Button(edit, Palette::Ink).onClick.Bind(dialog, &SettingsDialog::OnEditProfileClicked);
  TemplateParts::FingerTouchArea(edit);
  Localized(edit.Child("Text").Stretch(), "settings_edit_profile", 30, Color::White());

  // Row n starts at 336 + n * kRowPitch: music is 0, sound 1, the toggles 2, the account 3, and
  // the options take 4 to 7. A row put in between means raising the factor of each row after it.
  const VolumeParts volumes[] = {
      {"Music", "settings_music", 336, &SettingsDialog::MusicOnIcon, &SettingsDialog::MusicMutedIcon,
       &SettingsDialog::MusicSlider, &SettingsDialog::OnMusicIconClicked, &SettingsDialog::OnMusicMutedIconClicked,
       &SettingsDialog::OnMusicSliderVolumeChanged},
      {"Sound", "settings_sound", 336 + kRowPitch, &SettingsDialog::SoundOnIcon, &SettingsDialog::SoundMutedIcon,
       &SettingsDialog::SoundFxSlider, &SettingsDialog::OnSoundIconClicked, &SettingsDialog::OnSoundMutedIconClicked,
       &SettingsDialog::OnSoundSliderVolumeChanged},
  };
  for (const VolumeParts& parts : volumes) VolumeRow(panel, dialog, parts);

  // The toggles: the button on top names the state shown, and a tap switches it.
  NodeBuilder toggles = panel.Child("Toggles").StretchTop(TemplateParts::kFingerSide, 336 + 2 * kRowPitch);
  struct Toggle {
    const char* name;
    const char* key;
    float left;
    // Both handlers are named for the button that is tapped, not for the state that the tap leads
    // to.
    void (SettingsDialog::*onTap)();
    void (SettingsDialog::*offTap)();
    // Set both node fields or neither: the loop tests onNode alone and then writes through offNode
    // as well.
    Engine::Ref<Engine::Node> SettingsDialog::*onNode;
    Engine::Ref<Engine::Node> SettingsDialog::*offNode;
  };
  const Toggle rows[] = {
      {"MusicToggle", "settings_music", 40, &SettingsDialog::OnMusicOnClicked, &SettingsDialog::OnMusicOffClicked,
       nullptr, nullptr},
      {"SoundToggle", "settings_sound", 340, &SettingsDialog::OnSFXOnClicked, &SettingsDialog::OnSFXOffClicked, nullptr,
       nullptr},
      {"HapticsToggle", "settings_haptics", 640, &SettingsDialog::OnHapticsOnClicked,
       &SettingsDialog::OnHapticsOffClicked, &SettingsDialog::HapticsOnIcon, &SettingsDialog::HapticsOffIcon},
  };
  for (const Toggle& row : rows) {
    // Holders 280 wide at steps of 300 leave 20 between neighbouring toggles.
    NodeBuilder holder = toggles.Child(row.name).Anchor(AnchorPreset::Left, {row.left, 0}).Size(280, kButtonHeight);
    NodeBuilder on = holder.Child("On").Stretch();
    Button(on, Palette::Green).onClick.Bind(dialog, row.onTap);
    TemplateParts::FingerTouchArea(on);
    Localized(on.Child("Text").Stretch(), row.key, 32, Color::White());
    NodeBuilder off = holder.Child("Off").Stretch();
    Button(off, Palette::Grey).onClick.Bind(dialog, row.offTap);
    TemplateParts::FingerTouchArea(off);
    Localized(off.Child("Text").Stretch(), row.key, 32, Color::White());
    // The haptics entry hands over both its nodes, so the dialog can swap them. The music and
    // sound entries name no fields, so their off button is hidden here and the on button stays in
    // view.
    if (row.onNode != nullptr) {
      dialog.*row.onNode = on.GetNode();
      dialog.*row.offNode = off.GetNode();
    } else {
      off.Active(false);
    }
  }

  NodeBuilder account = panel.Child("Account").StretchTop(TemplateParts::kFingerSide, 336 + 3 * kRowPitch);
  // The create button and the existing account panel occupy the same row and both start active.
  // The dialog receives both nodes, since this builder does not know whether the player has an
  // account.
  NodeBuilder create = account.Child("CreateAccountButton").Anchor(AnchorPreset::Center).Size(860, kButtonHeight);
  Button(create, Palette::Green).onClick.Bind(dialog, &SettingsDialog::OnCreateAccountClicked);
  TemplateParts::FingerTouchArea(create);
  Localized(create.Child("Text").Stretch(), "settings_create_account", 40, Color::White());
  dialog.CreateAccountButton = create.GetNode();
  NodeBuilder existing = account.Child("ExistingAccountPanel").Stretch(60, 12, 60, 12).Panel(Color::White(), 24);
  dialog.ExistingAccountText = Label(existing.Child("Text").Stretch(30, 0, 30, 0), 36, Palette::Ink, Align::MiddleLeft);
  dialog.ExistingAccountPanel = existing.GetNode();

  struct Entry {
    const char* name;
    const char* key;
    void (SettingsDialog::*onClick)();
    // Null when the dialog keeps no hold on the option; the loop then binds the click and stores
    // nothing.
    Engine::Ref<Engine::Node> SettingsDialog::*node;
    Color color;
  };
  const Entry entries[] = {
      {"SignInButton", "settings_sign_in", &SettingsDialog::OnAlreadySignedUp, nullptr, Palette::Ink},
      {"FBConnectButton", "settings_fb_connect", &SettingsDialog::OnFacebookConnectClicked,
       &SettingsDialog::FBConnectButton, Color(0.23F, 0.35F, 0.60F)},
      {"SupportButton", "settings_support", &SettingsDialog::OnSupportButtonClicked, nullptr, Palette::Ink},
      {"LanguageButton", "settings_language", &SettingsDialog::OnLocaleButtonClicked, &SettingsDialog::LanguageButton,
       Palette::Ink},
      {"TermsButton", "settings_terms", &SettingsDialog::OnTOSClicked, nullptr, Palette::Grey},
      {"PrivacyPolicyButton", "settings_privacy_policy", &SettingsDialog::OnPPClicked, nullptr, Palette::Grey},
      {"PrivacySettingsButton", "settings_privacy_settings", &SettingsDialog::OnPrivacySettingsClicked,
       &SettingsDialog::PrivacySettingsButton, Palette::Grey},
      {"PromoCodesButton", "settings_promo_codes", &SettingsDialog::OnPromotionCodeClicked,
       &SettingsDialog::PromoCodesButton, Palette::Ink},
      {"DeleteAccountButton", "settings_delete_account", &SettingsDialog::OnDeleteAccountClicked, nullptr,
       Palette::Red},
      {"DeveloperSettingsButton", "settings_developer", &SettingsDialog::OnDeveloperSettingsClicked,
       &SettingsDialog::DeveloperSettingsButton, Palette::Ink},
  };
  // Three columns, so that four rows of a finger's height hold the ten options.
  constexpr float kColumnLeft[] = {40, 346, 652};
  // The last term centres a button in its row by splitting the spare height above and below it;
  // with a pitch of 140, 20 would be spare and the button would start 10 down. Each unit added to
  // kRowPitch lowers the last option row by 7.5, towards the controls anchored to the panel's
  // bottom.
  float top = 336 + 4 * kRowPitch + (kRowPitch - kButtonHeight) / 2;
  int column = 0;
  for (const Entry& entry : entries) {
    // Recognised by its field, not its name; an entry with a null field compares unequal. Its
    // caption gives up 40 of the button's 120 height, which makes room for the line showing the
    // current language.
    const bool language = entry.node == &SettingsDialog::LanguageButton;
    NodeBuilder option = Option(panel, entry.name, entry.key, kColumnLeft[column], top, entry.color, language ? 40 : 0);
    option.Get<GameButton>()->onClick.Bind(dialog, entry.onClick);
    if (entry.node != nullptr) dialog.*entry.node = option.GetNode();
    if (language) dialog.LanguageButtonLabel = Label(option.Child("Current").StretchBottom(40, 8), 26, Color::White());
    // The column runs 0, 1, 2 and wraps, and the top moves down at each wrap. The ten entries wrap
    // after the third, sixth and ninth, so the tenth stands alone at the left of the fourth row.
    // The order of the table is therefore the order on screen.
    column = (column + 1) % 3;
    if (column == 0) top += kRowPitch;
  }
  // Hidden whenever the dialog shows; laid out so that their handlers have a home.
  NodeBuilder restore = panel.Child("RestorePurchasesOption").Size(10, 10);
  Button(restore, Palette::Ink).onClick.Bind(dialog, &SettingsDialog::OnRestorePurchasesClicked);
  dialog.RestorePurchasesOption = restore.GetNode();
  NodeBuilder subscription = panel.Child("SubscriptionInformation").Size(10, 10);
  Button(subscription, Palette::Ink).onClick.Bind(dialog, &SettingsDialog::OnSubscriptionInformationClicked);
  dialog.SubscriptionInformation = subscription.GetNode();

  // Starts hidden. It lies 176 to 226 above the panel's bottom, clear of the close button, whose
  // top is at 42 + 120 = 162.
  NodeBuilder chat = panel.Child("ChatDebugSection").StretchBottom(50, 176).Active(false);
  dialog.ChatDebugLabel = Label(chat.Child("Text").Stretch(), 28, Palette::Ink);
  dialog.ChatDebugSection = chat.GetNode();

  NodeBuilder close = panel.Child("CloseButton").AnchorBottom(42).Size(360, kButtonHeight);
  Button(close, Palette::Grey).onClick.Bind(dialog, &SettingsDialog::Close);
  TemplateParts::FingerTouchArea(close);
  Localized(close.Child("Text").Stretch(), "close", 40, Color::White());
}

void BuildLocaleDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LocaleDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 1400);
  Localized(panel.Child("Header").StretchTop(110, 30), "settings_language", 58);
  NodeBuilder grid = panel.Child("View").Stretch(40, 160, 40, 200);
  auto& view = grid.Add<ScrollingGridView>();
  dialog.View = view;
  view.CellsPerRow = 1;
  // A row a finger's tap and a little more high, so that the rows' taps stay apart.
  view.RowHeight = kRowPitch;
  NodeBuilder viewport = grid.Child("Viewport").Stretch();
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  view.Scroller = viewport.Add<Engine::RecyclingScroller>();
  // This row is the pattern the view is given as its RowPrefab, so it hangs beside the viewport
  // and not inside it. Its height must agree with view.RowHeight.
  NodeBuilder row = grid.Child("Row").StretchTop(kRowPitch);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  // The padding of 1 above and below uses up exactly the 2 that kRowPitch adds to kFingerSide, so
  // a cell of kFingerSide fits the row with nothing over.
  layout.padding = {20, 20, 1, 1};
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  auto& rowItem = row.Add<GridRowItem>();
  NodeBuilder item = row.Child("Cell").Size(760, TemplateParts::kFingerSide);
  auto& cell = item.Add<LocaleDialogCellItem>();
  Button(item, Color::White()).onClick.Bind(cell, &LocaleDialogCellItem::OnButtonPressed);
  cell.TextLabel = Label(item.Child("Text").Stretch(), 44);
  // The view reaches the cell through two links, from the view to its row and from the row to this
  // cell; without this one the row would not know what to fill it with.
  rowItem.CanonicalItem = cell;
  view.RowPrefab = rowItem;
  NodeBuilder close = panel.Child("CloseButton").AnchorBottom(50).Size(360, kButtonHeight);
  // The cast makes the object's type match the class that the method pointer names. Close is
  // virtual, so an override in the dialog would still run.
  Button(close, Palette::Grey).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  TemplateParts::FingerTouchArea(close);
  Localized(close.Child("Text").Stretch(), "close", 40, Color::White());
}

}  // namespace

// Ties each asset name to its builder, so this has to run before either dialog is asked for by
// that name.
void RegisterSettingsTemplates() {
  Engine::TemplateRegistry::Main().Register(SettingsDialogParams::Asset, BuildSettingsDialog);
  Engine::TemplateRegistry::Main().Register(LocaleDialogParameters::Asset, BuildLocaleDialog);
}

}  // namespace Vevidu::Game
