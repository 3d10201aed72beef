/*
 * Lays out the cards of a match from the player's turn state and plays their deals, shuffles and
 * intro. Set-up picks a card look, fills a pool from it and takes a widget for each card;
 * MoveCards then compares the state with the location and index each widget remembers and moves
 * only those that differ. Choreographies use this by first writing a starting layout without
 * animation and then letting MoveCards play the difference. Moves come before flips, because flip
 * delays depend on the location a move has recorded. The widgets in the instance list belong to
 * the pool, and the list's order is the card order of the intro and the recap.
 */
#include "match/screen/GameCardController.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/AssetAddress.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/ViewObjectPool.h"
#include "content/IPlayer.h"
#include "content/grants/ICollectionLevelManager.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {
namespace {

using CardLocation = GameCard::CardLocation;
using Engine::Vec2;

std::int64_t LocalPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record == nullptr ? 0 : record->id();
}

// Matches by the unique number, so two cards of the same suit and value stay apart. Returns -1
// when the list lacks the card.
int IndexIn(const google::protobuf::RepeatedPtrField<game::Card>& list, const game::Card& card) {
  for (int i = 0; i < list.size(); ++i) {
    if (list.Get(i).unique() == card.unique()) return i;
  }
  return -1;
}

// A flow that works on a copy keeps the same cards in the same order through its waits, whatever
// becomes of the turn state meanwhile.
GameCardController::Cards CopyOf(const google::protobuf::RepeatedPtrField<game::Card>& list) {
  return {list.begin(), list.end()};
}

// Positive angles turn counter-clockwise: (0, 10) by 90 degrees becomes (-10, 0), so a positive
// angle leans to the left of upright.
Vec2 Rotated(Vec2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// SortByCard puts the higher key first: jokers, diamonds, clubs, hearts, then the rest. A joker is
// recognised by its value, so its suit plays no part.
int SuitKey(const game::Card& card) {
  if (card.value() == game::Joker) return 5;
  switch (card.suit()) {
    case game::Diamonds: return 3;
    case game::Clubs: return 2;
    case game::Hearts: return 1;
    default: return 0;
  }
}

Common::IAssetManager& Assets() {
  // Built on first use and kept until the program ends, so the returned reference stays valid when
  // no manager is installed.
  static Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  return installed != nullptr ? *installed : fallback;
}

// A frame that keeps a tween's handle while it waits for that tween is never
// freed when the screen goes mid-tween: the tween's completion holds the
// waiting frame and the frame the tween. So flows wait on the completion only.
Engine::Task<void> Ended(Engine::Task<bool> completion) { co_await completion; }

// A sequence of one card's tweens, keyed to the card: the card's next set-up ends it with the card's other tweens,
// so that a choreography that went moves nothing of the card's next use.
Engine::Sequence CardSequence(const Engine::Node& card) {
  Engine::Sequence sequence = Engine::Tweens::CreateSequence();
  sequence.SetTarget(card);
  return sequence;
}

// Not a coroutine: the tween handles die on return and the caller waits on the completion alone.
// The scale runs back to 1 with the move, so a card enlarged by an earlier step arrives at its
// resting size.
Engine::Task<bool> TweenMove(Engine::Node& node, Vec2 offset, float duration, Engine::Ease ease) {
  Engine::Sequence sequence = CardSequence(node);
  Engine::Tween move = Engine::PropertyTweens::AnchorPos(node, offset, duration);
  move.SetEase(ease);
  Engine::Tween scale = Engine::PropertyTweens::Scale(node, 1, duration);
  scale.SetEase(ease);
  sequence.Append(move).Join(scale);
  return sequence.Completion();
}

bool IndexLess(const GameCard& a, const GameCard& b) { return GameCardController::SortByIndex(a, b) < 0; }
bool CardLess(const GameCard& a, const GameCard& b) { return GameCardController::SortByCard(a, b) < 0; }
// Higher location first, then ascending index.
bool DeckReturnLess(const GameCard& a, const GameCard& b) {
  // The enum's numbers give the order: hand (3), discards (2), pile (1). On a return to the deck
  // the hand therefore takes the lowest pile indexes.
  if (a.CurLocation != b.CurLocation) return static_cast<int>(a.CurLocation) > static_cast<int>(b.CurLocation);
  return a.CurIndex < b.CurIndex;
}

}  // namespace

GameCardController::GameCardController() = default;
GameCardController::~GameCardController() = default;

