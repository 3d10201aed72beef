/*
 * Builds race mode's views in code and registers one builder function per asset name. Each builder
 * adds the view's component to the root, lays out child nodes and stores references to the labels,
 * switches and nodes that the component works with. Parts that depend on state start inactive
 * under a StateSwitch, whose entry names are the contract with the code that sets the state. The
 * three dialogs share RacePanel for their frame, banner and title, while the HUD button and the
 * carousel page make their whole root a button.
 */
#include "features/ladders/racemode/RaceModeTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ladders/racemode/RaceModeCarouselItem.h"
#include "features/ladders/racemode/RaceModeDialog.h"
#include "features/ladders/racemode/RaceModeHUDButton.h"
#include "features/ladders/racemode/RaceModeMatchWidget.h"
#include "features/ladders/racemode/RaceModePlayerBalloon.h"
#include "features/ladders/racemode/RaceModeStartDialog.h"
#include "features/ladders/racemode/RaceModeTutorialDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;

const Color kSky(0.62F, 0.82F, 0.96F);
const Color kNavy(0.12F, 0.20F, 0.38F);
// The player's balloon takes this colour both in the lanes and after a win; the bots take tier
// colours instead.
const Color kFlag(0.95F, 0.35F, 0.25F);
// The goal's plate: the flag's red, deep enough for its white number.
const Color kFlagPlate(0.72F, 0.2F, 0.14F);
const Color kTrack(0.30F, 0.42F, 0.62F);
// Light enough that the navy "Tier N" reads on each at 4.5:1.
const Color kTiers[] = {Color(0.88F, 0.62F, 0.38F), Color(0.80F, 0.82F, 0.86F), TemplatePalette::Gold,
                        Color(0.45F, 0.85F, 0.90F), Color(0.82F, 0.60F, 0.98F)};
// The flag's red deepened for texts on the sky panel.
const Color kCheer(0.62F, 0.12F, 0.08F);
// The sample configs' looks; any other id shows none of them.
const char* const kPresentations[] = {"weekend_dash", "daily_sprint"};
// Paired with kPresentations by position: Presentation takes its names from that array and reads
// the colour at the same index here, so an id added there needs a colour here.
const Color kPresentationColors[] = {Color(0.95F, 0.55F, 0.20F), Color(0.30F, 0.75F, 0.45F)};

// The track is this plus 190 high, so raising it also eats into the space left under the track for
// the Play button.
constexpr float kLaneHeight = 500;
// Bot i is coloured with kTiers[i + 1], so four bots use entries 1 to 4 of the five. A fifth would
// read past the array and fall outside lanes centred for five racers.
constexpr int kBots = 4;

// Named looks: each entry shows one child of `parent` built by `build`.
template <class Build>
StateSwitch& Looks(NodeBuilder parent, const std::vector<std::string>& names, Build build) {
  // The switch sits on the parent itself, so a node can carry one set of looks; callers give each
  // set a node of its own.
  auto& states = parent.Add<StateSwitch>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each look starts inactive, so nothing shows until a state is set.
    NodeBuilder look = parent.Child("Look_" + names[i]).Stretch().Active(false);
    build(look, i);
    // The state is matched by this plain name; the "Look_" prefix belongs to the node alone.
    states.Objects.push_back({names[i], {look.GetNode()}});
  }
  return states;
}

// Makes one look per entry of kTiers, named by its zero-based index, as the dialogs set the state
// from the tier index. The text key counts from one: look "2" is gold and reads racemode_tier_3.
StateSwitch& TierBadge(NodeBuilder node) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::size(kTiers); ++i) names.push_back(std::to_string(i));
  return Looks(node, names, [](NodeBuilder look, std::size_t i) {
    look.Panel(kTiers[i], 50, kNavy, 6);
    // A key per tier, so that a language may word each number its way.
    const std::string key = "racemode_tier_" + std::to_string(i + 1);
    LocalizedText(look.Child("Tier").Stretch(10, 10, 10, 10), key.c_str(), 40, kNavy);
  });
}

