/*
 * Waits for a match's turn without blocking: Show checks once on the next frame and, if the turn
 * is not back, follows match updates until one names the local player as active. Hiding and
 * leaving for another match both drop that subscription, and a leave that opens nothing goes back
 * to the same choice between hiding and following.
 */
#include "match/screen/TurnOverSequence.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "game/player/player.pb.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/PellmoraGameManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"

namespace Vevidu::Game {
namespace {

std::int64_t LocalPlayerId() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

}  // namespace

void TurnOverSequence::Show(std::string matchId, ResultCallback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  matchId_ = std::move(matchId);
  StartRoutine(CheckTurnNextFrame());
}

Engine::Routine TurnOverSequence::CheckTurnNextFrame() {
  co_await Engine::Wait::NextFrame();
  if (TurnHasComeBack()) {
    Hide();
  } else {
    RegisterForMatchUpdates(true);
  }
}

void TurnOverSequence::Hide() {
  StartRoutine(HideNextFrame());
  RegisterForMatchUpdates(false);
}

Engine::Routine TurnOverSequence::HideNextFrame() {
  co_await Engine::Wait::NextFrame();
  SequenceBehaviour::Hide(std::any{});
}

void TurnOverSequence::CleanUp() {
  SequenceBehaviour::CleanUp();
  RegisterForMatchUpdates(false);
}

void TurnOverSequence::OnNextMatchClicked() { Common::TaskExtensions::WrapErrors(Leave(true)); }

void TurnOverSequence::OnNewMatchClicked() { Common::TaskExtensions::WrapErrors(Leave(false)); }

Engine::Task<void> TurnOverSequence::Leave(bool nextMatch) {
  // Updates are not followed while the flow runs, so a returning turn cannot hide the sequence
  // under a match that is opening. If nothing opened, the table is therefore asked again below
  // before subscribing.
  RegisterForMatchUpdates(false);
  bool opened = false;
  if (flows != nullptr) {
    opened = nextMatch ? co_await flows->BeginPlayNextMatch(Source) : co_await flows->BeginPlayNewMatch(Source);
  }
  // On success the opened match's screen replaces this one.
  if (opened) co_return;
  if (TurnHasComeBack()) {
    Hide();
  } else {
    RegisterForMatchUpdates(true);
  }
}

void TurnOverSequence::RegisterForMatchUpdates(bool subscribe) {
  if (subscribe) {
    updates_.Subscribe([this](const Services::Social::Match& match) { OnMatchUpdated(match); });
  } else {
    updates_.Unsubscribe();
  }
}

void TurnOverSequence::OnMatchUpdated(const Services::Social::Match& match) {
  // The id is compared so that an update for another match does not end the wait.
  if (match.UniqueId == matchId_ && match.ActivePlayer == LocalPlayerId()) Hide();
}

// A missing manager, table or match counts as not come back, so the wait goes on.
bool TurnOverSequence::TurnHasComeBack() const {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  Services::Social::MatchManager* table = pellmora != nullptr ? pellmora->SocialMatches() : nullptr;
  const Services::Social::Match* match = table != nullptr ? table->FindMatch(matchId_) : nullptr;
  return match != nullptr && match->ActivePlayer == LocalPlayerId();
}

}  // namespace Vevidu::Game
