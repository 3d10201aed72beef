/*
 * Runs scripted tutorials over a match as coroutines. RunTutorial reads the step to show from a
 * player flag, shows the matching state, waits for the step to be done, then stores the next
 * step's number. The main tutorial adds OnStep, which locks cards and places pointing hands, while
 * the no-points one just waits for taps. Progress comes in through TryProgressTutorial, which
 * resolves the promise the loop waits on. Attach must come first, and Stop ends a run by moving
 * run_ on, which suspended coroutines check when they resume.
 */
#include "match/screen/MatchTutorial.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/TapHint.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCard.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/SkipTutorialDialog.h"
#include "match/screen/SlotScoringFlow.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using game::CardValue;

// One step of the main tutorial's script: what it waits for and where its hands point.
struct ScriptStep {
  // Hold is finished by OnStep itself, which polls the hand until the cards match. Draw and Slot
  // only set a tag and leave RunTutorial waiting for TryProgressTutorial to bring that tag.
  enum class Kind { Hold, Draw, Slot };
  int step;
  Kind kind;
  // A value listed once unlocks every hand card of that value, so {Ten} is enough when three Tens
  // are to be held.
  std::vector<CardValue> tappable;
  // Duplicates count here: step 3 lists Ten three times and is not done with two held.
  std::vector<CardValue> held;
  // Read for Slot steps only; the default lets the other entries leave it out.
  game::ScoreType slot = game::Tens;
};

// Tens first, then a full house of Jacks and Queens, then five of a kind of
// Aces with a Joker; a step not listed waits for a continue tap.
const std::vector<ScriptStep>& MainScript() {
  using K = ScriptStep::Kind;
  static const std::vector<ScriptStep> script = {
      {1, K::Hold, {game::Ten}, {game::Ten, game::Ten}},
      {2, K::Draw, {}, {}},
      {3, K::Hold, {game::Ten}, {game::Ten, game::Ten, game::Ten}},
      {4, K::Draw, {}, {}},
      {5, K::Slot, {}, {}, game::Tens},
      {6, K::Hold, {game::Jack, game::Queen}, {game::Jack, game::Jack, game::Queen, game::Queen}},
      {7, K::Draw, {}, {}},
      {9, K::Slot, {}, {}, game::FullHouse},
      {10, K::Hold, {game::Ace}, {game::Ace, game::Ace, game::Ace}},
      {11, K::Draw, {}, {}},
      {12, K::Hold, {game::Ace, game::Joker}, {game::Ace, game::Ace, game::Ace, game::Joker}},
      {13, K::Draw, {}, {}},
      {14, K::Slot, {}, {}, game::FiveOfAKind},
  };
  return script;
}

const ScriptStep* ScriptFor(int step) {
  for (const ScriptStep& entry : MainScript()) {
    if (entry.step == step) return &entry;
  }
  return nullptr;
}

// A missing player reads as the default. The start checks pass 0, so an unset flag lets a tutorial
// begin; the loop passes 1, so it begins at the first step. A negative value means finished or
// skipped.
std::int32_t PlayerFlag(const std::string& flag, std::int32_t defaultValue) {
  const Player* player = GameState::Player();
  return player != nullptr ? player->GetFlag(flag, defaultValue) : defaultValue;
}

void Count(StatsAction action, const StatsProperties& properties) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, properties);
}

std::string StepName(int step) { return MatchTutorial::StepPrefix + std::to_string(step); }

// Exactly the multiset `target` is held; cards not held do not count.
bool HoldsExactly(const std::vector<GameCard*>& cards, std::vector<CardValue> target) {
  // Each held card uses up one entry of the target. With {Ten, Ten} and two Tens held the target
  // empties and the result is true; a third held Ten finds no entry and gives false, and a single
  // one leaves an entry over, also false. An empty target matches only when nothing is held.
  for (const GameCard* card : cards) {
    if (card == nullptr || !card->IsHeld) continue;
    const auto found = std::find(target.begin(), target.end(), card->Card.value());
    if (found == target.end()) return false;
    target.erase(found);
  }
  return target.empty();
}

// The pages' answer is of no use to the screen.
Engine::Task<void> AnswerDropped(Engine::Task<bool> dialog) { co_await dialog; }

}  // namespace

// The screen is kept as a plain pointer and not owned, so it must outlive its use here. Until it
// is set, the starts and the progress calls do nothing.
void MatchTutorial::Attach(IMatchPlayScreen& screen, std::function<void()> backToLobby) {
  screen_ = &screen;
  backToLobby_ = std::move(backToLobby);
}

