/*
 * Runs the waiting overlay from fade-in to hiding. ShowAsync stores the match id, shows the name,
 * holds the minimum wait, then either starts HideAsync at once or subscribes and leaves that to
 * OnMatchUpdated. Both routes decide through ShouldHide, which looks the match up afresh by the
 * stored id, so the id has to be set before anything else runs.
 */
#include "match/screen/PlayerWaitingSequence.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "game/player/player.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;

// Without a game manager the result is an empty handle, which both callers test before use.
MaybeOwned<Match> LookUp(const std::string& matchId) {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  return pellmora != nullptr ? pellmora->GetMatch(matchId) : MaybeOwned<Match>();
}

std::int64_t LocalPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

}  // namespace

Engine::Task<void> PlayerWaitingSequence::ShowAsync(std::string matchId) {
  matchId_ = std::move(matchId);
  co_await SequenceBehaviour::ShowAsync();
  if (TextLabel* text = waitingText.Get()) text->SetText("Waiting for\n" + OpponentDisplayName(matchId_) + "...");
  co_await FadeAsync(container.Get(), true, FadeSeconds, true);
  co_await Engine::Delay(MinimumWaitMilliseconds);
  // Updates that came during the fade or the delay went unheard, so the present state is checked
  // before subscribing; a turn already in would otherwise leave the overlay waiting for another
  // update.
  if (ShouldHide()) {
    Common::TaskExtensions::WrapErrors(HideAsync());
  } else {
    updates_.Subscribe([this](const Match& match) { OnMatchUpdated(match); });
  }
  co_await WaitForPromise();
}

// A match that can't be found keeps the overlay up. A match without a game state counts as not
// turn-based and has no turns to look at, so just its Complete status can end the wait.
bool PlayerWaitingSequence::ShouldHide() const {
  MaybeOwned<Match> match = LookUp(matchId_);
  if (!match) return false;
  const std::int64_t me = LocalPlayerId();
  const game::MatchGameState* state = match->DeserializedGameState();
  const bool turnBased = state != nullptr && state->enable_turn_based();
  if (turnBased) {
    if (match->ActivePlayer == me) return true;
  } else if (state != nullptr && state->turns().contains(match->OpponentId())) {
    return true;
  }
  return match->Status == Match::MatchStatus_Complete;
}

void PlayerWaitingSequence::ResetUI() {
  if (Engine::CanvasGroup* group = container.Get()) group->GetNode().SetActive(false);
}

void PlayerWaitingSequence::CleanUp() {
  SequenceBehaviour::CleanUp();
  updates_.Unsubscribe();
}

void PlayerWaitingSequence::OnMatchUpdated(const Match& match) {
  if (match.UniqueId != matchId_ || !ShouldHide()) return;
  // Unsubscribing before the fade keeps a second update within those 0.35 seconds from starting
  // HideAsync again.
  updates_.Unsubscribe();
  Common::TaskExtensions::WrapErrors(HideAsync());
}

Engine::Task<void> PlayerWaitingSequence::HideAsync() {
  co_await FadeAsync(container.Get(), false, FadeSeconds, true);
  Hide();
}

std::string PlayerWaitingSequence::OpponentDisplayName(const std::string& matchId) {
  MaybeOwned<Match> match = LookUp(matchId);
  return match ? match->OpponentDisplayName() : std::string();
}

}  // namespace Vevidu::Game
