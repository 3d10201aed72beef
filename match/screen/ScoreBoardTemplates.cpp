/*
 * Builds the two score boards, the player's with large slots that take taps and the opponent's
 * with small ones that only show. Both builders compute a place for each of the thirteen score
 * types and pass it to BuildItem, which makes the slot with its looks, labels, bonus badge,
 * markers and pulse. BuildTopBar adds the top section's progress to either board, and
 * BuildSpecialHighlight goes on the player's board alone. The components made on the way are
 * stored in the GameScoreBoard on the root and in its items, and each switch is put into its
 * starting state as it is built.
 */
#include "match/screen/ScoreBoardTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Curve.h"
#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::Label;
using Engine::NodeBuilder;
using TemplateParts::Localized;

const Color kBoard(0.16F, 0.20F, 0.34F);
const Color kSlotFrame(0.10F, 0.12F, 0.22F);
// The slots' looks stay light enough for their ink names and scores (5.8:1 and more).
const Color kEmpty(0.58F, 0.62F, 0.76F);
const Color kSelect(1.0F, 0.93F, 0.62F);
// The two colours for zero are greyer than their counterparts with points, so a slot that brings
// nothing can be told from one that scores.
const Color kSelectZero(0.78F, 0.76F, 0.70F);
const Color kScored(0.40F, 0.74F, 0.46F);
const Color kScoredZero(0.62F, 0.63F, 0.68F);
const Color kTickOn(1.0F, 0.80F, 0.25F);
// The fourth value is the alpha, so the slot's own look shines through a tick that is off.
const Color kTickOff(0.20F, 0.22F, 0.30F, 0.6F);
// Deep enough for the white texts over them (5:1 and more): the specials' badges and highlights, the bar's count.
const Color kFiveOfAKind(0.48F, 0.24F, 0.70F);
const Color kRoyalFlush(0.66F, 0.36F, 0.04F);
const Color kBarBack(0.08F, 0.10F, 0.18F);
const Color kBarFill(0.16F, 0.42F, 0.78F);

constexpr int kTicks = 5;

// Indexed by the score type's number, so the order must follow game::ScoreType: 0 is the tens, 5
// the sum, 12 the royal flush. The short titles below follow the same order.
const std::array<const char*, 13> kSlotTitleKeys{
    "gamescoreboard_tens",       "gamescoreboard_jacks",    "gamescoreboard_queens",   "gamescoreboard_kings",
    "gamescoreboard_aces",       "gamescoreboard_sum",      "gamescoreboard_3ofakind", "gamescoreboard_4ofakind",
    "gamescoreboard_5ofakind",   "gamescoreboard_smallrun", "gamescoreboard_largerun", "gamescoreboard_fullhouse",
    "gamescoreboard_royalflush",
};
// The compact board's marks; the sum alone is a word.
const std::array<const char*, 13> kShortTitles{
    "10", "J", "Q", "K", "A", nullptr, "3K", "4K", "5K", "SR", "LR", "FH", "RF",
};

// A short pulse of the slot when it is scored, about its centre. It grows no
// more than the gap between two slots, so it never reaches a neighbour's text.
constexpr float kScoredPulseScale = 1.06F;

// Scales from 1 to 1.06 at 0.15 seconds and back to exactly 1 at 0.4, so the slot is left at its
// own size. An opponent's slot 136 wide grows by about 4 on each side, within the gap of 6. Both
// axes share one curve, which keeps the slot's proportions.
std::shared_ptr<Engine::AnimationClip> ScoredPulse() {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "Scored";
  clip->length = 0.4F;
  const Engine::Curve pulse =
      Engine::Curve::FromKeys({{0, 1, 0, 0}, {0.15F, kScoredPulseScale, 0, 0}, {0.4F, 1, 0, 0}});
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleX, pulse);
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleY, pulse);
  return clip;
}

// A state whose look is one child of `parent` filled with `fill`.
StateSwitchObjects StateLook(NodeBuilder& parent, const char* state, Color fill, float radius) {
  // The inset of 3 on each side leaves the parent's own panel visible as a border around the look.
  NodeBuilder look = parent.Child(std::string("Look_") + state).Stretch(3, 3, 3, 3).Panel(fill, radius);
  return {state, {look.GetNode()}};
}

StateSwitchObjects Badge(NodeBuilder& parent, const std::string& state, const char* text, Color fill, float size) {
  // The badge fills a square parent, so a corner radius of half the size turns it into a circle.
  // The text scales along: 18 for a badge of 40.
  NodeBuilder badge = parent.Child("Badge_" + state).Stretch().Panel(fill, size / 2);
  badge.Child("Text").Stretch().Label<TextLabel>(text, size * 0.45F, Color::White());
  return {state, {badge.GetNode()}};
}

