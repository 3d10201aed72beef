/*
 * Builds the node trees of the account screen and its two dialogs in code and registers each
 * builder under its asset path. A builder adds its view component to the root before it makes any
 * child, then creates the nodes, binds their buttons to the component's methods and stores in its
 * fields what it needs later. Helpers for fields, buttons, error lines, panels and popups carry
 * the common look. Order matters among children: later ones are drawn over earlier ones, which the
 * popups, the language shade and the open list rely on.
 */
#include "features/account/AccountTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NodeBuilder.h"
#include "features/account/AccountDeletedDialog.h"
#include "features/account/CreateAccountScreenView.h"
#include "features/account/DeleteAccountDialog.h"
#include "features/account/LanguageDropdown.h"
#include "features/ads/AdSensitiveUI.h"
#include "features/profile/ProfileTemplates.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/scenes/MainScene.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::CaptionButton;
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
namespace Palette = TemplatePalette;
using Screen = CreateAccountScreenView;

const Color kBackdrop(0.16F, 0.30F, 0.42F);
const Color kFacebook(0.23F, 0.35F, 0.60F);
// Dark enough to carry its white caption at 5:1.
const Color kGoogle(0.78F, 0.25F, 0.18F);
// Every button and field is a finger's tap high.
constexpr float kFinger = TemplateParts::kFingerSide;

// TTarget is deduced from the target and from the method pointer alike, so both must name the same
// class; a method inherited from a base needs a cast. `node` is taken by value, so a chained Child
// call can be passed straight in, and a copy still stands for the same node.
template <class TTarget>
GameButton& Button(NodeBuilder node, const char* key, Color color, TTarget& target, void (TTarget::*onClick)(),
                   float fontSize = 40) {
  GameButton& button = CaptionButton(node, key, color, {.textSize = fontSize, .inset = 16});
  button.onClick.Bind(target, onClick);
  return button;
}

// Text and hint are two labels over the same area, 30 in from either side, so typing starts where
// the hint stood.
Engine::InputField& Field(NodeBuilder node, const char* hintKey, bool secure = false) {
  node.Panel(Color::White(), 20, Palette::Grey, 3);
  auto& input = node.Add<Engine::InputField>();
  input.secure = secure;
  input.keyboardType = Engine::ScreenKeyboard::Kind::Default;
  input.textComponent = Label(node.Child("Text").Stretch(30, 0, 30, 0), 42, Palette::Ink, Align::MiddleLeft);
  input.placeholder =
      Localized(node.Child("Placeholder").Stretch(30, 0, 30, 0), hintKey, 42, Palette::Grey, Align::MiddleLeft);
  return input;
}

// An error line that shows only with its container.
NodeBuilder ErrorLine(NodeBuilder& panel, const char* name, float top, Engine::Ref<TextLabel>& text) {
  // Two handles come out: the node, returned for the caller to keep as the container, and the
  // label, put in `text`. It is inactive from the start, so no empty line shows before there is an
  // error.
  NodeBuilder line = panel.Child(name).StretchTop(60, top).Active(false);
  text = Label(line.Child("Text").Stretch(), 34, Palette::Red);
  return line;
}

// Where a panel stands in the screen, from each edge.
constexpr float kPanelSide = 50;
// Clears the screen's header, which is 120 high from 110 and so ends at 230, by 40.
constexpr float kPanelTop = 270;
// Leaves room for the language row, which stands kLanguageBottom up and is kFinger high: 100 +
// kFinger has to stay under 300.
constexpr float kPanelBottom = 300;
// The language row along the bottom, under the panels; on the ad bar's banner while one shows.
constexpr float kLanguageBottom = 100;
// The gap between the banner's top and the row.
constexpr float kLanguageOverBanner = 4;

// A panel: a fading group across the middle of the screen, with its title.
NodeBuilder PanelGroup(NodeBuilder& root, const char* name, const char* titleKey,
                       Engine::Ref<Engine::CanvasGroup>& field) {
  // The seven panels share this one rectangle, so each starts faded out with both flags off, and
  // the screen brings one in through the stored group.
  NodeBuilder panel = root.Child(name).Stretch(kPanelSide, kPanelTop, kPanelSide, kPanelBottom).Group(0, false, false);
  panel.Panel(Palette::Panel, 40);
  Localized(panel.Child("Title").StretchTop(100, 30), titleKey, 56);
  // The Group call above added this component; without it there would be nothing here to
  // dereference.
  field = *panel.Get<Engine::CanvasGroup>();
  return panel;
}

