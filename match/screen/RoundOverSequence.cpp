/*
 * Runs the round-over overlay from its showing to the action it hides with. `Show` stores the
 * match id and summary, and `Setup` fills the widgets from them: with a summary a coroutine then
 * reveals the parts in turn, without one the buttons appear at once and match updates may run
 * `Setup` again. The click handlers start coroutines whose errors go through `WrapErrors`. Since
 * these outlive the click, they copy what they need before waiting, and callbacks hold a ref that
 * they test before use.
 */
#include "match/screen/RoundOverSequence.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/player.pb.h"
#include "match/commands/MatchPlayerTurnClearSavedTurnCommand.h"
#include "match/commands/RoundOverRvGrantedCommand.h"
#include "match/play/IMatchPlayFlows.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/IKeepStreakDialog.h"
#include "match/screen/IRewardCelebration.h"
#include "match/screen/MatchEndDailyGoalsPanel.h"
#include "match/screen/MatchEndDuelJourneyPanel.h"
#include "match/screen/MatchEndRewardsPanel.h"
#include "match/screen/RewardedVideoButton.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/Feature.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;
using Services::Social::Match;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RoundOverSequence"); }

// Empty when there is no game manager, so callers test the result before they use it.
MaybeOwned<Match> LookUp(const std::string& matchId) {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  return pellmora != nullptr ? pellmora->GetMatch(matchId) : MaybeOwned<Match>();
}

MaybeOwned<game::PlayerTurnState> TurnStateOf(const std::string& matchId) {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  return pellmora != nullptr ? pellmora->GetPlayerTurnState(matchId, nullptr) : MaybeOwned<game::PlayerTurnState>();
}

// Null without a player record or without statistics on it. The pointer leads into the record and
// is not owned.
const game::PlayerStatistics* Statistics() {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && record->has_player_stats() ? &record->player_stats() : nullptr;
}

std::int64_t LocalPlayerId() {
  // Without a record the id is 0, which `OnMatchUpdated` and `PlayNextRound` then compare with the
  // active player.
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

std::string General(const char* key) { return Common::Loc::alize(Common::Loc::GeneralSheet, key); }

void SetNumber(TextLabel* label, std::int64_t value) { SafeSetExtensions::SafeSetText(label, std::to_string(value)); }

// At once: opacity, input and the object together.
void SetVisibility(Engine::CanvasGroup* group, bool visible) {
  if (group == nullptr) return;
  group->alpha = visible ? 1.0F : 0.0F;
  group->interactable = visible;
  group->blocksRaycasts = visible;
  group->GetNode().SetActive(visible);
}

bool HasWaitingServerMatch() {
  // The call fills this list, but only its yes or no is used, to choose between "next_match" and
  // "new_match".
  std::vector<Match*> waiting;
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  return pellmora != nullptr && pellmora->HasPlayerTurnMatch(waiting);
}

}  // namespace

void RoundOverSequence::Show(const std::string& matchId, std::optional<MatchEndSummary> summary,
                             ResultCallback onFinished) {
  SequenceBehaviour::Show(std::move(onFinished));
  matchId_ = matchId;
  summary_ = std::move(summary);
  // `Setup` reads the id and the summary, so both are stored before it runs. It throws when the
  // match is missing, in which case the fade is not reached.
  Setup();
  Fade(container.Get(), true, FadeSeconds, true);
}

void RoundOverSequence::Hide(const std::any& action) {
  SequenceBehaviour::Hide(action);
  if (container) Fade(container.Get(), false, FadeSeconds, true);
}

void RoundOverSequence::ResetUI() {
  if (container) container->GetNode().SetActive(false);
  // The show animation brings these boxes up one at a time, so all must start hidden; one left
  // over from an earlier showing would appear too soon.
  for (Engine::CanvasGroup* group : {buttonsContainer.Get(), outcomeContainer.Get(), dailyGoalsContainer.Get(),
                                     rewardsContainer.Get(), duelJourneyContainer.Get()}) {
    SetVisibility(group, false);
  }
  showAnimationDone_ = false;
}