// A caption that keeps to one line, shrinking where a language's words are long.
TextLabel& OneLine(TextLabel& label) {
  // Takes the label's present font size as the upper limit and half of it as the lower, so the
  // size has to be set before this call: 46 becomes a range of 23 to 46.
  label.wrap = false;
  label.bestFit = true;
  label.minSize = label.fontSize / 2;
  label.maxSize = label.fontSize;
  return label;
}

// The measures and options that the slots of a row have in common. compact picks the short names
// and leaves out the ticks; takesTaps is kept apart from it, although the boards here use opposite
// values for the two.
struct SlotLook {
  float width, height;
  bool compact;
  // The player's own slots take a tap to score; the opponent's only show.
  bool takesTaps;
};

// Takes x and y as the slot's top left corner, with y counted downwards, and turns them into its
// centre, since the pivot is moved there for the pulse. The opponent's first slot at 20, 80 with
// 136 by 84 is thus anchored at 88, -122.
GameScoreBoardItem& BuildItem(NodeBuilder& board, game::ScoreType type, float x, float y, const SlotLook& look) {
  const auto index = static_cast<std::size_t>(type);
  const float radius = look.compact ? 14 : 18;
  NodeBuilder item = board.Child("Item_" + GameScoreBoardItem::ScoreTypeName(type))
                         .Size(look.width, look.height)
                         .Anchor(AnchorPreset::TopLeft, {x + look.width / 2, -y - look.height / 2})
                         .Pivot(0.5F, 0.5F)
                         .Panel(kSlotFrame, radius);
  auto& slot = item.Add<GameScoreBoardItem>();
  slot.scoreType = type;
  // Only a slot that takes taps gets a button. The other kind is made untouchable, so it does not
  // catch touches either.
  if (look.takesTaps) {
    item.Button();
    item.Get<Engine::Button>()->onClick.Bind(slot, &GameScoreBoardItem::OnSelected);
  } else {
    item.Touchable(false);
  }

  // The looks are created before the name and the score, so that these later children are drawn
  // over them.
  auto& states = item.Add<StateSwitch>();
  states.Objects = {StateLook(item, GameScoreBoardItem::EmptyState, kEmpty, radius),
                    StateLook(item, GameScoreBoardItem::SelectState, kSelect, radius),
                    StateLook(item, GameScoreBoardItem::SelectZeroState, kSelectZero, radius),
                    StateLook(item, GameScoreBoardItem::ScoredState, kScored, radius),
                    StateLook(item, GameScoreBoardItem::ScoredZeroState, kScoredZero, radius)};
  // The five looks lie in the same place and only the switch tells them apart, so one is picked
  // right away.
  states.SetState(GameScoreBoardItem::EmptyState);
  slot.stateSwitch = states;

  const float nameSize = look.compact ? 26 : 34;
  const float scoreSize = look.compact ? 36 : 46;
  const float badgeSize = look.compact ? 34 : 40;
  if (look.compact) {
    NodeBuilder name = item.Child("Name").StretchTop(look.height * 0.42F, 4);
    // A null entry stands for a name that has to be translated; among the short titles that is the
    // sum.
    if (kShortTitles[index] != nullptr) {
      name.Label<TextLabel>(kShortTitles[index], nameSize, TemplatePalette::Ink);
    } else {
      Localized(name, kSlotTitleKeys[index], nameSize, TemplatePalette::Ink);
    }
    NodeBuilder score =
        item.Child("Score").StretchBottom(look.height * 0.55F, 4).Label<TextLabel>("", scoreSize, TemplatePalette::Ink);
    slot.scoreLabels = {*score.Get<TextLabel>()};
  } else {
    // A finger-sized cell: the name along the top, clear of the bonus badge's corner, the score
    // in the middle, the top-score ticks along the bottom.
    NodeBuilder name = item.Child("Name").Stretch(badgeSize / 2 + 8, 8, badgeSize + 8, look.height - 50);
    // The title starts at 34 and may shrink to 17. Its box ends 50 below the slot's top, exactly
    // where the score's box begins.
    auto& title = Localized(name, kSlotTitleKeys[index], nameSize, TemplatePalette::Ink);
    title.wrap = false;
    title.bestFit = true;
    title.minSize = nameSize / 2;
    title.maxSize = nameSize;
    NodeBuilder score = item.Child("Score")
                            .Stretch(8, 50, 8, 34)
                            .Label<TextLabel>("", scoreSize, TemplatePalette::Ink, Label::Alignment::MiddleCenter);
    slot.scoreLabels = {*score.Get<TextLabel>()};
    // Five ticks of 16 at steps of 24 take 4 * 24 + 16 = 112 units, with the last one starting at
    // 96. They lie between 10 and 26 above the slot's bottom, below the score's box, which stops
    // at 34. The compact slot has no ticks, so its topScoreTicks stays empty.
    constexpr float kTick = 16;
    constexpr float kTickStep = 24;
    NodeBuilder ticks =
        item.Child("Ticks").Anchor(AnchorPreset::Bottom, {0, 10}).Size(kTickStep * (kTicks - 1) + kTick, kTick);
    for (int i = 0; i < kTicks; ++i) {
      NodeBuilder tick =
          ticks.Child("Tick" + std::to_string(i)).Size(kTick, kTick).Anchor(AnchorPreset::Left, {i * kTickStep, 0});
      auto& tickStates = tick.Add<StateSwitch>();
      tickStates.Objects = {StateLook(tick, GameScoreBoardItem::TickFilled, kTickOn, kTick / 2),
                            StateLook(tick, GameScoreBoardItem::TickEmpty, kTickOff, kTick / 2)};
      tickStates.SetState(GameScoreBoardItem::TickEmpty);
      // Added from left to right, so an index in the list is also the tick's place in the row.
      slot.topScoreTicks.emplace_back(tickStates);
    }
  }

  NodeBuilder bonus = item.Child("Bonus").Size(badgeSize, badgeSize).Anchor(AnchorPreset::TopRight, {-6, -6});
  auto& bonusStates = bonus.Add<StateSwitch>();
  bonusStates.Objects = {
      Badge(bonus, GameScoreBoardItem::ScoreTypeName(game::FiveOfAKind), "5K", kFiveOfAKind, badgeSize),
      Badge(bonus, GameScoreBoardItem::ScoreTypeName(game::RoyalFlush), "RF", kRoyalFlush, badgeSize),
      {GameScoreBoardItem::NoBonus, {}}};
  // This state lists no objects, so neither badge shows until a bonus is set.
  bonusStates.SetState(GameScoreBoardItem::NoBonus);
  slot.bonusStateSwitch = bonusStates;

  // Starts inactive and lies over the whole slot; it is made after the name and the score, so it
  // appears on top of them.
  NodeBuilder flying =
      item.Child("FlyingScore").Stretch().Label<TextLabel>("", scoreSize, Color::White()).Active(false);
  slot.flyingScoreLabel = flying.GetNode();
  // The two markers draw nothing. They are small nodes whose positions give a flying ball and the
  // tutorial's hand a place to aim at.
  slot.flyingBallMarker = item.Child("BallMarker").Size(10, 10).Anchor(AnchorPreset::Right, {-30, 0}).GetNode();
  slot.tutorialHandMarker = item.Child("HandMarker").Size(10, 10).Anchor(AnchorPreset::Center).GetNode();

  // Each slot gets a clip of its own, entered both as the current clip and in the player's list.
  auto& animation = item.Add<Engine::AnimationPlayer>();
  animation.clip = ScoredPulse();
  animation.clips = {animation.clip};
  slot.scoredAnimation = animation;
  return slot;
}