// A copy is a new table with the same layout: no pool and no cards yet.
GameCardController::GameCardController(const GameCardController& other)
    : Engine::Component(other),
      gameCardTemplate(other.gameCardTemplate),
      gameCardRankingChallengeTemplate(other.gameCardRankingChallengeTemplate),
      cardPileMarker(other.cardPileMarker),
      discardPileMarker(other.discardPileMarker),
      cardHandMarkers(other.cardHandMarkers),
      tapToHold(other.tapToHold),
      shuffleAnim(other.shuffleAnim),
      cardPileOffset(other.cardPileOffset),
      cardPileMaxOffsetAmt(other.cardPileMaxOffsetAmt),
      discardPileOffset(other.discardPileOffset),
      discardPileMaxOffsetAmt(other.discardPileMaxOffsetAmt),
      cardMoveDuration(other.cardMoveDuration),
      cardMoveDelay(other.cardMoveDelay),
      cardMoveEase(other.cardMoveEase),
      cardFlipDuration(other.cardFlipDuration),
      cardFlipDelay(other.cardFlipDelay),
      cardFlipEase(other.cardFlipEase),
      discardReshuffleDelay(other.discardReshuffleDelay),
      cardIntroArcRadius(other.cardIntroArcRadius),
      cardIntroArcRotation(other.cardIntroArcRotation),
      cardIntroArcHeight(other.cardIntroArcHeight),
      cardIntroFlipDuration(other.cardIntroFlipDuration),
      cardIntroFlipDelay(other.cardIntroFlipDelay),
      cardIntroFlipScale(other.cardIntroFlipScale),
      cardIntroFlipHeight(other.cardIntroFlipHeight),
      cardIntroMoveDelay(other.cardIntroMoveDelay) {}

void GameCardController::VisitRefs(Engine::RefVisitor& visitor) {
  Engine::Component::VisitRefs(visitor);
  Engine::Component::VisitEach(visitor, gameCardTemplate, gameCardRankingChallengeTemplate, cardPileMarker,
                               discardPileMarker, cardHandMarkers, tapToHold, shuffleAnim, usingGameCardTemplate);
}

// ---- Set-up --------------------------------------------------------------

// The choreographies end with the table, as its own flows do.
void GameCardController::OnDestroy() { choreographies_->End(); }

void GameCardController::Init() {
  // The templates are models for the pool's copies and are not shown themselves.
  if (gameCardTemplate) gameCardTemplate->GetNode().SetActive(false);
  if (gameCardRankingChallengeTemplate) gameCardRankingChallengeTemplate->GetNode().SetActive(false);
}

void GameCardController::Setup(const std::string& match) {
  // A choreography still under way (an earlier showing's intro) would go on moving the widgets dealt anew: it
  // ends before the first of them is set up, so nothing of it resumes into a table half built.
  choreographies_->End();
  choreographies_ = std::make_unique<Engine::FlowScope>();
  matchId = match;
  // The pool must be ready first, as SetupCards takes its widgets from it.
  SetupGameCardPool(LocalPlayerId());
  Common::TaskExtensions::WrapErrors(SetupCards());
}

GameCard* GameCardController::ChooseCardTemplate(std::int64_t playerId) {
  if (playerId == LocalPlayerId()) {
    PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
    const auto match = pellmora != nullptr ? pellmora->GetMatch(matchId) : MaybeOwned<Services::Social::Match>();
    // The local player's ranking challenge has its own card and skips the tile styles altogether.
    if (match && match->IsRankingChallenge()) return gameCardRankingChallengeTemplate.Get();
  }
  std::int32_t styleEtid = 0;
  std::int32_t level = 0;
  ICollectionLevelManager* levels = ServiceLocator::CollectionLevelManager();
  const bool hasStyle = levels != nullptr && levels->TryGetTileStyle(playerId, styleEtid, level);
  tileStyleLevel = hasStyle ? level : 0;
  // The order of the tests matters: hasStyle implies that levels is not null, which the
  // HasTileStyle call relies on. A missing style, an id below 1, an unknown style or a locked
  // feature leads to the plain card.
  if (!hasStyle || styleEtid < 1 || !levels->HasTileStyle(styleEtid) ||
      !Feature::IsUnlocked(KnownETs::FeatureCosmetics))
    return gameCardTemplate.Get();
  IPlayer* player = GameState::PlayerAsIPlayer();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(styleEtid) : nullptr;
  if (et == nullptr || !et->components().has_tile_style()) return gameCardTemplate.Get();
  const auto address = Common::AssetAddress::FromRecord(et->components().tile_style().tile_prefab());
  // Kept while the look stays, so that the same style re-uses its pool.
  if (!tileTemplate_ || tileTemplatePath_ != address.path) {
    tileTemplate_ = Assets().LoadTemplate(address.path);
    tileTemplatePath_ = address.path;
  }
  // A loaded template without a GameCard on its root node also falls back to the plain card.
  GameCard* card = tileTemplate_ != nullptr ? tileTemplate_->GetComponent<GameCard>() : nullptr;
  return card != nullptr ? card : gameCardTemplate.Get();
}