void RoundOverSequence::CleanUp() {
  SequenceBehaviour::CleanUp();
  RegisterForMatchUpdates(false);
}

void RoundOverSequence::Setup() {
  MaybeOwned<Match> match = LookUp(matchId_);
  if (!match) throw std::runtime_error("The round-over overlay has no match " + matchId_);
  MaybeOwned<game::PlayerTurnState> turnState = TurnStateOf(matchId_);
  // An empty message stands in for a missing turn state: it has no saved turn, and its video
  // counts as unclaimed.
  const game::PlayerTurnState none;
  const game::PlayerTurnState& turn = turnState ? *turnState : none;
  const bool duelJourney = match->IsDuelJourneyMatch();
  SafeSetExtensions::SafeSetState(stateSwitch, summary_ ? "complete" : "active");
  SafeSetExtensions::SafeSetState(typeStateSwitch, duelJourney ? "dj" : "classic");
  // Cleared first, because only the branch with a summary names an outcome.
  if (outcomeStateSwitch) outcomeStateSwitch->SetState(std::nullopt);
  SetupPlayers(*match, turn);
  if (!duelJourney) SetupDailyGoals();
  if (summary_) {
    SetupOutcomeHeader(*match);
    if (MatchEndRewardsPanel* rewards = rewardsPanel.Get()) rewards->Setup(matchId_, summary_->grants);
    if (duelJourney) {
      if (MatchEndDuelJourneyPanel* ladder = duelJourneyPanel.Get()) ladder->Setup(*summary_, djStateSwitch.Get());
    } else {
      SetupCompleteButtons();
    }
    // The buttons of a complete match come up at the end of this animation, so this branch returns
    // without showing them or following updates.
    Common::TaskExtensions::WrapErrors(PlayShowAnimation());
    return;
  }
  // No grants: the gems counter shows the balance, which the gems video raises.
  if (MatchEndRewardsPanel* rewards = rewardsPanel.Get()) rewards->Setup(matchId_, std::nullopt);
  SetupRoundActiveButtons(*match, turn.claimed_round_over_rv());
  SetVisibility(buttonsContainer.Get(), true);
  // Updates matter only while the player has to wait. When one of them makes the next round
  // playable, `Setup` arrives here again with false and the subscription ends.
  RegisterForMatchUpdates(!match->CanPlayerPlayNextRound());
}

void RoundOverSequence::SetupPlayers(const Match& match, const game::PlayerTurnState& turnState) {
  if (PlayerProfileWidget* me = playerProfile.Get()) me->SetupAsMe();
  const game::MatchGameState* state = match.DeserializedGameState();
  if (PlayerProfileWidget* opponent = opponentProfile.Get()) {
    // Without a game state the overlay's own match id serves instead.
    opponent->SetupAsOpponent(state != nullptr ? state->match_id() : matchId_);
  }
  const game::MatchGamePlayer* mine = state != nullptr ? game::MyPlayer(*state) : nullptr;
  const game::MatchGamePlayer* theirs = state != nullptr ? game::OpponentPlayer(*state) : nullptr;
  // The player's finished turn counts before it has reached the match; nothing unsent of the opponent's does.
  const std::int32_t saved = turnState.has_saved_turn() ? turnState.saved_turn().score() : 0;
  // With 210 on the match and a saved turn of 35 the label reads 245; with no state it shows the
  // 35 alone.
  SetNumber(playerScoreLabel.Get(), (mine != nullptr ? mine->score() : 0) + saved);
  SetNumber(opponentScoreLabel.Get(), theirs != nullptr ? theirs->score() : 0);

  const game::PlayerStatistics* stats = Statistics();
  const std::int64_t opponentId = theirs != nullptr ? theirs->player_id() : 0;
  // Both maps are keyed by the opponent's player id, and an opponent not met before counts as 0.
  const auto entry = [opponentId](const google::protobuf::Map<std::int64_t, std::int32_t>& entries) {
    const auto found = entries.find(opponentId);
    return found != entries.end() ? found->second : 0;
  };
  // `opponent_wins` goes on the player's label and `opponent_losses` on the opponent's: entries of
  // 3 and 1 show 3 beside the player and 1 beside the opponent.
  SetNumber(playerWinsLabel.Get(), stats != nullptr ? entry(stats->opponent_wins()) : 0);
  SetNumber(opponentWinsLabel.Get(), stats != nullptr ? entry(stats->opponent_losses()) : 0);
}

