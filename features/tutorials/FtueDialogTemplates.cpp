/*
 * Builds in code the node trees of the feature announcements, the league rules, the cheer reward
 * and the solo-complete dialog. RegisterFtueDialogTemplates files one builder per asset path. A
 * builder adds the dialog component to the root, lays out panels, texts and buttons below it, and
 * stores in the dialog's fields the parts that the dialog works with at run time.
 */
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
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideCaptionButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kGold(1.0F, 0.84F, 0.35F);
const Color kBlue = TemplatePalette::Blue;

// The dimmed backdrop and the centred card every dialog here sits on.
NodeBuilder Card(NodeBuilder& root, float width, float height) {
  // The root fills its parent before the backdrop and the card are laid out inside it. The
  // returned builder is the card's, so callers place their children relative to the card and not
  // to the screen.
  root.Stretch();
  return DialogPanel(root, width, height, {.radius = 48});
}

// Takes the dialog as its base class, so the same cross fits other dialogs too. Close is virtual,
// so a click still runs the override, such as the one in FeatureUnlockedDialog that guards against
// closing twice.
void CloseCross(NodeBuilder& panel, BaseDialog& dialog) {
  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  close.Panel(TemplatePalette::Red, 50);
  TemplateParts::FingerTouchArea(close);
  Text(close.Child("X").Stretch(), "X", 52, Color::White());
  Button(close).onClick.Bind(dialog, &BaseDialog::Close);
}

// ---- New-feature announcements ---------------------------------------------

// The title's and body's keys, and the art's letter.
struct FeatureSample {
  // Has to equal the dialog_asset path in the feature's prompt: Display uses that path as the
  // asset name, and the builder is registered under this one.
  const char* path;
  // May be a key that is also used elsewhere: the Leagues entry shares "lobby_tab_leagues" with
  // the heading of the rules dialogs.
  const char* titleKey;
  const char* bodyKey;
  char initial;
  Color tint;
};

// Each entry is registered by the loop at the end, so a new announcement needs only a new row. The
// registered builders keep references to these rows, which is why the table has to live as long as
// the program.
constexpr FeatureSample kFeatureSamples[] = {
    {"UI/Dialogs/FeatureUnlocked/DuelJourney", "featureunlocked_duel_journey_title",
     "featureunlocked_duel_journey_body", 'D', Color(0.55F, 0.30F, 0.75F)},
    {"UI/Dialogs/FeatureUnlocked/Leagues", "lobby_tab_leagues", "featureunlocked_leagues_body", 'L',
     Color(0.20F, 0.55F, 0.80F)},
    {"UI/Dialogs/FeatureUnlocked/Events", "guild_tab_events", "featureunlocked_events_body", 'E',
     Color(0.85F, 0.45F, 0.20F)},
    {"UI/Dialogs/FeatureUnlocked/Teams", "featureunlocked_teams_title", "featureunlocked_teams_body", 'T',
     Color(0.25F, 0.65F, 0.40F)},
};

void BuildFeatureUnlocked(NodeBuilder& root, const FeatureSample& sample) {
  auto& dialog = root.Add<FeatureUnlockedDialog>();
  NodeBuilder panel = Card(root, 940, 1160);
  CloseCross(panel, dialog);
  // Narrow enough to stop short of the corner cross's finger-wide touch area.
  NodeBuilder banner = panel.Child("Banner").AnchorTop(60).Size(620, 130).Panel(kGold, 65);
  // Both captions fill the same banner, one over the other, and the switch decides which of them
  // is seen.
  auto& states = banner.Add<StateSwitch>();
  NodeBuilder isNew = banner.Child("New").Stretch();
  LocalizedText(isNew, "featureunlocked_new", 72, TemplatePalette::Ink);
  NodeBuilder unlocked = banner.Child("Unlocked").Stretch();
  LocalizedText(unlocked, "featureunlocked_unlocked", 64, TemplatePalette::Ink);
  // The keys are the constants that Show passes to SetState, so the names cannot drift apart
  // between the layout and the dialog.
  states.Objects = {{FeatureUnlockedDialog::NewState, {isNew.GetNode()}},
                    {FeatureUnlockedDialog::UnlockedState, {unlocked.GetNode()}}};
  // Without this reference Show finds no switch and skips choosing a caption.
  dialog.stateSwitch = states;
  // The parts are stacked by fixed offsets: the art runs from 230 to 650, the title from 670 to
  // 770, and the body starts at 790. A change to one height means moving what lies below it.
  NodeBuilder art = panel.Child("Art").AnchorTop(230).Size(420, 420).Panel(sample.tint, 210, kGold, 10);
  Text(art.Child("Initial").Stretch(), std::string(1, sample.initial), 220, Color::White());
  LocalizedText(panel.Child("Title").StretchTop(100, 670), sample.titleKey, 76, TemplatePalette::Ink);
  TextLabel& body =
      LocalizedText(panel.Child("Body").Stretch(60, 790, 60, 210), sample.bodyKey, 44, TemplatePalette::Ink);
  body.wrap = true;
  // The cast gives Bind an object of the class that &BaseDialog::Close belongs to; the call still
  // reaches the dialog's own override.
  WideCaptionButton(panel.Child("OkButton").AnchorBottom(50).Size(520, TemplateParts::kFingerSide),
                    "ranking_challenge_intro_button", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// ---- League rules --------------------------------------------------------

const std::vector<RulesPageText>& LeaguePages() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid and both rules dialogs share one list. Its three pages take two steps from first to
  // last.
  static const std::vector<RulesPageText> pages = {
      {"leaguerules_points_heading", "leaguerules_points_body"},
      {"leaguerules_climb_heading", "leaguerules_climb_body"},
      {"leaguerules_chests_heading", "leaguerules_chests_body"},
  };
  return pages;
}

// A template because root.Add needs the concrete component type. Dialog has to derive from
// LeagueRulesDialog and offer Slides, CloseButton and ContinueButton; Rules2Dialog and
// Rules3Dialog are the two used here, with the same layout and pages.
template <class Dialog>
void BuildLeagueRules(NodeBuilder& root) {
  auto& dialog = root.Add<Dialog>();
  const RulesFrame frame = BuildRulesFrame(root, "lobby_tab_leagues", LeaguePages());
  // A tap beside the card goes to the dialog's own handler and not straight to Close, so the
  // dialog decides what it does.
  frame.underlay->onClick.Bind(static_cast<LeagueRulesDialog&>(dialog), &LeagueRulesDialog::OnUnderlayClicked);
  frame.closeButton->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  frame.continueButton->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  // Until the last page the step button pages on; the dialog's buttons show only then.
  NodeBuilder next(frame.slides->GetNode());
  NodeBuilder step = next.Child("NextSlideButton")
                         .Anchor(AnchorPreset::BottomRight, {-20, 80})
                         .Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide);
  // The pivot at the bottom-right corner makes the offset of -20 and 80 measure to the button's
  // own corner, whatever its size.
  step.Pivot(1, 0).Panel(kBlue, 36);
  Text(step.Child("Label").Stretch(), ">", 60, Color::White());
  Button(step).onClick.Bind(*frame.slides, &Carousel::OnForwardClicked);
  // The dialog needs the carousel and both buttons to tie the buttons to the last page, so these
  // references have to be set here.
  dialog.Slides = *frame.slides;
  dialog.CloseButton = frame.closeButton->GetNode();
  dialog.ContinueButton = frame.continueButton->GetNode();
}

