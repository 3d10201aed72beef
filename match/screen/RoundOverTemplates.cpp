/*
 * Builds the node tree of the round-over overlay and hands its parts to the RoundOverSequence
 * component on the root. BuildRoundOver lays out the dimmed container and its panel, then calls
 * one helper per section; each helper adds its nodes under the panel and stores the labels, canvas
 * groups and switches it makes in the sequence's fields. Clicks are bound while the buttons are
 * made, mostly to the sequence's own handlers. What shows later is chosen through state switches
 * and canvas groups, so the state names written here must match those that are set on the
 * switches.
 */
#include "match/screen/RoundOverTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/MatchEndDailyGoalView.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/MatchEndTemplateParts.h"
#include "match/screen/RewardedVideoButton.h"
#include "match/screen/RoundOverSequence.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Alignment = Engine::Label::Alignment;
using TemplateParts::Label;
using TemplateParts::Localized;

// Fill of the gems video button; a light colour, which is why that button passes dark ink instead
// of taking the white default.
const Color kVideo(0.98F, 0.74F, 0.20F);
using TemplateParts::ProfileCard;

// Fixes the label size at 52 for the buttons of this overlay and returns the button itself, so a
// caller can bind its click in the same statement.
GameButton& Button(NodeBuilder parent, const char* name, const char* key, AnchorPreset anchor, Engine::Vec2 offset,
                   float width, Color color, Color ink = Color::White()) {
  return OverlayButton(parent, name, key, anchor, offset, width, color, {.size = 52, .ink = ink});
}

// A layout of the state switch `states` that shows `look` under its name.
NodeBuilder State(StateSwitch& states, NodeBuilder& parent, const char* name, const char* state) {
  // The node's name and the state's key are separate strings, as in "NextMatch" and "next_match":
  // the first serves paths, the second is what the switch is set to.
  NodeBuilder look = parent.Child(name).Stretch();
  // Appends to the list, so a switch gains its states one call at a time; assigning Objects
  // afterwards would drop the ones added so far.
  states.Objects.push_back({state, {look.GetNode()}});
  return look;
}

// Stacks three rows below the header, measured down from the panel's top: the cards at 230, the
// scores from 420 to 570 and the wins from 570 to 640. The sections that follow start at 680, so a
// taller row here has to push them down as well.
void BuildPlayers(NodeBuilder& panel, RoundOverSequence& sequence) {
  sequence.playerProfile = ProfileCard(panel, "PlayerProfile", AnchorPreset::Top, {-235, -230}, 0.45F);
  sequence.opponentProfile = ProfileCard(panel, "OpponentProfile", AnchorPreset::Top, {235, -230}, 0.45F);
  NodeBuilder scores = panel.Child("Scores").Anchor(AnchorPreset::Top, {0, -420}).Size(900, 150);
  const ScoreLabels scoreLabels = ScoresLine(scores, {420, 140}, 60, 100);
  sequence.playerScoreLabel = scoreLabels.player;
  sequence.opponentScoreLabel = scoreLabels.opponent;
  NodeBuilder wins =
      panel.Child("Wins").Anchor(AnchorPreset::Top, {0, -570}).Size(900, 70).Panel(MatchEndColors::Row, 35);
  // The caption is stretched over the whole row and the two counts sit at its ends, 30 units in.
  // The counts read "0" until they are given their values.
  sequence.playerWinsLabel =
      Label(wins.Child("PlayerWins").Anchor(AnchorPreset::Left, {30, 0}).Size(200, 70), "0", 48, TemplatePalette::Ink);
  Localized(wins.Child("Caption").Stretch(), "DailyLeaderboardType_Wins", 40, TemplatePalette::Grey);
  sequence.opponentWinsLabel = Label(wins.Child("OpponentWins").Anchor(AnchorPreset::Right, {-30, 0}).Size(200, 70),
                                     "0", 48, TemplatePalette::Ink);
}

void BuildDailyGoals(NodeBuilder& panel, RoundOverSequence& sequence) {
  // The two goals are 110 high and start at 110 and 240 within the box: the first ends at 220, the
  // second at 350, which leaves 20 between them and 20 below in a box 370 high. The title ends at
  // 95, above the first goal.
  const DailyGoalsBox goals = BuildDailyGoalsBox(panel, sequence.GetNode(),
                                                 {.top = 680,
                                                  .size = {900, 370},
                                                  .titleHeight = 80,
                                                  .titleTop = 15,
                                                  .titleSize = 48,
                                                  .goalSize = {840, 110},
                                                  .goalRadius = 25,
                                                  .nameSize = 42,
                                                  .firstGoalTop = 110,
                                                  .secondGoalTop = 240});
  sequence.dailyGoalsPanel = goals.panel;
  sequence.dailyGoalsContainer = goals.container;
}

