#include "match/screen/MatchTutorialTemplates.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/TapHint.h"
#include "match/screen/MatchControlBarTemplates.h"
#include "match/screen/MatchTutorial.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::Localized;

const Color kHand(1.0F, 0.86F, 0.30F);
const Color kHandEdge(0.45F, 0.30F, 0.05F);
const Color kPanelEdge(0.95F, 0.75F, 0.20F);

// A step's message, a key of the General sheet. Every step's panel sits over
// the piles, clear of the board, the hand and the draw button the steps point at.
struct StepText {
  const char* key;
  bool continues = false;
};

const std::vector<StepText>& MainSteps() {
  static const std::vector<StepText> steps = {
      {"matchtutorial_step_1"},  {"matchtutorial_step_2"},  {"matchtutorial_step_3"},  {"matchtutorial_step_4"},
      {"matchtutorial_step_5"},  {"matchtutorial_step_6"},  {"matchtutorial_step_7"},  {"matchtutorial_step_8", true},
      {"matchtutorial_step_9"},  {"matchtutorial_step_10"}, {"matchtutorial_step_11"}, {"matchtutorial_step_12"},
      {"matchtutorial_step_13"}, {"matchtutorial_step_14"},
  };
  return steps;
}

const std::vector<StepText>& NoPointsSteps() {
  static const std::vector<StepText> steps = {
      {"matchtutorial_nopoints_1", true},
      {"matchtutorial_nopoints_2", true},
  };
  return steps;
}

GameButton& PanelButton(NodeBuilder& panel, const char* name, const char* key, AnchorPreset corner, float x,
                        Color color) {
  NodeBuilder button = panel.Child(name).Anchor(corner, {x, 24}).Size(300, TemplateParts::kFingerSide).Panel(color, 36);
  button.Button<GameButton>();
  auto& label = Localized(button.Child("Text").Stretch(10, 0, 10, 0), key, 40, Color::White());
  label.wrap = false;
  label.bestFit = true;
  label.minSize = 24;
  label.maxSize = 40;
  return *button.Get<GameButton>();
}

// One step's message, with the continue control when a tap ends the step and
// the skip control on the main tutorial's steps.
Engine::Node& StepPanel(NodeBuilder& parent, const std::string& name, const StepText& step, bool skippable,
                        MatchTutorial& tutorial) {
  NodeBuilder panel = parent.Child(name);
  // Without the skip control the panel keeps narrow, clear of the turn-based screen's chest widget in the
  // table's corner.
  panel.Anchor(AnchorPreset::Bottom, {0, MatchControlBarHeight + 440}).Size(skippable ? 680 : 500, 380);
  panel.Panel(TemplatePalette::Panel, 36, kPanelEdge, 6);
  const bool buttons = step.continues || skippable;
  NodeBuilder text = panel.Child("Message").Stretch(30, 20, 30, buttons ? TemplateParts::kFingerSide + 40 : 20);
  auto& message = Localized(text, step.key, 46, TemplatePalette::Ink);
  text.Touchable(false);
  message.bestFit = true;
  message.minSize = 28;
  message.maxSize = 46;
  if (step.continues) {
    PanelButton(panel, "TutorialContinueButton", "ranking_challenge_continue", AnchorPreset::BottomRight, -24,
                TemplatePalette::Green)
        .onClick.Bind(tutorial, &MatchTutorial::ProgressTutorial);
  }
  if (skippable) {
    PanelButton(panel, "TutorialSkipButton", "matchtutorial_skip", AnchorPreset::BottomLeft, 24, TemplatePalette::Grey)
        .onClick.Bind(tutorial, &MatchTutorial::OnSkipTutorial);
  }
  panel.Active(false);
  return panel.GetNode();
}

StateSwitch& StepSwitch(NodeBuilder& container, const char* name, const std::vector<StepText>& steps, bool skippable,
                        MatchTutorial& tutorial) {
  NodeBuilder root = container.Child(name).Stretch().Active(false);
  auto& states = root.Add<StateSwitch>();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string state = MatchTutorial::StepPrefix + std::to_string(i + 1);
    Engine::Node& panel = StepPanel(root, "Step" + std::to_string(i + 1), steps[i], skippable, tutorial);
    states.Objects.push_back({state, {Engine::Ref<Engine::Node>(panel)}});
  }
  return states;
}

// A finger pointing up with its tip at the node's origin; a marker turned
// over makes it point down.
Engine::Node& HandTemplate(NodeBuilder& container) {
  NodeBuilder hand = container.Child("TutorialHandTemplate").Anchor(AnchorPreset::Center).Size(0, 0);
  hand.Touchable(false);
  hand.Add<Engine::TapHint>();
  hand.Child("Palm")
      .Anchor(AnchorPreset::Center, {8, -130})
      .Size(96, 92)
      .Panel(kHand, 34, kHandEdge, 5)
      .Touchable(false);
  hand.Child("Finger")
      .Anchor(AnchorPreset::Center, {-14, -52})
      .Size(38, 104)
      .Panel(kHand, 19, kHandEdge, 5)
      .Touchable(false);
  hand.Active(false);
  return hand.GetNode();
}

}  // namespace

MatchTutorial& BuildMatchTutorial(Engine::Node& container, Engine::Node& drawButton) {
  NodeBuilder layer(container);
  auto& tutorial = layer.Add<MatchTutorial>();
  tutorial.mainTutorialStateSwitch = StepSwitch(layer, "MainTutorial", MainSteps(), true, tutorial);
  tutorial.noPointsTutorialStateSwitch = StepSwitch(layer, "NoPointsTutorial", NoPointsSteps(), false, tutorial);
  tutorial.tutorialHandTemplate = HandTemplate(layer);
  // Just inside the draw button's top edge, turned over: the hand points down at it.
  tutorial.drawBtnTutorialHandMarker = NodeBuilder(drawButton)
                                           .Child("TutorialHandMarker")
                                           .Anchor(AnchorPreset::Top, {0, -20})
                                           .Size(0, 0)
                                           .Rotation({0, 0, 180})
                                           .Touchable(false)
                                           .GetNode();
  return tutorial;
}

void BuildMatchHelpButton(Engine::Node& screenRoot, MatchTutorial& tutorial) {
  // Above the back button, left of the piles, their touch areas apart.
  NodeBuilder button =
      NodeBuilder(screenRoot).Child("HelpButton").Anchor(AnchorPreset::BottomLeft, {40, MatchControlBarHeight + 710});
  button.Size(160, 110).Panel(Color(0.16F, 0.24F, 0.36F), 30);
  TemplateParts::FingerTouchArea(button);
  button.Button<GameButton>().Get<GameButton>()->onClick.Bind(tutorial, &MatchTutorial::OnHelpClicked);
  Localized(button.Child("Text").Stretch(), "matchtutorial_rules", 40, Color::White());
  // Under the screen's overlays, so the match end and the other sequences cover it.
  if (const Engine::Node* overlays = screenRoot.Find("Overlays"))
    button.GetNode().SetSiblingIndex(overlays->SiblingIndex());
}

}  // namespace Vevidu::Game