// Builds a plain coloured banner for each known config id. The id itself is the state name, which
// lets a view pass config->id() straight to the switch.
StateSwitch& Presentation(NodeBuilder node) {
  return Looks(node, {std::begin(kPresentations), std::end(kPresentations)},
               [](NodeBuilder look, std::size_t i) { look.Panel(kPresentationColors[i], 30); });
}

// A race dialog's sky panel under its banner and title.
NodeBuilder RacePanel(NodeBuilder& root, const char* titleKey, float height) {
  root.Stretch();
  NodeBuilder panel = TemplateParts::DialogPanel(root, 940, height, {kSky, 48, kNavy, 8});
  // The tutorial dialog later fetches this switch by the child name "Banner", so renaming the node
  // breaks that lookup.
  Presentation(panel.Child("Banner").StretchTop(150, 0));
  // The title spans 20 to 140 from the panel's top, inside the banner's 150.
  LocalizedText(panel.Child("Title").StretchTop(120, 20), titleKey, 68, kNavy);
  return panel;
}

// The navy "X" in the panel's corner; it takes its taps in a finger's square.
void CloseCross(NodeBuilder& panel, BaseDialog& dialog) {
  NodeBuilder close = panel.Child("Close").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(100, 100);
  // Close is virtual, so binding the base method still runs the dialog's own override, which is
  // where the task behind Display is completed.
  WideButton(close, "X", kNavy).onClick.Bind(dialog, &BaseDialog::Close);
  TemplateParts::FingerTouchArea(close);
}

// A racer: a round picture with the name under it and the score on a flag.
RaceModePlayerBalloon& Balloon(NodeBuilder node, Color color) {
  // The picture, the name's plate below it and the score's flag at the foot, each clear of the next.
  node.Size(150, 204).Touchable(false);
  auto& balloon = node.Add<RaceModePlayerBalloon>();
  NodeBuilder card = node.Child("Profile").Stretch();
  auto& profile = card.Add<PlayerProfileWidget>();
  // The heights fill the node's 204 exactly: picture 120, gap 2, name 40, gap 2, flag 40. Changing
  // one means moving the others. A corner radius of half the side makes the picture round.
  NodeBuilder picture = card.Child("Picture").Anchor(AnchorPreset::Top).Size(120, 120).Panel(color, 60, kNavy, 5);
  profile.pictureContainer = picture.GetNode();
  // A grey disc with a question mark, laid over the whole picture and inactive at first; the
  // profile widget holds the node as its unknown picture.
  NodeBuilder unknown = picture.Child("Unknown").Stretch().Panel(TemplatePalette::Grey, 60).Active(false);
  Text(unknown.Child("Mark").Stretch(), "?", 70, Color::White());
  profile.unknownPicture = unknown.GetNode();
  // The name on a navy plate of its own, readable on the track and on the sky alike.
  card.Child("NamePlate").StretchBottom(40, 42).Panel(kNavy, 14).Touchable(false);
  // Uses the same height and offset as NamePlate, so the text stays on its plate; move the two
  // together.
  profile.nameText = Text(card.Child("Name").StretchBottom(40, 42), "", 30, Color::White());
  balloon.profileWidget = profile;
  NodeBuilder flag = node.Child("Flag").Anchor(AnchorPreset::Bottom).Size(110, 40).Panel(kNavy, 16);
  balloon.scoreLabel = Text(flag.Child("Score").Stretch(6, 2, 6, 2), "0", 30, Color::White());
  return balloon;
}