void GameCardController::SetupGameCardPool(std::int64_t playerId) {
  GameCard* chosen = ChooseCardTemplate(playerId);
  // The pool is rebuilt only when the look changes. Otherwise its widgets are used again, which is
  // why GameCard::Setup has to undo what an earlier use left.
  if (chosen != usingGameCardTemplate.Get() || !gameCardPool) {
    if (gameCardPool) gameCardPool->DestroyAllObjects();
    gameCardPool.reset();
    if (chosen != nullptr) gameCardPool = std::make_unique<Common::ViewObjectPool>(chosen->GetNode(), 0, &GetNode());
    usingGameCardTemplate = chosen;
  }
  if (gameCardPool) gameCardPool->ReturnAllObjectsToPool();
  // The list holds plain pointers into the pool; after the return or the destruction above they no
  // longer stand for cards of this table.
  gameCardInstances.clear();
}

Engine::Task<void> GameCardController::SetupCards() {
  const MaybeOwned<game::PlayerTurnState> state = TurnState();
  const Cards remaining = CopyOf(state->cards_remaining());
  const Cards discarded = CopyOf(state->cards_discarded());
  const Cards hand = CopyOf(state->cards_hand());
  CreateCards(remaining, false);
  CreateCards(discarded, false);
  CreateCards(hand, false);
  // Places come before flips: FlipCards reads each widget's recorded location, which is Unknown
  // until this move.
  co_await MoveCards(false);
  // CreateCards leaves the cards on their back, so this flip and the next find nothing to turn.
  // Only the hand and the pile's top card really change sides.
  co_await FlipCards(remaining, false, false);
  co_await FlipCards(discarded, false, false);
  co_await FlipCards(hand, true, false);
  // The pile's first card lies face up only once a hand has been dealt; before that the whole pile
  // stays face down.
  if (!remaining.empty() && !hand.empty()) co_await FlipCard(remaining.front(), true, false);
}

void GameCardController::CreateCards(const Cards& cards, bool forOpponentRecap) {
  // Without a pool no widgets exist, and the MoveCards or FlipCards that follows reports the cards
  // of its lists as missing.
  if (!gameCardPool) return;
  const MaybeOwned<game::PlayerTurnState> state = TurnState();
  const auto& held = state->held_cards();
  for (const game::Card& card : cards) {
    auto* widget = gameCardPool->GetObject<GameCard>();
    if (widget == nullptr) continue;
    widget->Setup(card, matchId);
    widget->SetupCosmetically(tileStyleLevel);
    // Written for each card, true or false, because GameCard::Setup does not touch this flag and a
    // pooled widget may come from a recap.
    widget->SetShownOnly(forOpponentRecap);
    // Must follow Setup and SetupCosmetically, since both clear the held marker. Cards of a recap
    // never get one.
    if (!forOpponentRecap && std::find(held.begin(), held.end(), card.unique()) != held.end()) widget->SetHeld(true);
    gameCardInstances.push_back(widget);
  }
}

MaybeOwned<game::PlayerTurnState> GameCardController::TurnState() const {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  // With no manager the callers get an empty state instead of null, so their lists are simply
  // empty and need no check.
  if (pellmora == nullptr) return MaybeOwned<game::PlayerTurnState>::Owned(std::make_unique<game::PlayerTurnState>());
  return pellmora->GetPlayerTurnState(matchId, nullptr);
}

// ---- Layout --------------------------------------------------------------

std::vector<GameCard*> GameCardController::GetGameCards(const Cards& cards) const {
  std::vector<GameCard*> widgets;
  widgets.reserve(cards.size());
  // The result runs parallel to the input, with null where a card has no widget; callers check for
  // null before they sort.
  for (const game::Card& card : cards) widgets.push_back(GetGameCard(card));
  return widgets;
}

GameCard* GameCardController::GetGameCard(const game::Card& card) const {
  for (GameCard* widget : gameCardInstances) {
    if (widget->Card.unique() == card.unique()) return widget;
  }
  return nullptr;
}

CardLocation GameCardController::GetCardLocation(const game::Card& card, int& index) const {
  const MaybeOwned<game::PlayerTurnState> state = TurnState();
  const std::pair<const google::protobuf::RepeatedPtrField<game::Card>*, CardLocation> lists[] = {
      {&state->cards_remaining(), CardLocation::CardPile},
      {&state->cards_discarded(), CardLocation::DiscardPile},
      {&state->cards_hand(), CardLocation::Hand}};
  for (const auto& [list, location] : lists) {
    // The place in the list is the card's index on the table, so the first card of cards_remaining
    // has pile index 0. A card in none of the lists leaves index at -1.
    index = IndexIn(*list, card);
    if (index >= 0) return location;
  }
  return CardLocation::Unknown;
}

Engine::Node* GameCardController::GetCardMarker(CardLocation location, int index, Vec2& offset) {
  // Called for the offset alone. Its anchor is ignored, because the placement for this index may
  // not have been created yet; the cases below create it when needed.
  RestingAnchor(location, index, offset);
  switch (location) {
    case CardLocation::CardPile: return cardPileMarker ? GetIndexPlacement(*cardPileMarker, index, false) : nullptr;
    case CardLocation::DiscardPile:
      return discardPileMarker ? GetIndexPlacement(*discardPileMarker, index, true) : nullptr;
    case CardLocation::Hand:
      if (index < 0 || index >= static_cast<int>(cardHandMarkers.size())) return nullptr;
      return cardHandMarkers[static_cast<std::size_t>(index)].Get();
    default: return nullptr;
  }
}

