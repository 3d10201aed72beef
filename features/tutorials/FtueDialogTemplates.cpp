#include "features/tutorials/FtueDialogTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/tutorials/FeatureUnlockedDialog.h"
#include "features/tutorials/FtueRewardDialog.h"
#include "features/tutorials/FtueSoloCompleteDialog.h"
#include "features/tutorials/LeagueRulesDialog.h"
#include "match/screen/FtueRulesTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/Carousel.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::Button;
using TemplateParts::DialogPanel;
using TemplateParts::Text;
using TemplateParts::WideButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kGold(1.0F, 0.84F, 0.35F);
const Color kBlue(0.25F, 0.45F, 0.85F);

// The dimmed backdrop and the centred card every dialog here sits on.
NodeBuilder Card(NodeBuilder& root, float width, float height) {
  root.Stretch();
  return DialogPanel(root, width, height, {.radius = 48});
}

void CloseCross(NodeBuilder& panel, BaseDialog& dialog) {
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  close.Panel(TemplatePalette::Red, 50);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  Button(close).onClick.Bind(dialog, &BaseDialog::Close);
}

// ---- New-feature announcements ---------------------------------------------

struct FeatureSample {
  const char* path;
  const char* title;
  const char* body;
  Color tint;
};

constexpr FeatureSample kFeatureSamples[] = {
    {"UI/Dialogs/FeatureUnlocked/DuelJourney", "Duel Journey",
     "Beat the bosses of the journey one by one for bigger chests at every stop.", Color(0.55F, 0.30F, 0.75F)},
    {"UI/Dialogs/FeatureUnlocked/Leagues", "Leagues", "Earn league points with every match and climb each week.",
     Color(0.20F, 0.55F, 0.80F)},
    {"UI/Dialogs/FeatureUnlocked/Events", "Events", "Score events, daily boards and the ranking challenge now open.",
     Color(0.85F, 0.45F, 0.20F)},
    {"UI/Dialogs/FeatureUnlocked/Teams", "Teams", "Found or join a team, chat and help your teammates.",
     Color(0.25F, 0.65F, 0.40F)},
};

void BuildFeatureUnlocked(NodeBuilder& root, const FeatureSample& sample) {
  auto& dialog = root.Add<FeatureUnlockedDialog>();
  NodeBuilder panel = Card(root, 940, 1160);
  CloseCross(panel, dialog);
  NodeBuilder banner = panel.Child("Banner").AnchorTop(60).Size(700, 130).Panel(kGold, 65);
  auto& states = banner.Add<StateSwitch>();
  NodeBuilder isNew = banner.Child("New").Stretch();
  Text(isNew, "NEW!", 72, TemplatePalette::Ink);
  NodeBuilder unlocked = banner.Child("Unlocked").Stretch();
  Text(unlocked, "UNLOCKED", 64, TemplatePalette::Ink);
  states.Objects = {{FeatureUnlockedDialog::NewState, {isNew.GetNode()}},
                    {FeatureUnlockedDialog::UnlockedState, {unlocked.GetNode()}}};
  dialog.stateSwitch = states;
  NodeBuilder art = panel.Child("Art").AnchorTop(230).Size(420, 420).Panel(sample.tint, 210, kGold, 10);
  Text(art.Child("Initial").Stretch(), std::string(1, sample.title[0]), 220, Color::White());
  Text(panel.Child("Title").StretchTop(100, 670), sample.title, 76, TemplatePalette::Ink);
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 790, 60, 210), sample.body, 44, TemplatePalette::Ink);
  body.wrap = true;
  WideButton(panel.Child("OkButton").AnchorBottom(50).Size(520, 130), "Let's go", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// ---- League rules --------------------------------------------------------

const std::vector<RulesPageText>& LeaguePages() {
  static const std::vector<RulesPageText> pages = {
      {"League points", "Every match you play earns league points; wins earn the most."},
      {"Climb each week", "At the week's end the top of your league moves up and the bottom moves down."},
      {"Season chests", "The higher your league when the season ends, the bigger your chest."},
  };
  return pages;
}

template <class Dialog>
void BuildLeagueRules(NodeBuilder& root) {
  auto& dialog = root.Add<Dialog>();
  const RulesFrame frame = BuildRulesFrame(root, "Leagues", LeaguePages());
  frame.underlay->onClick.Bind(static_cast<LeagueRulesDialog&>(dialog), &LeagueRulesDialog::OnUnderlayClicked);
  frame.closeButton->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  frame.continueButton->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  // Until the last page the step button pages on; the dialog's buttons show only then.
  NodeBuilder next(frame.slides->GetNode());
  NodeBuilder step = next.Child("NextSlideButton").Anchor(AnchorPreset::BottomRight, {-20, 80}).Size(140, 110);
  step.Pivot(1, 0).Panel(kBlue, 36);
  Text(step.Child("Label").Stretch(), ">", 60, Color::White());
  Button(step).onClick.Bind(*frame.slides, &Carousel::OnForwardClicked);
  dialog.Slides = *frame.slides;
  dialog.CloseButton = frame.closeButton->GetNode();
  dialog.ContinueButton = frame.continueButton->GetNode();
}

// ---- Cheer and solo-complete -----------------------------------------------

void BuildReward(NodeBuilder& root) {
  auto& dialog = root.Add<FtueRewardDialog>();
  NodeBuilder panel = Card(root, 900, 860);
  TextLabel& cheer = Text(panel.Child("Cheer").StretchTop(160, 60), "", 80, TemplatePalette::Ink);
  dialog.label = cheer;
  dialog.textLocKeys = {"FtueCheer_0", "FtueCheer_1", "FtueCheer_2"};
  NodeBuilder gem = panel.Child("Gem").AnchorTop(260).Size(240, 240).Panel(Color(0.30F, 0.80F, 0.95F), 60, kGold, 8);
  Text(gem.Child("Amount").Stretch(), "+" + std::to_string(FtueRewardDialog::RewardAmount), 90, Color::White());
  dialog.gemIcon = gem.GetNode();
  WideButton(panel.Child("CollectButton").AnchorBottom(60).Size(520, 140), "Collect", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildSoloComplete(NodeBuilder& root) {
  auto& dialog = root.Add<FtueSoloCompleteDialog>();
  NodeBuilder panel = Card(root, 900, 820);
  Text(panel.Child("Title").StretchTop(130, 60), "Tutorial complete!", 72, TemplatePalette::Ink);
  NodeBuilder star = panel.Child("Star").AnchorTop(240).Size(260, 260).Panel(kGold, 130, TemplatePalette::Ink, 6);
  Text(star.Child("Check").Stretch(), "OK", 110, TemplatePalette::Ink);
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 530, 60, 220),
                         "You know the basics. Now play real matches against other players.", 42, TemplatePalette::Ink);
  body.wrap = true;
  WideButton(panel.Child("OkButton").AnchorBottom(60).Size(520, 140), "Play", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

void RegisterFtueDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  for (const FeatureSample& sample : kFeatureSamples) {
    registry.Register(sample.path, [&sample](NodeBuilder& root) { BuildFeatureUnlocked(root, sample); });
  }
  registry.Register(Rules2DialogParams::Asset, BuildLeagueRules<Rules2Dialog>);
  registry.Register(Rules3DialogParams::Asset, BuildLeagueRules<Rules3Dialog>);
  registry.Register(FtueRewardDialog::Asset, BuildReward);
  registry.Register(FtueSoloCompleteDialogParameters::Asset, BuildSoloComplete);
}

}  // namespace Vevidu::Game
