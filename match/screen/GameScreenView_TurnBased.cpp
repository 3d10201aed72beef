/*
 * Runs the turn-based match screen as a chain of coroutines. StartTurn deals the hand and starts
 * the clock; a slot the player picks goes through SubmitTurn and BeginSubmitTurn to
 * BeginPlayerTurnEndSequence, which waits for the opponent, replays the opponent's turn and then
 * shows the match end or calls StartTurn again. OnShown enters this chain at the point the stored
 * status names. The long steps take the session's showing number before their first wait and
 * compare it after later waits, so a chain begun for one showing stops once that showing is no
 * longer current.
 */
#include "match/screen/GameScreenView_TurnBased.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/commands/MatchPlayerTurnFillHandCommand.h"
#include "match/commands/MatchPlayerTurnSetRecapIndexCommand.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/MatchControlBar.h"
#include "match/screen/PlayerWaitingSequence.h"
#include "match/screen/TimesUpSequence.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestView.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IStats.h"
#include "schema/game/match/TurnProgressChestComponent.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Cards = GameCardController::Cards;

constexpr Engine::Vec2 kOrigin{0, 0};

// The tween's handle stays here, so that a waiting frame holds only its completion.
Engine::Task<bool> StartFade(Engine::CanvasGroup& group, float alpha, float seconds) {
  return Engine::PropertyTweens::Fade(group, alpha, seconds).Completion();
}

// Drops the tween's bool result, so that a fade can join the Task<void> lists given to WhenAll.
Engine::Task<void> Fade(Engine::CanvasGroup& group, float alpha, float seconds) {
  co_await StartFade(group, alpha, seconds);
}

// Cards are matched by unique(), not by rank: for the hand Kc Qs Kd Jd Kh scored with Kc Kd Kh,
// this is true for the three Kings and false for the Queen and the Jack.
bool ScoredWith(const game::PlayerTurnScore& slot, const game::Card& card) {
  return std::any_of(slot.cards().begin(), slot.cards().end(),
                     [&card](const game::Card& scored) { return scored.unique() == card.unique(); });
}

// The centre of `item` in the coordinates of `parent`, where `node` sits: found
// by putting the node there and back, which leaves it where it started.
Engine::Vec2 CentreOf(Engine::Node& item, Engine::Node& node, Engine::Node& parent) {
  const Engine::Vec2 start = node.Rect().AnchoredPosition();
  node.SetParent(&item, false);
  node.Rect().SetAnchoredPosition(kOrigin);
  node.SetParent(&parent, true);
  // Read only after the move back under the parent, because an anchored position counts in the
  // terms of the parent the node has at that moment.
  const Engine::Vec2 centre = node.Rect().AnchoredPosition();
  node.Rect().SetAnchoredPosition(start);
  return centre;
}

// Grows the card a little, then shrinks it on its way into the slot; the
// tween handles stay here, so that a waiting frame holds only the move's completion.
Engine::Task<bool> FlyToCentre(Engine::Node& copy, Engine::Node& item, Engine::Node& screen) {
  using Owner = GameScreenView_TurnBased;
  // Worked out before the tweens are made, since CentreOf moves the copy about for a moment and
  // then puts it back.
  const Engine::Vec2 target = CentreOf(item, copy, screen);
  Engine::Sequence scale = Engine::Tweens::CreateSequence();
  scale
      .Append(Engine::PropertyTweens::Scale(copy, Owner::FlightGrowScale, Owner::FlightGrowSeconds)
                  .SetEase(Engine::Ease::OutCubic))
      .Append(Engine::PropertyTweens::Scale(copy, Owner::FlightEndScale, Owner::FlightSeconds)
                  .SetEase(Engine::Ease::InQuad));
  // The delay equals the growing step, so the move and the shrinking run side by side: the copy
  // reaches 1.1 at 0.1 s, then flies for 0.75 s while it shrinks to 0.2, and both end at 0.85 s.
  return Engine::PropertyTweens::AnchorPos(copy, target, Owner::FlightSeconds)
      .SetEase(Engine::Ease::InCubic)
      .Delay(Owner::FlightGrowSeconds)
      .Completion();
}

}  // namespace

void GameScreenView_TurnBased::InitBoards() {
  // The callback goes through this class's OnScoreSelected, so the guard for one slot a turn meets
  // each tap the board reports. The opponent's board gets no callback.
  playerScoreBoard->Init([this](game::ScoreType scoreType) { OnScoreSelected(scoreType); });
  opponentScoreBoard->Init(nullptr);
  // The recap table may be absent here and in SetupGameBoard, but RecapOpponentsTurn throws
  // without it.
  if (recapCardController) recapCardController->Init();
}