Engine::Node* GameCardController::GetIndexPlacement(Engine::Node& parent, int index, bool isDiscard) {
  // Adds as many placements as the index needs: with two children, index 4 creates three more. A
  // negative index creates none and ends as null in PlacementAt.
  while (parent.ChildCount() <= index) {
    Engine::Node& placement = Engine::Node::Create(PlacementName, &parent);
    placement.Rect().SetLocalPosition({0, 0, 0});
    placement.Rect().SetAnchoredPosition({0, 0});
    placement.Rect().SetLocalScale({1, 1, 1});
    // The pile counts from its last child, so new placements go first to keep the indexes already
    // given. With three children index 0 is child 2; after one more it is child 3, still the same
    // node.
    if (!isDiscard) placement.SetAsFirstSibling();
  }
  return PlacementAt(parent, index, isDiscard);
}

// Only looks and creates nothing, so it can return null for a placement GetCardMarker has yet to
// make, with the offset already filled in. Hand cards rest exactly on their marker with a zero
// offset.
const Engine::Node* GameCardController::RestingAnchor(CardLocation location, int index, Vec2& offset) const {
  offset = {};
  if (index < 0) return nullptr;
  switch (location) {
    case CardLocation::CardPile:
      // The offset stops growing at the cap so that a deep pile does not creep away: with a cap of
      // 5, index 3 is shifted by three steps and index 12 by five.
      offset = cardPileOffset * static_cast<float>(std::min(index, cardPileMaxOffsetAmt));
      return cardPileMarker ? PlacementAt(*cardPileMarker, index, false) : nullptr;
    case CardLocation::DiscardPile:
      offset = discardPileOffset * static_cast<float>(std::min(index, discardPileMaxOffsetAmt));
      return discardPileMarker ? PlacementAt(*discardPileMarker, index, true) : nullptr;
    case CardLocation::Hand:
      if (index >= static_cast<int>(cardHandMarkers.size())) return nullptr;
      return cardHandMarkers[static_cast<std::size_t>(index)].Get();
    default: return nullptr;
  }
}

// The pile's placements stack from the last child up (each new one goes first), the discards' from the first down.
Engine::Node* GameCardController::PlacementAt(const Engine::Node& parent, int index, bool isDiscard) {
  if (index < 0 || index >= parent.ChildCount()) return nullptr;
  return isDiscard ? parent.Child(index) : parent.Child(parent.ChildCount() - 1 - index);
}

// ---- Moves and flips -----------------------------------------------------

Engine::Task<void> GameCardController::Wait(float seconds) {
  // The product is cut to whole milliseconds, so zero, negative and sub-millisecond waits do not
  // suspend at all.
  const int milliseconds = static_cast<int>(seconds * 1000);
  if (milliseconds > 0) co_await Engine::Delay(milliseconds);
}

Engine::Task<void> GameCardController::MoveCard(GameCard* gameCard, CardLocation desiredLocation, int desiredIndex,
                                                bool animate, float delay, bool playHaptics) {
  // Thrown inside a coroutine, so it reaches the caller through the task when that is awaited, not
  // at the call.
  if (gameCard == nullptr) throw std::runtime_error("A card of the table has no widget");
  if (animate) {
    co_await Wait(delay);
    if (playHaptics) {
      if (HapticsManager* haptics = ServiceLocator::Haptics()) haptics->PlayExpression(HapticsExpression::ImpactLight);
    }
  }
  Vec2 offset;
  Engine::Node& node = gameCard->GetNode();
  // Parent and location change only after the delay; until then the card still counts as lying in
  // its old place. Without an anchor the card keeps its parent, yet the new location is recorded
  // all the same.
  if (Engine::Node* anchor = GetCardMarker(desiredLocation, desiredIndex, offset)) node.SetParent(anchor, true);
  gameCard->SetCurLocation(desiredLocation, desiredIndex);
  // This path has no wait of its own, so the card is in place by the time the task is done and a
  // following animated move can start from there.
  if (!animate) {
    node.Rect().SetAnchoredPosition(offset);
    node.Rect().SetLocalScale({1, 1, 1});
    co_return;
  }
  co_await TweenMove(node, offset, cardMoveDuration, cardMoveEase);
}