// Takes the container besides the panel because the gem counter is placed outside the panel, while
// the rewards box goes inside it.
void BuildRewards(NodeBuilder& container, NodeBuilder& panel, RoundOverSequence& sequence) {
  // The rewards component is added to the sequence's node, not to the box, so it does not sit
  // under the container that starts inactive.
  auto& rewards = sequence.GetNode().AddComponent<MatchEndRewardsPanel>();
  sequence.rewardsPanel = rewards;
  rewards.gemsWidget = GemCounter(container);
  NodeBuilder box = panel.Child("Rewards").Anchor(AnchorPreset::Top, {0, -680}).Size(900, 620);
  box.Panel(TemplatePalette::Panel, 40, MatchEndColors::Row, 6).Group(0);
  // The pointer is dereferenced at once, so the Group call above has to come first: it adds the
  // canvas group that is fetched here.
  sequence.rewardsContainer = *box.Get<Engine::CanvasGroup>();
  Localized(box.Child("Title").StretchTop(100, 20), "dailybonushudbutton_rewards", 70, TemplatePalette::Ink);
  NodeBuilder row = box.Child("Items").Anchor(AnchorPreset::Center, {0, 30}).Size(880, 300);
  // Three tiles are made up front, 300 apart around the row's centre, and listed from left to
  // right. More rewards than three would need more tiles here.
  rewards.rewardItems = {RewardTile(row, "Item0", -300), RewardTile(row, "Item1", 0), RewardTile(row, "Item2", 300)};
  Button(box, "ClaimRewardsButton", "ranking_challenge_claim", AnchorPreset::Bottom, {0, 30}, 520,
         TemplatePalette::Green)
      .onClick.Bind(sequence, &RoundOverSequence::OnRewardsClaimClicked);
}

// Makes a controller whose one state is named by the panel's own constant, so that the name played
// and the name defined cannot drift apart. It is returned as a pointer to const: holders can share
// it but not alter it.
std::shared_ptr<const Engine::AnimatorController> HeartAnimations() {
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->states = {{MatchEndDuelJourneyPanel::LoseHeartState, LoseHeartClip(), 1}};
  return controller;
}

void BuildDuelJourney(NodeBuilder& panel, RoundOverSequence& sequence) {
  auto& ladder = sequence.GetNode().AddComponent<MatchEndDuelJourneyPanel>();
  sequence.duelJourneyPanel = ladder;
  // Takes the same place as the daily goals box, from 680 to 1050 below the panel's top, and so
  // ends 40 above the buttons, which begin at 1090.
  NodeBuilder box =
      panel.Child("DuelJourney").Anchor(AnchorPreset::Top, {0, -680}).Size(900, 370).Panel(MatchEndColors::Row, 30);
  box.Group(0);
  sequence.duelJourneyContainer = *box.Get<Engine::CanvasGroup>();
  auto& layouts = box.Add<StateSwitch>();
  sequence.djStateSwitch = layouts;

  BuildDuelJourneyLadder(box, ladder, {.animations = HeartAnimations()});

  // The ways on are built into the switch that was added to the box, and their two buttons come
  // back so that their clicks can be bound to this sequence.
  const DuelJourneyButtons waysOn = BuildDuelJourneyWaysOn(
      box, layouts, {.playButton = "NextLevelButton", .captionSize = 52, .claimInk = TemplatePalette::Ink});
  waysOn.play.onClick.Bind(sequence, &RoundOverSequence::OnDuelJourneyPlayLevel);
  waysOn.claim.onClick.Bind(sequence, &RoundOverSequence::OnDuelJourneyClaimReward);
}