void RoundOverSequence::SetupOutcomeHeader(const Match& match) {
  // Needs a summary; `Setup` calls this only when there is one.
  switch (summary_->outcome) {
    case MatchEndSummary::Outcome::Won: SafeSetExtensions::SafeSetState(outcomeStateSwitch, "won"); break;
    case MatchEndSummary::Outcome::Draw: SafeSetExtensions::SafeSetState(outcomeStateSwitch, "draw"); break;
    case MatchEndSummary::Outcome::Lost: {
      SafeSetExtensions::SafeSetState(outcomeStateSwitch, "lost");
      const char* key = "lose_header";
      // A timeout is tested before a concession, so a match marked as both shows the timeout
      // header.
      if (match.TimedOut) {
        key = "timedout_by_you_header";
      } else if (match.Conceded) {
        key = "concede_by_you_header";
      }
      SafeSetExtensions::SafeSetText(lostHeaderLabel, General(key));
      break;
    }
  }
}

void RoundOverSequence::SetupDailyGoals() {
  MatchEndDailyGoalsPanel* goals = dailyGoalsPanel.Get();
  Engine::CanvasGroup* box = dailyGoalsContainer.Get();
  if (goals == nullptr || box == nullptr) return;
  // The panel activates the container when it shows a goal; here it shows at once.
  goals->Setup(box);
  // The panel's choice is read back from the node and applied to opacity and input as well.
  // `PlayShowAnimation` later reads the same flag to decide whether to pause for the goals.
  SetVisibility(box, box->GetNode().ActiveSelf());
}

void RoundOverSequence::SetupRoundActiveButtons(const Match& match, bool rvUsed) {
  const char* buttons = "new_match";
  // The order decides: a complete match wins over everything, then a playable round. Another
  // waiting match is looked for only when this one offers neither, and a new match is what
  // remains.
  if (match.CheckComplete()) {
    buttons = "complete";
  } else if (match.CanPlayerPlayNextRound()) {
    buttons = "play";
  } else if (HasWaitingServerMatch()) {
    buttons = "next_match";
  }
  SafeSetExtensions::SafeSetState(activeButtonStateSwitch, buttons);
  if (RewardedVideoButton* video = rvButton.Get()) {
    video->Init(RvSource);
    // The video may end after the overlay has gone, so the callback goes through a ref and does
    // nothing once that is empty.
    const Engine::Ref<RoundOverSequence> self(*this);
    video->GrantReward = [self](bool isHighCpm, const std::optional<std::string>& skipItSource) {
      if (self.Get() != nullptr) self->OnRvGranted(isHighCpm, skipItSource);
    };
    // One video per turn: when the turn state says it was claimed, the button stays hidden, also
    // after `Setup` runs again.
    video->GetNode().SetActive(!rvUsed);
  }
}

void RoundOverSequence::SetupCompleteButtons() {
  SafeSetExtensions::SafeSetState(completeButtonStateSwitch, HasWaitingServerMatch() ? "next_match" : "new_match");
}

void RoundOverSequence::RegisterForMatchUpdates(bool subscribe) {
  // `Setup` can run many times during one showing; this keeps a repeated request from subscribing
  // twice.
  if (updates_.Subscribed() == subscribe) return;
  if (!subscribe) {
    updates_.Unsubscribe();
    return;
  }
  const Engine::Ref<RoundOverSequence> self(*this);
  updates_.Subscribe([self](const Match& match) {
    if (self.Get() != nullptr) self->OnMatchUpdated(match);
  });
}

