/*
 * Turns, marks and places one card widget. The side on show follows from the card's rotation in
 * the world: each update reads that rotation and switches the face and back containers, so a flip
 * only has to rotate the node. A generation number, raised by each set-up and each flip, lets a
 * flip that is still waiting notice that it was overtaken. Changes of location or of the
 * shown-only flag decide anew whether the button reacts, and a tap that passes flips the hold flag
 * and enqueues a command for the player.
 */
#include "match/screen/GameCard.h"

#include <fmt/format.h>
#include <cmath>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/commands/MatchPlayerTurnHeldCardCommand.h"
#include "match/screen/TileStyle.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.GameCard"); }

const Engine::Vec3 kFaceUp{0, 0, 0};
const Engine::Vec3 kFaceDown{0, 180, 0};

// Edge-on is within this of zero: a rotation of exactly 90 degrees leaves a
// rounding rest far below it, half a degree leaves about 0.0087.
constexpr float kEdgeOn = 1e-4F;

}  // namespace

void GameCard::Setup(const game::Card& card, const std::string& match) {
  // Unknown and -1 match no place in the turn state, so the controller's next MoveCards is sure to
  // place the card.
  CurLocation = CardLocation::Unknown;
  CurIndex = -1;
  matchId = match;
  Card = card;
  IsHeld = false;
  CanClick = true;
  if (stateSwitch) stateSwitch->SetState(NotHeldState);
  KillFlip();
  // A flip still in its delay has no tween to kill yet; only the changed number stops it.
  ++flipGeneration_;
  // A move, a scale or a lean of its last use would go on taking the card where that use wanted it.
  Engine::Tweens::KillTarget(GetNode());
  ShowingFace = false;
  GetNode().Rect().SetLocalEulerAngles(kFaceDown);
  // FadeOut leaves the container transparent, and a pooled card would stay so in its next use.
  if (container) container->alpha = 1;
  const CardInfo* info = nullptr;
  for (const CardInfo& row : cardInfos) {
    if (row.suit == card.suit() && row.value == card.value()) {
      info = &row;
      break;
    }
  }
  if (info == nullptr) {
    Log().Error(
        fmt::format("Card not found: {} {}", game::CardSuit_Name(card.suit()), game::CardValue_Name(card.value())));
  } else {
    for (const auto& image : cardFaceImage) {
      if (image) image->SetSprite(info->faceSprite);
    }
  }
  ShowSides();
}

void GameCard::SetupCosmetically(int tileStyleLevel) {
  KillFlip();
  ++flipGeneration_;
  ShowingFace = false;
  // A card shown as a tile is in no hand: no held marker.
  if (stateSwitch) stateSwitch->SetState(NotHeldState);
  GetNode().Rect().SetLocalEulerAngles(kFaceDown);
  SetTileStyleLevel(tileStyleLevel);
  ShowSides();
}

void GameCard::SetTileStyleLevel(int tileStyleLevel) {
  if (auto* style = GetNode().GetComponent<TileStyle>()) style->SetupTile(tileStyleLevel);
}

Engine::Task<void> GameCard::Flip(bool showFace, float duration, float delay, Engine::Ease ease) {
  KillFlip();
  const int generation = ++flipGeneration_;
  // Set before the delay and the turn, so it names the side the card is heading for, not the one
  // seen now.
  ShowingFace = showFace;
  const Engine::Vec3 target = showFace ? kFaceUp : kFaceDown;
  if (duration <= 0) {
    GetNode().Rect().SetLocalEulerAngles(target);
    co_return;
  }
  const int milliseconds = static_cast<int>(delay * 1000);
  if (milliseconds > 0) co_await Engine::Delay(milliseconds);
  if (generation != flipGeneration_) co_return;
  Engine::Tween flip = Engine::PropertyTweens::Rotate(GetNode(), target, duration);
  flip.SetEase(ease);
  flipTween_ = flip.Core();
  const Engine::Task<bool> done = flip.Completion();
  // The strong handle goes before the wait; otherwise this frame and the tween would keep each
  // other alive.
  flip = {};
  co_await done;
}

void GameCard::KillFlip() { Engine::Tween(flipTween_.lock()).Kill(); }

void GameCard::OnClicked() {
  if (!CanClick || !TakesHoldTap()) return;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(TapSound);
  // The marker changes at once, and the command is sent without waiting for its result.
  IsHeld = !IsHeld;
  if (stateSwitch) stateSwitch->SetState(IsHeld ? HeldState : NotHeldState);
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(MatchPlayerTurnHeldCardCommand::Create(matchId, Card.unique(), IsHeld)));
}

void GameCard::SetHeld(bool isHeld) {
  IsHeld = isHeld;
  if (stateSwitch) stateSwitch->SetState(isHeld ? HeldState : NotHeldState);
}

void GameCard::SetCurLocation(CardLocation location, int index) {
  CurLocation = location;
  CurIndex = index;
  GetNode().SetName(fmt::format("GameCard_{}_{}", LocationName(location), index));
  if (location != CardLocation::Hand && IsHeld) SetHeld(false);
  RefreshTouch();
}

void GameCard::SetShownOnly(bool shownOnly) {
  shownOnly_ = shownOnly;
  RefreshTouch();
}

// A card on the table that takes no hold tap is a picture: the checks and the finger pass it by.
void GameCard::RefreshTouch() {
  if (auto* button = GetNode().GetComponent<Engine::Button>()) button->SetInteractable(TakesHoldTap());
}

void GameCard::FadeOut() {
  if (container) Engine::PropertyTweens::Fade(*container, 0, 0.2F);
}

const char* GameCard::LocationName(CardLocation location) {
  switch (location) {
    case CardLocation::CardPile: return "CardPile";
    case CardLocation::DiscardPile: return "DiscardPile";
    case CardLocation::Hand: return "Hand";
    default: return "Unknown";
  }
}

bool GameCard::FaceVisibleAt(const Engine::Node& card) {
  const Engine::Vec3 front = card.Rect().LocalToWorld().MultiplyVector({0, 0, 1});
  // At unit scale z is the cosine of the turn: 180 degrees gives -1 and shows the back, 90.5 gives
  // about -0.0087 and still the back, while 90 leaves only rounding and counts as the face.
  return front.z > -kEdgeOn;
}

void GameCard::OnUpdate() { ShowSides(); }

void GameCard::ShowSides() {
  const bool face = FaceVisibleAt(GetNode());
  if (cardFaceContainer && cardFaceContainer->ActiveSelf() != face) cardFaceContainer->SetActive(face);
  // The back is wrong exactly when its active state equals that of the face, so an unchanged side
  // costs no SetActive call.
  if (cardBackContainer && cardBackContainer->ActiveSelf() == face) cardBackContainer->SetActive(!face);
}

}  // namespace Vevidu::Game