// The buttons of a match that goes on: the way on of each state, the lobby and, last so that no gap
// stays once it is used, the gems video.
Engine::Node& BuildActiveButtons(NodeBuilder& buttons, RoundOverSequence& sequence) {
  NodeBuilder active = buttons.Child("Active").Stretch();
  // Each of the three slots is 150 high and they start at 0, 180 and 360, so they fill the 510
  // units of the buttons' area exactly, with gaps of 30.
  NodeBuilder main = active.Child("Main").Anchor(AnchorPreset::Top, {0, 0}).Size(900, 150);
  auto& states = main.Add<StateSwitch>();
  Button(State(states, main, "Play", "play"), "PlayButton", "roundoversequence_play", AnchorPreset::Center, {}, 900,
         TemplatePalette::Green)
      .onClick.Bind(sequence, &RoundOverSequence::OnPlayClicked);
  // This state and the next share one handler and differ in their caption only; the choice between
  // them does not change which method the click reaches.
  Button(State(states, main, "NextMatch", "next_match"), "NextMatchButton", "matchenddialog_next", AnchorPreset::Center,
         {}, 900, MatchEndColors::Night)
      .onClick.Bind(sequence, &RoundOverSequence::OnPlayAnotherMatch);
  Button(State(states, main, "NewMatch", "new_match"), "NewMatchButton", "roundoversequence_new_match",
         AnchorPreset::Center, {}, 900, MatchEndColors::Night)
      .onClick.Bind(sequence, &RoundOverSequence::OnPlayAnotherMatch);
  // The one state of this switch without a button: it puts a plain text in the slot, so there is
  // nothing to tap.
  Localized(State(states, main, "Complete", "complete"), "roundoversequence_complete", 56, TemplatePalette::Grey);
  sequence.activeButtonStateSwitch = states;

  NodeBuilder video = active.Child("RvButton").Anchor(AnchorPreset::Top, {0, -360}).Size(900, 150);
  auto& rv = video.Add<RewardedVideoButton>();
  rv.canUseSkipIts = true;
  // The video slot has two independent switches: this one picks the button that shows, the one on
  // the badge below picks whether a bonus is announced.
  auto& enabled = video.Add<StateSwitch>();
  Button(State(enabled, video, "Enabled", "enabled"), "Button", "roundoversequence_video", AnchorPreset::Center, {},
         900, kVideo, TemplatePalette::Ink)
      .onClick.Bind(rv, &RewardedVideoButton::OnClicked);
  // The greyed button still takes clicks and sends them to a handler of its own. Both buttons are
  // named "Button", so a path has to go through Enabled or Disabled to tell them apart.
  Button(State(enabled, video, "Disabled", "disabled"), "Button", "rv_not_available_header", AnchorPreset::Center, {},
         900, TemplatePalette::Grey)
      .onClick.Bind(rv, &RewardedVideoButton::OnClickUnavailable);
  rv.enabledStateSwitch = enabled;
  // A bonus badge while the high-paying slot is ready.
  NodeBuilder badge = video.Child("Type").Anchor(AnchorPreset::TopRight, {-20, 30}).Size(180, 60);
  auto& type = badge.Add<StateSwitch>();
  Localized(State(type, badge, "HighCpm", "highcpm").Panel(TemplatePalette::Green, 30), "dailybonushudbutton_bonus", 36,
            Color::White());
  // An empty look: the state exists so that the switch has something to change to when no badge
  // should show.
  State(type, badge, "Normal", "normal");
  rv.typeStateSwitch = type;
  sequence.rvButton = rv;
  Button(active, "LobbyButton", "matchendsequence_lobby", AnchorPreset::Top, {0, -180}, 900, TemplatePalette::Grey)
      .onClick.Bind(sequence, &RoundOverSequence::BackToLobby);
  // The node is returned because the switch on the header, filled at the end of BuildRoundOver,
  // shows or hides this whole set.
  return active.GetNode();
}

// The buttons of a complete match: another match, a rematch and the lobby.
Engine::Node& BuildCompleteButtons(NodeBuilder& buttons, RoundOverSequence& sequence) {
  // Covers the same area as the active set and repeats its slots at 0, 180 and 360, so only one of
  // the two sets should show at a time.
  NodeBuilder complete = buttons.Child("Complete").Stretch();
  NodeBuilder other = complete.Child("OtherMatch").Anchor(AnchorPreset::Top, {0, 0}).Size(900, 150);
  // Has two states where the active set has four: "play" and "complete" do not exist on this
  // switch.
  auto& states = other.Add<StateSwitch>();
  Button(State(states, other, "NextMatch", "next_match"), "NextMatchButton", "matchenddialog_next",
         AnchorPreset::Center, {}, 900, MatchEndColors::Night)
      .onClick.Bind(sequence, &RoundOverSequence::OnPlayAnotherMatch);
  Button(State(states, other, "NewMatch", "new_match"), "NewMatchButton", "roundoversequence_new_match",
         AnchorPreset::Center, {}, 900, MatchEndColors::Night)
      .onClick.Bind(sequence, &RoundOverSequence::OnPlayAnotherMatch);
  sequence.completeButtonStateSwitch = states;
  Button(complete, "RematchButton", "lobby_rematch", AnchorPreset::Top, {0, -180}, 900, TemplatePalette::Green)
      .onClick.Bind(sequence, &RoundOverSequence::OnRematchClicked);
  Button(complete, "LobbyButton", "matchendsequence_lobby", AnchorPreset::Top, {0, -360}, 900, TemplatePalette::Grey)
      .onClick.Bind(sequence, &RoundOverSequence::BackToLobby);
  return complete.GetNode();
}

