/*
 * Builds the card table's node tree and registers the builder under its asset name. The controller
 * sits on the root and is handed the markers, the shuffle glow, the hint and two hidden cards to
 * copy, then its timings and offsets. Children added earlier draw further back, so the order is
 * felt, glow, slot panels, and then the rest. The card templates come from the registry while the
 * table is being built, so they must be registered by then.
 */
#include "match/screen/CardTableTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Curve.h"
#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "ui/widgets/TemplateParts.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kFelt(0.07F, 0.36F, 0.24F, 0.9F);
const Color kSlot(1, 1, 1, 0.10F);
const Color kHint(1, 1, 1, 0.85F);
const Color kGlow(1.0F, 0.95F, 0.70F, 1);

// Heights are slot centres above the bottom edge. With slots 266 tall, the hand covers 57 to 323
// and the piles 467 to 733, which leaves the band between for the hint and stays under the table's
// 860.
constexpr float kHandY = 190;
constexpr float kPilesY = 600;
constexpr float kSlotSpacing = 200;
// Leaves 8 units between neighbours at a spacing of 200, and 4 on each side of a card 184 wide.
constexpr float kSlotWidth = 192;
constexpr float kSlotHeight = 266;

// Clones the registered card into the table, since the built original is released on return. The
// clone stays inactive and belongs to the root. The asset must carry a GameCard on its top node,
// because the result is dereferenced unchecked.
GameCard& AddHiddenCard(NodeBuilder& root, std::string_view asset, const char* name) {
  const std::shared_ptr<Engine::Node> built = Engine::TemplateRegistry::Main().Build(asset);
  Engine::Node& card = Engine::Node::Clone(*built, &root.GetNode());
  card.SetName(name);
  card.SetActive(false);
  return *card.GetComponent<GameCard>();
}

// A soft glow that swells behind the pile while the cards shuffle.
std::shared_ptr<Engine::AnimationClip> ShuffleClip() {
  auto clip = std::make_shared<Engine::AnimationClip>();
  clip->name = "Shuffle";
  clip->length = 0.5F;
  // Opacity begins and ends at 0, so the glow shows only while the clip plays; it peaks at 0.2
  // seconds, just before the size does at 0.25.
  const Engine::Curve alpha = Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.2F, 0.7F, 0, 0}, {0.5F, 0, 0, 0}});
  const Engine::Curve scale = Engine::Curve::FromKeys({{0, 0.9F, 0, 0}, {0.25F, 1.12F, 0, 0}, {0.5F, 0.9F, 0, 0}});
  clip->AddTrack("", Engine::AnimationClip::Property::GroupAlpha, alpha);
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleX, scale);
  clip->AddTrack("", Engine::AnimationClip::Property::ScaleY, scale);
  return clip;
}

// The slot's panel goes under `slots`, which draws below every marker, so
// that no slot covers a card flying over it; it is centred on the marker, as
// the cards placed there are.
NodeBuilder Marker(NodeBuilder& root, NodeBuilder& slots, std::string name, float x, float y) {
  // The table's screenshot test finds these panels by the "Slot" ending, so renaming them breaks
  // its lookups.
  slots.Child(name + "Slot")
      .Anchor(AnchorPreset::Bottom, {x, y})
      .Pivot(0.5F, 0.5F)
      .Size(kSlotWidth, kSlotHeight)
      .Panel(kSlot, 22)
      .Touchable(false);
  // The name is moved away only here, after the panel's name has been made from it.
  NodeBuilder marker = root.Child(std::move(name));
  marker.Anchor(AnchorPreset::Bottom, {x, y}).Size(0, 0);
  return marker;
}

void BuildCardTable(NodeBuilder& root) {
  root.StretchBottom(CardTableTemplates::TableHeight);
  root.Child("Felt").Stretch(20, 0, 20, 0).Panel(kFelt, 48).Touchable(false);
  auto& table = root.Add<GameCardController>();

  NodeBuilder glow =
      root.Child("ShuffleGlow").Anchor(AnchorPreset::Bottom, {-150, kPilesY}).Pivot(0.5F, 0.5F).Size(240, 320);
  glow.Panel(kGlow, 40).Touchable(false);
  // Starts at the same zero opacity as the clip's first key, so nothing shows before the first
  // shuffle.
  glow.Group(0, false, false);
  auto& shuffle = glow.Add<Engine::AnimationPlayer>();
  shuffle.clip = ShuffleClip();
  table.shuffleAnim = shuffle;

  // Added before any marker, which puts all the panels beneath whatever is placed at the markers.
  NodeBuilder slots = root.Child("Slots").Stretch();
  table.cardPileMarker = Marker(root, slots, "CardPile", -150, kPilesY).GetNode();
  table.discardPileMarker = Marker(root, slots, "DiscardPile", 150, kPilesY).GetNode();
  for (int i = 0; i < GameCardController::HandSize; ++i) {
    // Spreads the hand evenly around the middle: five slots land at -400, -200, 0, 200 and 400.
    const float x = kSlotSpacing * (static_cast<float>(i) - static_cast<float>(GameCardController::HandSize - 1) / 2);
    table.cardHandMarkers.emplace_back(Marker(root, slots, "Hand" + std::to_string(i), x, kHandY).GetNode());
  }
  NodeBuilder hint = root.Child("TapToHold").Anchor(AnchorPreset::Bottom, {0, 365}).Size(520, 56);
  hint.Group(1, false, false);
  hint.Label("", 40, kHint).Touchable(false);
  TemplateParts::Localize(hint, "cardtable_hint");
  // The Group call above creates this component, so it has to come first.
  table.tapToHold = *hint.Get<Engine::CanvasGroup>();

  table.gameCardTemplate = AddHiddenCard(root, CardTemplates::GameCardAsset, "GameCardTemplate");
  table.gameCardRankingChallengeTemplate =
      AddHiddenCard(root, CardTemplates::RankingChallengeCardAsset, "GameCardRankingChallengeTemplate");

  table.cardPileOffset = {-1.5F, 3};
  table.cardPileMaxOffsetAmt = 8;
  table.discardPileOffset = {3, -2};
  table.discardPileMaxOffsetAmt = 8;
  // The screenshot test works out its waits from these durations and delays, so a change here
  // moves its pictures along with it.
  table.cardMoveDuration = 0.3F;
  table.cardMoveDelay = 0.1F;
  table.cardMoveEase = Engine::Ease::OutCubic;
  table.cardFlipDuration = 0.25F;
  table.cardFlipDelay = 0.08F;
  table.cardFlipEase = Engine::Ease::InOutSine;
  table.discardReshuffleDelay = 0.04F;
  table.cardIntroArcRadius = 420;
  table.cardIntroArcRotation = 5;
  table.cardIntroArcHeight = 400;
  table.cardIntroFlipDuration = 0.18F;
  table.cardIntroFlipDelay = 0.06F;
  table.cardIntroFlipScale = 1.15F;
  table.cardIntroFlipHeight = 1.08F;
  table.cardIntroMoveDelay = 0.03F;
}

}  // namespace

void RegisterCardTableTemplates() {
  Engine::TemplateRegistry::Main().Register(std::string(CardTableTemplates::CardTableAsset), BuildCardTable);
}

}  // namespace Vevidu::Game
