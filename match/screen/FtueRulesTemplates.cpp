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
using TemplateParts::Text;
using TemplateParts::WideButton;

const Color kPage(0.16F, 0.24F, 0.36F);
const Color kBlue(0.25F, 0.45F, 0.85F);
const Color kGrey(0.70F, 0.70F, 0.72F);

GameButton& Tap(NodeBuilder node) {
  node.Button<GameButton>();
  return *node.Get<GameButton>();
}

void AddPage(NodeBuilder& slides, Carousel& carousel, int index, const RulesPageText& text) {
  NodeBuilder page = slides.Child("Page" + std::to_string(index)).Stretch(0, 0, 0, 80).Panel(kPage, 36);
  Text(page.Child("Heading").StretchTop(120, 40), text.heading, 64, Color(1.0F, 0.84F, 0.35F));
  TextLabel& body = Text(page.Child("Body").Stretch(50, 190, 50, 50), text.body, 46, Color::White());
  body.wrap = true;
  carousel.Contents.emplace_back(page.GetNode());
}

void AddDot(NodeBuilder& dots, Carousel& carousel, int index, int count) {
  NodeBuilder dot = dots.Child("Dot" + std::to_string(index))
                        .Anchor(AnchorPreset::Center, {70.0F * (static_cast<float>(index) - (count - 1) / 2.0F), 0})
                        .Size(40, 40);
  auto& toggle = dot.Add<CarouselDot>();
  toggle.ActiveState = dot.Child("On").Stretch().Panel(TemplatePalette::Ink, 20).GetNode();
  toggle.InactiveState = dot.Child("Off").Stretch().Panel(kGrey, 20).GetNode();
  carousel.Dots.emplace_back(toggle);
}

const std::vector<RulesPageText>& BasicPages() {
  static const std::vector<RulesPageText> pages = {
      {"Hold and draw", "Tap the cards you want to keep, then Draw: every card you did not hold is replaced."},
      {"Score a slot", "After your draws, pick one slot of your card to score the hand. Each slot is used once."},
      {"Beat your rival", "You both play the same slots. The higher total after the last slot wins the match."},
  };
  return pages;
}

const std::vector<RulesPageText>& ScorePages() {
  static const std::vector<RulesPageText> pages = {
      {"Upper slots", "Tens to Aces count the cards of that value: a Ten is worth 10, an Ace 50."},
      {"The bonus", "Reach 450 in those five slots for a bonus of 350."},
  };
  return pages;
}

const std::vector<RulesPageText>& ComboPages() {
  static const std::vector<RulesPageText> pages = {
      {"Combinations", "Three or four of a kind, a Full House and the small and large runs each have a slot."},
      {"Jokers", "A Joker stands in for any card you need."},
  };
  return pages;
}

const std::vector<RulesPageText>& MajorPages() {
  static const std::vector<RulesPageText> pages = {
      {"Five of a kind", "The top hand, worth 700."},
      {"Royal Flush", "A large run of one suit is worth 450. Hold what you have and draw for the rest."},
  };
  return pages;
}

std::vector<RulesPageText> GamePages() {
  std::vector<RulesPageText> pages = BasicPages();
  for (const auto* part : {&ScorePages(), &ComboPages(), &MajorPages()})
    pages.insert(pages.end(), part->begin(), part->end());
  return pages;
}

void BuildRulesDialog(NodeBuilder& root, const char* title, const std::vector<RulesPageText>& pages) {
  auto& dialog = root.Add<FtueRulesDialog>();
  const RulesFrame frame = BuildRulesFrame(root, title, pages);
  frame.underlay->onClick.Bind(dialog, &FtueRulesDialog::OnUnderlayClicked);
  frame.closeButton->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  frame.continueButton->onClick.Bind(*frame.slides, &Carousel::OnForwardClicked);
  dialog.Slides = *frame.slides;
  dialog.CloseButton = frame.closeButton->GetNode();
  dialog.ContinueButton = frame.continueButton->GetNode();
}

