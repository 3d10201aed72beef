/*
 * Holds one showing of a match at a time: Open makes a handler, Close drops it, and the turn's
 * status, clock and submission are read or changed through that handler. Close also raises a
 * counter. The flows here that wait note it first and compare it afterwards, so that they do not
 * act on a match that was closed or replaced meanwhile. Dialogs, UX scripts and the screen itself
 * stop and start the clock through the same handler.
 */
#include "match/screen/MatchScreenSession.h"

#include <exception>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/BoolText.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/GameScreenView.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/IRankingChallengeScreens.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/MatchEndSequence.h"
#include "match/screen/SequenceBehaviour.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/scenes/BaseScene.h"

namespace Vevidu::Game {

MatchScreenSession::MatchScreenSession() = default;
MatchScreenSession::~MatchScreenSession() = default;

void MatchScreenSession::Open(const std::string& matchId) {
  Close();
  matchId_ = matchId;
  handler_ = std::make_unique<PellmoraMatchHandler>();
  handler_->Init(matchId);
}

void MatchScreenSession::Close() {
  // The counter makes flows of the old showing stale even when Open creates a new handler right
  // after. A flow that noted 3 finds 4 here, so Current answers false although a handler exists
  // again.
  ++showing_;
  resumeAfterUxScript_ = false;
  if (handler_ != nullptr) {
    handler_->PauseTurn();
    handler_.reset();
  }
  playState_.isDrawAnimating = false;
  playState_.isScoringAnimating = false;
}

game::PlayerTurnStatus MatchScreenSession::Status() const {
  // Without a handler the status reads as Intro, so Intro alone does not prove that a match is
  // open. NeedsIntro tests the handler first for this reason.
  return handler_ != nullptr ? handler_->PlayerTurnState()->status() : game::Intro;
}

bool MatchScreenSession::NeedsIntro() const {
  return handler_ != nullptr && !handler_->IsMatchComplete() && Status() == game::Intro;
}

bool MatchScreenSession::CardFull() const {
  // Counts the scores and does not look at which slots they fill: with 12 the card is still open,
  // with 13 it is full.
  return handler_ != nullptr && handler_->PlayerTurnState()->scores_size() >= CardSlots;
}

namespace {

std::int64_t LocalPlayerId(const PellmoraMatchHandler& handler) {
  const Player* player = handler.Player();
  // With no player the id is 0, and HasTurnOf then looks for a turn stored under 0.
  return player != nullptr ? player->Record().id() : 0;
}

bool HasTurnOf(const PellmoraMatchHandler& handler, std::int64_t playerId) {
  const game::MatchGameState* state = handler.GameState();
  return state != nullptr && state->turns().contains(playerId);
}

}  // namespace

bool MatchScreenSession::PlayerSubmitted() const {
  return handler_ != nullptr && HasTurnOf(*handler_, LocalPlayerId(*handler_));
}

bool MatchScreenSession::OpponentSubmitted() const {
  return handler_ != nullptr && HasTurnOf(*handler_, handler_->GameMatch().OpponentId());
}

std::string MatchScreenSession::TurnEndSnapshot(const std::string& heading) const {
  if (handler_ == nullptr) return heading;
  const game::MatchGameState* state = handler_->GameState();
  std::string text = heading;
  text += "\nMatch Status: " + handler_->GameMatch().Status;
  text += std::string("\nPlayer Submitted: ") + Common::BoolText(PlayerSubmitted());
  text += std::string("\nOpponent Submitted: ") + Common::BoolText(OpponentSubmitted());
  // The game state may be null. The text then shows 0 turns and an incomplete check instead of
  // failing.
  text += "\nTurns Count: " + std::to_string(state != nullptr ? state->turns_size() : 0);
  text += std::string("\nCheck Complete: ") + Common::BoolText(state != nullptr && game::CheckComplete(*state));
  text += std::string("\nSaved Player Turn: ") + Common::BoolText(handler_->PlayerTurnState()->has_saved_turn());
  return text;
}

Engine::Task<std::string> MatchScreenSession::SubmitBehindLoadingScreen(std::optional<game::PlayerTurnScore> score) {
  const int showing = showing_;
  BusyOverlayHold overlay;
  co_await overlay.Display("", 0, 0, LoadingScreen::DefaultAsset);
  // The loading screen goes away on every path, a fault too: it would block the whole UI.
  std::string result = "The match was closed";
  // C++ does not allow co_await inside a catch block, so the fault is kept here, the overlay is
  // hidden, and only then is the fault thrown again.
  std::exception_ptr fault;
  try {
    // The match can be closed while the overlay comes up. Nothing is submitted then, and the
    // preset text goes back to the caller as the failure.
    if (Current(showing)) result = co_await handler_->SubmitPlayerTurn(std::move(score));
  } catch (...) {
    fault = std::current_exception();
  }
  co_await overlay.Hide();
  if (fault) std::rethrow_exception(fault);
  co_return result;
}

MatchControlBar& MatchScreenSession::ActiveBar(const std::vector<Engine::Ref<MatchControlBar>>& bars) {
  for (const Engine::Ref<MatchControlBar>& bar : bars)
    if (bar && bar->GetNode().ActiveInHierarchy()) return *bar;
  // The first bar is taken unchecked, so the list must not be empty and its first reference must
  // be set.
  return *bars.front();
}

void MatchScreenSession::SetupControlBar(MatchControlBar& bar) const {
  bar.Setup(matchId_);
  bar.SetDrawButtonVisibilty(Status() == game::TurnStarted);
}

void MatchScreenSession::SetupForPlay(MatchControlBar& bar) const {
  switch (Status()) {
    case game::Intro: bar.SetInitialState(false); break;
    case game::StartTurn: bar.SetStartTurn(); break;
    case game::TurnStarted:
      // Status answers Intro when there is no handler, so reaching this case proves that one
      // exists and it needs no null check.
      bar.SetTurnStarted(handler_->IsTimerDisabled(), -1);
      bar.SetTimer(handler_->GetTurnTimeRemaining());
      break;
    case game::RoundOver: bar.SetRoundOver(); break;
    default: break;
  }
}

bool MatchScreenSession::CheckTurnOver(MatchControlBar& bar) {
  if (handler_ == nullptr) return false;
  // Read once, so that the resume and the pause below decide on the same answer.
  const bool scriptRunning = UxScriptRunning();
  // This comes before the test for a running turn, so the flag is cleared even if no turn is in
  // progress. If a script is active during checks 2 to 4, those checks return false, and check 5
  // resumes the clock and goes on to the time test.
  if (resumeAfterUxScript_ && !scriptRunning) {
    handler_->ResumeTurn();
    resumeAfterUxScript_ = false;
  }
  if (!handler_->TurnInProgress()) return false;
  // A scripted prompt or tutorial that starts during the turn stops the clock until it ends.
  if (scriptRunning) {
    handler_->PauseTurn();
    resumeAfterUxScript_ = true;
    return false;
  }
  // The developer pause only skips the time-up test and the timer text; the handler itself is not
  // told to pause.
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora(); pellmora != nullptr && pellmora->DebugPauseTimer())
    return false;
  if (handler_->CheckPlayerTurnOver()) return true;
  bar.SetTimer(handler_->GetTurnTimeRemaining());
  return false;
}

