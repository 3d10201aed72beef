/*
 * Builds pieces of the match-end overlays as node trees in code. Functions given a NodeBuilder add
 * named children under it, style them and either return references to the new components or store
 * them in the fields of a view component that drives them later. The bigger pieces use the small
 * ones: the ladder makes its hearts and steps with TwoStates, and the ways on make their buttons
 * with OverlayButton. LoseHeartClip finds the heart's shapes by child name, so its tracks and the
 * ladder's names must change together.
 */
#include "match/screen/MatchEndTemplateParts.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/MatchEndDailyGoalView.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/RewardItemTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::Label;
using TemplateParts::Localized;

// No tap handler is attached here; the caller gets the button back for that. The caption is inset
// 16 on each side, so a button 440 wide leaves it 408 before the text has to shrink.
GameButton& OverlayButton(NodeBuilder parent, const char* name, const char* key, AnchorPreset anchor,
                          Engine::Vec2 offset, float width, Color fill, ButtonCaption caption) {
  NodeBuilder button = parent.Child(name).Anchor(anchor, offset).Size(width, 150);
  GameButton& made = TemplateParts::Button(button, fill, 40);
  // A way on shown before it takes taps (its group fading in, the claim pending) keeps a solid, darkened face: a
  // see-through one lets the light panel wash it out under its white caption.
  made.colors.disabled = Color(0.8F, 0.8F, 0.8F);
  // One line, shrunk to the button's width where a word is long.
  TemplateParts::LocalizedText(button.Child("Text").Stretch(16, 0, 16, 0), key, caption.size, caption.ink).wrap = false;
  return made;
}

// The scores sit at the two ends and the dash in the middle, so `scores` must be at least two
// score widths plus the dash wide: 200 each and a dash of 60 need 460. Both figures read "0" until
// the caller sets them.
ScoreLabels ScoresLine(NodeBuilder& scores, Engine::Vec2 scoreSize, float dashWidth, float textSize) {
  // A line of this size is taller than the boxes: the scores and the dash shrink into them.
  TextLabel& player =
      TemplateParts::Text(scores.Child("PlayerScore").Anchor(AnchorPreset::Left).Size(scoreSize.x, scoreSize.y), "0",
                          textSize, TemplatePalette::Ink);
  TextLabel& opponent =
      TemplateParts::Text(scores.Child("OpponentScore").Anchor(AnchorPreset::Right).Size(scoreSize.x, scoreSize.y), "0",
                          textSize, TemplatePalette::Ink);
  TemplateParts::Text(scores.Child("Dash").Anchor(AnchorPreset::Center).Size(dashWidth, scoreSize.y), "-", textSize,
                      TemplatePalette::Grey);
  return {player, opponent};
}

ResourceWidget& GemCounter(NodeBuilder& container) {
  NodeBuilder counter = container.Child("GemCounter").Anchor(AnchorPreset::TopRight, {-40, -40}).Size(380, 96);
  // The radius is half the height of 96, which gives the counter fully round ends and makes the
  // square icon below a circle.
  counter.Panel(MatchEndColors::Night, 48);
  auto& gems = counter.Add<ResourceWidget>();
  NodeBuilder icon = counter.Child("Icon").Anchor(AnchorPreset::Left).Size(96, 96).Panel(MatchEndColors::Gem, 48);
  gems.Icon = *icon.Get<Engine::Image>();
  // One node serves as both the icon's transform and the doober marker, so moving or replacing the
  // icon affects both.
  gems.IconRt = icon.GetNode();
  gems.DooberMarker = icon.GetNode();
  // The left inset of 110 clears the 96-wide icon by 14. With 30 on the right, the amount has 240
  // of the 380 to itself.
  gems.CurrencyLabel =
      Label(counter.Child("Amount").Stretch(110, 0, 30, 0), "0", 48, Color::White(), TemplateParts::Align::MiddleRight);
  return gems;
}

ChestOpenedRewardItem& RewardTile(NodeBuilder& row, const char* name, float x) {
  NodeBuilder tile = row.Child(name).Anchor(AnchorPreset::Center, {x, 0}).Size(250, 280);
  // The width and height repeat the tile's own size from the line above; change them together.
  return BuildChestOpenedRewardItem(
      tile, {.width = 250, .height = 280, .fill = MatchEndColors::Row, .iconFill = MatchEndColors::Gem});
}