void BuildSkipTutorial(NodeBuilder& root) {
  auto& dialog = root.Add<SkipTutorialDialog>();
  root.Stretch();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(920, 760).Panel(TemplatePalette::Panel, 48);
  auto& states = panel.Add<StateSwitch>();
  // Before a tutorial the choice is light; in the middle of one it ends it for good.
  NodeBuilder first = panel.Child("First").Stretch(40, 40, 40, 220);
  Text(first.Child("Title").StretchTop(110), "Skip the tutorial?", 64, TemplatePalette::Ink);
  Text(first.Child("Body").Stretch(0, 140, 0, 0), "You can learn the game as you play.", 44, TemplatePalette::Ink)
      .wrap = true;
  NodeBuilder mid = panel.Child("Mid").Stretch(40, 40, 40, 220);
  Text(mid.Child("Title").StretchTop(110), "Leave the tutorial?", 64, TemplatePalette::Ink);
  Text(mid.Child("Body").Stretch(0, 140, 0, 0), "The tutorial will not come back, and you return to the lobby.", 44,
       TemplatePalette::Ink)
      .wrap = true;
  states.Objects = {{SkipTutorialDialog::FirstState, {first.GetNode()}},
                    {SkipTutorialDialog::MidState, {mid.GetNode()}}};
  dialog.stateSwitch = states;
  WideButton(panel.Child("CancelButton").Anchor(AnchorPreset::BottomLeft, {40, 50}).Pivot(0, 0).Size(400, 130),
             "Keep learning", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  WideButton(panel.Child("SkipButton").Anchor(AnchorPreset::BottomRight, {-40, 50}).Pivot(1, 0).Size(400, 130), "Skip",
             TemplatePalette::Red)
      .onClick.Bind(dialog, &SkipTutorialDialog::OnSkip);
}

}  // namespace

RulesFrame BuildRulesFrame(NodeBuilder& root, const char* title, const std::vector<RulesPageText>& pages) {
  RulesFrame frame;
  root.Stretch();
  frame.underlay = &Tap(root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true));
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(960, 1240).Panel(TemplatePalette::Panel, 48);
  Text(panel.Child("Title").StretchTop(110, 30), title, 64, TemplatePalette::Ink);
  NodeBuilder slides = panel.Child("Slides").Stretch(30, 160, 30, 220).Image(Color::Clear());
  auto& carousel = slides.Add<Carousel>();
  carousel.SwipeThreshold = 120;
  carousel.ManualAnimationSpeed = 0.3F;
  carousel.ShouldLoop = false;
  carousel.OffScreenAnchorPositionLeft = {-1400, 0};
  carousel.OffScreenAnchorPositionRight = {1400, 0};
  NodeBuilder dots = slides.Child("Dots").Anchor(AnchorPreset::Bottom, {0, 20}).Size(600, 40);
  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i) {
    AddPage(slides, carousel, i, pages[static_cast<std::size_t>(i)]);
    AddDot(dots, carousel, i, count);
  }
  frame.slides = &carousel;
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  close.Panel(TemplatePalette::Red, 50);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  frame.closeButton = &Tap(close);
  frame.continueButton = &WideButton(panel.Child("ContinueButton").AnchorBottom(50).Size(520, 130), "Continue", kBlue);
  return frame;
}

void RegisterFtueRulesTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(FtueRulesDialog::BasicRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "How to play", BasicPages()); });
  registry.Register(FtueRulesDialog::ScoreRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "Scoring", ScorePages()); });
  registry.Register(FtueRulesDialog::ComboRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "Combinations", ComboPages()); });
  registry.Register(FtueRulesDialog::MajorHandRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "Major hands", MajorPages()); });
  registry.Register(SkipTutorialDialog::Asset, BuildSkipTutorial);
  registry.Register(FtueRulesDialog::GameRules,
                    [](NodeBuilder& root) { BuildRulesDialog(root, "Rules", GamePages()); });
}

}  // namespace Vevidu::Game