// Offsets run down from the panel's top: the body fills 160 to 360 and the buttons start at 420
// and 600, so a kFinger-high button and the gap under it share 180.
void BuildAccountPanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel = PanelGroup(root, "Account", "account_welcome_title", screen.createAccountContainer);
  Localized(panel.Child("Body").StretchTop(200, 160), "account_welcome_body", 40, Palette::Grey);
  Button(panel.Child("SignUpButton").AnchorTop(420).Size(800, kFinger), "account_sign_up", Palette::Green, screen,
         &Screen::OnSignUpClicked);
  Button(panel.Child("SignInButton").AnchorTop(600).Size(800, kFinger), "account_sign_in", Palette::Ink, screen,
         &Screen::OnSignInClicked);
}

void BuildSignUpPanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel = PanelGroup(root, "SignUp", "account_sign_up_title", screen.SignUpContainer);
  Button(panel.Child("GuestButton").AnchorTop(200).Size(800, kFinger), "account_continue_as_guest", Palette::Green,
         screen, &Screen::OnContinueAsGuestClicked);
  // Bound to the same handler as the profile panel's email button, so a change to that handler
  // reaches both.
  Button(panel.Child("EmailButton").AnchorTop(380).Size(800, kFinger), "account_create_with_email", Palette::Ink,
         screen, &Screen::OnCreateWithEmailClicked);
}

// A popup over its panel that shades the whole screen, as a dialog does; it fades with its panel.
NodeBuilder Popup(NodeBuilder& panel, const char* name) {
  // The negative insets undo the panel's own, so the popup fills the screen although it is the
  // panel's child: -270 from a top edge at 270 gives 0. Both uses must keep to the same constants.
  NodeBuilder popup = panel.Child(name).Stretch(-kPanelSide, -kPanelTop, -kPanelSide, -kPanelBottom).Active(false);
  // Touchable, so that a tap beside the sheet stops here instead of reaching the panel's controls
  // below.
  popup.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  return popup;
}

void BuildAvatarPopup(NodeBuilder& panel, Screen& screen) {
  NodeBuilder popup = Popup(panel, "AvatarPopup");
  // The popup spans the whole screen, so the panel's insets are added back: 50 + 30 sets the
  // sheet's sides 30 inside the panel, and 270 + 120 sets its top 120 below the panel's.
  NodeBuilder sheet = popup.Child("Sheet")
                          .Stretch(kPanelSide + 30, kPanelTop + 120, kPanelSide + 30, kPanelBottom + 120)
                          .Panel(Color::White(), 36);
  Localized(sheet.Child("Title").StretchTop(100, 20), "account_choose_avatar", 48);
  // The bottom inset of 200 keeps the grid off the strip where the Save button stands, 50 up from
  // the sheet's edge.
  screen.avatarOptions = BuildAvatarOptionGrid(sheet.Child("Options").Stretch(40, 140, 40, 200));
  Button(sheet.Child("SaveButton").AnchorBottom(50).Size(400, kFinger), "account_save_avatar", Palette::Green, screen,
         &Screen::OnSaveAvatarClicked);
  // The popup's outer node is stored, not the sheet, so switching it shows or hides shade and
  // sheet together.
  screen.avatarPopup = popup.GetNode();
}

void BuildProfilePanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel = PanelGroup(root, "CreateProfile", "account_profile_title", screen.createProfileContainer);
  NodeBuilder card = panel.Child("Avatar").AnchorTop(150).Size(240, 240);
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // Without the widget's template the card stays empty and avatarProfile unset, so code that uses
  // that field has to allow for null.
  if (registry.Has("UI/Widgets/PlayerProfileWidget")) {
    // Cloned under the card, so the name and anchor set below belong to this copy and not to the
    // node that Build returned.
    Engine::Node& widget = Engine::Node::Clone(*registry.Build("UI/Widgets/PlayerProfileWidget"), &card.GetNode());
    widget.SetName("PlayerProfile");
    NodeBuilder(widget).Anchor(AnchorPreset::Center);
    screen.avatarProfile = widget.GetComponent<PlayerProfileWidget>();
  }
  Button(panel.Child("EditAvatarButton").AnchorTop(404).Size(420, kFinger), "account_edit_avatar", Palette::Ink, screen,
         &Screen::OnEditAvatarClicked, 36);
  // Ink, not grey: a small caption that grey leaves just short of 4.5:1 on the panel.
  Localized(panel.Child("NameCaption").AnchorTop(556).Size(820, 56), "account_screen_name", 36, Palette::Ink,
            Align::MiddleLeft);
  screen.screenNameInputField =
      Field(panel.Child("ScreenName").AnchorTop(616).Size(820, kFinger), "account_screen_name");
  // Has no container to switch, unlike the other forms' error lines: the label is active from the
  // start and shows nothing until it is given text.
  screen.submitErrorText = Label(panel.Child("SubmitError").AnchorTop(764).Size(820, 60), 34, Palette::Red);
  Button(panel.Child("SubmitButton").AnchorTop(830).Size(620, kFinger), "account_submit", Palette::Green, screen,
         &Screen::OnSubmitClicked);
  Button(panel.Child("EmailButton").AnchorTop(990).Size(620, kFinger), "account_create_with_email", Palette::Ink,
         screen, &Screen::OnCreateWithEmailClicked, 36);
  Button(panel.Child("SignInButton").AnchorTop(1150).Size(620, kFinger), "account_sign_in", Palette::Grey, screen,
         &Screen::OnSignInClicked, 36);
  // Made last, so that the popup's shade is drawn over all the controls above.
  BuildAvatarPopup(panel, screen);
}

void BuildEmailPanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel = PanelGroup(root, "CreateEmail", "account_email_title", screen.createEmailContainer);
  Localized(panel.Child("Body").AnchorTop(150).Size(820, 160), "account_email_body", 36, Palette::Grey);
  screen.createEmailInputField = Field(panel.Child("Email").AnchorTop(340).Size(820, kFinger), "account_email_hint");
  // The line is 60 high, so from 492 it ends at 552, clear of the button at 580. Its place is kept
  // free while it is hidden, so nothing moves when it shows.
  screen.createEmailErrorContainer = ErrorLine(panel, "EmailError", 492, screen.createEmailErrorText).GetNode();
  Button(panel.Child("SubmitButton").AnchorTop(580).Size(620, kFinger), "account_submit", Palette::Green, screen,
         &Screen::OnCreateEmailSubmitClicked);
}

void BuildSignInPanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel = PanelGroup(root, "Login", "account_sign_in_title", screen.signInContainer);
  screen.signInEmailInputField = Field(panel.Child("Email").AnchorTop(140).Size(820, kFinger), "account_email_hint");
  screen.signInErrorContainer = ErrorLine(panel, "EmailError", 286, screen.signInErrorText).GetNode();
  screen.signInPasswordInputField =
      Field(panel.Child("Password").AnchorTop(350).Size(820, kFinger), "account_password_hint", true);
  // Email and password have an error line each, so the screen can mark either one alone or both
  // together.
  screen.signInPassErrorContainer = ErrorLine(panel, "PasswordError", 496, screen.signInPassErrorText).GetNode();
  Button(panel.Child("SubmitButton").AnchorTop(560).Size(620, kFinger), "account_sign_in", Palette::Green, screen,
         &Screen::OnSignInSubmitClicked);
  Button(panel.Child("ForgotPasswordButton").AnchorTop(712).Size(620, kFinger), "account_forgot_password",
         Palette::Grey, screen, &Screen::OnForgotPasswordClicked, 32);
  // One row for each network. The two member pointers let a single loop bind the handler and fill
  // the matching field of the screen, with no branch by network.
  struct Social {
    const char* name;
    const char* key;
    Color color;
    void (Screen::*onClick)();
    Engine::Ref<Engine::Node> Screen::*field;
  };
  const Social socials[] = {
      {"FacebookButton", "account_sign_in_facebook", kFacebook, &Screen::OnConnectWithFacebookClicked,
       &Screen::connectFacebookButton},
      {"AppleButton", "account_sign_in_apple", Color(0.05F, 0.05F, 0.05F), &Screen::OnConnectWithAppleClicked,
       &Screen::connectAppleButton},
      {"GoogleButton", "account_sign_in_google", kGoogle, &Screen::OnSignInWithGoogleCLicked,
       &Screen::connectGoogleButton},
  };
  // Each button starts kFinger + 8 below the one before, so the third starts at 864 + 2 * (kFinger
  // + 8). A further row must still end inside the panel.
  float top = 864;
  for (const Social& social : socials) {
    NodeBuilder button = panel.Child(social.name).AnchorTop(top).Size(620, kFinger);
    Button(button, social.key, social.color, screen, social.onClick, 34);
    screen.*social.field = button.GetNode();
    top += kFinger + 8;
  }
}

void BuildForgotPasswordPanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel =
      PanelGroup(root, "ForgotPassword", "account_forgot_password_title", screen.forgotPasswordContainer);
  Localized(panel.Child("Body").AnchorTop(150).Size(820, 160), "account_forgot_password_body", 36, Palette::Grey);
  screen.forgotPasswordEmailInputField =
      Field(panel.Child("Email").AnchorTop(340).Size(820, kFinger), "account_email_hint");
  screen.forgotPasswordErrorContainer = ErrorLine(panel, "EmailError", 492, screen.forgotPasswordErrorText).GetNode();
  Button(panel.Child("SubmitButton").AnchorTop(580).Size(620, kFinger), "account_send_email", Palette::Green, screen,
         &Screen::OnForgotPasswordSubmitClicked);
  // Made after the form, so that its shade covers the form's field and button.
  NodeBuilder prompt = Popup(panel, "EmailSentPrompt");
  // Centred on the popup and therefore on the screen. The panel's own centre lies 15 higher, as
  // its insets are 270 at the top and 300 at the bottom.
  NodeBuilder sheet = prompt.Child("Sheet").Anchor(AnchorPreset::Center).Size(840, 560).Panel(Color::White(), 36);
  Localized(sheet.Child("Title").StretchTop(100, 40), "account_email_sent_title", 48);
  Localized(sheet.Child("Body").Stretch(40, 150, 40, 200), "account_email_sent_body", 36, Palette::Grey);
  Button(sheet.Child("OkButton").AnchorBottom(50).Size(360, kFinger), "ok", Palette::Green, screen,
         &Screen::OnForgotPasswordEmailSentOkClicked);
  screen.forgotPasswordEmailSentPrompt = prompt.GetNode();
}

void BuildChangePasswordPanel(NodeBuilder& root, Screen& screen) {
  NodeBuilder panel =
      PanelGroup(root, "ChangePassword", "account_change_password_title", screen.changePasswordContainer);
  screen.changePasswordNewInputField =
      Field(panel.Child("NewPassword").AnchorTop(180).Size(820, kFinger), "account_new_password_hint", true);
  screen.changePasswordConfirmInputField =
      Field(panel.Child("ConfirmPassword").AnchorTop(340).Size(820, kFinger), "account_confirm_password_hint", true);
  // One line below both fields serves the whole form, so it shows one message at a time.
  screen.changePasswordErrorContainer =
      ErrorLine(panel, "PasswordError", 492, screen.changePasswordErrorText).GetNode();
  Button(panel.Child("SubmitButton").AnchorTop(580).Size(620, kFinger), "account_submit", Palette::Green, screen,
         &Screen::OnChangePasswordSubmitClicked);
}