// The top section's bar: a size-mode fill over a dark track, its caption,
// and a badge once the bonus is won.
void BuildTopBar(NodeBuilder& board, GameScoreBoard& scores, float x, float y, float width, float height) {
  NodeBuilder top = board.Child("TopScore").Size(width, height).Anchor(AnchorPreset::TopLeft, {x, -y});
  NodeBuilder track = top.Child("Track").Stretch(0, 0, 0, 0).Panel(kBarBack, height / 2);
  auto& bar = track.Add<ProgressBar>();
  bar.progressLocKey = "";
  // The fill is at least as wide as it is high. With corners of half the height, a narrower one
  // could not keep its round ends.
  bar.minProgressBarWidth = height;
  // Has no width of its own: the bar sets it, and being anchored on the left the fill grows to the
  // right.
  NodeBuilder fill = track.Child("Fill").Size(0, height).Anchor(AnchorPreset::Left).Panel(kBarFill, height / 2);
  bar.progressBar = fill.GetNode();
  NodeBuilder goal = top.Child("Goal").Stretch(0, 0, height * 0.5F, 0);
  // The goal is written out as text, as are the bonus points on the badge below. Neither reaches
  // the progress bar from here, so a change to the rules has to be made in these texts too.
  goal.Label<TextLabel>("450", height * 0.4F, Color::White(), Label::Alignment::MiddleRight);
  NodeBuilder caption = top.Child("Caption").Stretch(0, 0, 0, 0).Label<TextLabel>("", height * 0.55F, Color::White());
  bar.progressBarText = *caption.Get<TextLabel>();
  // The caption is known to two owners, the bar and the board, so either can write to it and the
  // last text set is the one that shows.
  scores.topScoreProgressBar = bar;
  scores.topScoreProgressLabel = *caption.Get<TextLabel>();

  NodeBuilder complete = top.Child("Complete").Size(height * 2.2F, height).Anchor(AnchorPreset::Right, {-4, 0});
  complete.Panel(TemplatePalette::Green, height / 2).Child("Text").Stretch().Label<TextLabel>("+350", height * 0.5F);
  auto& state = top.Add<StateSwitch>();
  // Once won, the badge takes the goal's place.
  state.Objects = {{GameScoreBoard::TopScoreDefault, {goal.GetNode()}},
                   {GameScoreBoard::TopScoreComplete, {complete.GetNode()}}};
  // Also hides the badge, which was built visible at the same end of the bar as the goal.
  state.SetState(GameScoreBoard::TopScoreDefault);
  scores.topScoreProgressStateSwitch = state;
  scores.flyingBallToMarker =
      top.Child("BallTarget").Size(10, 10).Anchor(AnchorPreset::Left, {height / 2, 0}).GetNode();
}