void MatchScreenSession::PauseTurn() const {
  if (handler_ != nullptr) handler_->PauseTurn();
}

void MatchScreenSession::ResumeTurn() const {
  if (handler_ != nullptr) handler_->ResumeTurn();
}

Engine::Task<void> MatchScreenSession::WithClockPaused(Engine::Task<void> task) {
  // Noted before the wait, because the screen may show another match by the time the task ends,
  // and a resume would then start that match's clock.
  const int showing = showing_;
  PauseTurn();
  co_await task;
  if (Current(showing)) ResumeTurn();
}

bool MatchScreenSession::BackAllowed() const { return !playState_.isTutorialActive && !UxScriptRunning(); }

bool MatchScreenSession::UxScriptRunning() {
  const IUXScriptManager* scripts = ServiceLocator::UXScripts();
  return scripts != nullptr && scripts->IsScriptActive();
}

bool MatchScreenSession::NeedsDuelJourneyConfirmation() const {
  if (handler_ == nullptr) return false;
  const Services::Social::Match& match = handler_->GameMatch();
  return match.IsDuelJourneyMatch() && match.Status != Services::Social::Match::MatchStatus_Complete;
}

void MatchScreenSession::ToggleDebugPauseTimer() const {
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    pellmora->SetDebugPauseTimer(!pellmora->DebugPauseTimer());
}

Engine::Task<bool> MatchScreenSession::ConfirmDuelJourneyBack(IDuelJourneyConcedeDialog* dialog) {
  if (dialog == nullptr) co_return true;
  const int showing = showing_;
  PauseTurn();
  const bool leave = co_await dialog->Display();
  // A showing that ended during the dialog answers false whatever the player chose, so the caller
  // does not navigate away from the screen that took its place.
  if (!Current(showing)) co_return false;
  // A conceded match has no turn left to resume.
  if (!leave) ResumeTurn();
  co_return leave;
}

