/*
 * Builds the start-turn splash and connects it to the PlayerStartTurnSequence on its root.
 * BuildStartTurn makes a hidden, dimmed container with a panel, then the area for either the clock
 * or the player's card, then the two start buttons. The sequence receives the canvas groups, the
 * texts, the clock and the switch it needs, and the buttons' clicks go straight to its handlers.
 * The profile card is cloned from another registered template, which must therefore be available
 * when the splash is built.
 */
#include "match/screen/RoundSequenceTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/ClockAnimation.h"
#include "match/screen/PlayerStartTurnSequence.h"
#include "match/screen/SequenceTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::LocalizedText;

const Color kBanner(0.16F, 0.24F, 0.36F);
const Color kVideo(0.98F, 0.74F, 0.20F);

// Adds the label and returns the component instead of the builder, so that the caller can keep it
// in a field.
TextLabel& Text(NodeBuilder node, const char* text, float size, Color color) {
  return *node.Label<TextLabel>(text, size, color).Get<TextLabel>();
}

void BuildStartTurn(NodeBuilder& root) {
  root.Stretch();
  auto& sequence = root.Add<PlayerStartTurnSequence>();
  NodeBuilder container = root.Child("Container").Stretch().Image(TemplatePalette::Underlay).Touchable(true).Group(0);
  container.Active(false);
  sequence.container = *container.Get<Engine::CanvasGroup>();
  NodeBuilder panel = container.Child("Panel").Anchor(AnchorPreset::Center).Size(900, 1000).Panel(kBanner, 48);
  LocalizedText(panel.Child("Title").StretchTop(140, 50), "playerstartturnsequence_title", 96, Color::White());

  // Spans 60 below to 240 above the panel's centre. The buttons' area reaches from 480 to 100
  // below it, which leaves 40 between the two.
  NodeBuilder variants = panel.Child("Variants").Anchor(AnchorPreset::Center, {0, 90}).Size(800, 300);
  auto& states = variants.Add<StateSwitch>();
  NodeBuilder time = variants.Child("Time").Stretch().Group(0);
  time.Active(false);
  sequence.timeContainer = *time.Get<Engine::CanvasGroup>();
  sequence.clockAnimation = BuildClock(time.Child("Clock").Anchor(AnchorPreset::Left, {170, 0}), 220);
  sequence.timeText = Text(time.Child("Seconds").Stretch(320, 0, 20, 0), "", 80, Color::White());
  // Holds nothing itself: the clock lives in the sibling "Time", so choosing this state in effect
  // just hides the profile card.
  NodeBuilder timer = variants.Child("timer").Stretch();
  NodeBuilder profileSlot = variants.Child("timer_disabled").Stretch().Active(false);
  // The template's node is cloned into the slot, so the card here is a separate copy that can be
  // anchored and filled without touching the source.
  Engine::Node& profile = Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build("UI/Widgets/PlayerProfileWidget"),
                                              &profileSlot.GetNode());
  NodeBuilder(profile).Anchor(AnchorPreset::Center);
  sequence.playerProfile = *profile.GetComponent<PlayerProfileWidget>();
  // The time group shows through its own fade, not through the switch.
  states.Objects = {{"timer", {timer.GetNode()}}, {"timer_disabled", {profileSlot.GetNode()}}};
  sequence.stateSwitch = states;

  // The two buttons sit 90 above and 90 below the centre and are 150 high, so a gap of 30 remains
  // between them.
  NodeBuilder buttons = panel.Child("Buttons").Anchor(AnchorPreset::Center, {0, -290}).Size(700, 380).Group(0, false);
  sequence.buttonContainer = *buttons.Get<Engine::CanvasGroup>();
  NodeBuilder plain = buttons.Child("StartButton").Anchor(AnchorPreset::Center, {0, 90}).Size(640, 150);
  // The button component has to be added before the next line fetches it to bind the click.
  plain.Panel(TemplatePalette::Green, 36).Button<GameButton>();
  plain.Get<GameButton>()->onClick.Bind(sequence, &PlayerStartTurnSequence::OnPlainStartClicked);
  LocalizedText(plain.Child("Text").Stretch(20, 0, 20, 0), "playerstartturnsequence_start", 60, Color::White());
  NodeBuilder video = buttons.Child("VideoStartButton").Anchor(AnchorPreset::Center, {0, -90}).Size(640, 150);
  video.Panel(kVideo, 36).Button<GameButton>();
  video.Get<GameButton>()->onClick.Bind(sequence, &PlayerStartTurnSequence::OnRewardedStartClicked);
  LocalizedText(video.Child("Text").Stretch(20, 0, 20, 0), "playerstartturnsequence_video", 46, TemplatePalette::Ink);
}

}  // namespace

// The key comes from the sequence class, so the builder and those who ask for the splash use the
// same name.
void RegisterRoundSequenceTemplates() {
  Engine::TemplateRegistry::Main().Register(PlayerStartTurnSequence::Asset, BuildStartTurn);
}

}  // namespace Vevidu::Game
