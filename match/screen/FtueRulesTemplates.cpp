/*
 * Builds the rules dialogs and the skip-tutorial dialog in code and registers a builder for each
 * under its asset name. BuildRulesFrame draws the frame with one page and one dot per text entry,
 * and BuildRulesDialog adds the dialog component and binds the buttons to it.
 * RegisterFtueRulesTemplates has to run before any of these names is looked up in the registry.
 */
#include "match/screen/FtueRulesTemplates.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/SkipTutorialDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/CarouselDot.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideCaptionButton;

const Color kPage(0.16F, 0.24F, 0.36F);
const Color kBlue = TemplatePalette::Blue;
const Color kGrey(0.70F, 0.70F, 0.72F);

// The builder is taken by value, but the returned button lives on the node, so the reference stays
// valid after the builder copy is gone.
GameButton& Tap(NodeBuilder node) {
  node.Button<GameButton>();
  return *node.Get<GameButton>();
}

void AddPage(NodeBuilder& slides, Carousel& carousel, int index, const RulesPageText& text) {
  // The bottom inset of 80 keeps the page clear of the dot row, which lies along the lower edge of
  // the slides.
  NodeBuilder page = slides.Child("Page" + std::to_string(index)).Stretch(0, 0, 0, 80).Panel(kPage, 36);
  LocalizedText(page.Child("Heading").StretchTop(120, 40), text.headingKey, 64, Color(1.0F, 0.84F, 0.35F));
  TextLabel& body = LocalizedText(page.Child("Body").Stretch(50, 190, 50, 50), text.bodyKey, 46, Color::White());
  body.wrap = true;
  // Pages are matched to dots by position: the caller adds page i and dot i in the same pass, so
  // both lists keep the same order.
  carousel.Contents.emplace_back(page.GetNode());
}

void AddDot(NodeBuilder& dots, Carousel& carousel, int index, int count) {
  // Centres the row on its parent with 70 between neighbours: three dots stand at -70, 0 and 70,
  // two at -35 and 35. Dividing by 2.0F rather than 2 keeps the half step that an even count
  // needs.
  NodeBuilder dot = dots.Child("Dot" + std::to_string(index))
                        .Anchor(AnchorPreset::Center, {70.0F * (static_cast<float>(index) - (count - 1) / 2.0F), 0})
                        .Size(40, 40);
  auto& toggle = dot.Add<CarouselDot>();
  toggle.ActiveState = dot.Child("On").Stretch().Panel(TemplatePalette::Ink, 20).GetNode();
  toggle.InactiveState = dot.Child("Off").Stretch().Panel(kGrey, 20).GetNode();
  carousel.Dots.emplace_back(toggle);
}

// Built on the first call and kept for the rest of the program, so the returned reference does not
// dangle. The other page lists work the same way.
const std::vector<RulesPageText>& BasicPages() {
  static const std::vector<RulesPageText> pages = {
      {"ftuerules_hold_heading", "ftuerules_hold_body"},
      {"ftuerules_slot_heading", "ftuerules_slot_body"},
      {"ftuerules_rival_heading", "ftuerules_rival_body"},
  };
  return pages;
}

const std::vector<RulesPageText>& ScorePages() {
  static const std::vector<RulesPageText> pages = {
      {"ftuerules_upper_heading", "ftuerules_upper_body"},
      {"ftuerules_bonus_heading", "ftuerules_bonus_body"},
  };
  return pages;
}

const std::vector<RulesPageText>& ComboPages() {
  static const std::vector<RulesPageText> pages = {
      {"ftuerules_combo_heading", "ftuerules_combo_body"},
      {"ftuerules_jokers_heading", "ftuerules_jokers_body"},
  };
  return pages;
}

const std::vector<RulesPageText>& MajorPages() {
  static const std::vector<RulesPageText> pages = {
      {"ftuerules_five_heading", "ftuerules_five_body"},
      {"ftuerules_royal_heading", "ftuerules_royal_body"},
  };
  return pages;
}

// Starts from a copy of the basic pages, so appending does not change the shared list. The result
// has 3 + 2 + 2 + 2 = 9 pages, in the order in which the separate dialogs are listed.
std::vector<RulesPageText> GamePages() {
  std::vector<RulesPageText> pages = BasicPages();
  for (const auto* part : {&ScorePages(), &ComboPages(), &MajorPages()})
    pages.insert(pages.end(), part->begin(), part->end());
  return pages;
}

void BuildRulesDialog(NodeBuilder& root, const char* titleKey, const std::vector<RulesPageText>& pages) {
  auto& dialog = root.Add<FtueRulesDialog>();
  const RulesFrame frame = BuildRulesFrame(root, titleKey, pages);
  // The underlay goes through OnUnderlayClicked rather than straight to Close, because a tap there
  // must do nothing until the close button shows.
  frame.underlay->onClick.Bind(dialog, &FtueRulesDialog::OnUnderlayClicked);
  // The cast makes the object match the type that the member pointer belongs to. Close is virtual,
  // so the dialog's own override still runs and answers the waiting caller.
  frame.closeButton->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  // Continue only moves the carousel on; the dialog hides this button itself once the last unseen
  // page has been viewed.
  frame.continueButton->onClick.Bind(*frame.slides, &Carousel::OnForwardClicked);
  dialog.Slides = *frame.slides;
  dialog.CloseButton = frame.closeButton->GetNode();
  dialog.ContinueButton = frame.continueButton->GetNode();
}

