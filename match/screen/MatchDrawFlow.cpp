/*
 * Carries one draw from the tap to the settled table. OnDrawClicked drops the tap, opens the shop
 * or starts HandleDraw, which raises isDrawAnimating, turns the input off and sends the held
 * positions as a command. Only a successful result goes on to ShowDraw, which reports the draw and
 * animates the turn state the command left behind. The flag and the input are given back both
 * after a normal end and after an exception.
 */
#include "match/screen/MatchDrawFlow.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "match/commands/MatchPlayerTurnDrawCommand.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/IMatchShop.h"
#include "match/screen/MatchControlBar.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

GameCardController::Cards CopyOf(const google::protobuf::RepeatedPtrField<game::Card>& cards) {
  return {cards.begin(), cards.end()};
}

// Throws on a missing handler. OnDrawClicked tests for null before it gets here; inside HandleDraw
// the exception passes through the catch block, so the input still comes back.
PellmoraMatchHandler& HandlerOf(IMatchPlayScreen& screen) {
  PellmoraMatchHandler* handler = screen.MatchHandler();
  if (handler == nullptr) throw std::logic_error("A draw needs the screen's match handler");
  return *handler;
}

}  // namespace

Engine::FlowScope& MatchDrawFlow::Flows() { return screen_.ScreenFlows(); }

void MatchDrawFlow::OnDrawClicked() {
  const MatchPlayState& state = screen_.PlayState();
  if (screen_.MatchHandler() == nullptr || state.isDrawAnimating || state.isScoringAnimating) return;
  // The gem check comes first, so that a player out of draws and gems reaches
  // the shop even while a tutorial waits for something else.
  if (HandlerOf(screen_).PlayerTurnState()->free_draws_amt() < 1 && !CanAffordDraw()) {
    OpenShop();
    return;
  }
  if (state.isTutorialActive && state.continueTutorialTag != DrawTutorialTag) return;
  // HandleDraw runs up to its first wait within this call, so a second tap in the same frame
  // already finds isDrawAnimating set.
  Common::TaskExtensions::WrapErrors(HandleDraw());
}

// A missing player counts as unable to pay. A balance equal to the price is enough: at a cost of
// 5, 5 gems draw and 4 lead to the shop.
bool MatchDrawFlow::CanAffordDraw() const {
  Player* player = GameState::Player();
  if (player == nullptr) return false;
  const std::int32_t gems = player->GetResourceValue(PellmoraGameManager::DrawResourceEtid, GameTime::Now(), true);
  return gems >= HandlerOf(screen_).GameMatch().DrawCost();
}

void MatchDrawFlow::OpenShop() {
  IMatchShop* shop = IMatchShop::Installed();
  if (shop == nullptr) return;
  Common::TaskExtensions::WrapErrors(screen_.OpenDialog(shop->Display(ShoppingContext::Coins, ShopSource)));
}

Engine::Task<void> MatchDrawFlow::HandleDraw() {
  MatchPlayState& state = screen_.PlayState();
  state.isDrawAnimating = true;
  screen_.ToggleInput(false);
  // Not an RAII guard: a draw abandoned with its screen must not touch the screen again.
  try {
    screen_.TryProgressTutorial(DrawTutorialTag);
    // Read before the command is sent, because the command replaces cards in the hand and these
    // positions refer to the old one.
    const std::vector<std::int32_t> held = HeldPositions();
    const game::PlayerCommandResult result =
        co_await game::Enqueue(MatchPlayerTurnDrawCommand::Create(screen_.MatchId(), held));
    // A refused draw changed nothing: no achievement counts it and the table stays as it is.
    if (result.successful()) {
      co_await ShowDraw(static_cast<int>(held.size()), result.match_player_turn_draw_result().reshuffled());
    }
  } catch (...) {
    state.isDrawAnimating = false;
    screen_.ToggleInput(true);
    throw;
  }
  state.isDrawAnimating = false;
  screen_.ToggleInput(true);
}

// The achievement report is awaited first, so a fault in it skips the button update and the
// animations. Tap-to-hold stays hidden while cards move.
Engine::Task<void> MatchDrawFlow::ShowDraw(int heldCards, bool reshuffled) {
  co_await SubmitDrawAchievements(heldCards);
  MatchControlBar& bar = screen_.ActiveControlBar();
  bar.UpdateDrawButton();
  bar.SetDrawButtonVisibilty(true);
  GameCardController& cards = screen_.CardController();
  cards.SetTapToHoldVisibility(false, true);
  co_await AnimateDraw(reshuffled);
  cards.SetTapToHoldVisibility(true, true);
  screen_.PlayerScoreBoard().UpdateScores(false);
}

Engine::Task<void> MatchDrawFlow::AnimateDraw(bool reshuffled) {
  GameCardController& cards = screen_.CardController();
  if (reshuffled) {
    co_await cards.MoveCardsForReshuffleAfterDraw();
    co_return;
  }
  const MaybeOwned<game::PlayerTurnState> turn = HandlerOf(screen_).PlayerTurnState();
  // Moving the cards and turning the discarded ones face down run together; the new hand turns
  // face up only after both have finished.
  std::vector<Engine::Task<void>> moves;
  moves.push_back(cards.MoveCards(true));
  moves.push_back(cards.FlipCards(CopyOf(turn->cards_discarded()), false, true));
  co_await Engine::WhenAll(std::move(moves));
  co_await cards.FlipCards(CopyOf(turn->cards_hand()), true, true);
  // The pile's top turns while the player may already act.
  if (turn->cards_remaining_size() > 0) {
    Common::TaskExtensions::WrapErrors(cards.FlipCard(turn->cards_remaining(0), true, true));
  }
}

// The index counts null widgets too, so positions stay true to the hand: with the second and
// fourth cards held the result is {1, 3}.
std::vector<std::int32_t> MatchDrawFlow::HeldPositions() const {
  const MaybeOwned<game::PlayerTurnState> turn = HandlerOf(screen_).PlayerTurnState();
  const std::vector<GameCard*> widgets = screen_.CardController().GetGameCards(CopyOf(turn->cards_hand()));
  std::vector<std::int32_t> held;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i] != nullptr && widgets[i]->IsHeld) held.push_back(static_cast<std::int32_t>(i));
  }
  return held;
}

// The held count is the reported value, while the trailing 1 stays the same for any hand. Without
// an achievements manager the draw simply goes on to its animations.
Engine::Task<void> MatchDrawFlow::SubmitDrawAchievements(int heldCards) {
  IAchievementsManager* achievements = ServiceLocator::Achievements();
  if (achievements == nullptr) co_return;
  game::AchievementScoreValues values{{game::IntValue, heldCards}};
  co_await achievements->TryScore(game::Draw, std::move(values), 1);
}

}  // namespace Vevidu::Game