Engine::Task<void> GameScreenView_TurnBased::Setup(std::any args) {
  // Cleared here as well as in StartTurn: OnShown resumes a started turn without calling
  // StartTurn, and a flag left set would make OnScoreSelected refuse that turn's slot.
  slotSubmitted_ = false;
  return MatchScreenView::Setup(std::move(args));
}

void GameScreenView_TurnBased::ResetUI() {
  MatchScreenView::ResetUI();
  HideRecap();
}

void GameScreenView_TurnBased::HideRecap() {
  if (recapContainer) {
    recapContainer->alpha = 0;
    recapContainer->GetNode().SetActive(false);
  }
  // A flight cut short by leaving the screen leaves its card hidden and its copy behind.
  for (GameCard* copy : GetNode().GetComponentsInChildren<GameCard>(true)) {
    // The flying copies are cloned right under the screen, so the parent tells them from the cards
    // of the tables, which must stay. Destroying a copy also empties the Ref that
    // MoveCardToScoreItem tests after its waits.
    if (copy->GetNode().Parent() == &GetNode()) Engine::Object::Destroy(&copy->GetNode());
  }
}

void GameScreenView_TurnBased::SetupGameBoard() {
  const PellmoraMatchHandler& handler = *MatchHandler();
  const Player* player = handler.Player();
  playerScoreBoard->Setup(matchId_, player != nullptr ? player->Record().id() : 0);
  opponentScoreBoard->Setup(matchId_, handler.GameMatch().OpponentId());
  if (recapCardController) {
    recapCardController->Setup(matchId_);
    recapCardController->SetTapToHoldVisibility(false, false);
  }
  if (turnProgressChestView) {
    // HandleTurnProgressChest tests the same two conditions before it animates the chest. Keep
    // them in step, or a hidden chest would be animated.
    if (!handler.IsLocalMatch() && TurnProgressChestManager::IsFeatureUnlocked()) {
      turnProgressChestView->Show();
    } else {
      turnProgressChestView->Hide();
    }
  }
  LayOut();
}

void GameScreenView_TurnBased::OnShown(bool back) {
  ScreenView::OnShown(back);
  PellmoraMatchHandler* handler = HandlerToResume();
  if (handler == nullptr) return;
  switch (session_->Status()) {
    // False says that no submission led here, so the waiting overlay is skipped when it is already
    // the player's move. OnShown is no coroutine, so the task is handed to WrapErrors instead of
    // being awaited.
    case game::RoundOver: Common::TaskExtensions::WrapErrors(BeginPlayerTurnEndSequence(false)); break;
    case game::TurnStarted:
      // This turn's hand is already dealt, so the turn goes on without the fill-hand command and
      // the deal animations of StartTurn.
      handler->ResumeTurn();
      TryStartTutorial();
      break;
    case game::StartTurn: Common::TaskExtensions::WrapErrors(StartTurn()); break;
    default: break;
  }
}

void GameScreenView_TurnBased::OnUpdate() {
  if (!session_ || matchControlBars.empty()) return;
  CheckClock();
}

void GameScreenView_TurnBased::CheckClock() {
  if (!session_->CheckTurnOver(ActiveControlBar())) return;
  // Nothing scores a slot for the player: the clock stops at zero (the handler
  // has stored the end of the time once) and the turn stays open for a slot.
  ActiveControlBar().SetTimer(0);
  // This ends the handler's running turn but leaves the status at TurnStarted, and that is what
  // lets OnScoreSelected still accept a slot after the time is up.
  MatchHandler()->EndTurn();
}

void GameScreenView_TurnBased::OnScoreSelected(game::ScoreType scoreType) {
  // One slot a turn: once it is on its way, and outside the player's turn (the
  // waiting, the recap, whose input stays on), a tap scores nothing.
  if (slotSubmitted_ || !session_ || session_->Status() != game::TurnStarted) return;
  MatchScreenView::OnScoreSelected(scoreType);
}

Engine::Task<void> GameScreenView_TurnBased::IntroSequenceFinished() {
  const bool introduced = co_await FinishIntro();
  if (introduced) co_await StartTurn();
}

