#include "match/screen/MatchTutorialTemplates.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/MatchTutorial.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kHand(1.0F, 0.86F, 0.30F);
const Color kHandEdge(0.45F, 0.30F, 0.05F);
const Color kPanelEdge(0.95F, 0.75F, 0.20F);

// Where a step's panel sits, in reference units: over the top of the board
// while the cards or the draw button are wanted, over the piles while a slot
// of the board is.
enum class Place { Top, Piles };

struct StepText {
  const char* text;
  Place place;
  bool continues = false;
};

const std::vector<StepText>& MainSteps() {
  static const std::vector<StepText> steps = {
      {"Welcome! Tap the two Tens to hold them.", Place::Top},
      {"Now tap Draw: the cards you did not hold are replaced.", Place::Top},
      {"Another Ten! Hold all three Tens.", Place::Top},
      {"Draw once more. Every slot gives you two free draws.", Place::Top},
      {"Four Tens! Score them in the Tens slot.", Place::Piles},
      {"A new hand for the next slot. Hold the two Jacks and the two Queens.", Place::Top},
      {"Draw to fill the hand.", Place::Top},
      {"Three Jacks and two Queens: a Full House!", Place::Piles, true},
      {"Score it in the Full House slot.", Place::Piles},
      {"Hold the three Aces.", Place::Top},
      {"Draw for more Aces.", Place::Top},
      {"A Joker stands in for any card. Hold it with the Aces.", Place::Top},
      {"One last draw.", Place::Top},
      {"Five of a kind, the top hand! Score it in its slot.", Place::Piles},
  };
  return steps;
}

const std::vector<StepText>& NoPointsSteps() {
  static const std::vector<StepText> steps = {
      {"These cards score no points in that slot.", Place::Piles, true},
      {"Pick a slot that scores, or tap that one again to cross it out for 0.", Place::Piles, true},
  };
  return steps;
}

GameButton& PanelButton(NodeBuilder& panel, const char* name, const char* text, AnchorPreset corner, float x,
                        Color color) {
  NodeBuilder button = panel.Child(name).Anchor(corner, {x, 24}).Size(300, 84).Panel(color, 36);
  button.Button<GameButton>();
  auto& label = *button.Child("Text").Stretch(10, 0, 10, 0).Label<TextLabel>(text, 40, Color::White()).Get<TextLabel>();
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
  if (step.place == Place::Top) {
    panel.Anchor(AnchorPreset::Top, {0, -40}).Size(960, 300);
  } else {
    panel.Anchor(AnchorPreset::Bottom, {0, 700}).Size(680, 330);
  }
  panel.Panel(TemplatePalette::Panel, 36, kPanelEdge, 6);
  const bool buttons = step.continues || skippable;
  NodeBuilder text = panel.Child("Message").Stretch(30, 20, 30, buttons ? 120 : 20);
  auto& message = *text.Label<TextLabel>(step.text, 46, TemplatePalette::Ink).Touchable(false).Get<TextLabel>();
  message.bestFit = true;
  message.minSize = 28;
  message.maxSize = 46;
  if (step.continues) {
    PanelButton(panel, "TutorialContinueButton", "Continue", AnchorPreset::BottomRight, -24, TemplatePalette::Green)
        .onClick.Bind(tutorial, &MatchTutorial::ProgressTutorial);
  }
  if (skippable) {
    PanelButton(panel, "TutorialSkipButton", "Skip tutorial", AnchorPreset::BottomLeft, 24, TemplatePalette::Grey)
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
  // Above the back button, left of the piles.
  NodeBuilder button = NodeBuilder(screenRoot).Child("HelpButton").Anchor(AnchorPreset::BottomLeft, {40, 957});
  button.Size(160, 110).Panel(Color(0.16F, 0.24F, 0.36F), 30);
  button.Button<GameButton>().Get<GameButton>()->onClick.Bind(tutorial, &MatchTutorial::OnHelpClicked);
  button.Child("Text").Stretch().Label<TextLabel>("Rules", 40, Color::White());
  // Under the screen's overlays, so the match end and the other sequences cover it.
  if (const Engine::Node* overlays = screenRoot.Find("Overlays"))
    button.GetNode().SetSiblingIndex(overlays->SiblingIndex());
}

}  // namespace Vevidu::Game