// Makes the shade, then the row with its caption and box, then the list inside the box, and hands
// the dropdown what it has to show, hide and fill.
void BuildLanguage(NodeBuilder& root, Screen& screen) {
  // The caption stands beside the box, so that the list, which opens upwards, covers none of it.
  // The shade is drawn before the row, so it is made first.
  NodeBuilder shade = root.Child("LanguageShade").Stretch().Active(false);
  // The offset set below takes kLanguageBottom off again: with the banner up, the row stands at
  // 100 + (AdBarSpace + 4 - 100), which is AdBarSpace + 4.
  NodeBuilder language = root.Child("Language").StretchBottom(kFinger, kLanguageBottom);
  // While the ad bar's banner shows along the bottom, the row stands on it, still under the panels.
  language.Add<AdSensitiveUI>().OffsetY = AdBarSpace + kLanguageOverBanner - kLanguageBottom;
  // The box covers 50 to 740 from the right edge, so a caption that ends at 760 keeps 20 clear of
  // it. Widening the box means raising this inset too.
  Localized(language.Child("Caption").Stretch(50, 0, 760, 0), "account_language", 36, Color::White(),
            Align::MiddleRight);
  NodeBuilder box =
      language.Child("Dropdown").Anchor(AnchorPreset::Right, {-50, 0}).Size(690, kFinger).Panel(Color::White(), 24);
  box.Button<GameButton>();
  auto& dropdown = box.Add<LanguageDropdown>();
  box.Get<GameButton>()->onClick.Bind(dropdown, &LanguageDropdown::OnCaptionClicked);
  dropdown.CaptionText = Label(box.Child("Caption").Stretch(30, 0, 30, 0), 40);
  // Over the panels, under the language row and its open list: a tap beside the list closes it.
  shade.Image(Palette::Underlay).Touchable(true).Button<GameButton>();
  // Bound only here, because the shade had to be made before the dropdown that handles its tap.
  shade.Get<GameButton>()->onClick.Bind(dropdown, &LanguageDropdown::OnShadeClicked);
  dropdown.Shade = shade.GetNode();
  // The list opens upwards, over the panel.
  NodeBuilder list = box.Child("List").Anchor(AnchorPreset::Top, {0, 10}).Size(690, 0).Active(false);
  // A backing under the rows, so the panel behind does not show between them.
  list.Panel(Palette::Grey, 20);
  auto& column = list.Add<Engine::GridLayoutGroup>();
  column.cellSize = {690, kFinger};
  column.spacing = {0, 8};
  // The distance from one row to the next, cell height plus spacing; it has to change together
  // with the two values above.
  dropdown.OptionRowHeight = kFinger + 8;
  column.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
  column.constraintCount = 1;
  // The model for the option rows. It is inactive, so it does not itself appear as an entry in the
  // list.
  NodeBuilder prefab = list.Child("OptionPrefab").Size(690, kFinger).Active(false);
  prefab.Panel(Palette::Panel, 20, Palette::Grey, 2).Button<GameButton>();
  auto& option = prefab.Add<LanguageDropdownOption>();
  prefab.Get<GameButton>()->onClick.Bind(option, &LanguageDropdownOption::OnClicked);
  Label(prefab.Child("Text").Stretch(), 38);
  dropdown.OptionList = list.GetNode();
  dropdown.OptionPrefab = prefab.GetNode();
  dropdown.onValueChanged.Bind(screen, &Screen::OnLanguageChanged);
  screen.LanguageDropdown = dropdown;
  // Holds the caption, the box and the list but not the shade, which hangs from the root:
  // switching this node alone leaves the shade as it is.
  screen.LanguageContainer = language.GetNode();
}

void BuildCreateAccount(NodeBuilder& root) {
  root.Stretch().Panel(kBackdrop, 0);
  // Added before any child, since the buttons below bind to it and the panel builders fill its
  // fields.
  auto& screen = root.Add<Screen>();
  Localized(root.Child("Header").StretchTop(120, 110), "account_header", 64, Color(0.96F, 0.92F, 0.78F));
  NodeBuilder back = root.Child("BackButton").Anchor(AnchorPreset::TopLeft, {40, -100}).Size(200, kFinger);
  // The cast picks the Back that takes no arguments and gives its pointer the class Screen, which
  // Button needs to deduce one type from both arguments.
  Button(back, "account_back", Palette::Grey, screen, static_cast<void (Screen::*)()>(&Screen::Back), 36);
  screen.backButton = back.GetNode();
  // Wide enough for the longest caption ("Développeur") to stand whole, clear of the header's title.
  NodeBuilder debug = root.Child("DebugSettingsButton").Anchor(AnchorPreset::TopRight, {-40, -100}).Size(240, kFinger);
  Button(debug, "settings_developer", Palette::Ink, screen, &Screen::OnDebugSettingsClicked, 30);
  screen.debugSettingsButton = debug.GetNode();
  BuildAccountPanel(root, screen);
  BuildSignUpPanel(root, screen);
  BuildProfilePanel(root, screen);
  BuildEmailPanel(root, screen);
  BuildSignInPanel(root, screen);
  BuildForgotPasswordPanel(root, screen);
  BuildChangePasswordPanel(root, screen);
  // Comes after the panels, so that the shade and the open list are drawn over them.
  BuildLanguage(root, screen);
}

