/*
 * Builds the duel journey's part of a match overlay inside a given box and stores the pieces in
 * the panel's fields. Hearts and progress steps are each built once, as a two-state template in a
 * horizontal row; the percentage label and the boss icon's container are single nodes. TwoStates
 * supplies the shapes for both templates.
 */
#include "match/screen/DuelJourneyLadderTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Engine::AnchorPreset;
using Engine::NodeBuilder;

// Both children stretch over the whole node and so cover the same area; the switch lists each
// under its own state name so that they can be shown one at a time. The returned component belongs
// to the node, not to the builder copy passed in.
StateSwitch& TwoStates(NodeBuilder node, ShapeState first, ShapeState second, float radius) {
  auto& states = node.Add<StateSwitch>();
  NodeBuilder a = node.Child(first.child).Stretch().Panel(first.color, radius);
  NodeBuilder b = node.Child(second.child).Stretch().Panel(second.color, radius);
  states.Objects = {{first.state, {a.GetNode()}}, {second.state, {b.GetNode()}}};
  return states;
}

void BuildDuelJourneyLadder(NodeBuilder& box, MatchEndDuelJourneyPanel& ladder, const DuelJourneyHearts& hearts) {
  NodeBuilder row = box.Child("Hearts").Anchor(AnchorPreset::TopLeft, {30, -20}).Size(560, 90);
  auto& heartRow = row.Add<Engine::HorizontalLayoutGroup>();
  heartRow.spacing = 16;
  heartRow.childAlignment = Engine::TextAnchor::MiddleLeft;
  NodeBuilder heart = row.Child("Heart").Size(80, 80);
  if (hearts.templateHidden) heart.Active(false);
  // A radius of 40 on an 80 by 80 heart is half its side, which makes the shape a full circle.
  StateSwitch& heartStates =
      TwoStates(heart, {"full", "Full", TemplatePalette::Red}, {"empty", "Empty", TemplatePalette::Grey}, 40);
  auto& animator = heart.Add<Engine::Animator>();
  animator.controller = hearts.animations;
  // The controller is assigned but the animator is left off, so a heart does not animate until
  // something enables it.
  animator.SetEnabled(false);
  ladder.duelJourneyLifeHeartTemplate = heartStates;

  NodeBuilder steps = box.Child("Progress").Anchor(AnchorPreset::TopLeft, {30, -130}).Size(560, 60);
  auto& stepRow = steps.Add<Engine::HorizontalLayoutGroup>();
  stepRow.spacing = 8;
  stepRow.childAlignment = Engine::TextAnchor::MiddleLeft;
  ladder.duelJourneyProgressItemTemplate =
      TwoStates(steps.Child("Step").Size(64, 44), {"complete", "Complete", TemplatePalette::Green},
                {"incomplete", "Incomplete", TemplatePalette::Grey}, 12);
  ladder.duelJourneyProgressAmountText =
      TemplateParts::Label(box.Child("Percent").Anchor(AnchorPreset::TopLeft, {30, -195}).Size(300, 60), "0%", 50,
                           TemplatePalette::Ink, TemplateParts::Align::MiddleLeft);
  NodeBuilder boss =
      box.Child("Boss").Anchor(AnchorPreset::TopRight, {-30, -20}).Size(170, 170).Panel(MatchEndColors::Night, 30);
  // The inset of 10 on each side leaves a 150 by 150 area for the icon inside the 170 box.
  ladder.duelJourneyBossIconContainer = boss.Child("Icon").Stretch(10, 10, 10, 10).GetNode();
}

}  // namespace Vevidu::Game