// Lays out the running race. The badge, body, goal and reward at the top stay for every state,
// while the lower part switches between the countdown to readiness, the lanes and the win.
void BuildRaceDialog(NodeBuilder& root) {
  auto& dialog = root.Add<RaceModeDialog>();
  NodeBuilder panel = RacePanel(root, "racemodedialog_title", 1500);
  dialog.stateSwitchTier = TierBadge(panel.Child("TierBadge").AnchorTop(170).Size(220, 90));
  dialog.bodyLabel = Text(panel.Child("Body").AnchorTop(270).Size(840, 90), "", 42, kNavy);
  // Goal and reward are each 380 wide and set 60 in from opposite edges of the 940 panel, which
  // leaves 60 between them. Inside the goal, the caption ends at 200, just where the amount
  // begins.
  NodeBuilder goal = panel.Child("Goal").Anchor(AnchorPreset::TopLeft, {60, -370}).Size(380, 80).Panel(kNavy, 30);
  LocalizedText(goal.Child("Caption").Stretch(20, 0, 180, 0), "racemodedialog_goal", 38, Color::White());
  dialog.goalAmtLabel = Text(goal.Child("Amount").Stretch(200, 0, 20, 0), "", 44, TemplatePalette::Gold);
  NodeBuilder reward = panel.Child("Reward").Anchor(AnchorPreset::TopRight, {-60, -370}).Size(380, 80);
  reward.Panel(kNavy, 30);
  // The image starts clear, so no blank square shows while it has no picture; it ends at 76 and
  // the amount starts at 90.
  dialog.rewardIcon =
      *reward.Child("Icon").Anchor(AnchorPreset::Left, {20, 0}).Size(56, 56).Image(Color::Clear()).Get<Engine::Image>();
  // The amount starts right of its icon, so the two read as one.
  TextLabel& rewardAmount = Text(reward.Child("Amount").Stretch(90, 0, 20, 0), "", 44, TemplatePalette::Gold);
  rewardAmount.alignment = TemplateParts::Align::MiddleLeft;
  dialog.rewardAmtLabel = rewardAmount;

  // This switch is on the panel, apart from those on the Banner and TierBadge children, so the
  // three change independently.
  auto& states = panel.Add<StateSwitch>();
  NodeBuilder starting = panel.Child("Starting").Stretch(0, 480, 0, 200).Active(false);
  LocalizedText(starting.Child("Ready").Anchor(AnchorPreset::Center).Size(800, 200), "racemodedialog_ready", 80,
                kCheer);

  NodeBuilder active = panel.Child("Active").Stretch(0, 470, 0, 40).Active(false);
  dialog.timerLabel = Text(active.Child("Timer").StretchTop(70, 0), "", 44, kNavy);
  // The active area is 1500 - 470 - 40 = 990 high and the track ends at 80 + 690 = 770. That
  // leaves 220 for Play, including its margin of 20.
  NodeBuilder track = active.Child("Track").AnchorTop(80).Size(860, kLaneHeight + 190).Panel(kTrack, 30);
  track.Child("Finish").AnchorTop(40).Size(820, 12).Image(TemplatePalette::Gold).Touchable(false);
  // Lanes are 165 apart and 150 wide, centred on lane 2: lane 0 sits at -330, lane 4 at 330. The
  // outer edges reach 405 from the centre, inside the track's half width of 430.
  const auto lane = [&track](int i) {
    const float x = (static_cast<float>(i) - 2) * 165;
    return track.Child("Lane" + std::to_string(i)).Anchor(AnchorPreset::Center, {x, 0}).Size(150, kLaneHeight);
  };
  // The player has lane 0, the leftmost, and the bots follow in lanes 1 to 4, so botBalloons[0] is
  // in lane 1.
  dialog.playerRaceBalloon = Balloon(lane(0).Child("Player").Anchor(AnchorPreset::Center), kFlag);
  for (int i = 0; i < kBots; ++i) {
    dialog.botBalloons.emplace_back(
        Balloon(lane(i + 1).Child("Bot" + std::to_string(i + 1)).Anchor(AnchorPreset::Center), kTiers[i + 1]));
  }
  WideCaptionButton(active.Child("Play").AnchorBottom(20).Size(480, TemplateParts::kFingerSide),
                    "ranking_challenge_play", TemplatePalette::Green)
      .onClick.Bind(dialog, &RaceModeDialog::OnPlayClicked);

  NodeBuilder won = panel.Child("Won").Stretch(0, 480, 0, 40).Active(false);
  LocalizedText(won.Child("Cheer").AnchorTop(20).Size(800, 110), "racemodedialog_won", 70, kCheer);
  // A second balloon, separate from the one in the lanes, because that one is hidden with the
  // active part.
  dialog.playerWonBalloon = Balloon(won.Child("Winner").Anchor(AnchorPreset::Center, {0, 60}), kFlag);
  WideCaptionButton(won.Child("Claim").AnchorBottom(20).Size(480, TemplateParts::kFingerSide),
                    "ranking_challenge_claim", TemplatePalette::Green)
      .onClick.Bind(dialog, &RaceModeDialog::OnClaimClicked);
  // Assigned once the three nodes exist. The names are what the dialog's state must be set to, and
  // they differ from the node names: "player_won" shows the node Won.
  states.Objects = {
      {"starting", {starting.GetNode()}}, {"active", {active.GetNode()}}, {"player_won", {won.GetNode()}}};
  dialog.stateSwitch = states;

  CloseCross(panel, dialog);
}