void BuildDeleteAccountDialog(NodeBuilder& root) {
  auto& dialog = root.Add<DeleteAccountDialog>();
  NodeBuilder panel = DialogPanel(root, 940, 900);
  // The sheet is named in full here and for the body and the delete caption; without the last
  // argument Localized falls back on its default one.
  Localized(panel.Child("Header").StretchTop(100, 40), "deleteaccountdialog_header", 54, Palette::Ink,
            Align::MiddleCenter, game::Embedded);
  // In a panel 900 high the insets leave 900 - 160 - 480 = 260, so the body ends at 420, just
  // above the input at 440.
  Localized(panel.Child("Body").Stretch(50, 160, 50, 480), "deleteaccountdialog_body", 36, Palette::Grey,
            Align::MiddleCenter, game::Embedded);
  dialog.InputText = Field(panel.Child("Input").AnchorTop(440).Size(820, kFinger), "deleteaccountdialog_hint");
  NodeBuilder remove = panel.Child("DeleteButton").Anchor(AnchorPreset::BottomRight, {-60, 60}).Size(380, kFinger);
  // Put together from its parts, because Button has no parameter for the sheet that the caption
  // comes from.
  remove.Panel(Palette::Red, 28).Button<GameButton>();
  remove.Get<GameButton>()->onClick.Bind(dialog, &DeleteAccountDialog::OnDeleteAccountClicked);
  Localized(remove.Child("Text").Stretch(), "deleteaccountdialog_deletebuttontext", 40, Color::White(),
            Align::MiddleCenter, game::Embedded);
  // The button itself is stored, not its node, as its interactable state has to follow the typed
  // word.
  dialog.deleteAccountButton = *remove.Get<GameButton>();
  // Both buttons are 380 wide and 60 in from their side, which leaves 940 - 880 = 60 between them.
  NodeBuilder cancel = panel.Child("CancelButton").Anchor(AnchorPreset::BottomLeft, {60, 60}).Size(380, kFinger);
  Button(cancel, "account_cancel", Palette::Grey, dialog, &DeleteAccountDialog::OnCancelClicked);
}

void BuildAccountDeletedDialog(NodeBuilder& root) {
  auto& dialog = root.Add<AccountDeletedDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 760);
  // Plain labels with no key: AccountDeletedDialog::Show sets all three texts from the System
  // sheet whenever the dialog is shown.
  dialog.HeaderText = Label(panel.Child("Header").StretchTop(110, 40), 54);
  dialog.BodyText = Label(panel.Child("Body").Stretch(50, 170, 50, 220), 38, Palette::Grey);
  NodeBuilder start = panel.Child("StartOverButton").AnchorBottom(60).Size(480, kFinger);
  start.Panel(Palette::Green, 28).Button<GameButton>();
  // The one way to answer the dialog: without this binding the task that Display returns would
  // never get its true.
  start.Get<GameButton>()->onClick.Bind(dialog, &AccountDeletedDialog::OnStartOverClicked);
  dialog.ButtonText = Label(start.Child("Text").Stretch(), 40, Color::White());
}

}  // namespace

// Has to run before the screen or either dialog is asked for by its path.
void RegisterAccountTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(MainScene::ScreenAssetPath(CreateAccountScreenView::Id), BuildCreateAccount);
  registry.Register(DeleteAccountDialogParams::Asset, BuildDeleteAccountDialog);
  // The parameters put this same constant in AssetName, so the name the dialog is requested by and
  // the one registered here change together.
  registry.Register(AccountDeletedDialogParams::Asset, BuildAccountDeletedDialog);
}

}  // namespace Vevidu::Game