Engine::Task<void> GameScreenView_TurnBased::StartTurn() {
  const int showing = session_->Showing();
  slotSubmitted_ = false;
  // Input stays off while the hand is filled, shuffled and moved into place. The submitted flag is
  // already clear by now, so it would not hold back a tap in the middle of the deal.
  ToggleInput(false);
  MatchControlBar& bar = ActiveControlBar();
  bar.SetStartTurn();
  bar.SetDrawButtonVisibilty(false);
  // Awaited before the animations, so that they run after the hand has been filled.
  co_await game::Enqueue(MatchPlayerTurnFillHandCommand::Create(matchId_));
  if (!session_->Current(showing)) co_return;
  co_await cardController->PlayShuffleAnimation();
  if (!session_->Current(showing)) co_return;
  co_await cardController->MoveCardsForDraw();
  if (!session_->Current(showing)) co_return;
  // Undoes the TakeHoldTaps(false) of BeginPlayerTurnEndSequence, now that the new hand lies ready
  // and a hold can no longer be lost to the deal.
  TakeHoldTaps(true);
  ToggleInput(true);
  cardController->SetTapToHoldVisibility(true, true);
  bar.SetDrawButtonVisibilty(true);
  bar.UpdateDrawButton();
  playerScoreBoard->UpdateScores(false);
  bar.SetTurnStarted(MatchHandler()->IsTimerDisabled(), 0);
  co_await MatchHandler()->StartTurn(0);
  if (!session_->Current(showing)) co_return;
  TryStartTutorial();
}

void GameScreenView_TurnBased::SubmitTurn(bool /*timesUp*/) {
  Engine::Logger::Get("Vevidu.Game.GameScreenView_TurnBased").Error("A turn-based turn is submitted with its slot");
}

void GameScreenView_TurnBased::SubmitTurn(game::PlayerTurnScore score, bool timesUp) {
  // Set before anything is sent, so that a second tap during the submission is refused.
  slotSubmitted_ = true;
  if (EndTurn()) Common::TaskExtensions::WrapErrors(BeginSubmitTurn(std::move(score), timesUp));
}

Engine::Task<void> GameScreenView_TurnBased::BeginSubmitTurn(game::PlayerTurnScore score, bool /*timesUp*/) {
  const int showing = session_->Showing();
  // Copied before the score is moved into the session below. A retry passes this member back by
  // value, so the coroutine works on its own copy while the member is assigned again.
  submittingScore_ = score;
  const std::string result = co_await session_->SubmitBehindLoadingScreen(std::move(score));
  if (!session_->Current(showing)) co_return;
  // An empty result means success; otherwise it goes to the failure dialog, and the turn end waits
  // until a retry succeeds.
  if (!result.empty()) {
    ShowSubmitFailed("match_submit_failed", result, [this](bool retry) { OnMatchSubmitFailedDialog(retry); });
    co_return;
  }
  co_await ShowTurnPrompt(planner_, MatchTurnFinishedContext);
  if (!session_->Current(showing)) co_return;
  co_await HandleTurnProgressChest();
  if (!session_->Current(showing)) co_return;
  co_await BeginPlayerTurnEndSequence(true);
}

void GameScreenView_TurnBased::OnMatchSubmitFailedDialog(bool retry) {
  if (retry) {
    // Goes straight to BeginSubmitTurn and not through SubmitTurn, because the turn was already
    // ended before the first attempt.
    Common::TaskExtensions::WrapErrors(BeginSubmitTurn(submittingScore_, false));
  } else {
    BackToLobby();
  }
}

Engine::Task<void> GameScreenView_TurnBased::HandleTurnProgressChest() {
  // A capped day was drawn as the countdown: the turn added nothing to animate.
  if (MatchHandler()->IsLocalMatch() || !TurnProgressChestManager::IsFeatureUnlocked() || !turnProgressChestView ||
      turnProgressChestView->IsShowingTimer())
    co_return;
  const int showing = session_->Showing();
  co_await turnProgressChestView->AnimateTurnProgress();
  if (!session_->Current(showing)) co_return;
  const Player* player = MatchHandler()->Player();
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  if (player == nullptr || chests == nullptr) co_return;
  const game::TurnProgressChestState& state = player->Record().turn_progress_chest_state();
  // The chest opens only when it is full and holds rewards: with a threshold of 5, a progress of 4
  // stops here and 5 goes on.
  if (state.current_progress() < state.current_threshold() || state.current_rewards().empty()) co_return;
  const int index = state.current_chest_index();
  // The index comes from the player's record and the table from the chest component, so an index
  // outside the table ends the step quietly instead of reading past it.
  if (index < 0 || index >= chests->tuning_size()) co_return;
  // Held as a string of its own, so that the steps after the waits below don't read the player's
  // record or the tuning again.
  const std::string chestType = chests->tuning(index).chest_type();
  if (IAdjustManager* adjust = ServiceLocator::Adjust()) adjust->FireTurnChestUAStat(chestType);
  if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
    co_await achievements->TryScore(game::GetChestOpenedAction(chestType), std::nullopt, 1);
    if (!session_->Current(showing)) co_return;
  }
  if (IStats* stats = ServiceLocator::Stats())
    stats->Count(StatsAction::turn_chest_opened, {{StatsProp::chest_type, chestType}});
  if (turnProgressChestOverlay) {
    co_await turnProgressChestOverlay->DisplayTurnProgress();
    if (!session_->Current(showing)) co_return;
  }
  turnProgressChestView->Render();
}

