/*
 * Builds the node trees of the main loading screen, the panic popup and the error banner in code,
 * and registers them by path. Each builder receives the root node, adds children and components to
 * it, and stores references to them in the screen's own component, which drives them later. A
 * component has to be added before it is fetched with Get, because the results are dereferenced
 * unchecked. Parts that are shown only at times are built inactive. RegisterBootTemplates must run
 * before one of these paths is instantiated.
 */
#include "ui/loading/BootTemplates.h"

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RawImage.h"
#include "ui/core/TemplatePalette.h"
#include "ui/loading/ErrorBanner.h"
#include "ui/loading/LoadingScreenBackdropImageScroller.h"
#include "ui/loading/MainLoadingScreen.h"
#include "ui/loading/PanicPopup.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kShade(0.05F, 0.04F, 0.10F, 0.85F);
const Color kBanner(0.80F, 0.18F, 0.20F);
// The screenshot test tells the backdrop by its blue exceeding its red, so both stripe colours
// have to keep that.
const Color kSky(0.16F, 0.20F, 0.45F);
const Color kSkyStripe(0.22F, 0.28F, 0.58F);
const Color kGold(0.98F, 0.78F, 0.22F);
const Color kBarBack(0.08F, 0.08F, 0.18F, 0.8F);
// The white percentage lies over the fill once the bar passes half: a deep amber carries it (5:1).
const Color kBarFill(0.66F, 0.36F, 0.04F);

// What a caller needs of a finished button: its node to place or hide, its component to bind
// clicks and its label to set the text. The pointers refer to components in the node tree and are
// not to be freed.
struct ButtonParts {
  NodeBuilder node;
  GameButton* button;
  TextLabel* text;
};

// The height is fixed at the finger side, so callers choose only the width. The label starts
// empty, and the caller or the screen fills it in later.
ButtonParts MakeButton(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 offset, float width,
                       Color fill) {
  NodeBuilder node = parent.Child(name)
                         .Anchor(anchor, offset)
                         .Size(width, TemplateParts::kFingerSide)
                         .Panel(fill, 28)
                         .Button<GameButton>();
  TextLabel* text = node.Child("Text").Stretch().Label<TextLabel>("", 46).Get<TextLabel>();
  return {node, node.Get<GameButton>(), text};
}

// A diagonal stripe tile for the backdrop, repeated as it scrolls.
std::shared_ptr<Engine::Texture> BackdropTile() {
  constexpr int kSize = 64;
  auto texture = Engine::Texture::Create(kSize, kSize, "LoadingBackdrop");
  for (int y = 0; y < kSize; ++y) {
    // The bands follow x + y: sums 0 to 15 are sky, 16 to 31 stripe, and so on. The pattern
    // repeats after 32, which divides the tile's 64, so the diagonals meet at the edges when the
    // tile repeats. A new size or band width must keep that.
    for (int x = 0; x < kSize; ++x) texture->SetPixel(x, y, ((x + y) / 16) % 2 == 0 ? kSky : kSkyStripe);
  }
  texture->wrapMode = Engine::Texture::WrapMode::Repeat;
  return texture;
}

// Adds an empty label 960 wide and returns it, so that the caller can store it in a field of the
// screen.
TextLabel* Line(NodeBuilder& parent, const char* name, AnchorPreset anchor, Engine::Vec2 offset, float height,
                float fontSize) {
  return parent.Child(name).Anchor(anchor, offset).Size(960, height).Label<TextLabel>("", fontSize).Get<TextLabel>();
}