void MatchTutorial::Stop() {
  // Moved on before the promise is resolved below, since the waiting loop may resume at once and
  // must already see that its run is over.
  ++run_;
  if (screen_ != nullptr) {
    MatchPlayState& state = screen_->PlayState();
    // The cards are touched only while a tutorial has them; the screen may be going.
    if (state.isTutorialActive) CleanUpTutorial();
    state.isTutorialActive = false;
    state.continueTutorialTag.clear();
  }
  // The loop waiting on it resumes, finds its run over and ends.
  if (continueTutorialPromise_) {
    Engine::Promise<bool> promise = *continueTutorialPromise_;
    continueTutorialPromise_.reset();
    promise.TrySetResult(false);
  }
  // Catches hands left when there was no screen or no active tutorial; after CleanUpTutorial the
  // list is already empty.
  for (const Engine::Ref<Engine::Node>& hand : tutorialHandInstances_) {
    if (hand) Engine::Object::Destroy(hand.Get());
  }
  tutorialHandInstances_.clear();
  HideLayer();
}

void MatchTutorial::HideLayer() {
  for (StateSwitch* states : {mainTutorialStateSwitch.Get(), noPointsTutorialStateSwitch.Get()}) {
    if (states != nullptr) states->GetNode().SetActive(false);
  }
  GetNode().SetActive(false);
}

// True means the tutorial was launched, not that it has ended. A call while one is active returns
// false and leaves its layer showing.
bool MatchTutorial::TryStartTutorial() {
  if (screen_ == nullptr || screen_->PlayState().isTutorialActive) return false;
  for (StateSwitch* states : {mainTutorialStateSwitch.Get(), noPointsTutorialStateSwitch.Get()}) {
    if (states != nullptr) states->GetNode().SetActive(false);
  }
  const PellmoraMatchHandler* handler = screen_->MatchHandler();
  if (PlayerFlag(MainTutorialFlag, 0) >= 0 && handler != nullptr && handler->IsFtueMatch()) {
    Common::TaskExtensions::WrapErrors(RunMainTutorial());
    return true;
  }
  GetNode().SetActive(false);
  return false;
}

bool MatchTutorial::TryStartNoPointsTutorial() {
  if (screen_ == nullptr || screen_->PlayState().isTutorialActive) return false;
  if (PlayerFlag(NoPointsTutorialFlag, 0) < 0) return false;
  // Without callbacks no step sets a tag, so any progress tag moves this tutorial on.
  Common::TaskExtensions::WrapErrors(RunTutorial(noPointsTutorialStateSwitch.Get(), NoPointsTutorialFlag, {}, {}));
  return true;
}

Engine::Task<void> MatchTutorial::RunMainTutorial() {
  co_await RunTutorial(
      mainTutorialStateSwitch.Get(), MainTutorialFlag, [this](int step) { return OnStep(step); },
      [this](int step) { return OnStepComplete(step); });
}

// Progress lives in the flag, so a tutorial broken off resumes at its stored step. With 14 states,
// finishing step 14 stores 15; the next pass finds 15 > 14, stores -1 and ends. A null switch
// counts as zero steps and is recorded as finished on the first pass.
Engine::Task<void> MatchTutorial::RunTutorial(StateSwitch* stateSwitch, std::string flag, OnStepDelegate stepCallback,
                                              OnStepCompleteDelegate stepCompleteCallback) {
  if (screen_ == nullptr) co_return;
  // Stop may be called during any wait, so this is compared after each one. An overtaken run
  // returns without touching the layer, which Stop has already hidden.
  const int run = run_;
  MatchPlayState& state = screen_->PlayState();
  state.isTutorialActive = true;
  state.tutorialFlag = flag;
  if (PellmoraMatchHandler* handler = screen_->MatchHandler()) handler->PauseTurn();
  GetNode().SetActive(true);
  if (stateSwitch != nullptr) stateSwitch->GetNode().SetActive(true);
  Count(StatsAction::ftue_start, {{StatsProp::id, flag}});

  const int steps = stateSwitch != nullptr ? static_cast<int>(stateSwitch->Objects.size()) : 0;
  bool completed = false;
  // A skip clears the active flag; the loop then ends without recording anything.
  while (state.isTutorialActive) {
    state.tutorialStep = PlayerFlag(flag, 1);
    if (state.tutorialStep > steps || state.tutorialStep < 1) {
      co_await game::Enqueue(SetFlagCommand::Create(flag, -1));
      if (!Current(run)) co_return;
      completed = true;
      break;
    }
    const int step = state.tutorialStep;
    if (stateSwitch != nullptr) stateSwitch->SetState(StepName(step));
    // Emptied before the callback, which may set the tag of its own step; an empty tag accepts
    // every request.
    state.continueTutorialTag.clear();
    bool done = false;
    if (stepCallback) {
      done = co_await stepCallback(step);
      if (!Current(run)) co_return;
    }
    if (!done) {
      // Made only once the callback has returned, so while a Hold step polls the hand, progress
      // requests find no promise and are refused.
      continueTutorialPromise_.emplace();
      const Engine::Task<bool> progressed = continueTutorialPromise_->GetTask();
      co_await progressed;
      if (!Current(run)) co_return;
      continueTutorialPromise_.reset();
    }
    // After a skip the flag already holds -1; going on would overwrite it with step + 1 and bring
    // the tutorial back.
    if (!state.isTutorialActive) break;
    Count(StatsAction::ftue_step, {{StatsProp::id, flag}, {StatsProp::step, step}});
    // Stored before the completion state is shown, so a player who leaves during it resumes at the
    // next step.
    co_await game::Enqueue(SetFlagCommand::Create(flag, step + 1));
    if (!Current(run)) co_return;
    if (stateSwitch != nullptr) stateSwitch->SetState(StepName(step) + CompleteSuffix);
    if (stepCompleteCallback) {
      co_await stepCompleteCallback(step);
      if (!Current(run)) co_return;
    }
  }

  // Reached by a finished and by a skipped tutorial; both give back the turn paused at the start.
  if (PellmoraMatchHandler* handler = screen_->MatchHandler()) handler->ResumeTurn();
  GetNode().SetActive(false);
  if (stateSwitch != nullptr) stateSwitch->GetNode().SetActive(false);
  if (completed) Count(StatsAction::ftue_complete, {{StatsProp::id, flag}});
  state.isTutorialActive = false;
}