Engine::Task<void> GameScreenView_TurnBased::BeginPlayerTurnEndSequence(bool fromSubmit) {
  const int showing = session_->Showing();
  // The waiting and the recap keep input on, and the next deal lets every hold go: a hold tapped before it
  // would stay in the record with no marker on the card.
  TakeHoldTaps(false);
  game::MatchGameStateTurn opponentTurn;
  std::int32_t recapIndex = 0;
  // A finished match with nothing left to replay goes straight to its end, without the waiting
  // overlay. If the opponent's last turn is still unseen, the code carries on to the recap, and
  // the second IsMatchComplete test below ends the match.
  if (MatchHandler()->IsMatchComplete() && !MatchHandler()->CheckOpponentTurnNeedsRecap(opponentTurn, recapIndex)) {
    co_await BeginMatchEndSequence();
    co_return;
  }
  const Player* player = MatchHandler()->Player();
  const bool playersMove = player != nullptr && MatchHandler()->GameMatch().ActivePlayer == player->Record().id();
  // After a submission the overlay shows even if the opponent has already answered. On reopening
  // it shows only while the move is not the player's.
  if (fromSubmit || !playersMove) {
    co_await playerWaitingSequence->ShowAsync(matchId_);
    if (!session_->Current(showing)) co_return;
  }
  // One opponent turn per turn end: the model alternates. The index moves
  // only after the replay, so a replay cut short is shown again on reopening.
  if (MatchHandler()->CheckOpponentTurnNeedsRecap(opponentTurn, recapIndex)) {
    co_await RecapOpponentsTurn(opponentTurn);
    if (!session_->Current(showing)) co_return;
    // With the player's turn at index 0 and the opponent's answer at 1, this stores 1, and that
    // answer is not replayed again.
    co_await game::Enqueue(MatchPlayerTurnSetRecapIndexCommand::Create(matchId_, recapIndex));
    if (!session_->Current(showing)) co_return;
  }
  if (MatchHandler()->IsMatchComplete()) {
    co_await BeginMatchEndSequence();
  } else {
    co_await StartTurn();
  }
}

void GameScreenView_TurnBased::TakeHoldTaps(bool on) {
  for (GameCard* card : cardController->Instances()) card->CanClick = on;
}