void BuildMainLoadingScreen(NodeBuilder& root) {
  root.Stretch().Group();
  auto& screen = root.Add<MainLoadingScreen>();
  // Group above has put the canvas group on the root, so Get finds it here.
  screen.MainCanvasGroup = *root.Get<Engine::CanvasGroup>();

  NodeBuilder backdrop = root.Child("Backdrop").Stretch();
  auto& raw = backdrop.Add<Engine::RawImage>();
  raw.SetTexture(BackdropTile());
  // The rectangle covers 8 tiles across and 16 up, which works because the texture's wrap mode is
  // Repeat.
  raw.uvRect = {0, 0, 8, 16};
  auto& scroller = backdrop.Add<LoadingScreenBackdropImageScroller>();
  scroller.Image = raw;
  scroller.XSpeed = 0.002F;
  scroller.YSpeed = 0.001F;

  NodeBuilder confetti = root.Child("Confetti").Stretch().Image(kGold).Touchable(false);
  // The same gold with an alpha of 0: the layer covers the screen but cannot be seen until its
  // alpha is raised. It is also untouchable, so it takes no taps from what lies under it.
  confetti.Get<Engine::Image>()->SetColor(Color(kGold.r, kGold.g, kGold.b, 0));
  screen.Confetti = *confetti.Get<Engine::Image>();

  NodeBuilder logo = root.Child("Logo").Anchor(AnchorPreset::Center, {0, 50}).Size(700, 360).Panel(kGold, 80);
  logo.Child("Name").Stretch().Label<TextLabel>("Pellmora", 110, TemplatePalette::Ink);
  screen.MainLogo = logo.GetNode();

  NodeBuilder bar = root.Child("LoadingBarContainer").Anchor(AnchorPreset::Bottom, {0, 420}).Size(900, 300);
  screen.LoadingBarContainer = bar.GetNode();
  NodeBuilder track = bar.Child("Track").Anchor(AnchorPreset::Center).Size(860, 60).Image(kBarBack);
  // The insets of 6 leave a rim of the track visible, so the 860 by 60 track holds a fill of 848
  // by 48. The fill starts at 0, an empty bar, and the screen moves it by its fill amount.
  NodeBuilder fill =
      track.Child("Fill").Stretch(6, 6, 6, 6).Image(kBarFill).Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  screen.LoadingBar = *fill.Get<Engine::Image>();
  // Added after the track, so the percentage is drawn over the fill and not under it.
  screen.PercentProgress = *Line(bar, "Percent", AnchorPreset::Center, {0, 0}, 60, 40);
  screen.CurrentTaskLabel = *Line(bar, "CurrentTask", AnchorPreset::Top, {0, 0}, 70, 40);
  screen.LoadingText = *Line(bar, "LoadingText", AnchorPreset::Bottom, {0, 0}, 70, 44);
  screen.LoadingText->SetText("Loading...");
  NodeBuilder adLine = root.Child("AdLoadingText").Anchor(AnchorPreset::Bottom, {0, 300}).Size(960, 70);
  // It shows after the early localization, which the sheets' text reaches in time.
  adLine.Label<TextLabel>("An advertisement is about to open", 40).Active(false);
  TemplateParts::Localize(adLine, "loading_ad_notice", game::System);
  screen.AdLoadingText = *adLine.Get<TextLabel>();
  screen.VersionLabel = *Line(root, "Version", AnchorPreset::Bottom, {0, 60}, 50, 32);

  NodeBuilder panel =
      root.Child("LongOperation").Anchor(AnchorPreset::Center).Size(900, 500).Panel(TemplatePalette::Panel, 40);
  // The panel starts inactive with its group at 0, and the screen keeps the group to bring it up
  // for a long operation.
  panel.Group(0).Active(false);
  screen.LongOperationCanvasGroup = *panel.Get<Engine::CanvasGroup>();
  screen.LongOperationTitle =
      *panel.Child("Title").StretchTop(120, 40).Label<TextLabel>("", 56, TemplatePalette::Ink).Get<TextLabel>();
  screen.LongOperationBody =
      *panel.Child("Body").Stretch(50, 170, 50, 50).Label<TextLabel>("", 42, TemplatePalette::Ink).Get<TextLabel>();
}