void BuildSkipTutorial(NodeBuilder& root) {
  auto& dialog = root.Add<SkipTutorialDialog>();
  root.Stretch();
  // Touchable but without a button, unlike the underlay of the rules frame, so a tap beside the
  // panel does not dismiss the choice.
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(920, 760).Panel(TemplatePalette::Panel, 48);
  auto& states = panel.Add<StateSwitch>();
  // Before a tutorial the choice is light; in the middle of one it ends it for good.
  NodeBuilder first = panel.Child("First").Stretch(40, 40, 40, 220);
  LocalizedText(first.Child("Title").StretchTop(110), "skiptutorialdialog_first_title", 64, TemplatePalette::Ink);
  LocalizedText(first.Child("Body").Stretch(0, 140, 0, 0), "skiptutorialdialog_first_body", 44, TemplatePalette::Ink)
      .wrap = true;
  NodeBuilder mid = panel.Child("Mid").Stretch(40, 40, 40, 220);
  LocalizedText(mid.Child("Title").StretchTop(110), "skiptutorialdialog_mid_title", 64, TemplatePalette::Ink);
  LocalizedText(mid.Child("Body").Stretch(0, 140, 0, 0), "skiptutorialdialog_mid_body", 44, TemplatePalette::Ink).wrap =
      true;
  // Both text groups fill the same area and would overlap if shown together. The state names come
  // from the dialog's own constants, so a renamed state stays in step on both sides.
  states.Objects = {{SkipTutorialDialog::FirstState, {first.GetNode()}},
                    {SkipTutorialDialog::MidState, {mid.GetNode()}}};
  dialog.stateSwitch = states;
  // Each button's pivot is its own lower outer corner, so the offsets are plain margins. Across
  // the 920 panel that gives 40 + 400 + 40 + 400 + 40, with a gap of 40 between the two.
  WideCaptionButton(panel.Child("CancelButton")
                        .Anchor(AnchorPreset::BottomLeft, {40, 50})
                        .Pivot(0, 0)
                        .Size(400, TemplateParts::kFingerSide),
                    "skiptutorialdialog_cancel", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  WideCaptionButton(panel.Child("SkipButton")
                        .Anchor(AnchorPreset::BottomRight, {-40, 50})
                        .Pivot(1, 0)
                        .Size(400, TemplateParts::kFingerSide),
                    "skipitsinterruptdialog_skip", TemplatePalette::Red)
      .onClick.Bind(dialog, &SkipTutorialDialog::OnSkip);
}

}  // namespace

// Returns pointers to components owned by the nodes under the root, valid only while that tree
// lives. No click is bound here: the caller has to connect the underlay, the close button and the
// continue button.
RulesFrame BuildRulesFrame(NodeBuilder& root, const char* titleKey, const std::vector<RulesPageText>& pages) {
  RulesFrame frame;
  root.Stretch();
  frame.underlay = &Tap(root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true));
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(960, 1240).Panel(TemplatePalette::Panel, 48);
  LocalizedText(panel.Child("Title").StretchTop(110, 30), titleKey, 64, TemplatePalette::Ink);
  NodeBuilder slides = panel.Child("Slides").Stretch(30, 160, 30, 220).Image(Color::Clear());
  auto& carousel = slides.Add<Carousel>();
  carousel.SwipeThreshold = 120;
  carousel.ManualAnimationSpeed = 0.3F;
  carousel.ShouldLoop = false;
  // The slides are 960 - 30 - 30 = 900 wide, so a page centred at 1400 has its nearer edge at 950,
  // well beyond the panel's half width of 480.
  carousel.OffScreenAnchorPositionLeft = {-1400, 0};
  carousel.OffScreenAnchorPositionRight = {1400, 0};
  // Nine dots, the longest list here, span 8 * 70 + 40 = 600 and exactly fill this width; a tenth
  // would stick out at both ends.
  NodeBuilder dots = slides.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 20}).Size(600, 40);
  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i) {
    AddPage(slides, carousel, i, pages[static_cast<std::size_t>(i)]);
    AddDot(dots, carousel, i, count);
  }
  frame.slides = &carousel;
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  // A radius of 50 on a 100 by 100 button draws a circle.
  close.Panel(TemplatePalette::Red, 50);
  TemplateParts::FingerTouchArea(close);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  frame.closeButton = &Tap(close);
  frame.continueButton =
      &WideCaptionButton(panel.Child("ContinueButton").AnchorBottom(50).Size(520, TemplateParts::kFingerSide),
                         "ranking_challenge_continue", kBlue);
  return frame;
}

void RegisterFtueRulesTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // The names are the constants that FtueRulesDialog passes to Display, so each display method
  // reaches its own title and pages. The page lists are fetched inside the lambdas, when a
  // template is built rather than when it is registered.
  registry.Register(FtueRulesDialog::BasicRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "ftuebasicrules_title", BasicPages()); });
  registry.Register(FtueRulesDialog::ScoreRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "ftuescorerules_title", ScorePages()); });
  registry.Register(FtueRulesDialog::ComboRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "ftuecomborules_title", ComboPages()); });
  registry.Register(FtueRulesDialog::MajorHandRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "ftuemajorhandrules_title", MajorPages()); });
  registry.Register(SkipTutorialDialog::Asset, BuildSkipTutorial);
  registry.Register(FtueRulesDialog::GameRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "matchtutorial_rules", GamePages()); });
}

}  // namespace Vevidu::Game