Engine::Task<void> GameCardController::MoveCards(bool animate) {
  const MaybeOwned<game::PlayerTurnState> state = TurnState();
  float endDelay = 0;
  float ignored = 0;
  // The hand goes first because it yields endDelay, the start of the last dealt card. With a
  // cardMoveDelay of 0.1 and five dealt cards they start at 0 to 0.4, and the rest of the pile
  // closes up from 0.4 on.
  std::vector<Engine::Task<void>> tasks = MoveCards(CopyOf(state->cards_hand()), animate, 0, endDelay);
  for (auto& task : MoveCards(CopyOf(state->cards_remaining()), animate, endDelay, ignored)) tasks.push_back(task);
  for (auto& task : MoveCards(CopyOf(state->cards_discarded()), animate, 0, ignored)) tasks.push_back(task);
  co_await Engine::WhenAll(std::move(tasks));
}

std::vector<Engine::Task<void>> GameCardController::MoveCards(const Cards& cards, bool animate, float startDelay,
                                                              float& endDelay) {
  endDelay = 0;
  std::vector<GameCard*> widgets = GetGameCards(cards);
  std::vector<Engine::Task<void>> tasks;
  if (std::find(widgets.begin(), widgets.end(), nullptr) != widgets.end()) {
    // A missing widget becomes a failed task, so the other cards still move and the error comes
    // out of the caller's WhenAll.
    tasks.push_back(Engine::Task<void>::FromException(
        std::make_exception_ptr(std::runtime_error("A card of the table has no widget"))));
    // The nulls have to go before the sort and the loop, which both dereference the widgets.
    std::erase(widgets, nullptr);
  }
  if (animate) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const GameCard* a, const GameCard* b) { return IndexLess(*a, *b); });
  }
  int dealt = 0;
  for (GameCard* widget : widgets) {
    int index = -1;
    const CardLocation location = GetCardLocation(widget->Card, index);
    // A card already in its place gets no task and uses up no step of the deal.
    if (location == widget->CurLocation && index == widget->CurIndex) continue;
    float delay = startDelay;
    bool haptics = false;
    if (widget->CurLocation == CardLocation::CardPile && location == CardLocation::Hand) {
      // Only cards going from the pile to the hand are staggered and felt: the first starts at 0,
      // the second one cardMoveDelay later. Other moves start together at startDelay.
      delay = cardMoveDelay * static_cast<float>(dealt++);
      endDelay = delay;
      haptics = true;
    }
    tasks.push_back(MoveCard(widget, location, index, animate, delay, haptics));
  }
  return tasks;
}

Engine::Task<void> GameCardController::FlipCard(const game::Card& card, bool showFace, bool animate) {
  return FlipCards({card}, showFace, animate);
}

Engine::Task<void> GameCardController::FlipCards(const Cards& cards, bool showFace, bool animate) {
  std::vector<GameCard*> widgets = GetGameCards(cards);
  // Stricter than MoveCards: one missing widget stops the whole group before anything turns.
  if (std::find(widgets.begin(), widgets.end(), nullptr) != widgets.end()) {
    throw std::runtime_error("A card of the table has no widget");
  }
  if (animate) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const GameCard* a, const GameCard* b) { return IndexLess(*a, *b); });
  }
  std::vector<Engine::Task<void>> flips;
  int handFlips = 0;
  for (GameCard* widget : widgets) {
    if (widget->ShowingFace == showFace) continue;
    const float duration = animate ? cardFlipDuration : 0;
    // Counts only hand cards that really turn. With a cardFlipDelay of 0.1, three of them start at
    // 0, 0.1 and 0.2, while cards elsewhere start at once.
    const float delay = widget->CurLocation == CardLocation::Hand ? cardFlipDelay * static_cast<float>(handFlips++) : 0;
    flips.push_back(widget->Flip(showFace, duration, delay, cardFlipEase));
  }
  co_await Engine::WhenAll(std::move(flips));
}

void GameCardController::SetTapToHoldVisibility(bool isVisible, bool animate) {
  if (!tapToHold) return;
  const float alpha = isVisible ? 1.0F : 0.0F;
  // A fade still running would go on writing alpha over the value set here.
  Engine::Tweens::KillTarget(*tapToHold);
  if (animate) {
    Engine::PropertyTweens::Fade(*tapToHold, alpha, 0.35F);
  } else {
    tapToHold->alpha = alpha;
  }
}

int GameCardController::SortByIndex(const GameCard& a, const GameCard& b) {
  return a.CurIndex < b.CurIndex ? -1 : (a.CurIndex > b.CurIndex ? 1 : 0);
}

int GameCardController::SortByCard(const GameCard& a, const GameCard& b) {
  const int keyA = SuitKey(a.Card);
  const int keyB = SuitKey(b.Card);
  // The higher suit key comes first, but within a suit the lower value does.
  if (keyA != keyB) return keyA > keyB ? -1 : 1;
  const int valueA = a.Card.value();
  const int valueB = b.Card.value();
  return valueA < valueB ? -1 : (valueA > valueB ? 1 : 0);
}

void GameCardController::SortInstances(bool (*less)(const GameCard&, const GameCard&)) {
  // Reorders the instance list itself; the flows that number cards by their position in it follow
  // the new order.
  std::stable_sort(gameCardInstances.begin(), gameCardInstances.end(),
                   [less](const GameCard* a, const GameCard* b) { return less(*a, *b); });
}

