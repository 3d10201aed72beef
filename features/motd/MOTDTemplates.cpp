/*
 * Builds the message-of-the-day dialog as a tree of nodes and registers the builder under the
 * dialog's asset path. BuildDialog lays out the panel with its header, carousel body, navigation
 * and close button, and calls BuildPage for each of four page types. Along the way the builders
 * fill the reference fields of the dialog, page layout, carousel and dot components, and those
 * fields are how the behaviour code reaches the drawn nodes. Texts that depend on the message
 * start empty.
 */
#include "features/motd/MOTDTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/motd/MOTDDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

const Color kGold = Color::FromBytes(240, 190, 60);
const Color kPicture = Color::FromBytes(200, 214, 230);

TextLabel* LabelOf(NodeBuilder node) { return node.Get<TextLabel>(); }

// A page: an optional picture at the top, the body, an optional reward row and the action button.
void BuildPage(NodeBuilder& page, MOTDDialog& dialog, MOTDTemplateType type) {
  // The two flags cover all four types: Image sets the first, RewardedBody the second,
  // ImageRewardedBody both and Body neither.
  const bool picture = type == MOTDTemplateType::Image || type == MOTDTemplateType::ImageRewardedBody;
  const bool reward = type == MOTDTemplateType::RewardedBody || type == MOTDTemplateType::ImageRewardedBody;
  // The pages all stretch over the same carousel body, so they start inactive; otherwise the four
  // would show on top of each other.
  page.Stretch().Active(false);
  auto& layout = page.Add<MOTDLayoutTemplate>();
  layout.ForTemplate = type;
  // Upper inset of the body text. It is 20 without a picture and 420 with one: the frame starts at
  // 20 and is 380 high, so it ends at 400 and leaves a gap of 20.
  float top = 20;
  if (picture) {
    NodeBuilder frame = page.Child("Picture").StretchTop(380, 20).Panel(kPicture, 24);
    NodeBuilder loading = frame.Child("LoadingState").Stretch();
    TemplateParts::Localized(loading, "loading_text_ellipsis", 36, Palette::Ink, TemplateParts::Align::MiddleCenter,
                             game::System);
    layout.LoadingState = loading.GetNode();
    // The image shares the frame with the loading text but starts inactive at a nominal 10 by 10,
    // so the frame shows the text until other code switches the two through the layout's
    // references.
    NodeBuilder image =
        frame.Child("Image").Anchor(AnchorPreset::Center).Size(10, 10).Image(Color::White()).Active(false);
    layout.Image = image.Get<Engine::Image>();
    top = 420;
  }
  // ImageRewardedBody gets no body text, so BodyText is not assigned for it and code that fills a
  // page must allow for that. The bottom inset of 330 clears the reward section, which starts at
  // 180 and is 130 high, ending at 310; pages without a reward only have to clear the button and
  // use 170.
  if (type != MOTDTemplateType::ImageRewardedBody)
    layout.BodyText =
        LabelOf(page.Child("Body").Stretch(30, top, 30, reward ? 330 : 170).Label<TextLabel>("", 40, Palette::Ink));
  // The reward fields of the layout are assigned in this branch alone, so on Image and Body pages
  // they keep their defaults.
  if (reward) {
    NodeBuilder section = page.Child("RewardsSection").StretchBottom(130, 180).Panel(Color::White(), 24);
    layout.IconContainer =
        section.Child("IconContainer").Anchor(AnchorPreset::Left, {90, 0}).Size(90, 90).Panel(kGold, 45).GetNode();
    layout.CurrencyAmount = LabelOf(section.Child("Amount")
                                        .Anchor(AnchorPreset::Center, {-40, 0})
                                        .Size(260, 90)
                                        .Label<TextLabel>("", 52, Palette::Ink));
    layout.CurrencyRewardLabel = LabelOf(section.Child("Caption")
                                             .Anchor(AnchorPreset::Right, {-160, 0})
                                             .Size(280, 90)
                                             .Label<TextLabel>("", 36, Palette::Ink));
    layout.RewardsSection = section.GetNode();
    // A child of the page rather than of the reward section, at the same anchor and offset as the
    // action button below. The two overlap while both are active.
    layout.RewardCheckMark = page.Child("RewardCheckMark")
                                 .Anchor(AnchorPreset::Bottom, {0, 80})
                                 .Size(120, 120)
                                 .Panel(Palette::Green, 60)
                                 .GetNode();
  }
  NodeBuilder action = page.Child("ActionButton")
                           .Anchor(AnchorPreset::Bottom, {0, 80})
                           .Size(380, 120)
                           .Panel(Palette::Green, 28)
                           .Button<GameButton>();
  layout.ActionLabel = LabelOf(action.Child("Text").Stretch().Label<TextLabel>(reward ? "Claim" : "Go", 44));
  // The click goes to this page's own layout component, not to the dialog.
  action.Get<GameButton>()->onClick.Bind(layout, &MOTDLayoutTemplate::OnActionButtonClicked);
  layout.ActionButton = action.GetNode();
  // Entries follow the order of the loop in BuildDialog; ForTemplate tells which type an entry
  // serves, so a lookup need not rely on that order.
  dialog.Templates.emplace_back(layout);
}