// Lays out the offer to join. Setup fills the body, amount and length, so these start empty, and
// only the line under the badge depends on how the last round went.
void BuildStartDialog(NodeBuilder& root) {
  auto& dialog = root.Add<RaceModeStartDialog>();
  NodeBuilder panel = RacePanel(root, "racemode_race", 1250);
  dialog.stateSwitchTier = TierBadge(panel.Child("TierBadge").AnchorTop(170).Size(220, 90));
  auto& states = panel.Add<StateSwitch>();
  NodeBuilder start = panel.Child("Start").AnchorTop(280).Size(840, 110).Active(false);
  LocalizedText(start.Child("Text").Stretch(), "racemodestartdialog_start", 48, kNavy);
  NodeBuilder lost = panel.Child("Lost").AnchorTop(280).Size(840, 110).Active(false);
  LocalizedText(lost.Child("Text").Stretch(), "racemodestartdialog_lost", 48, kCheer);
  // RaceModeStartDialog::Setup sets exactly these two names. Both nodes occupy the same rectangle,
  // so they must not be shown together.
  states.Objects = {{"start", {start.GetNode()}}, {"lost", {lost.GetNode()}}};
  dialog.stateSwitch = states;
  dialog.bodyLabel = Text(panel.Child("Body").AnchorTop(410).Size(840, 120), "", 44, kNavy);
  NodeBuilder prize = panel.Child("Prize").AnchorTop(560).Size(420, 220).Panel(kNavy, 40);
  prize.Child("Chest").Anchor(AnchorPreset::Left, {30, 0}).Size(140, 140).Panel(TemplatePalette::Gold, 24);
  // The dialog keeps a list of amount labels and writes the same amount to each; this layout
  // supplies one.
  dialog.rewardAmtLabel.emplace_back(
      Text(prize.Child("Amount").Stretch(190, 20, 20, 20), "", 60, TemplatePalette::Gold));
  NodeBuilder length = panel.Child("Length").AnchorTop(810).Size(600, 80).Panel(Color(1, 1, 1, 0.6F), 30);
  dialog.timerLabel = Text(length.Child("Timer").Stretch(20, 0, 20, 0), "", 42, kNavy);
  WideCaptionButton(panel.Child("Join").AnchorBottom(60).Size(520, TemplateParts::kFingerSide),
                    "racemodestartdialog_join", TemplatePalette::Green)
      .onClick.Bind(dialog, &RaceModeStartDialog::OnJoinClicked);
  CloseCross(panel, dialog);
}