// Lights up while the hand can still make one of the two specials.
void BuildSpecialHighlight(NodeBuilder& board, GameScoreBoard& scores, float x, float y, float width, float height) {
  // Both highlights cover the same area and the state picks one. The third state lists nothing,
  // which leaves the place blank between the bar and the total.
  NodeBuilder special = board.Child("Special").Size(width, height).Anchor(AnchorPreset::TopLeft, {x, -y});
  auto& state = special.Add<StateSwitch>();
  NodeBuilder five = special.Child("FiveOfAkind").Stretch().Panel(kFiveOfAKind, height / 2);
  // In a bar row of 56 the text starts at about 25 and can shrink to half of that, so a long
  // translation stays on one line inside the rounded ends.
  OneLine(Localized(five.Child("Text").Stretch(12, 0, 12, 0), "gamescoreboard_five_of_a_kind", height * 0.45F,
                    Color::White()));
  NodeBuilder royal = special.Child("RoyalFlush").Stretch().Panel(kRoyalFlush, height / 2);
  OneLine(Localized(royal.Child("Text").Stretch(12, 0, 12, 0), "gamescoreboard_royal_flush", height * 0.45F,
                    Color::White()));
  state.Objects = {{GameScoreBoardItem::ScoreTypeName(game::FiveOfAKind), {five.GetNode()}},
                   {GameScoreBoardItem::ScoreTypeName(game::RoyalFlush), {royal.GetNode()}},
                   {GameScoreBoard::NoSpecialScore, {}}};
  state.SetState(GameScoreBoard::NoSpecialScore);
  scores.specialScoreStateSwitch = state;
}