// Taps closer together than ContinueTapSeconds are dropped, so a double tap does not pass two
// steps. Only an accepted tap restarts the interval.
void MatchTutorial::ProgressTutorial() {
  const double now = Engine::Clock::Main().RealtimeSinceStartupPrecise();
  if (lastContinueAt_ && now - *lastContinueAt_ < ContinueTapSeconds) return;
  if (TryProgressTutorial(ContinueTag)) lastContinueAt_ = now;
}

// Returns whether the waiting step was moved on. During step 2 the expected tag is the draw tag,
// so another tag is refused and the step stays.
bool MatchTutorial::TryProgressTutorial(const std::string& tag) {
  if (screen_ == nullptr || !continueTutorialPromise_) return false;
  const MatchPlayState& state = screen_->PlayState();
  if (!state.isTutorialActive) return false;
  if (!state.continueTutorialTag.empty() && state.continueTutorialTag != tag) return false;
  // The loop resumes inline; a second request before it waits again finds no promise.
  Engine::Promise<bool> promise = *continueTutorialPromise_;
  // Emptied before the result is set: the resumed loop may store the next step's promise here, and
  // a later reset would drop it.
  continueTutorialPromise_.reset();
  promise.TrySetResult(true);
  return true;
}

// True tells RunTutorial that the step is done, false that it must still wait for a progress
// request.
Engine::Task<bool> MatchTutorial::OnStep(int step) {
  // Locks the whole hand first; Draw, Slot and unlisted steps leave it so until CleanUpTutorial.
  SetClickableCards({});
  const ScriptStep* script = ScriptFor(step);
  if (script == nullptr) co_return false;
  MatchPlayState& state = screen_->PlayState();
  switch (script->kind) {
    case ScriptStep::Kind::Hold:
      SetClickableCards(script->tappable);
      co_await WaitForHeldCards(script->held);
      co_return true;
    case ScriptStep::Kind::Draw:
      if (drawBtnTutorialHandMarker) PlaceTutorialHand(*drawBtnTutorialHandMarker, false);
      state.continueTutorialTag = MatchDrawFlow::DrawTutorialTag;
      co_return false;
    case ScriptStep::Kind::Slot: {
      GameScoreBoardItem* item = screen_->PlayerScoreBoard().GetItem(script->slot);
      if (item != nullptr && item->tutorialHandMarker) PlaceTutorialHand(*item->tutorialHandMarker, false);
      state.continueTutorialTag = SlotScoringFlow::TutorialTagPrefix + GameScoreBoardItem::ScoreTypeName(script->slot);
      co_return false;
    }
  }
  co_return false;
}

Engine::Task<void> MatchTutorial::OnStepComplete(int /*step*/) {
  const int run = run_;
  CleanUpTutorial();
  // The next step is laid out on the settled hand.
  const MatchPlayState& state = screen_->PlayState();
  // SetClickableCards and WaitForHeldCards read the hand once as a step begins, so cards still
  // being dealt or scored would leave them with the wrong ones.
  while (Current(run) && state.isTutorialActive && (state.isDrawAnimating || state.isScoringAnimating)) {
    co_await Engine::Delay(PollMilliseconds);
  }
}