// ---- Choreographies ------------------------------------------------------

Engine::Task<void> GameCardController::PlayShuffleAnimation() {
  std::vector<Engine::Task<void>> moves;
  const float half = cardMoveDuration / 2;
  for (GameCard* widget : gameCardInstances) {
    // Goes by the recorded location, so the cards must have been moved to the pile before this
    // plays.
    if (widget->CurLocation != CardLocation::CardPile) continue;
    Engine::Node& node = widget->GetNode();
    // Read as the place to return to, so the card has to be at rest. Each card runs to its
    // anchor's origin and back, with half the move time each way; the card at index 0 has no
    // offset and stays still.
    const Vec2 home = node.Rect().AnchoredPosition();
    Engine::Sequence sequence = CardSequence(node);
    Engine::Tween in = Engine::PropertyTweens::AnchorPos(node, {0, 0}, half);
    in.SetEase(cardMoveEase);
    Engine::Tween out = Engine::PropertyTweens::AnchorPos(node, home, half);
    out.SetEase(cardMoveEase);
    sequence.Append(in).Append(out);
    moves.push_back(Ended(sequence.Completion()));
  }
  if (shuffleAnim) shuffleAnim->Play();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(ShuffleSound);
  // The end of the card moves ends this flow; the shuffle animation and the sound are started but
  // not awaited.
  co_await Engine::WhenAll(std::move(moves));
}

Engine::Task<void> GameCardController::MoveCardsForDraw() {
  const MaybeOwned<game::PlayerTurnState> state = TurnState();
  const Cards hand = CopyOf(state->cards_hand());
  const Cards remaining = CopyOf(state->cards_remaining());
  // One running index over both lists stacks the coming hand on the pile ahead of the remaining
  // cards. With five in hand and 17 remaining, the hand gets 0 to 4 and the rest 5 to 21.
  int index = 0;
  for (const Cards* list : {&hand, &remaining}) {
    for (const game::Card& card : *list)
      co_await MoveCard(GetGameCard(card), CardLocation::CardPile, index++, false, 0, false);
  }
  // All those cards now count as pile cards, so this plays the whole deal with its stagger, and
  // the remaining ones slide down from index 5 to 0 and so on.
  co_await MoveCards(true);
  co_await FlipCards(hand, true, true);
  // Not awaited: the draw counts as finished while the pile's top card is still turning.
  if (!remaining.empty()) Common::TaskExtensions::WrapErrors(FlipCard(remaining.front(), true, true));
}

Engine::Task<void> GameCardController::MoveAllCardsBackToDeck() {
  // Sorted before the loop, because MoveCard overwrites the location and index that the sort
  // compares.
  SortInstances(DeckReturnLess);
  std::vector<Engine::Task<void>> tasks;
  int index = 0;
  for (GameCard* widget : gameCardInstances) {
    // Changes only the widget; no hold command is sent to the match.
    widget->SetHeld(false);
    tasks.push_back(MoveCard(widget, CardLocation::CardPile, index++, true, 0, false));
    tasks.push_back(widget->Flip(false, cardIntroFlipDuration, 0, cardFlipEase));
  }
  co_await Engine::WhenAll(std::move(tasks));
}

Engine::Task<void> GameCardController::MoveCardsForReshuffle() {
  co_await MoveAllCardsBackToDeck();
  // Has to follow the return to the deck, since the shuffle moves only cards recorded in the pile.
  co_await PlayShuffleAnimation();
  co_await MoveCardsForDraw();
}