DailyGoalsBox BuildDailyGoalsBox(NodeBuilder& panel, Engine::Node& owner, const DailyGoalsLook& look) {
  auto& goals = owner.AddComponent<MatchEndDailyGoalsPanel>();
  // Offsets grow upwards, so the distance down from the panel's top is negated: a top of 100
  // becomes -100.
  NodeBuilder box = panel.Child("DailyGoals")
                        .Anchor(AnchorPreset::Top, {0, -look.top})
                        .Size(look.size.x, look.size.y)
                        .Panel(MatchEndColors::Row, 30);
  // This has to come before the return below, which dereferences the box's CanvasGroup.
  box.Group(0);
  Localized(box.Child("Title").StretchTop(look.titleHeight, look.titleTop), "achievementui_daily_goals", look.titleSize,
            TemplatePalette::Ink);
  // Captures the box and the look by reference, so it must not outlive this call. `y` is measured
  // down from the box's top, not from the title or the other goal.
  const auto goal = [&box, &look](const char* name, float y) -> MatchEndDailyGoalView& {
    NodeBuilder cell = box.Child(name)
                           .Anchor(AnchorPreset::Top, {0, -y})
                           .Size(look.goalSize.x, look.goalSize.y)
                           .Panel(TemplatePalette::Panel, look.goalRadius);
    auto& view = cell.Add<MatchEndDailyGoalView>();
    view.nameLabel = Label(cell.Child("Name").Stretch(30, 0, 30, 0), "", look.nameSize, TemplatePalette::Ink,
                           TemplateParts::Align::MiddleLeft);
    return view;
  };
  // Braces evaluate left to right, so Goal0 is built first and the views' order matches the order
  // on screen.
  goals.dailyGoalViews = {goal("Goal0", look.firstGoalTop), goal("Goal1", look.secondGoalTop)};
  return {goals, *box.Get<Engine::CanvasGroup>()};
}

// Both shapes fill the node and cover each other exactly, so the switch must show just one. No
// state is chosen here. The assignment to Objects replaces the whole list, so further states have
// to be added after this call.
StateSwitch& TwoStates(NodeBuilder node, ShapeState first, ShapeState second, float radius) {
  auto& states = node.Add<StateSwitch>();
  NodeBuilder a = node.Child(first.child).Stretch().Panel(first.color, radius);
  NodeBuilder b = node.Child(second.child).Stretch().Panel(second.color, radius);
  states.Objects = {{first.state, {a.GetNode()}}, {second.state, {b.GetNode()}}};
  return states;
}

// The left column stacks downwards without overlap: hearts from 20 to 110, steps from 130 to 190,
// the percentage from 195 to 255. The rows end 590 from the left and the boss takes the last 200
// on the right, so a box narrower than 790 makes them collide.
void BuildDuelJourneyLadder(NodeBuilder& box, MatchEndDuelJourneyPanel& ladder, const DuelJourneyHearts& hearts) {
  NodeBuilder row = box.Child("Hearts").Anchor(AnchorPreset::TopLeft, {30, -20}).Size(560, 90);
  auto& heartRow = row.Add<Engine::HorizontalLayoutGroup>();
  // Six hearts fill the row exactly: 6 x 80 plus 5 gaps of 16 is 560. The steps below fit seven at
  // full size, 7 x 64 plus 6 x 8 being 496.
  heartRow.spacing = 16;
  heartRow.childAlignment = Engine::TextAnchor::MiddleLeft;
  NodeBuilder heart = row.Child("Heart").Size(80, 80);
  if (hearts.templateHidden) heart.Active(false);
  StateSwitch& heartStates =
      TwoStates(heart, {"full", "Full", TemplatePalette::Red}, {"empty", "Empty", TemplatePalette::Grey}, 40);
  auto& animator = heart.Add<Engine::Animator>();
  animator.controller = hearts.animations;
  // Off by default so that the animator does not drive the heart's scale and shapes, which the
  // state switch also controls, until something enables it.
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
  // Only an empty holder, 150 square after the insets; the icon itself is put in elsewhere.
  ladder.duelJourneyBossIconContainer = boss.Child("Icon").Stretch(10, 10, 10, 10).GetNode();
}