// Puts the dialog component on the root and the visible parts under the node that DialogPanel
// returns. The carousel must exist before the pages and arrows, which are parented or bound to it.
void BuildDialog(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 960, 1400);
  auto& dialog = root.Add<MOTDDialog>();
  dialog.HeaderText = LabelOf(panel.Child("Header").StretchTop(100, 30).Label<TextLabel>("", 56, Palette::Ink));
  dialog.PostedOnText = LabelOf(panel.Child("PostedOn").StretchTop(50, 125).Label<TextLabel>("", 30, Palette::Grey));
  // The insets keep the pages clear of their neighbours: the posted-on line ends at 125 + 50 =
  // 175, above the 190, and the navigation row reaches 150 + 90 = 240, below the 250. The clear
  // image gives the area a graphic without drawing anything visible.
  NodeBuilder body = panel.Child("CarouselBody").Stretch(30, 190, 30, 250).Image(Color::Clear());
  auto& carousel = body.Add<Carousel>();
  carousel.SwipeThreshold = 120;
  // Resting places for pages that are out of view. The body is 960 - 60 = 900 wide, so a page
  // moved by 1400 has its near edge 950 from the centre, well past the panel's edge at 480.
  carousel.OffScreenAnchorPositionLeft = {-1400, 0};
  carousel.OffScreenAnchorPositionRight = {1400, 0};
  dialog.Pages = carousel;
  dialog.CarouselBody = body.GetNode();
  for (const auto type : {MOTDTemplateType::Image, MOTDTemplateType::Body, MOTDTemplateType::RewardedBody,
                          MOTDTemplateType::ImageRewardedBody}) {
    NodeBuilder page = body.Child("Template" + std::string(MOTDTemplateTypeName(type)));
    BuildPage(page, dialog, type);
  }
  NodeBuilder navigation = panel.Child("CarouselNavigation").StretchBottom(90, 150);
  NodeBuilder dots = navigation.Child("DotBody").Anchor(AnchorPreset::Center).Size(420, 40);
  auto& dotLayout = dots.Add<Engine::HorizontalLayoutGroup>();
  dotLayout.spacing = 20;
  // The On and Off nodes fill the same 40 by 40 square and are both built active; CarouselDot
  // holds the references for choosing between them. A corner value of 20, half the size, makes
  // them round.
  NodeBuilder dot = dots.Child("DotTemplate").Size(40, 40);
  auto& toggle = dot.Add<CarouselDot>();
  toggle.ActiveState = dot.Child("On").Stretch().Panel(Palette::Ink, 20).GetNode();
  toggle.InactiveState = dot.Child("Off").Stretch().Panel(Palette::Grey, 20).GetNode();
  dialog.DotTemplate = toggle;
  dialog.DotBody = dots.GetNode();
  dialog.CarouselNavigation = navigation.GetNode();
  NodeBuilder back = navigation.Child("BackButton")
                         .Anchor(AnchorPreset::Left, {90, 0})
                         .Size(110, 90)
                         .Panel(Palette::Grey, 24)
                         .Button<GameButton>();
  back.Child("Text").Stretch().Label<TextLabel>("<", 48);
  back.Get<GameButton>()->onClick.Bind(carousel, &Carousel::OnBackClicked);
  NodeBuilder forward = navigation.Child("ForwardButton")
                            .Anchor(AnchorPreset::Right, {-90, 0})
                            .Size(110, 90)
                            .Panel(Palette::Grey, 24)
                            .Button<GameButton>();
  forward.Child("Text").Stretch().Label<TextLabel>(">", 48);
  forward.Get<GameButton>()->onClick.Bind(carousel, &Carousel::OnForwardClicked);
  // The carousel gets the button nodes as well as their clicks, so it can act on the arrows
  // themselves.
  carousel.BackButton = back.GetNode();
  carousel.ForwardButton = forward.GetNode();
  NodeBuilder close = panel.Child("CloseButton")
                          .Anchor(AnchorPreset::Bottom, {0, 40})
                          .Size(300, 90)
                          .Panel(Palette::Grey, 24)
                          .Button<GameButton>();
  close.Child("Text").Stretch().Label<TextLabel>("Close", 40);
  close.Get<GameButton>()->onClick.Bind(dialog, &MOTDDialog::OnCloseClicked);
}

}  // namespace

// Hands over the builder function and not a finished tree; the nodes come into being when it is
// called with a root.
void RegisterMOTDTemplates() { Engine::TemplateRegistry::Main().Register(MOTDDialog::AssetPath, BuildDialog); }

}  // namespace Vevidu::Game