void MatchScreenSession::OpenScreen(const std::string& matchId) {
  UIManager* ui = UIManager::Installed();
  BaseScene* scene = ui != nullptr ? ui->ActiveScene() : nullptr;
  if (scene == nullptr) {
    Engine::Logger::Get("Vevidu.Game.MatchScreenSession").Error("No scene to show the match " + matchId);
    return;
  }
  Common::TaskExtensions::WrapErrors(scene->BeginShowScreenAsync(ScreenIdFor(matchId), GameScreenView::Args{matchId},
                                                                 false, false, ScreenView::TransitionType::Swipe,
                                                                 BackTarget(matchId)));
}

int MatchScreenSession::ExtraTurnTime(const game::Player* record) {
  // A missing record or missing statistics count as a new player. With statistics, 4 games played
  // still give 120 seconds and 5 give 0.
  if (record == nullptr || !record->has_player_stats()) return NewPlayerExtraTime;
  return record->player_stats().games_played() < NewPlayerGames ? NewPlayerExtraTime : 0;
}

std::string MatchScreenSession::BackTarget(const std::string& matchId) {
  return matchId == "duel_journey" || matchId == "ranking_challenge" ? std::string() : LobbyScreenId;
}

std::string MatchScreenSession::ScreenIdFor(const std::string& matchId) {
  // Each lookup can come back empty: no manager, no such match or no game state. All of these fall
  // back to the classic screen, and only a state that is present and marked turn-based selects the
  // other one.
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) return ClassicScreenId;
  const auto match = pellmora->GetMatch(matchId);
  const game::MatchGameState* state = match ? match->DeserializedGameState() : nullptr;
  return state != nullptr && state->enable_turn_based() ? TurnBasedScreenId : ClassicScreenId;
}

void MatchScreenSession::ShowSubmitFailed(const std::string& keyPrefix, const std::string& error,
                                          std::function<void(bool)> onAnswer) {
  // Builds the text keys from the prefix: "match_submit_failed" gives "match_submit_failed_title",
  // and likewise the body, confirm and cancel keys. A new prefix therefore needs all four entries
  // in the general sheet.
  auto text = [&keyPrefix](const char* suffix, const Common::LocSubstitutions& subs = {}) {
    return Common::Loc::alize(Common::Loc::GeneralSheet, keyPrefix + suffix, subs);
  };
  ConfirmDialog::Display(ConfirmDisposition::Neutral, text("_title"), text("_body", {{"error", error}}),
                         std::move(onAnswer), text("_confirm"), text("_cancel"), false);
}

Engine::Task<void> MatchScreenSession::RunMatchEnd(MatchControlBar& bar, MatchEndSequence* matchEnd,
                                                   std::function<void()> onFinished) {
  const int showing = showing_;
  bar.SetRoundOver();
  // The handler is used without a check, so a match must be open when this flow starts. The
  // showing is compared only after the wait, when the handler may be gone or belong to another
  // match.
  MatchEndSummary summary = co_await handler_->ProcessMatchEnd();
  if (!Current(showing)) co_return;
  // Only a win and a loss have a clip; with another outcome the end is silent.
  if (SoundManager* sound = ServiceLocator::Sound()) {
    if (summary.outcome == MatchEndSummary::Outcome::Won) sound->PlayClip(WonSound);
    if (summary.outcome == MatchEndSummary::Outcome::Lost) sound->PlayClip(LostSound);
  }
  // A ranking challenge shows its own end in place of matchEnd. It takes no callback, so
  // onFinished is run here once its screens are done, while matchEnd receives the callback and
  // runs it itself.
  if (IRankingChallengeScreens* challenge = IRankingChallengeScreens::For(summary.matchId)) {
    co_await challenge->DisplayFinished(std::move(summary));
    if (Current(showing) && onFinished) onFinished();
    co_return;
  }
  if (matchEnd != nullptr) matchEnd->Show(std::move(summary), std::move(onFinished));
}

// Null entries are allowed and skipped, here and in the two methods below, because a screen may
// list sequences that it lacks or has not created yet.
void MatchScreenSession::InitSequences(const std::vector<SequenceBehaviour*>& sequences) {
  for (SequenceBehaviour* sequence : sequences)
    if (sequence != nullptr) sequence->Init();
}

void MatchScreenSession::ResetSequences(const std::vector<SequenceBehaviour*>& sequences) {
  for (SequenceBehaviour* sequence : sequences)
    if (sequence != nullptr) sequence->ResetUI();
}

void MatchScreenSession::CleanUpSequences(const std::vector<SequenceBehaviour*>& sequences) {
  for (SequenceBehaviour* sequence : sequences)
    if (sequence != nullptr) sequence->CleanUp();
}

}  // namespace Vevidu::Game