std::shared_ptr<Engine::AnimationClip> LoseHeartClip() {
  auto lose = std::make_shared<Engine::AnimationClip>();
  // The name comes from the panel's own constant, so the clip and the code that plays it cannot
  // drift apart.
  lose->name = MatchEndDuelJourneyPanel::LoseHeartState;
  lose->length = 0.8F;
  // The scale rises from 1 to 1.4 at 0.3 and is back to 1 at 0.8, the clip's length. Both axes
  // share the curve, which keeps the heart's proportions.
  const Engine::Curve scale = Engine::Curve::FromKeys({{0, 1, 0, 0}, {0.3F, 1.4F, 0, 0}, {0.8F, 1, 0, 0}});
  lose->AddTrack("", Engine::AnimationClip::Property::ScaleX, scale);
  lose->AddTrack("", Engine::AnimationClip::Property::ScaleY, scale);
  // The full shape goes off and the empty one comes on at 0.3, when the heart is largest. The
  // paths must match the child names given to TwoStates in BuildDuelJourneyLadder.
  lose->AddTrack("Full", Engine::AnimationClip::Property::Active,
                 Engine::Curve::FromKeys({{0, 1, 0, 0}, {0.3F, 0, 0, 0}}));
  lose->AddTrack("Empty", Engine::AnimationClip::Property::Active,
                 Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.3F, 1, 0, 0}}));
  return lose;
}

// Appends to `layouts` and keeps the states already there, so a second call on the same switch
// would add every state twice. Play and claim share one spot, as do the won and lost captions, and
// no state lists both of a pair.
DuelJourneyButtons BuildDuelJourneyWaysOn(NodeBuilder& box, StateSwitch& layouts, const DuelJourneyWaysOnLook& look) {
  NodeBuilder play = box.Child("Play").Anchor(AnchorPreset::BottomRight, {-30, 20}).Size(440, 110);
  // The button is 150 high in a holder of 110, so it overhangs by 20 above and below and its lower
  // edge meets the box's bottom.
  GameButton& playButton = OverlayButton(play, look.playButton, "matchendsequence_next_level", AnchorPreset::Center, {},
                                         440, TemplatePalette::Green, {.size = look.captionSize});
  NodeBuilder claim = box.Child("ClaimLadder").Anchor(AnchorPreset::BottomRight, {-30, 20}).Size(440, 110);
  GameButton& claimButton =
      OverlayButton(claim, "ClaimLadderButton", "matchendsequence_claim_reward", AnchorPreset::Center, {}, 440,
                    MatchEndColors::Gold, {.size = look.captionSize, .ink = look.claimInk});
  NodeBuilder over = box.Child("EventOver").Stretch().Panel(MatchEndColors::Row, 30);
  Localized(over.Child("Text").Stretch(), "matchendsequence_event_over", 60, TemplatePalette::Ink);
  NodeBuilder won = box.Child("WonCaption").Anchor(AnchorPreset::BottomLeft, {30, 10}).Size(360, 80);
  Localized(won, "matchendsequence_level_won", 50, TemplatePalette::Green, TemplateParts::Align::MiddleLeft);
  NodeBuilder lost = box.Child("LostCaption").Anchor(AnchorPreset::BottomLeft, {30, 10}).Size(360, 80);
  Localized(lost, "matchendsequence_level_lost", 50, TemplatePalette::Red, TemplateParts::Align::MiddleLeft);
  // The states list the holders rather than the buttons inside them. Winning and losing both offer
  // the next level, while claiming keeps the won caption and swaps the button.
  layouts.Objects.push_back({"dj_won", {won.GetNode(), play.GetNode()}});
  layouts.Objects.push_back({"dj_lost", {lost.GetNode(), play.GetNode()}});
  layouts.Objects.push_back({"dj_claim", {won.GetNode(), claim.GetNode()}});
  layouts.Objects.push_back({"dj_event_over", {over.GetNode()}});
  return {playButton, claimButton};
}

}  // namespace Vevidu::Game