void BuildPanicPopup(NodeBuilder& root) {
  root.Stretch();
  // The shade comes first so that it lies behind the panel. Being touchable, it stops taps beside
  // the panel from reaching the screen beneath.
  root.Child("Shade").Stretch().Image(kShade).Touchable(true);
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(940, 1000).Panel(TemplatePalette::Panel, 40);
  auto& popup = root.Add<PanicPopup>();
  popup.HeaderText =
      *panel.Child("Header").StretchTop(130, 50).Label<TextLabel>("", 60, TemplatePalette::Ink).Get<TextLabel>();
  // The insets keep the body clear of its neighbours: 200 at the top for the header, 420 at the
  // bottom for the two buttons placed at 60 and 230. Moving a button or growing the header means
  // changing these too.
  popup.BodyText =
      *panel.Child("Body").Stretch(60, 200, 60, 420).Label<TextLabel>("", 42, TemplatePalette::Ink).Get<TextLabel>();

  ButtonParts primary = MakeButton(panel, "PrimaryButton", AnchorPreset::Bottom, {0, 230}, 640, TemplatePalette::Green);
  ButtonParts secondary =
      MakeButton(panel, "SecondaryButton", AnchorPreset::Bottom, {0, 60}, 640, TemplatePalette::Red);
  // The popup gets the nodes as well as the labels, so it can hide a button as a whole and set its
  // text. Both labels are empty until then.
  popup.ButtonGO = primary.node.GetNode();
  popup.ButtonText = *primary.text;
  popup.SecondaryButtonGO = secondary.node.GetNode();
  popup.SecondaryButtonText = *secondary.text;
  primary.button->onClick.Bind(popup, &PanicPopup::OnActionClicked);
  secondary.button->onClick.Bind(popup, &PanicPopup::OnSecondaryActionClicked);

  // A small round cross whose taps land in a finger's square about it, inside the panel's corner.
  constexpr float kCloseSide = 100;
  // The touch square is larger than the cross and centred on it, so the cross moves in by half the
  // difference plus a margin of 20. Were the finger side 140, the inset would be 40: the square
  // would reach 20 beyond the cross and still end 20 inside the panel.
  constexpr float kCloseInset = 20 + (TemplateParts::kFingerSide - kCloseSide) / 2;
  NodeBuilder close = panel.Child("CloseButton")
                          .Anchor(AnchorPreset::TopRight, {-kCloseInset, -kCloseInset})
                          .Size(kCloseSide, kCloseSide)
                          .Panel(TemplatePalette::Grey, kCloseSide / 2);
  close.Button<GameButton>();
  TemplateParts::FingerTouchArea(close);
  close.Child("Text").Stretch().Label<TextLabel>("X", 52);
  close.Get<GameButton>()->onClick.Bind(popup, &PanicPopup::OnCloseClicked);
  popup.CloseButtonGO = close.GetNode();

  // Developer buttons below the panel: reset everything, upload the logs.
  ButtonParts reset = MakeButton(root, "ResetButton", AnchorPreset::Bottom, {-230, 120}, 400, TemplatePalette::Red);
  reset.text->SetText("Reset");
  TemplateParts::Localize(NodeBuilder(reset.text->GetNode()), "panic_reset", game::System);
  reset.button->onClick.Bind(popup, &PanicPopup::OnResetButtonClicked);
  // The reset starts hidden, and the popup holds its node to bring it up; the screenshot test
  // expects it visible in a developer build.
  reset.node.Active(false);
  popup.ResetButton = reset.node.GetNode();
  ButtonParts upload =
      MakeButton(root, "UploadLogsButton", AnchorPreset::Bottom, {230, 120}, 400, TemplatePalette::Grey);
  upload.text->SetText("Upload logs");
  TemplateParts::Localize(NodeBuilder(upload.text->GetNode()), "panic_upload_logs", game::System);
  upload.button->onClick.Bind(popup, &PanicPopup::OnUploadLogsClicked);
}

void BuildErrorBanner(NodeBuilder& root) {
  root.Anchor(AnchorPreset::Top, {0, -160}).Size(900, 160).Panel(kBanner, 30).Group(1, false, false);
  TemplateParts::LocalizedText(root.Child("Text").Stretch(30, 0, 30, 0), "alert_generic_error_header", 44,
                               Color::White());
  auto& banner = root.Add<ErrorBanner>();
  banner.ContainingCanvas = *root.Get<Engine::CanvasGroup>();
  // Hidden last, when the text, the group and the banner component are in place; the banner stays
  // out of sight until it is activated.
  root.Active(false);
}

}  // namespace

// These paths are the keys by which the templates are instantiated, so a renamed path must change
// at its callers too.
void RegisterBootTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register("UI/Loading/MainLoadingScreen", BuildMainLoadingScreen);
  registry.Register("UI/Loading/PanicPopup", BuildPanicPopup);
  registry.Register("UI/Loading/ErrorBanner", BuildErrorBanner);
}

}  // namespace Vevidu::Game