// Plays a draw that uses up the pile and refills it from the discards. The first half works from
// where the widgets lie, the second from the turn state, whose hand and remaining cards give the
// new layout.
Engine::Task<void> GameCardController::MoveCardsForReshuffleAfterDraw() {
  std::vector<GameCard*> pile;
  std::vector<GameCard*> discards;
  std::vector<GameCard*> held;
  std::vector<GameCard*> released;
  for (GameCard* widget : gameCardInstances) {
    switch (widget->CurLocation) {
      case CardLocation::CardPile: pile.push_back(widget); break;
      case CardLocation::DiscardPile: discards.push_back(widget); break;
      // The hold flag is read before any move, as a card that leaves the hand loses it.
      case CardLocation::Hand: (widget->IsHeld ? held : released).push_back(widget); break;
      default: break;
    }
  }
  for (auto* group : {&pile, &discards, &held, &released}) {
    std::stable_sort(group->begin(), group->end(),
                     [](const GameCard* a, const GameCard* b) { return IndexLess(*a, *b); });
  }
  std::vector<Engine::Task<void>> tasks;
  const int discardCount = static_cast<int>(discards.size());
  for (std::size_t i = 0; i < released.size(); ++i) {
    // Released cards go on top of the discards: with 16 there, two of them take indexes 16 and 17.
    tasks.push_back(
        MoveCard(released[i], CardLocation::DiscardPile, discardCount + static_cast<int>(i), true, 0, false));
    tasks.push_back(released[i]->Flip(false, cardFlipDuration, 0, cardFlipEase));
  }
  for (std::size_t j = 0; j < held.size(); ++j) {
    tasks.push_back(MoveCard(held[j], CardLocation::Hand, static_cast<int>(j), true, 0, false));
  }
  for (std::size_t k = 0; k < pile.size(); ++k) {
    // The old pile fills the hand behind the held cards: with three held, its first card goes to
    // index 3, each next one a cardMoveDelay later.
    tasks.push_back(MoveCard(pile[k], CardLocation::Hand, static_cast<int>(held.size() + k), true,
                             cardMoveDelay * static_cast<float>(k), false));
  }
  co_await Engine::WhenAll(std::move(tasks));

  // The released cards have just joined the discards, so they too may come back in the new hand.
  discards.insert(discards.end(), released.begin(), released.end());
  const MaybeOwned<game::PlayerTurnState> state = TurnState();
  const Cards hand = CopyOf(state->cards_hand());
  std::vector<GameCard*> newPile;
  for (const game::Card& card : hand) {
    GameCard* widget = GetGameCard(card);
    // Picks the hand cards that still lie among the discards; they have yet to be dealt and go to
    // the front of the new pile. Held cards and those from the old pile are in the hand already.
    if (std::find(discards.begin(), discards.end(), widget) != discards.end()) newPile.push_back(widget);
  }
  for (const game::Card& card : state->cards_remaining()) newPile.push_back(GetGameCard(card));
  for (std::size_t i = 0; i < newPile.size(); ++i) {
    // Sets the new pile's cards on the discard marker in their new order without animation, so
    // that the flight to the pile below starts there.
    co_await MoveCard(newPile[i], CardLocation::DiscardPile, static_cast<int>(i), false, 0, false);
  }
  tasks.clear();
  for (std::size_t i = 0; i < newPile.size(); ++i) {
    tasks.push_back(MoveCard(newPile[i], CardLocation::CardPile, static_cast<int>(i), true,
                             discardReshuffleDelay * static_cast<float>(i), false));
  }
  co_await Engine::WhenAll(std::move(tasks));
  co_await PlayShuffleAnimation();
  // By now the newly drawn cards are recorded in the pile, so they are dealt with the usual
  // stagger, while hand cards already in their place stay put.
  co_await MoveCards(true);
  co_await FlipCards(hand, true, true);
  if (state->cards_remaining_size() > 0) {
    Common::TaskExtensions::WrapErrors(FlipCard(state->cards_remaining(0), true, true));
  }
}

Engine::Task<void> GameCardController::MoveCardsForOpponentRecap(Cards hand, float startDelay, std::int64_t playerId) {
  // Done before the wait, so the earlier cards leave the table at once and the pool takes the look
  // of the given player.
  SetupGameCardPool(playerId);
  co_await Wait(startDelay);
  CreateCards(hand, true);
  // Positions come from the order in which CreateCards added the hand, not from the turn state.
  // This flow never turns the cards, so they are dealt on their back.
  for (std::size_t i = 0; i < gameCardInstances.size(); ++i) {
    co_await MoveCard(gameCardInstances[i], CardLocation::CardPile, static_cast<int>(i), false, 0, false);
  }
  std::vector<Engine::Task<void>> moves;
  for (std::size_t i = 0; i < gameCardInstances.size(); ++i) {
    moves.push_back(MoveCard(gameCardInstances[i], CardLocation::Hand, static_cast<int>(i), true,
                             cardMoveDelay * static_cast<float>(i), false));
  }
  co_await Engine::WhenAll(std::move(moves));
}

Engine::Task<void> GameCardController::SetupForIntroSequence() {
  // The sorted order becomes the order of the fan, from left to right.
  SortInstances(CardLess);
  for (std::size_t i = 0; i < gameCardInstances.size(); ++i) {
    GameCard* widget = gameCardInstances[i];
    // Neither suspends: no flow runs on past the table here.
    co_await MoveCard(widget, CardLocation::Hand, 2, false, 0, false);
    co_await widget->Flip(false, 0, 0, cardFlipEase);
    // Comes after the move, because SetCurLocation gives the card a name of its own.
    widget->GetNode().SetName(fmt::format("GameCard_{}", i));
  }
  SetTapToHoldVisibility(false, false);
}