Engine::Task<void> GameScreenView_TurnBased::RecapOpponentsTurn(game::MatchGameStateTurn opponentTurn) {
  // A turn without a slot has nothing to replay; the caller still stores its index, so it is not
  // offered again.
  if (opponentTurn.scores().empty()) co_return;
  const int showing = session_->Showing();
  // This reference points into the by-value parameter, which lives in the coroutine's frame, so it
  // stays valid across all the waits below.
  const game::PlayerTurnScore& slot = opponentTurn.scores(0);
  GameScoreBoardItem* scoreItem = opponentScoreBoard->GetItem(slot.type());
  if (scoreItem == nullptr || !recapContainer || !recapLabelContainer || !recapCardController)
    throw std::logic_error("The turn-based screen has no recap of slot " +
                           GameScoreBoardItem::ScoreTypeName(slot.type()));
  const std::int64_t opponentId = MatchHandler()->GameMatch().OpponentId();
  const std::int32_t bonusPoints = opponentTurn.bonus_points();
  const Cards hand(slot.hand().begin(), slot.hand().end());

  // Made clear before it is activated, so that the fade starts from nothing and the overlay does
  // not flash at full strength.
  recapContainer->alpha = 0;
  recapContainer->GetNode().SetActive(true);
  if (recapProfileWidget) recapProfileWidget->SetupAsOpponent(matchId_);
  if (recapLabel)
    recapLabel->SetText(
        PellmoraGameManager::GetScoreDescription(slot, PlayerWaitingSequence::OpponentDisplayName(matchId_)));
  recapLabelContainer->alpha = 0;
  // Not awaited, so that the overlay fades in while the cards are being dealt.
  Common::TaskExtensions::WrapErrors(Fade(*recapContainer, 1, RecapFadeSeconds));
  co_await recapCardController->MoveCardsForOpponentRecap(hand, RecapDealDelaySeconds, opponentId);
  if (!session_->Current(showing)) co_return;
  Common::TaskExtensions::WrapErrors(Fade(*recapLabelContainer, 1, RecapLabelFadeSeconds));
  co_await recapCardController->FlipCards(hand, true, true);
  co_await Engine::Delay(RecapPauseMilliseconds);
  if (!session_->Current(showing)) co_return;

  std::vector<Engine::Task<void>> flights;
  int started = 0;
  for (GameCard* card : recapCardController->GetGameCards(hand)) {
    if (card == nullptr || !ScoredWith(slot, card->Card)) continue;
    // The counter moves only for cards that fly: in Kc Qs Kd Jd Kh with the Kings scored, the
    // delays are 0, 0.1 and 0.2 s, and the Queen and the Jack leave no gap.
    flights.push_back(MoveCardToScoreItem(*card, *scoreItem, RecapFlightGapSeconds * static_cast<float>(started++)));
  }
  // The copies hang under the screen and not under this container, so they stay visible while it
  // fades. WhenAll waits for the slowest: a third card lands about 1.05 s in, well after the
  // half-second fade.
  flights.push_back(Fade(*recapContainer, 0, RecapFadeSeconds));
  flights.push_back(Engine::Delay(RecapFadeOutMilliseconds));
  co_await Engine::WhenAll(std::move(flights));
  if (!session_->Current(showing)) co_return;
  recapContainer->GetNode().SetActive(false);

  // The total shown holds the turn's bonus; it counts without it until the bonus itself lands.
  std::vector<Engine::Task<void>> scoring;
  // With 290 points before, a slot of 160 and a bonus of 350, the total first counts to 450 and
  // reaches 800 when the bonus animation lands.
  scoring.push_back(scoringFlow_->BeginScoringAnimation(opponentId, slot, -bonusPoints));
  const PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora != nullptr && PellmoraGameManager::IsTopScore(slot.type())) {
    std::int32_t faceTotal = 0;
    std::int32_t bonus = 0;
    PellmoraGameManager::CalculateScore(pellmora->GetSubmittedScores(opponentId, matchId_), faceTotal, bonus, true);
    // The ball flies while the upper total is below the threshold, or when this very turn earned
    // the bonus. A total that got there without bonus points sends none.
    if (faceTotal < PellmoraGameManager::BonusScoreThreshold || bonusPoints > 0)
      scoring.push_back(scoringFlow_->BeginFlyingBallAnimation(opponentId, slot, SlotScoringFlow::BallDelaySeconds));
  }
  co_await Engine::WhenAll(std::move(scoring));
  if (!session_->Current(showing)) co_return;
  if (bonusPoints > 0) {
    co_await scoringFlow_->BeginBonusScoreAnimation(opponentId, 0);
    if (!session_->Current(showing)) co_return;
  }
  opponentScoreBoard->UpdateScores(false);
  opponentScoreBoard->RefreshTotalScore(0);
}

Engine::Task<void> GameScreenView_TurnBased::MoveCardToScoreItem(GameCard& gameCard, GameScoreBoardItem& scoreItem,
                                                                 float startDelay) {
  Engine::Node& screen = GetNode();
  // Held as Refs, since the screen may destroy the copy during a wait; the two reference
  // parameters are used only before the first wait.
  const Engine::Ref<Engine::Node> copy = Engine::Node::Clone(gameCard.GetNode(), &screen, true);
  // A picture of the card in flight: it takes no taps.
  copy->GetOrAddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
  const Engine::Ref<Engine::Node> item = scoreItem.GetNode();
  // Hidden only after the clone is taken, so that the copy itself starts out visible.
  gameCard.GetNode().SetActive(false);
  // Whole milliseconds: 0.1 s becomes 100, and the first card's 0 skips the wait so that it leaves
  // at once.
  const int delayMilliseconds = static_cast<int>(startDelay * 1000);
  if (delayMilliseconds > 0) co_await Engine::Delay(delayMilliseconds);
  // The screen cleared its recap meanwhile.
  if (!copy || !item) co_return;
  co_await FlyToCentre(*copy, *item, screen);
  // Tested again, because HideRecap may have destroyed the copy during its flight.
  if (copy) Engine::Object::Destroy(copy.Get());
}

}  // namespace Vevidu::Game
