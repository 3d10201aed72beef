/*
 * Shows the result of a match and hands the player's choice back through a promise kept in the
 * dialog's parameters. Display creates the parameters and returns the promise's task; Show fills
 * the widgets from the summary and the match. Each button ends in Answer followed by Close, and
 * the first answer wins. A rematch or next match answers only after the flows report that the
 * match has opened.
 */
#include "match/screen/MatchEndDialog.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "game/match/player_match.pb.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/MaybeOwned.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;
using Services::Social::Match;

// Culture-independent: the difficulties are ASCII names.
std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

Engine::Task<MatchEndDialog::Action> MatchEndDialog::Display(MatchEndSummary matchEndSummary, bool onGameScreen,
                                                             IMatchPlayFlows* flows) {
  auto parameters = std::make_shared<MatchEndDialogParams>(std::move(matchEndSummary), onGameScreen);
  parameters->flows = flows;
  Engine::Task<Action> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

// Gives null both for missing parameters and for ones of another type, so callers test this one
// result.
MatchEndDialogParams* MatchEndDialog::Parameters() const {
  return dynamic_cast<MatchEndDialogParams*>(BaseParameters().get());
}

// Points into the parameters rather than at a copy, so it is valid only as long as they are.
const MatchEndSummary* MatchEndDialog::Summary() const {
  const MatchEndDialogParams* parameters = Parameters();
  return parameters != nullptr ? &parameters->matchEndSummary : nullptr;
}

void MatchEndDialog::Show() {
  BaseDialog::Show();
  const MatchEndDialogParams* parameters = Parameters();
  if (parameters == nullptr) return;
  const MatchEndSummary& summary = parameters->matchEndSummary;
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  // May be empty, with no manager or no such match; the difficulty switch is then left alone and
  // both scores show 0.
  MaybeOwned<Match> match = pellmora != nullptr ? pellmora->GetMatch(summary.matchId) : MaybeOwned<Match>();
  SafeSetExtensions::SafeSetState(wonLostStateSwitch,
                                  summary.outcome == MatchEndSummary::Outcome::Won ? "won" : "lost");
  if (match) {
    // A local match keeps its bot's difficulty on its own record.
    const std::string& difficulty =
        match->LocalMatch != nullptr && match->Difficulty.empty() ? match->LocalMatch->difficulty() : match->Difficulty;
    SafeSetExtensions::SafeSetState(difficultyStateSwitch, Lower(difficulty));
  }
  SafeSetExtensions::SafeSetState(locationStateSwitch, parameters->onGameScreen ? "game" : "lobby");
  const game::MatchGameState* state = match ? match->DeserializedGameState() : nullptr;
  const game::MatchGamePlayer* mine = state != nullptr ? game::MyPlayer(*state) : nullptr;
  const game::MatchGamePlayer* theirs = state != nullptr ? game::OpponentPlayer(*state) : nullptr;
  SafeSetExtensions::SafeSetText(playerScoreLabel, std::to_string(mine != nullptr ? mine->score() : 0));
  SafeSetExtensions::SafeSetText(opponentScoreLabel, std::to_string(theirs != nullptr ? theirs->score() : 0));
  // Last: the player cards read the player model, and their failure leaves the rest filled.
  if (PlayerProfileWidget* me = playerProfile.Get()) me->SetupAsMe();
  if (PlayerProfileWidget* opponent = opponentProfile.Get()) opponent->SetupAsOpponent(summary.matchId);
}

// Only a pending promise takes the action, so later calls change nothing.
void MatchEndDialog::Answer(Action action) {
  if (MatchEndDialogParams* parameters = Parameters(); parameters != nullptr && parameters->promise.IsPending()) {
    parameters->promise.TrySetResult(action);
  }
}

// Every close passes through here. After a rematch the promise already holds Rematch, so this
// fallback has no effect; a close without a choice turns into BackToLobby.
void MatchEndDialog::Close() {
  Answer(Action::BackToLobby);
  BaseDialog::Close();
}

void MatchEndDialog::OnBackToLobby() {
  Answer(Action::BackToLobby);
  Close();
}

void MatchEndDialog::OnRematch() { Common::TaskExtensions::WrapErrors(BeginRematch()); }

void MatchEndDialog::OnNextMatch() { Common::TaskExtensions::WrapErrors(BeginNextMatch()); }

// Flows given by the opener take precedence over the service; the result is null if neither
// exists, and callers then do nothing.
IMatchPlayFlows* MatchEndDialog::PlayFlows() const {
  const MatchEndDialogParams* parameters = Parameters();
  if (parameters != nullptr && parameters->flows != nullptr) return parameters->flows;
  return ServiceLocator::Pellmora();
}

Engine::Task<void> MatchEndDialog::BeginRematch() {
  IMatchPlayFlows* flows = PlayFlows();
  const MatchEndSummary* summary = Summary();
  if (flows == nullptr || summary == nullptr) co_return;
  // A failed rematch shows the flow's own alert and leaves the dialog open.
  const bool opened = co_await flows->BeginRematch(summary->matchId, Source);
  if (!opened) co_return;
  // Must come before Close, which would otherwise answer BackToLobby first and lose the rematch.
  Answer(Action::Rematch);
  Close();
}

// Needs no summary, as any match will do. If none opens, the dialog stays up with its promise
// pending, so the player can choose again.
Engine::Task<void> MatchEndDialog::BeginNextMatch() {
  IMatchPlayFlows* flows = PlayFlows();
  if (flows == nullptr) co_return;
  const bool opened = co_await flows->BeginPlayAnyMatch(Source);
  if (!opened) co_return;
  Answer(Action::NewMatch);
  Close();
}

}  // namespace Vevidu::Game