Engine::Task<void> GameCardController::RevealIntroCard(GameCard* card, float delay, float angle) {
  Engine::Node& node = card->GetNode();
  // Taken before the wait: this is the card's place in the fan, to which it sinks back after the
  // reveal.
  const Vec2 home = node.Rect().AnchoredPosition();
  co_await Wait(delay);
  const Vec2 centre{0, cardIntroArcHeight - cardIntroArcRadius};
  // Lifts the card along its own spoke of the arc. With a radius of 1000 and a cardIntroFlipHeight
  // of 1.1 it rises 100 units outwards, whatever its angle.
  const Vec2 lifted = centre + Rotated({0, cardIntroArcRadius}, angle) * cardIntroFlipHeight;
  const float duration = cardIntroFlipDuration;
  const float scale = cardIntroFlipScale;
  // The lambda lets the sequence handle die before the wait, so this frame holds only the
  // completion.
  const Engine::Task<bool> rise = [&] {
    Engine::Sequence up = CardSequence(node);
    up.Append(Engine::PropertyTweens::AnchorPos(node, lifted, duration).SetEase(Engine::Ease::OutCubic))
        .Join(Engine::PropertyTweens::Rotate(node, {0, 0, angle}, duration).SetEase(Engine::Ease::OutCubic))
        .Join(Engine::PropertyTweens::Scale(node, scale, duration).SetEase(Engine::Ease::OutCubic));
    return up.Completion();
  }();
  // This turn bypasses Flip, so the side is recorded by hand; FlipCards decides by it which cards
  // still need turning.
  card->ShowingFace = true;
  co_await rise;
  co_await [&] {
    Engine::Sequence down = CardSequence(node);
    // Only position and scale go back; the rotation stays, so the card remains face up at its
    // tilt.
    down.Append(Engine::PropertyTweens::AnchorPos(node, home, duration).SetEase(Engine::Ease::InCubic))
        .Join(Engine::PropertyTweens::Scale(node, 1, duration).SetEase(Engine::Ease::InCubic));
    return down.Completion();
  }();
}

Engine::Task<void> GameCardController::PlayIntroSequence() {
  // A restart may take the screen away at any pause: each step goes on only while the table lives.
  co_await Engine::Delay(500);
  const int n = static_cast<int>(gameCardInstances.size());
  // Not r x (n - 1): the fan leans two degrees left of upright with 22 cards.
  const float total = cardIntroArcRotation * static_cast<float>(n) - 1;
  const Vec2 centre{0, cardIntroArcHeight - cardIntroArcRadius};
  const Vec2 base{0, cardIntroArcRadius};
  std::vector<float> angles;
  std::vector<Engine::Task<void>> fans;
  for (int i = 0; i < n; ++i) {
    // With a cardIntroArcRotation of 5 and 22 cards, total is 109: the first card stands at 54.5
    // degrees, far left, and the last at 54.5 - 105 = -50.5.
    const float angle = total / 2 - cardIntroArcRotation * static_cast<float>(i);
    angles.push_back(angle);
    Engine::Node& node = gameCardInstances[static_cast<std::size_t>(i)]->GetNode();
    Engine::Sequence fan = CardSequence(node);
    fan.Append(Engine::PropertyTweens::AnchorPos(node, centre + Rotated(base, angle), cardMoveDuration)
                   .SetEase(cardMoveEase))
        .Join(Engine::PropertyTweens::Rotate(node, {0, 180, -angle}, cardMoveDuration).SetEase(cardMoveEase));
    fans.push_back(Ended(fan.Completion()));
  }
  co_await Wait(cardMoveDuration);
  co_await Engine::Delay(500);

  std::vector<Engine::Task<void>> reveals;
  // The reveal runs from the last card, on the right, to the first; b counts the starts while i
  // picks the card and its angle.
  for (int i = n - 1, b = 0; i >= 0; --i, ++b) {
    reveals.push_back(RevealIntroCard(gameCardInstances[static_cast<std::size_t>(i)],
                                      cardIntroFlipDelay * static_cast<float>(b), angles[static_cast<std::size_t>(i)]));
  }
  co_await Engine::WhenAll(std::move(reveals));
  co_await Engine::Delay(500);

  std::vector<Engine::Task<void>> gather;
  for (int i = n - 1, c = 0; i >= 0; --i, ++c) {
    GameCard* widget = gameCardInstances[static_cast<std::size_t>(i)];
    const float delay = cardIntroMoveDelay * static_cast<float>(c);
    // Move and flip share one delay, so each card turns over as it flies. They can run together
    // because Flip ends only an earlier flip, never a move.
    gather.push_back(MoveCard(widget, CardLocation::CardPile, i, true, delay, false));
    gather.push_back(widget->Flip(false, cardFlipDuration, delay, cardFlipEase));
  }
  co_await Engine::WhenAll(std::move(gather));
  // The gathered pile is in suit order. This sets each card straight to its place in the turn
  // state, and those already there are skipped.
  co_await MoveCards(false);
}

void GameCardController::Debug_PlayIntroSequence() { Common::TaskExtensions::WrapErrors(SetUpAndPlayIntroSequence()); }

Engine::Task<void> GameCardController::SetUpAndPlayIntroSequence() {
  // The set-up must finish first: it sorts the cards and stacks them face down at the point from
  // which the fan opens.
  co_await SetupForIntroSequence();
  co_await PlayIntroSequence();
}

}  // namespace Vevidu::Game