void RoundOverSequence::OnMatchUpdated(const Match& match) {
  // Updates of other matches, and those that leave the turn with someone else, change nothing
  // here. For the rest `Setup` looks the match up again by id and does not use the one passed in.
  if (match.UniqueId != matchId_ || match.ActivePlayer != LocalPlayerId()) return;
  Setup();
}

// Runs for complete matches only, since it reads the summary. Each stage is awaited, so the goals,
// outcome, rewards, ladder and buttons follow one another, and a stage whose container is unset is
// skipped.
Engine::Task<void> RoundOverSequence::PlayShowAnimation() {
  // The gems counter redraws the balance when it is switched on, so the roll-back follows the activation.
  if (container) container->GetNode().SetActive(true);
  if (MatchEndRewardsPanel* rewards = rewardsPanel.Get()) rewards->RollBackGems();
  // Goals on show hold the outcome back for 2000 ms and then a fade of 0.5 seconds, about 2.5
  // seconds in all; without them the outcome comes at once.
  if (Engine::CanvasGroup* goals = dailyGoalsContainer.Get(); goals != nullptr && goals->GetNode().ActiveSelf()) {
    co_await Engine::Delay(DailyGoalsShownMs);
    co_await FadeAsync(dailyGoalsContainer.Get(), false, DailyGoalsFadeSeconds, true);
  }
  if (outcomeContainer) {
    co_await FadeAsync(outcomeContainer.Get(), true, 0, true);
  }
  if (summary_->HasGrants() && rewardsContainer) {
    co_await ShowRewards();
  }
  // Looked up afresh because the claim before it waits for the player. If the match is gone by
  // now, only the ladder is skipped and the buttons still come.
  MaybeOwned<Match> match = LookUp(matchId_);
  if (match && match->IsDuelJourneyMatch() && duelJourneyContainer) {
    co_await FadeAsync(duelJourneyContainer.Get(), true, DuelJourneyFadeSeconds, true);
    if (summary_->outcome == MatchEndSummary::Outcome::Lost && duelJourneyPanel) {
      co_await duelJourneyPanel->PlayHeartLost();
    }
  }
  if (buttonsContainer) {
    co_await FadeAsync(buttonsContainer.Get(), true, ButtonsFadeSeconds, true);
  }
  // Set last, so it stays false while a claim is pending or the buttons are fading in.
  showAnimationDone_ = true;
}

Engine::Task<void> RoundOverSequence::ShowRewards() {
  co_await FadeAsync(rewardsContainer.Get(), true, RewardsFadeSeconds, true);
  // The refs are tested again after each wait, as a part may have gone in the meantime. Returning
  // early ends only the rewards stage, and the show animation goes on with the next one.
  if (!rewardsPanel) co_return;
  co_await rewardsPanel->WaitForClaim();
  if (!rewardsPanel) co_return;
  co_await rewardsPanel->PlayClaimAnimations(playerProfile.Get());
  if (!rewardsContainer) co_return;
  co_await FadeAsync(rewardsContainer.Get(), false, RewardsFadeSeconds, true);
}

void RoundOverSequence::OnRewardsClaimClicked() {
  if (MatchEndRewardsPanel* rewards = rewardsPanel.Get()) rewards->OnClaimClicked();
}

void RoundOverSequence::OnRvGranted(bool isHighCpm, const std::optional<std::string>& skipItSource) {
  // At once, so that the video cannot be watched twice for this turn.
  SafeSetExtensions::SafeSetActive(rvButton, false);
  // A high-CPM video pays 30 gems, any other 10.
  Common::TaskExtensions::WrapErrors(GrantRvReward(isHighCpm ? HighCpmRvGems : RvGems, skipItSource));
}