std::vector<GameCard*> MatchTutorial::HandCards() const {
  if (screen_ == nullptr) return {};
  PellmoraMatchHandler* handler = screen_->MatchHandler();
  if (handler == nullptr) return {};
  const MaybeOwned<game::PlayerTurnState> turn = handler->PlayerTurnState();
  return screen_->CardController().GetGameCards({turn->cards_hand().begin(), turn->cards_hand().end()});
}

void MatchTutorial::SetClickableCards(const std::vector<game::CardValue>& cardValues) {
  for (GameCard* card : HandCards()) {
    if (card == nullptr) continue;
    card->CanClick = false;
    if (std::find(cardValues.begin(), cardValues.end(), card->Card.value()) == cardValues.end()) continue;
    if (card->tutorialHandMarker) PlaceTutorialHand(*card->tutorialHandMarker, true);
    card->CanClick = true;
  }
}

void MatchTutorial::PlaceTutorialHand(Engine::Node& marker, bool moveToMarker) {
  if (!tutorialHandTemplate) return;
  Engine::Node& hand = Engine::Node::Clone(*tutorialHandTemplate, &marker, false);
  hand.Rect().SetAnchoredPosition({0, 0});
  // A marker stands on the card, the slot or the draw button it marks: the control the step waits a tap on.
  if (auto* hint = hand.GetComponent<Engine::TapHint>(); hint != nullptr && marker.Parent() != nullptr)
    hint->target = *marker.Parent();
  hand.SetActive(true);
  // A hand on a card moves with it; one on the draw button or a slot is drawn on the tutorial layer.
  if (!moveToMarker) hand.SetParent(&GetNode(), true);
  tutorialHandInstances_.emplace_back(hand);
}

// Also returns when the tutorial is skipped or stopped, without telling which; RunTutorial checks
// both afterwards.
Engine::Task<void> MatchTutorial::WaitForHeldCards(std::vector<game::CardValue> targetCardValues) {
  const int run = run_;
  const std::vector<GameCard*> cards = HandCards();
  const MatchPlayState& state = screen_->PlayState();
  while (Current(run) && state.isTutorialActive) {
    co_await Engine::Delay(PollMilliseconds);
    // Checked before the cards are read, as these are plain pointers gathered before the wait.
    if (!Current(run)) co_return;
    if (HoldsExactly(cards, targetCardValues)) co_return;
  }
}

void MatchTutorial::CleanUpTutorial() {
  if (screen_ != nullptr) {
    // Goes over all the controller's cards, not just the present hand, which may have changed
    // since the lock.
    for (GameCard* card : screen_->CardController().Instances()) {
      if (card != nullptr) card->CanClick = true;
    }
  }
  for (const Engine::Ref<Engine::Node>& hand : tutorialHandInstances_) {
    if (hand) Engine::Object::Destroy(hand.Get());
  }
  tutorialHandInstances_.clear();
}

void MatchTutorial::OnSkipTutorial() {
  if (screen_ == nullptr) return;
  Common::TaskExtensions::WrapErrors(BeginSkipTutorial(false, screen_->PlayState().tutorialFlag));
}

// True only when the player confirmed and the skip was recorded. The flag gets the same -1 as a
// finished tutorial, so it is not offered again.
Engine::Task<bool> MatchTutorial::BeginSkipTutorial(bool first, std::string tutorialFlag) {
  const int run = run_;
  const bool skip = co_await SkipTutorialDialog::Display(first);
  if (!skip || !Current(run)) co_return false;
  co_await game::Enqueue(SetFlagCommand::Create(tutorialFlag, -1));
  if (!Current(run)) co_return false;
  MatchPlayState& state = screen_->PlayState();
  Count(StatsAction::ftue_skipped, {{StatsProp::id, tutorialFlag}, {StatsProp::step, state.tutorialStep}});
  // Cleared before the promise is resolved, because the loop resumes at once and ends on this
  // value.
  state.isTutorialActive = false;
  if (continueTutorialPromise_) {
    Engine::Promise<bool> promise = *continueTutorialPromise_;
    continueTutorialPromise_.reset();
    promise.TrySetResult(true);
  }
  CleanUpTutorial();
  // Left to the end, when the flag is stored and the cards are unlocked.
  if (backToLobby_) backToLobby_();
  co_return true;
}

void MatchTutorial::OnHelpClicked() {
  if (screen_ == nullptr) return;
  Common::TaskExtensions::WrapErrors(screen_->OpenDialog(AnswerDropped(FtueRulesDialog::DisplayGameRules())));
}

}  // namespace Vevidu::Game