// The player's sheet: the five card slots in a row, the top section's bar with
// the specials' highlight and the total under them, then the eight hands in
// two rows of four. Every slot is a fingertip high (48 dp at the reference
// density), so the sheet is as short as three such rows allow.
void BuildPlayerBoard(NodeBuilder& root) {
  constexpr float kWidth = ScoreBoardTemplates::PlayerBoardWidth;
  constexpr float kPad = 20;
  constexpr float kGap = 8;
  constexpr float kRow = ScoreBoardTemplates::SlotHeight;
  constexpr float kBarRow = 56;
  constexpr float kInner = kWidth - 2 * kPad;
  root.Size(kWidth, ScoreBoardTemplates::PlayerBoardHeight).Panel(kBoard, 30);
  auto& scores = root.Add<GameScoreBoard>();
  constexpr float kTopY = 12;
  // Each band starts where the one above ends plus a gap. With a row height R the bar starts at R
  // + 20, the hands at R + 84 and the last row ends at 3R + 92. PlayerBoardHeight is set elsewhere
  // and must cover that.
  constexpr float kBarY = kTopY + kRow + kGap;
  constexpr float kHandsY = kBarY + kBarRow + kGap;
  // Five slots have four gaps between them and four slots have three, so both kinds of row fill
  // the inner width exactly.
  const SlotLook top{(kInner - 4 * kGap) / 5, kRow, false, true};
  const SlotLook hands{(kInner - 3 * kGap) / 4, kRow, false, true};
  for (int i = 0; i < 13; ++i) {
    // The first five types form the top row. From there on 5 to 8 are the first row of hands and 9
    // to 12 the second: type 9 gives column 0 of row 1, type 12 column 3.
    const bool upper = i < 5;
    const int column = upper ? i : (i - 5) % 4;
    const int handsRow = upper ? 0 : (i - 5) / 4;
    const SlotLook& look = upper ? top : hands;
    const float x = kPad + static_cast<float>(column) * (look.width + kGap);
    const float y = upper ? kTopY : kHandsY + static_cast<float>(handsRow) * (kRow + kGap);
    scores.items.emplace_back(BuildItem(root, static_cast<game::ScoreType>(i), x, y, look));
  }
  constexpr float kBarWidth = 440;
  constexpr float kSpecialWidth = 250;
  BuildTopBar(root, scores, kPad, kBarY, kBarWidth, kBarRow);
  BuildSpecialHighlight(root, scores, kPad + kBarWidth + kGap, kBarY, kSpecialWidth, kBarRow);
  // The total takes what the bar and the highlight leave: it starts at 20 + 440 + 250 + 16 = 726
  // and runs to the right padding. Widening either of the two narrows it.
  constexpr float kTotalX = kPad + kBarWidth + kSpecialWidth + 2 * kGap;
  NodeBuilder total = root.Child("Total")
                          .Size(kWidth - kPad - kTotalX, kBarRow)
                          .Anchor(AnchorPreset::TopLeft, {kTotalX, -kBarY})
                          .Panel(kSlotFrame, kBarRow / 2);
  OneLine(Localized(total.Child("Caption").Stretch(20, 0, 140, 0), "ranking_challenge_score_total", 32, kSelectZero,
                    Label::Alignment::MiddleLeft));
  NodeBuilder score = total.Child("Score")
                          .Stretch(100, 0, 20, 0)
                          .Label<TextLabel>("0", 46, Color::White(), Label::Alignment::MiddleRight);
  // The number can shrink from 46 to 23, so a total with more digits still fits on its line.
  scores.scoreLabel = {OneLine(*score.Get<TextLabel>())};
}

// A flatter board with a caption, the bar and the total along the top and two rows of slots below.
// The rows start at 80 and 170, so the second ends at 254, within the height of 272. No highlight
// for the specials is built here, so this board's specialScoreStateSwitch is not assigned.
void BuildOpponentBoard(NodeBuilder& root) {
  constexpr float kWidth = 1040;
  constexpr float kHeight = 272;
  constexpr float kCell = 136;
  constexpr float kRowHeight = 84;
  constexpr float kGap = 6;
  root.Size(kWidth, kHeight).Panel(kBoard, 30);
  auto& scores = root.Add<GameScoreBoard>();
  Localized(root.Child("Caption").Size(300, 64).Anchor(AnchorPreset::TopLeft, {24, -8}), "gamescoreboard_opponent", 40,
            kSelectZero, Label::Alignment::MiddleLeft);
  // The bar runs from 340 to 760, between the caption, which ends at 324, and the total, which
  // starts at 796. It ends at 64, above the first slots.
  BuildTopBar(root, scores, 340, 18, 420, 46);
  NodeBuilder score = root.Child("Total")
                          .Size(220, 64)
                          .Anchor(AnchorPreset::TopRight, {-24, -8})
                          .Label<TextLabel>("0", 50, Color::White(), Label::Alignment::MiddleRight);
  scores.scoreLabel = {OneLine(*score.Get<TextLabel>())};
  const SlotLook look{kCell, kRowHeight, true, false};
  for (int i = 0; i < 13; ++i) {
    const int row = i < 7 ? 0 : 1;
    const int column = row == 0 ? i : i - 7;
    // The second row of six sits centred under the first of seven.
    const float x = 20 + static_cast<float>(column) * (kCell + kGap) + (row == 1 ? (kCell + kGap) / 2 : 0);
    // With a shift of 71, half a cell and its gap, the six slots of the second row span 91 to 937
    // and the seven above 20 to 1008; both are centred on 514.
    const float y = 80 + static_cast<float>(row) * (kRowHeight + kGap);
    scores.items.emplace_back(BuildItem(root, static_cast<game::ScoreType>(i), x, y, look));
  }
}

}  // namespace

// Both boards are the same component under different keys: what sets them apart is the tree their
// builders make.
void RegisterScoreBoardTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(GameScoreBoard::PlayerAsset, BuildPlayerBoard);
  registry.Register(GameScoreBoard::OpponentAsset, BuildOpponentBoard);
}

}  // namespace Vevidu::Game
