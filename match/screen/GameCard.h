#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/tuning_cards.pb.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;

// One playing card on the table (or a tile preview): it shows the face or
// the back of its card by the card's rotation in the world, turns between
// them, carries the hold marker and turns a tap into a hold or release.
// `Setup` resets everything a pooled use could have left behind.
class GameCard : public Engine::Component {
  ENGINE_COMPONENT(GameCard)
  ENGINE_REFS(Engine::Component, container, cardFaceContainer, cardBackContainer, cardFaceImage, stateSwitch,
              tutorialHandMarker)

 public:
  enum class CardLocation { Unknown = 0, CardPile = 1, DiscardPile = 2, Hand = 3 };

  // One row of the face art table.
  struct CardInfo {
    game::CardSuit suit = game::Spades;
    game::CardValue value = game::Ten;
    std::shared_ptr<Engine::Sprite> faceSprite;
  };

  static constexpr const char* HeldState = "held";
  static constexpr const char* NotHeldState = "not-held";
  static constexpr const char* TapSound = "ConnectPop1";

  // Set in the template.
  Engine::Ref<Engine::CanvasGroup> container;
  Engine::Ref<Engine::Node> cardFaceContainer;
  Engine::Ref<Engine::Node> cardBackContainer;
  std::vector<Engine::Ref<Engine::Image>> cardFaceImage;
  std::vector<CardInfo> cardInfos;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<Engine::Node> tutorialHandMarker;

  // Run-time state.
  std::string matchId;
  game::Card Card;
  bool IsHeld = false;
  bool CanClick = false;
  CardLocation CurLocation = CardLocation::Unknown;
  int CurIndex = -1;
  bool ShowingFace = false;

  void Setup(const game::Card& card, const std::string& match);
  // Turns the card to its back at once and shows the tile style's level.
  void SetupCosmetically(int tileStyleLevel);
  void SetTileStyleLevel(int tileStyleLevel);
  // Stops this card's earlier flip, never its move: the table moves and
  // turns a card at once. A zero duration turns it at once and ignores the
  // delay (seconds); a flip still waiting out its delay when a newer one
  // starts never turns the card.
  Engine::Task<void> Flip(bool showFace, float duration, float delay, Engine::Ease ease);
  // Holds or releases a card of the hand; a card elsewhere, or only shown, ignores the tap.
  void OnClicked();
  void SetHeld(bool isHeld);
  // Also names the object "GameCard_<location>_<index>". Only a card of the
  // hand takes taps; one that leaves the hand is no longer held.
  void SetCurLocation(CardLocation location, int index);
  // The opponent's recap deals cards that are only shown: they take no taps wherever they lie.
  void SetShownOnly(bool shownOnly);
  // Not awaited: 0.2 s to transparent.
  void FadeOut();

  static const char* LocationName(CardLocation location);
  // Whether a card turned so in the world shows its face: not when its front
  // points away from the viewer (a turn about the vertical axis strictly
  // between 90 and 270 degrees); edge-on counts as the face.
  static bool FaceVisibleAt(const Engine::Node& card);

 protected:
  void OnUpdate() override;

 private:
  void ShowSides();
  void KillFlip();
  bool TakesHoldTap() const { return !shownOnly_ && CurLocation == CardLocation::Hand; }
  void RefreshTouch();

  bool shownOnly_ = false;

  // Weak: the running flip's awaiter pins this card, so a strong handle here
  // would keep both alive for good once the tween runner lets go of it.
  std::weak_ptr<Engine::Detail::TweenCore> flipTween_;
  int flipGeneration_ = 0;
};

}  // namespace Vevidu::Game