// The sequence goes on the root, while all that is drawn lies under the container. The container
// alone is switched off and faded out at the start, so the component's own node remains active.
void BuildRoundOver(NodeBuilder& root) {
  root.Stretch();
  auto& sequence = root.Add<RoundOverSequence>();
  NodeBuilder container = root.Child("Container").Stretch().Image(TemplatePalette::Underlay).Touchable(true).Group(0);
  container.Active(false);
  sequence.container = *container.Get<Engine::CanvasGroup>();
  NodeBuilder panel =
      container.Child("RoundOverPanel").Anchor(AnchorPreset::Center).Size(980, 1640).Panel(TemplatePalette::Panel, 50);

  // The header names the round; a complete match's outcome comes over it.
  NodeBuilder header = panel.Child("Header").StretchTop(150, 30);
  // This switch sits on the header but also governs the two button sets, which do not exist yet;
  // its states are therefore filled in at the end.
  auto& layouts = header.Add<StateSwitch>();
  NodeBuilder roundOver = header.Child("RoundOver").Stretch();
  Localized(roundOver, "ranking_challenge_finished_title", 90, TemplatePalette::Ink);
  // Opaque, so that the outcome covers the round's title as it fades in.
  NodeBuilder outcome = panel.Child("Outcome").StretchTop(150, 30).Panel(TemplatePalette::Panel, 30).Group(0);
  sequence.outcomeContainer = *outcome.Get<Engine::CanvasGroup>();
  // The outcome band has the header's height and margin, 150 and 30, so it lies exactly over the
  // title. Its switch is separate from the layout's, and the outcome can be picked before the band
  // fades in.
  auto& outcomes = outcome.Add<StateSwitch>();
  Localized(State(outcomes, outcome, "Won", "won"), "matchendsequence_won", 100, MatchEndColors::WonInk);
  // Unlike the fixed texts for a win and a draw, this label starts empty and is kept in the
  // sequence, which has to supply its text.
  sequence.lostHeaderLabel = {Label(State(outcomes, outcome, "Lost", "lost"), "", 90, TemplatePalette::Red)};
  Localized(State(outcomes, outcome, "Draw", "draw"), "matchendsequence_draw", 100, TemplatePalette::Grey);
  sequence.outcomeStateSwitch = outcomes;

  NodeBuilder type = panel.Child("Type").Anchor(AnchorPreset::Top, {0, -180}).Size(500, 50);
  auto& types = type.Add<StateSwitch>();
  Localized(State(types, type, "Classic", "classic"), "roundoversequence_classic", 36, TemplatePalette::Grey);
  Localized(State(types, type, "DuelJourney", "dj"), "lobby_duel_journey", 36, TemplatePalette::Grey);
  sequence.typeStateSwitch = types;

  // The goals, the duel journey and the rewards all start 680 below the panel's top. Each is
  // handed to the sequence as a container of its own, so that one can be shown in place of
  // another.
  BuildPlayers(panel, sequence);
  BuildDailyGoals(panel, sequence);
  BuildDuelJourney(panel, sequence);
  BuildRewards(container, panel, sequence);

  // In a panel 1640 high the buttons take the part from 1090 to 1600. The rewards box reaches down
  // to 1300, so it and the buttons overlap if both are visible.
  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(510, 40).Group(0);
  sequence.buttonsContainer = *buttons.Get<Engine::CanvasGroup>();
  Engine::Node& active = BuildActiveButtons(buttons, sequence);
  Engine::Node& complete = BuildCompleteButtons(buttons, sequence);
  // Both layouts list the round's title, so it shows in either; only the set of buttons changes
  // with the state.
  layouts.Objects = {{"active", {roundOver.GetNode(), active}}, {"complete", {roundOver.GetNode(), complete}}};
  sequence.stateSwitch = layouts;
}

}  // namespace

// Ties the builder to the key that RoundOverSequence defines, so asking for the overlay by that
// constant yields this tree.
void RegisterRoundOverTemplates() {
  Engine::TemplateRegistry::Main().Register(RoundOverSequence::Asset, BuildRoundOver);
}

}  // namespace Vevidu::Game
