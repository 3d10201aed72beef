/*
 * Draws four match overlays as node trees in code and registers a builder for each with the
 * template registry. Each builder puts the sequence component on the root node, hangs the visible
 * parts below it and stores references to the parts the component drives. Registering hands over
 * only the functions, so no nodes are made at that point. BuildClock stands outside the unnamed
 * namespace because its header offers it to other screens too.
 */
#include "match/screen/SequenceTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/ClockAnimation.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnExtendPowerUpSequence.h"
#include "match/screen/TurnOverSequence.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::Localized;

const Color kClockFace(0.96F, 0.94F, 0.90F);
// Also colours the arm and the hub, so the three read as one piece against the face.
const Color kClockRim(0.22F, 0.26F, 0.42F);
const Color kGold(1.0F, 0.86F, 0.35F);

// A full-screen group that catches touches while shown, hidden at first.
NodeBuilder Overlay(NodeBuilder& root, const char* name, Color underlay) {
  // The root itself stays active and only the child is switched off. Keep the Group call: the
  // builders dereference the CanvasGroup they fetch from this node without a null check.
  root.Stretch();
  NodeBuilder overlay = root.Child(name).Stretch().Image(underlay).Touchable(true).Group(0);
  overlay.Active(false);
  return overlay;
}

// Canvas units above the screen's bottom edge; the side buttons start at 817.
constexpr float kWaitingPanelBottom = 420;

// The panel's bottom at 420 plus its height of 360 puts its top at 780, which is 37 units under
// the side buttons at 817.
void BuildWaiting(NodeBuilder& root) {
  auto& sequence = root.Add<PlayerWaitingSequence>();
  NodeBuilder container = Overlay(root, "Container", TemplatePalette::Underlay);
  sequence.container = *container.Get<Engine::CanvasGroup>();
  // Below the match screen's side buttons, which stay above the waiting layer
  // so that a player can always leave: over the idle table, clear of them.
  NodeBuilder panel = container.Child("Panel")
                          .Anchor(AnchorPreset::Bottom, {0, kWaitingPanelBottom})
                          .Size(820, 360)
                          .Panel(TemplatePalette::Panel, 40);
  NodeBuilder text = panel.Child("WaitingText").Stretch(40, 40, 40, 40).Label<TextLabel>("", 60, TemplatePalette::Ink);
  sequence.waitingText = *text.Get<TextLabel>();
}

void BuildTimesUp(NodeBuilder& root) {
  auto& sequence = root.Add<TimesUpSequence>();
  NodeBuilder container = Overlay(root, "Container", Color(0, 0, 0, 0.35F));
  sequence.container = *container.Get<Engine::CanvasGroup>();
  NodeBuilder banner =
      container.Child("Banner").Anchor(AnchorPreset::Center).Size(1000, 260).Panel(TemplatePalette::Red, 40);
  Localized(banner.Child("Text").Stretch(), "timesupsequence_text", 110, Color::White());
}

void BuildTurnExtend(NodeBuilder& root) {
  auto& sequence = root.Add<TurnExtendPowerUpSequence>();
  NodeBuilder content = Overlay(root, "Content", Color(0, 0, 0, 0.35F));
  sequence.content = *content.Get<Engine::CanvasGroup>();
  NodeBuilder banner =
      content.Child("Banner").Anchor(AnchorPreset::Center).Size(900, 420).Panel(TemplatePalette::Green, 40);

  // The clock takes 60 to 320 from the banner's left edge, and the seconds text starts at 360, so
  // a larger clock needs a larger text inset.
  sequence.clockAnimation = BuildClock(banner.Child("Clock").Anchor(AnchorPreset::Left, {60, 0}), 260);

  NodeBuilder seconds = banner.Child("Seconds").Stretch(360, 40, 40, 40).Label<AnimatedTextLabel>("+30s", 140, kGold);
  // Hidden separately from the overlay, so showing the content does not yet show the seconds.
  seconds.Active(false);
  sequence.secondsLabel = *seconds.Get<AnimatedTextLabel>();
}

void BuildTurnOver(NodeBuilder& root) { root.Add<TurnOverSequence>(); }

}  // namespace

ClockAnimation& BuildClock(NodeBuilder clock, float size) {
  const float rim = size * 0.055F;
  // A corner radius of half the side turns the square panel into a circle.
  clock.Size(size, size).Panel(kClockRim, size / 2).Group();
  // The radius shrinks by the same rim as the side, which keeps the face round: at size 260 the
  // rim is 14.3, the face 231.4 wide and its radius 115.7.
  clock.Child("Face").Stretch(rim, rim, rim, rim).Panel(kClockFace, size / 2 - rim);
  // The pivot at the middle of the arm's lower end sits on the clock's centre, so turning the node
  // sweeps it like a hand.
  NodeBuilder arm = clock.Child("Arm")
                        .Size(size * 0.062F, size * 0.385F)
                        .Anchor(AnchorPreset::Center)
                        .Pivot(0.5F, 0)
                        .Panel(kClockRim, size * 0.031F);
  clock.Child("Hub").Size(size * 0.13F, size * 0.13F).Anchor(AnchorPreset::Center).Panel(kClockRim, size * 0.065F);
  auto& animation = clock.Add<ClockAnimation>();
  animation.clockArm = arm.GetNode();
  animation.clockArmStartRotation = {0, 0, 0};
  // A full turn from the start angle, so the arm ends where it began.
  animation.clockArmEndRotation = {0, 0, -360};
  animation.doScale = true;
  animation.scaleDuration = 0.5F;
  return animation;
}

void RegisterSequenceTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(PlayerWaitingSequence::Asset, BuildWaiting);
  registry.Register(TimesUpSequence::Asset, BuildTimesUp);
  registry.Register(TurnExtendPowerUpSequence::Asset, BuildTurnExtend);
  registry.Register(TurnOverSequence::Asset, BuildTurnOver);
}

}  // namespace Vevidu::Game