// ---- Cheer and solo-complete -----------------------------------------------

void BuildReward(NodeBuilder& root) {
  auto& dialog = root.Add<FtueRewardDialog>();
  NodeBuilder panel = Card(root, 900, 860);
  // Built empty, because the text is not known yet: the dialog receives the label and the three
  // cheer keys below.
  TextLabel& cheer = Text(panel.Child("Cheer").StretchTop(160, 60), "", 80, TemplatePalette::Ink);
  dialog.label = cheer;
  dialog.textLocKeys = {"FtueCheer_0", "FtueCheer_1", "FtueCheer_2"};
  NodeBuilder gem = panel.Child("Gem").AnchorTop(260).Size(240, 240).Panel(Color(0.30F, 0.80F, 0.95F), 60, kGold, 8);
  // Taken from the dialog's constant, so the picture follows the reward: an amount of 5 would read
  // "+5".
  Text(gem.Child("Amount").Stretch(), "+" + std::to_string(FtueRewardDialog::RewardAmount), 90, Color::White());
  dialog.gemIcon = gem.GetNode();
  WideCaptionButton(panel.Child("CollectButton").AnchorBottom(60).Size(520, TemplateParts::kFingerSide),
                    "turnprogresschest_collect", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildSoloComplete(NodeBuilder& root) {
  // Unlike the reward dialog, this one gets no references to its parts, since its texts are fixed
  // when it is built.
  auto& dialog = root.Add<FtueSoloCompleteDialog>();
  NodeBuilder panel = Card(root, 900, 820);
  LocalizedText(panel.Child("Title").StretchTop(130, 60), "ftuesolocompletedialog_title", 72, TemplatePalette::Ink);
  // A radius of half the side (130 of 260) turns the square into a disc; the art and the close
  // cross use the same proportion.
  NodeBuilder star = panel.Child("Star").AnchorTop(240).Size(260, 260).Panel(kGold, 130, TemplatePalette::Ink, 6);
  Text(star.Child("Check").Stretch(), "OK", 110, TemplatePalette::Ink);
  TextLabel& body = LocalizedText(panel.Child("Body").Stretch(60, 530, 60, 220), "ftuesolocompletedialog_body", 42,
                                  TemplatePalette::Ink);
  body.wrap = true;
  WideCaptionButton(panel.Child("OkButton").AnchorBottom(60).Size(520, TemplateParts::kFingerSide),
                    "ranking_challenge_play", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

// Has to run before one of these dialogs is to be built from its template.
void RegisterFtueDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  for (const FeatureSample& sample : kFeatureSamples) {
    // Capturing by reference holds here because sample is itself a reference to a table row, so
    // the lambda refers to the row and not to the loop variable. With a copy as the loop variable
    // it would dangle after the iteration.
    registry.Register(sample.path, [&sample](NodeBuilder& root) { BuildFeatureUnlocked(root, sample); });
  }
  // The two rules dialogs differ here only in class and asset path, so one builder is instantiated
  // for each.
  registry.Register(Rules2DialogParams::Asset, BuildLeagueRules<Rules2Dialog>);
  registry.Register(Rules3DialogParams::Asset, BuildLeagueRules<Rules3Dialog>);
  registry.Register(FtueRewardDialog::Asset, BuildReward);
  registry.Register(FtueSoloCompleteDialogParameters::Asset, BuildSoloComplete);
}

}  // namespace Vevidu::Game