void BuildTutorialDialog(NodeBuilder& root) {
  auto& dialog = root.Add<RaceModeTutorialDialog>();
  NodeBuilder panel = RacePanel(root, "racemodetutorialdialog_title", 1150);
  // RacePanel returns only the panel, so its banner switch is looked up here. The result is
  // dereferenced unchecked, which relies on RacePanel having created the child.
  dialog.presentationStateSwitch = *panel.GetNode().Find("Banner")->GetComponent<StateSwitch>();
  // Rows are 220 high at steps of 250, so they start at 190, 440 and 690 with gaps of 30. The last
  // ends at 910, above the description at 940.
  for (std::size_t i = 0; i < 3; ++i) {
    NodeBuilder row =
        panel.Child("Page" + std::to_string(i + 1)).AnchorTop(190 + static_cast<float>(i) * 250).Size(840, 220);
    row.Panel(Color(1, 1, 1, 0.6F), 30);
    row.Child("Picture").Anchor(AnchorPreset::Left, {30, 0}).Size(150, 150).Panel(kTiers[i + 1], 75);
    // Keys count from one, so row 0 reads racemodetutorialdialog_page1; adding a row needs another
    // text and a colour at kTiers[i + 1].
    const std::string key = "racemodetutorialdialog_page" + std::to_string(i + 1);
    LocalizedText(row.Child("Text").Stretch(210, 20, 30, 20), key.c_str(), 42, kNavy).wrap = true;
  }
  dialog.descLabel = Text(panel.Child("Desc").AnchorTop(940).Size(840, 60), "", 36, kNavy);
  WideCaptionButton(panel.Child("Close").AnchorBottom(40).Size(480, TemplateParts::kFingerSide), "skip_it_intro_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildHudButton(NodeBuilder& root) {
  root.Size(300, 150).Panel(kNavy, 36, TemplatePalette::Gold, 4);
  auto& button = root.Add<RaceModeHUDButton>();
  // OnClicked belongs to the base class, so the object is cast to match the method's type.
  TemplateParts::Button(root).onClick.Bind(static_cast<FeatureHudButton&>(button), &FeatureHudButton::OnClicked);
  root.Child("Flag").Anchor(AnchorPreset::Left, {16, 0}).Size(90, 110).Panel(kFlag, 14).Touchable(false);
  // On the 150 high button the looks cover 10 to 74 and the score 80 to 140, both starting right
  // of the flag, which ends at 106. Touches are turned off here so that taps are left to the
  // root's button.
  NodeBuilder looks = root.Child("Looks").Stretch(120, 10, 14, 76).Touchable(false);
  auto& states = looks.Add<StateSwitch>();
  NodeBuilder start = looks.Child("Start").Stretch().Active(false);
  LocalizedText(start.Child("Text").Stretch(), "racemode_race", 38, TemplatePalette::Gold);
  NodeBuilder active = looks.Child("Active").Stretch().Active(false);
  button.timerLabel = Text(active.Child("Timer").Stretch(), "", 34, Color::White());
  NodeBuilder won = looks.Child("Won").Stretch().Active(false);
  LocalizedText(won.Child("Text").Stretch(), "racemodehudbutton_won", 38, TemplatePalette::Gold);
  NodeBuilder lost = looks.Child("Lost").Stretch().Active(false);
  // A pale grey: the round is over, and it still reads on the navy.
  LocalizedText(lost.Child("Text").Stretch(), "racemodehudbutton_over", 38, Color(0.78F, 0.80F, 0.86F));
  // The score lies outside the looks and stays visible in all four states.
  states.Objects = {{"start", {start.GetNode()}},
                    {"active", {active.GetNode()}},
                    {"won", {won.GetNode()}},
                    {"lost", {lost.GetNode()}}};
  button.stateSwitch = states;
  button.scoreLabel = Text(root.Child("Score").Stretch(120, 80, 14, 10), "0", 40, Color::White());
}

void BuildCarouselItem(NodeBuilder& root) {
  root.Size(900, 420).Panel(kSky, 40, kNavy, 6);
  auto& item = root.Add<RaceModeCarouselItem>();
  // The lobby carousel pools its pages by this name and lays them out at this width.
  item.cellIdentifier = "RaceMode";
  item.cellSize = 900;
  // The page, Claim and Play are all bound to this one handler, so the handler is not told which
  // of them was tapped.
  TemplateParts::Button(root).onClick.Bind(item, &RaceModeCarouselItem::OnClicked);
  item.presentationStateSwitch = Presentation(root.Child("Banner").StretchTop(90, 0).Touchable(false));
  LocalizedText(root.Child("Title").StretchTop(90, 0), "racemodecarouselitem_title", 56, kNavy);
  // The three boxes share one row on the 900 wide page: place from 40 to 300, score from 320 to
  // 520, looks from 540 to 860. Widening one closes a gap of 20.
  NodeBuilder place = root.Child("Place").Anchor(AnchorPreset::TopLeft, {40, -120}).Size(260, 150);
  place.Panel(kNavy, 30).Touchable(false);
  item.rankLabel = Text(place.Child("Rank").Stretch(10, 10, 10, 10), "", 64, TemplatePalette::Gold);
  NodeBuilder score = root.Child("Score").Anchor(AnchorPreset::TopLeft, {320, -120}).Size(200, 150);
  score.Panel(Color(1, 1, 1, 0.6F), 30).Touchable(false);
  item.scoreLabel = Text(score.Child("Value").Stretch(10, 10, 10, 10), "", 60, kNavy);

  NodeBuilder looks = root.Child("Looks").Anchor(AnchorPreset::TopRight, {-40, -120}).Size(320, 150);
  looks.Touchable(false);
  auto& states = looks.Add<StateSwitch>();
  // Makes a look that is only a localized caption. The active look is built by hand instead, since
  // its text is a timer that the item must hold.
  const auto look = [&looks](const char* name, const char* key, Color color) {
    NodeBuilder node = looks.Child(name).Stretch().Active(false);
    LocalizedText(node.Child("Text").Stretch(), key, 44, color);
    return node;
  };
  NodeBuilder start = look("Start", "racemodecarouselitem_start", kNavy);
  NodeBuilder active = looks.Child("Active").Stretch().Active(false);
  item.timerLabel = Text(active.Child("Timer").Stretch(), "", 44, kNavy);
  // Every look's caption in an ink that reads on the sky: the grey and the flag's red do not.
  NodeBuilder timesUp = look("TimesUp", "racemodecarouselitem_timesup", TemplatePalette::Ink);
  NodeBuilder overLost = look("OverLost", "racemodecarouselitem_overlost", TemplatePalette::Ink);
  NodeBuilder first = look("FirstPlace", "racemodecarouselitem_firstplace", kNavy);
  NodeBuilder other = look("OtherPlace", "racemodecarouselitem_otherplace", kNavy);
  // A finished round has four separate outcomes here, each with its own caption; the names must
  // match the states the item sets.
  states.Objects = {{"start", {start.GetNode()}},           {"active", {active.GetNode()}},
                    {"over_timesup", {timesUp.GetNode()}},  {"over_lost", {overLost.GetNode()}},
                    {"over_firstplace", {first.GetNode()}}, {"over_otherplace", {other.GetNode()}}};
  item.stateSwitch = states;

  // Claim and Play have the same corner, offset and size, so showing both would stack them. The
  // item keeps each node to switch it on or off.
  GameButton& claim = WideCaptionButton(root.Child("Claim").Anchor(AnchorPreset::BottomRight, {-40, 40}).Size(300, 110),
                                        "ranking_challenge_claim", TemplatePalette::Green);
  claim.onClick.Bind(item, &RaceModeCarouselItem::OnClicked);
  item.claimButton = claim.GetNode();
  GameButton& play = WideCaptionButton(root.Child("Play").Anchor(AnchorPreset::BottomRight, {-40, 40}).Size(300, 110),
                                       "ranking_challenge_play", TemplatePalette::Green);
  play.onClick.Bind(item, &RaceModeCarouselItem::OnClicked);
  item.playButton = play.GetNode();
}

// One row, short enough for the band a match end leaves it: the look's caption, the score, the track with a dot
// a goal point (twenty fit), the goal.
void BuildMatchWidget(NodeBuilder& root) {
  root.Size(880, 100).Panel(kSky, 30, kNavy, 4);
  auto& widget = root.Add<RaceModeMatchWidget>();
  auto& states =
      root.Child("Looks").Anchor(AnchorPreset::Left, {20, 0}).Size(130, 70).Touchable(false).Add<StateSwitch>();
  // Add returned the switch rather than the builder, so its node is wrapped again to hang the
  // looks under it.
  NodeBuilder looks(states.GetNode());
  NodeBuilder plain = looks.Child("Default").Stretch().Active(false);
  LocalizedText(plain.Child("Text").Stretch(), "racemodematchwidget_race", 40, kNavy);
  NodeBuilder complete = looks.Child("Complete").Stretch().Active(false);
  LocalizedText(complete.Child("Text").Stretch(), "racemodematchwidget_goal", 40, kFlag);
  states.Objects = {{"default", {plain.GetNode()}}, {"complete", {complete.GetNode()}}};
  widget.stateSwitch = states;

  NodeBuilder score = root.Child("Score").Anchor(AnchorPreset::Left, {160, 0}).Size(90, 70).Panel(kNavy, 20);
  widget.scoreText = Text(score.Child("Value").Stretch(4, 4, 4, 4), "0", 40, Color::White());
  // The centre is shifted 65 right to fit between the boxes: on the 880 wide row the bar runs from
  // 265 to 745, after the score's end at 250 and before the goal's start at 770.
  NodeBuilder track = root.Child("Bar").Anchor(AnchorPreset::Center, {65, 0}).Size(480, 30).Panel(kTrack, 15);
  auto& bar = track.Add<ProgressBar>();
  // The pivot on the left edge keeps the start fixed when the width changes, so the fill grows
  // rightwards; 480 is the full track.
  NodeBuilder fill =
      track.Child("Fill").Anchor(AnchorPreset::Left).Pivot(0, 0.5F).Size(480, 30).Panel(TemplatePalette::Gold, 15);
  bar.progressBar = fill.GetNode();
  bar.progressLocKey = "";
  widget.progressBar = bar;
  NodeBuilder dots = track.Child("Dots").Stretch().Touchable(false);
  auto& layout = dots.Add<Engine::HorizontalLayoutGroup>();
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  // With dots 14 wide, twenty take 20 * 14 + 19 * 10 = 470 of the track's 480. Twenty-one would
  // need 494 and spill over.
  layout.spacing = 10;
  // Kept inactive as the pattern for the goal's dots; the widget also gets the container they
  // belong in.
  NodeBuilder dot = dots.Child("DotTemplate").Size(14, 14).Panel(kNavy, 7).Active(false);
  widget.dotTemplate = *dot.Get<Engine::Image>();
  widget.dotContainer = dots.GetNode();
  NodeBuilder goal = root.Child("Goal").Anchor(AnchorPreset::Right, {-20, 0}).Size(90, 70).Panel(kFlagPlate, 20);
  widget.goalText.emplace_back(Text(goal.Child("Value").Stretch(4, 4, 4, 4), "0", 40, Color::White()));
}

}  // namespace

// Passes the builders as functions, so no view is built here. The names are the views' own
// constants, the same ones the dialogs' Display methods pass on, which keeps registration and
// lookup in step.
void RegisterRaceModeTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(RaceModeHUDButton::AssetPath, BuildHudButton);
  registry.Register(RaceModeCarouselItem::Asset, BuildCarouselItem);
  registry.Register(RaceModeDialog::Asset, BuildRaceDialog);
  registry.Register(RaceModeStartDialog::Asset, BuildStartDialog);
  registry.Register(RaceModeTutorialDialog::Asset, BuildTutorialDialog);
  registry.Register(RaceModeMatchWidget::Asset, BuildMatchWidget);
}

}  // namespace Vevidu::Game