Engine::Task<void> RoundOverSequence::GrantRvReward(std::int32_t gems, std::optional<std::string> skipItSource) {
  // Chosen before the first wait. From there on the coroutine works with its own locals and
  // parameters and touches no member of the overlay.
  IRewardCelebration* shown = celebration != nullptr ? celebration : IRewardCelebration::Installed();
  // Refused, the video stays claimable: the button comes back for a video to pay it.
  if (AlertDialog::ShowsSkipItRefusal(skipItSource)) {
    SafeSetExtensions::SafeSetActive(rvButton, true);
    co_return;
  }
  // Queued together, the claim and its gems run in one batch, which is saved
  // whole: a crash leaves the video claimable, or claimed and paid.
  const auto claimed = game::Enqueue(RoundOverRvGrantedCommand::Create(matchId_));
  const auto granted = game::Enqueue(SkipItExchangeCommand::Create(
      GrantResourceCommand::Create(KnownETs::PremiumCurrency, gems, RvSource), skipItSource));
  co_await claimed;
  const game::PlayerCommandResult paid = co_await granted;
  // An exchange whose gems were at their cap answers no grants, and its skip-it stays.
  if (paid.generic_grants_command_result().grants().empty()) co_return;
  // Reached only when the exchange answered with grants, so nothing is celebrated that was not
  // paid.
  if (shown != nullptr) co_await shown->Display(KnownETs::PremiumCurrency, gems, false);
}

void RoundOverSequence::OnPlayClicked() { Common::TaskExtensions::WrapErrors(PlayNextRound()); }

void RoundOverSequence::OnMatchSubmitFailedDialog(bool retry) {
  // Starts over from the saved-turn check. The turn is still there, because it is cleared only
  // after a successful submission.
  if (retry) OnPlayClicked();
}

Engine::Task<void> RoundOverSequence::PlayNextRound() {
  const Engine::Ref<RoundOverSequence> self(*this);
  MaybeOwned<game::PlayerTurnState> turnState = TurnStateOf(matchId_);
  // With no saved turn there is nothing to send, so the overlay hides with "play" straight away.
  if (!turnState || !turnState->has_saved_turn()) {
    Hide(std::any(std::string(PlayAction)));
    co_return;
  }
  MaybeOwned<Match> match = LookUp(matchId_);
  if (!match || match->ActivePlayer != LocalPlayerId()) {
    Log().Error(
        "Play was clicked and player has a saved turn but they are not the active player on the match. This was a "
        "mistake, the Play button should not be clickable.");
    co_return;
  }
  // Both are copied into this coroutine: the turn is passed on by reference and has to last
  // through the submission, and the id is needed again after it.
  const game::MatchGameStateTurn savedTurn = turnState->saved_turn();
  const std::string matchId = matchId_;
  BusyOverlayHold overlay;
  co_await overlay.Display(General("starting_round_loading_screen"), 0, 0, LoadingScreen::DefaultAsset);
  const std::string error = co_await SubmitSavedTurn(savedTurn);
  // Taken down before the result is looked at, so that neither the failure dialog nor the fade-out
  // runs beneath it.
  co_await overlay.Hide();
  if (!error.empty()) {
    // An empty error means success; any other text is put into the body of the dialog.
    Common::LocSubstitutions subs = {{"error", error}};
    ConfirmDialog::Display(
        ConfirmDisposition::Neutral, General("starting_round_failed_title"),
        Common::Loc::alize(Common::Loc::GeneralSheet, "starting_round_failed_body", subs),
        [self](bool retry) {
          if (self.Get() != nullptr) self->OnMatchSubmitFailedDialog(retry);
        },
        General("starting_round_failed_confirm"), General("starting_round_failed_cancel"), false);
    co_return;
  }
  // Comes after the submission has succeeded, since clearing earlier would lose the turn on a
  // failure. It is awaited before hiding, so the caller gets "play" once the clear command has
  // run.
  co_await game::Enqueue(MatchPlayerTurnClearSavedTurnCommand::Create(matchId));
  Hide(std::any(std::string(PlayAction)));
}

