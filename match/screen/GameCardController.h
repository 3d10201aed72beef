#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/player_match.pb.h"
#include "match/play/MaybeOwned.h"
#include "match/screen/GameCard.h"

namespace Engine {
class AnimationPlayer;
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Common {
class ViewObjectPool;
}

namespace Vevidu::Game {

// The card table of a match screen: the 22 cards of the local player's deal
// as the draw pile, the discard pile and five hand slots. It owns no rules:
// after a match command it moves and turns the card widgets until the
// picture shows where the player's turn state puts every card. Between two
// setups the widget list is fixed; cards only change place, side and hold.
// Cards are told apart by their unique id. Its choreographies belong to the
// setup they began in: setting the table up again (a new showing, a turn's
// deal) ends them, so none begun for an earlier showing moves the cards of
// the next. Main thread only.
class GameCardController : public Engine::Component {
  ENGINE_COMPONENT(GameCardController)

 public:
  using CardLocation = GameCard::CardLocation;
  using Cards = std::vector<game::Card>;

  static constexpr const char* PlacementName = "placement";
  static constexpr const char* ShuffleSound = "Shuffle";
  static constexpr int HandSize = 5;

  // Set in the screen layout.
  Engine::Ref<GameCard> gameCardTemplate;
  Engine::Ref<GameCard> gameCardRankingChallengeTemplate;
  Engine::Ref<Engine::Node> cardPileMarker;
  Engine::Ref<Engine::Node> discardPileMarker;
  std::vector<Engine::Ref<Engine::Node>> cardHandMarkers;
  Engine::Ref<Engine::CanvasGroup> tapToHold;
  Engine::Ref<Engine::AnimationPlayer> shuffleAnim;
  Engine::Vec2 cardPileOffset;
  int cardPileMaxOffsetAmt = 0;
  Engine::Vec2 discardPileOffset;
  int discardPileMaxOffsetAmt = 0;
  // Seconds.
  float cardMoveDuration = 0;
  float cardMoveDelay = 0;
  Engine::Ease cardMoveEase = Engine::Ease::OutQuad;
  float cardFlipDuration = 0;
  float cardFlipDelay = 0;
  Engine::Ease cardFlipEase = Engine::Ease::OutQuad;
  float discardReshuffleDelay = 0;
  // The intro fan: lengths in the table's units, angles in degrees, times in seconds.
  float cardIntroArcRadius = 0;
  float cardIntroArcRotation = 0;
  float cardIntroArcHeight = 0;
  float cardIntroFlipDuration = 0;
  float cardIntroFlipDelay = 0;
  float cardIntroFlipScale = 1;
  float cardIntroFlipHeight = 0;
  float cardIntroMoveDelay = 0;

  GameCardController();
  GameCardController(const GameCardController& other);
  GameCardController& operator=(const GameCardController&) = delete;
  ~GameCardController() override;

  void Init();
  void Setup(const std::string& match);
  void SetupGameCardPool(std::int64_t playerId);
  Engine::Task<void> SetupCards();
  void CreateCards(const Cards& cards, bool forOpponentRecap);

  std::vector<GameCard*> GetGameCards(const Cards& cards) const;
  GameCard* GetGameCard(const game::Card& card) const;
  CardLocation GetCardLocation(const game::Card& card, int& index) const;
  // The anchor a card of that place is parented to, and its anchored position there.
  Engine::Node* GetCardMarker(CardLocation location, int index, Engine::Vec2& offset);
  Engine::Node* GetIndexPlacement(Engine::Node& parent, int index, bool isDiscard);
  // Where a card of that place rests, without making the anchor: null for an anchor not made yet (no card
  // went there) or a place the table does not have; `offset` is its anchored position there.
  const Engine::Node* RestingAnchor(CardLocation location, int index, Engine::Vec2& offset) const;

  Engine::Task<void> MoveCard(GameCard* gameCard, CardLocation desiredLocation, int desiredIndex, bool animate,
                              float delay, bool playHaptics);
  Engine::Task<void> MoveCards(bool animate);
  // `endDelay`: when the last card dealt from the pile into the hand starts.
  std::vector<Engine::Task<void>> MoveCards(const Cards& cards, bool animate, float startDelay, float& endDelay);
  Engine::Task<void> FlipCard(const game::Card& card, bool showFace, bool animate);
  Engine::Task<void> FlipCards(const Cards& cards, bool showFace, bool animate);
  void SetTapToHoldVisibility(bool isVisible, bool animate);

  // Comparers, below zero when `a` comes first: by current index; in the
  // deck's display order (Jokers, Diamonds, Clubs, Hearts, Spades, each Ten to Ace).
  static int SortByIndex(const GameCard& a, const GameCard& b);
  static int SortByCard(const GameCard& a, const GameCard& b);

  // The choreographies of the phases of a turn.
  Engine::Task<void> PlayShuffleAnimation();
  Engine::Task<void> MoveCardsForDraw();
  Engine::Task<void> MoveAllCardsBackToDeck();
  Engine::Task<void> MoveCardsForReshuffle();
  Engine::Task<void> MoveCardsForReshuffleAfterDraw();
  Engine::Task<void> MoveCardsForOpponentRecap(Cards hand, float startDelay, std::int64_t playerId);
  Engine::Task<void> SetupForIntroSequence();
  Engine::Task<void> PlayIntroSequence();
  // Both of the above, one after the other.
  Engine::Task<void> SetUpAndPlayIntroSequence();
  void Debug_PlayIntroSequence();

  const std::string& MatchId() const { return matchId; }
  const std::vector<GameCard*>& Instances() const { return gameCardInstances; }
  int TileStyleLevel() const { return tileStyleLevel; }
  MaybeOwned<game::PlayerTurnState> TurnState() const;

  void VisitRefs(Engine::RefVisitor& visitor) override;
  // What the table's choreographies are bound to: the scope of the last `Setup`, which ends with the table.
  Engine::FlowScope& Flows() { return *choreographies_; }

 protected:
  void OnDestroy() override;

 private:
  GameCard* ChooseCardTemplate(std::int64_t playerId);
  void SortInstances(bool (*less)(const GameCard&, const GameCard&));
  Engine::Task<void> RevealIntroCard(GameCard* card, float delay, float angle);
  static Engine::Task<void> Wait(float seconds);
  // The placement of `index` under a pile's marker, null for one not made yet.
  static Engine::Node* PlacementAt(const Engine::Node& parent, int index, bool isDiscard);

  std::string matchId;
  Engine::Ref<GameCard> usingGameCardTemplate;
  std::unique_ptr<Common::ViewObjectPool> gameCardPool;
  std::vector<GameCard*> gameCardInstances;
  int tileStyleLevel = 0;
  std::string tileTemplatePath_;
  std::shared_ptr<Engine::Node> tileTemplate_;
  // Last, so that the choreographies it ends still meet the table whole.
  std::unique_ptr<Engine::FlowScope> choreographies_ = std::make_unique<Engine::FlowScope>();
};

}  // namespace Vevidu::Game