Engine::Task<std::string> RoundOverSequence::SubmitSavedTurn(const game::MatchGameStateTurn& turn) {
  if (submitSavedTurn) co_return co_await submitSavedTurn(matchId_, turn);
  PellmoraMatchHandler handler;
  handler.Init(matchId_);
  // The handler lives in this coroutine's frame, so the submission is awaited here; handing its
  // task back unawaited would destroy the handler while it was still in use.
  co_return co_await handler.SubmitPlayerTurn(turn);
}

Engine::Task<void> RoundOverSequence::KeepStreakCheck() const {
  const game::PlayerStatistics* stats = Statistics();
  if (stats == nullptr || keepStreakDialog == nullptr) co_return;
  if (!Feature::IsUnlocked(KnownETs::FeatureKeepStreak)) co_return;
  MaybeOwned<Match> match = LookUp(matchId_);
  if (!match || match->IsLocalMatch()) co_return;
  // A streak counts as broken when it was at least 2 and is now 0: 5 before and 0 now shows the
  // dialog with 5, while a previous streak of 1 is passed over.
  if (stats->prev_win_streak() > 1 && stats->current_win_streak() < 1) {
    co_await keepStreakDialog->Display(stats->prev_win_streak());
  }
}

void RoundOverSequence::BackToLobby() { Common::TaskExtensions::WrapErrors(LeaveForLobby()); }

Engine::Task<void> RoundOverSequence::LeaveForLobby() {
  // Stopped before the dialog can open, because an update arriving during that wait would run
  // `Setup` on an overlay that is being left.
  RegisterForMatchUpdates(false);
  co_await KeepStreakCheck();
  Hide(std::any(std::string(LobbyAction)));
}

void RoundOverSequence::OnPlayAnotherMatch() { Common::TaskExtensions::WrapErrors(PlayAnotherMatch()); }

Engine::Task<void> RoundOverSequence::PlayAnotherMatch() {
  RegisterForMatchUpdates(false);
  MaybeOwned<Match> match = LookUp(matchId_);
  // A match that still goes on has not ended a streak, so the check is left out for it.
  if (match && match->CheckComplete()) {
    co_await KeepStreakCheck();
  }
  // Opening a match replaces the screen; a failure shows the flow's own alert and the overlay stays.
  if (flows != nullptr) Common::TaskExtensions::WrapErrors(flows->BeginPlayAnyMatch(OtherMatchSource));
}

void RoundOverSequence::OnRematchClicked() { Common::TaskExtensions::WrapErrors(Rematch()); }

Engine::Task<void> RoundOverSequence::Rematch() {
  RegisterForMatchUpdates(false);
  // Copied before the wait, so the rematch is for the match that was on show at the click,
  // whatever the overlay holds after the dialog.
  const std::string matchId = matchId_;
  co_await KeepStreakCheck();
  if (flows != nullptr) co_await flows->BeginRematch(matchId, RematchSource);
}

void RoundOverSequence::OnDuelJourneyPlayLevel() {
  if (!duelJourneyPanel) return;
  const Engine::Ref<RoundOverSequence> self(*this);
  // The panel receives the way back to the lobby as a callback and calls it when its own flow asks
  // for that; the ref covers an overlay that has gone by then.
  Common::TaskExtensions::WrapErrors(duelJourneyPanel->PlayNextLevel([self] {
    if (self.Get() != nullptr) self->BackToLobby();
  }));
}

void RoundOverSequence::OnDuelJourneyClaimReward() {
  if (!duelJourneyPanel) return;
  const Engine::Ref<RoundOverSequence> self(*this);
  // Leaves by the same path as the level button: `BackToLobby` ends the updates, runs the streak
  // check and hides with "lobby".
  Common::TaskExtensions::WrapErrors(duelJourneyPanel->ClaimReward([self] {
    if (self.Get() != nullptr) self->BackToLobby();
  }));
}

}  // namespace Vevidu::Game
