/*
 * Takes a tapped slot from the first check to its recorded or submitted score and plays the
 * animations between. BeginScoreSelected asks ChooseScore whether the tap counts, lets
 * StartScoring lock the screen and pause the clock, then follows the classic or the turn-based
 * path. Both paths run the flying score and, for some slots, a flying ball side by side and wait
 * for both. The playerId overloads of the animations work on either player's board and fly copies,
 * while the classic ones use the item and the ball themselves.
 */
#include "match/screen/SlotScoringFlow.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/commands/MatchPlayerTurnScoredCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/GameCardController.h"
#include "match/screen/GameScoreBoard.h"
#include "match/screen/GameScoreBoardItem.h"
#include "match/screen/IInterstitialPlanner.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchControlBar.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "schema/game/match/PlayerTurnScore.h"
#include "schema/game/match/PlayerTurnState.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr Engine::Vec2 kOrigin{0, 0};
constexpr float kLabelPulseScale = 1.2F;
constexpr float kPulseSeconds = 0.5F;
constexpr float kFlySeconds = 0.5F;
// The delay of 0.4 plus the shrink of 0.1 ends exactly with the flight of 0.5, so a label vanishes
// as it lands. Change the three together.
constexpr float kShrinkDelaySeconds = 0.4F;
constexpr float kShrinkSeconds = 0.1F;
constexpr float kBallGrowSeconds = 0.25F;
constexpr float kBonusGrowScale = 1.3F;
constexpr float kBonusGrowSeconds = 0.15F;
constexpr int kBonusHoldMilliseconds = 500;

// A missing service becomes an exception here, so callers can use the reference unchecked.
PellmoraGameManager& Pellmora() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) throw std::logic_error("Scoring a slot needs the match-play service");
  return *pellmora;
}

PellmoraMatchHandler& HandlerOf(IMatchPlayScreen& screen) {
  PellmoraMatchHandler* handler = screen.MatchHandler();
  if (handler == nullptr) throw std::logic_error("Scoring a slot needs the screen's match handler");
  return *handler;
}

// Without a player the answer is 0, the same as the default variant, and callers treat 0 as the
// experiment being off.
std::int32_t Variant(const std::string& experiment) {
  const Player* player = GameState::Player();
  return player != nullptr ? player->GetExperimentVariant(experiment, 0) : 0;
}

GameScoreBoardItem& ItemOf(const GameScoreBoard& board, game::ScoreType type) {
  GameScoreBoardItem* item = board.GetItem(type);
  if (item == nullptr) throw std::logic_error("The score board has no slot " + GameScoreBoardItem::ScoreTypeName(type));
  return *item;
}

Engine::Node& TotalLabelOf(const GameScoreBoard& board) {
  TextLabel* label = board.ScoreLabel();
  if (label == nullptr) throw std::logic_error("The score board shows no total");
  return label->GetNode();
}

// CalculateScore fills two totals; the bonus is dropped because the ball's limit is measured on
// the face total alone.
std::int32_t FaceTotal(const PellmoraGameManager::Scores& scores) {
  std::int32_t face = 0;
  std::int32_t bonus = 0;
  PellmoraGameManager::CalculateScore(scores, face, bonus, true);
  return face;
}

// The tween handles stay here, so that a waiting frame holds only the
// completion and is freed when the screen goes mid-tween.
Engine::Task<bool> FlyOntoParent(Engine::Node& node) {
  // Runs beside the sequence instead of in it, and its delay holds it back until the last tenth of
  // a second of the flight.
  Engine::PropertyTweens::Scale(node, 0, kShrinkSeconds).SetEase(Engine::Ease::InCubic).Delay(kShrinkDelaySeconds);
  Engine::Sequence sequence = Engine::Tweens::CreateSequence();
  // Moving to anchored position 0 brings the node onto its parent, so the caller must already have
  // put it under its destination. The different easing of the two axes bends the path into a
  // curve.
  sequence.Append(Engine::PropertyTweens::AnchorPosX(node, 0, kFlySeconds).SetEase(Engine::Ease::InSine))
      .Join(Engine::PropertyTweens::AnchorPosY(node, 0, kFlySeconds).SetEase(Engine::Ease::OutSine));
  return sequence.Completion();
}

Engine::Task<bool> Pulse(Engine::Node& node) {
  // Jumps to the larger scale at once and then eases back to 1, so the pulse has no growing phase.
  node.Rect().SetLocalScale({kLabelPulseScale, kLabelPulseScale, 1});
  return Engine::PropertyTweens::Scale(node, 1, kPulseSeconds).Completion();
}

Engine::Task<bool> FlyBall(Engine::Node& ball, Engine::Vec2 landing) {
  Engine::Sequence sequence = Engine::Tweens::CreateSequence();
  // Three stages in a row: grow for 0.25 seconds, fly for 0.5 with both axes together, shrink for
  // 0.25, so the ball is gone after one second.
  sequence.Append(Engine::PropertyTweens::Scale(ball, 1, kBallGrowSeconds).SetEase(Engine::Ease::OutElastic))
      .Append(Engine::PropertyTweens::AnchorPosX(ball, landing.x, kFlySeconds).SetEase(Engine::Ease::InOutCubic))
      .Join(Engine::PropertyTweens::AnchorPosY(ball, landing.y, kFlySeconds).SetEase(Engine::Ease::InOutSine))
      .Append(Engine::PropertyTweens::Scale(ball, 0, kBallGrowSeconds).SetEase(Engine::Ease::InCubic));
  return sequence.Completion();
}

// Puts `node` at the anchor's origin, then under `parent` where it shows on screen.
void PlaceAt(Engine::Node& node, Engine::Node& anchor, Engine::Node& parent) {
  // The position is zeroed while the node is still a child of the anchor. The second move then
  // keeps the place on screen; zeroing after it would put the node at the new parent's origin
  // instead.
  node.SetParent(&anchor, false);
  node.Rect().SetAnchoredPosition(kOrigin);
  node.SetParent(&parent, true);
}

// A copy of the label under the board's total, where the label shows; it
// lands on the total, which then counts the offset and pulses.
Engine::Task<void> FlyIntoTotal(GameScoreBoard& board, const Engine::Node& label, int scoreOffset) {
  Engine::Node& total = TotalLabelOf(board);
  Engine::Node& copy = Engine::Node::Clone(label, &total, true);
  copy.SetActive(true);
  co_await FlyOntoParent(copy);
  Engine::Object::Destroy(&copy);
  // Refreshed only after the copy has landed, so the number changes at the moment of contact.
  board.RefreshTotalScore(scoreOffset);
  co_await Pulse(total);
}

Engine::Task<void> Wait(float seconds) {
  // Fractions of a millisecond are cut off, and a zero or negative delay goes on without
  // suspending.
  const int milliseconds = static_cast<int>(seconds * 1000);
  if (milliseconds > 0) co_await Engine::Delay(milliseconds);
}

}  // namespace

void SlotScoringFlow::EndShowing() {
  // The old scope is ended before it is replaced. A reference obtained earlier from Flows() is
  // dangling after this, so fetch it anew for each showing.
  flows_->End();
  flows_ = std::make_unique<Engine::FlowScope>();
}

void SlotScoringFlow::OnScoreSelected(game::ScoreType scoreType) {
  // The tap handler cannot wait for the task, so a fault that BeginScoreSelected rethrows ends up
  // with WrapErrors.
  Common::TaskExtensions::WrapErrors(BeginScoreSelected(scoreType));
}

bool SlotScoringFlow::ChooseScore(game::ScoreType scoreType, game::PlayerTurnScore& score) {
  const MatchPlayState& state = screen_.PlayState();
  // Input is off while a draw or a slot animates; a tap that still arrives is dropped.
  if (screen_.MatchHandler() == nullptr || state.isDrawAnimating || state.isScoringAnimating) return false;
  const std::string tag = TutorialTagPrefix + GameScoreBoardItem::ScoreTypeName(scoreType);
  // While a tutorial runs, only the slot it is waiting for can be scored; the tag is the prefix
  // followed by the slot's type name.
  if (state.isTutorialActive && state.continueTutorialTag != tag) return false;

  PellmoraGameManager& pellmora = Pellmora();
  if (turnBased_) {
    // A slot filled in an earlier turn is never scored again.
    if (pellmora.GetSubmittedScoresDic(screen_.PlayerScoreBoard().PlayerId(), screen_.MatchId()).Contains(scoreType))
      return false;
  } else {
    // The test belongs to the same command that ScoreClassic later enqueues, so a refused slot is
    // dropped before any sound or animation. The handler was checked for null above.
    if (MatchPlayerTurnScoredCommand::WhyScoreIsRefused(*HandlerOf(screen_).PlayerTurnState(), scoreType)) return false;
  }

  const ScoreMap possible = pellmora.GetPossibleScores(screen_.MatchId());
  if (const game::PlayerTurnScore* found = possible.Find(scoreType)) {
    score = *found;
  } else {
    // Clearing first leaves the points at 0, so a slot the hand does not fit becomes a scratch.
    score.Clear();
    score.set_type(scoreType);
  }
  // Kept last because it can start a tutorial. It is asked only for a slot worth nothing, and if
  // the tutorial does start, this tap is not scored.
  return !(score.score() == 0 && screen_.TryStartNoPointsTutorial());
}

void SlotScoringFlow::StartScoring(const game::PlayerTurnScore& score) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(score.score() > 0 ? ScoredSound : ScratchSound);
  // From here ChooseScore turns away further taps, even one that gets past the disabled input.
  screen_.PlayState().isScoringAnimating = true;
  screen_.ToggleInput(false);
  // ScoreClassic resumes the clock at its end, or BeginScoreSelected does after a fault; a
  // submitted turn leaves it paused.
  HandlerOf(screen_).PauseTurn();
  screen_.CardController().SetTapToHoldVisibility(false, true);
  screen_.ActiveControlBar().SetDrawButtonVisibilty(false);
}

Engine::Task<void> SlotScoringFlow::BeginScoreSelected(game::ScoreType scoreType) {
  game::PlayerTurnScore score;
  // A tap that is turned away leaves before StartScoring, so there is no lock or pause to undo.
  if (!ChooseScore(scoreType, score)) co_return;
  StartScoring(score);
  // Not an RAII guard: a scoring abandoned with its showing must not touch the screen again.
  try {
    screen_.TryProgressTutorial(TutorialTagPrefix + GameScoreBoardItem::ScoreTypeName(scoreType));
    if (turnBased_) {
      co_await ScoreTurnBased(std::move(score));
    } else {
      co_await ScoreClassic(std::move(score));
    }
  } catch (...) {
    screen_.PlayState().isScoringAnimating = false;
    screen_.ToggleInput(true);
    // The classic clock runs again as after a slot; the turn-based one is left to the turn's end.
    if (PellmoraMatchHandler* handler = screen_.MatchHandler(); handler != nullptr && !turnBased_)
      handler->ResumeTurn();
    throw;
  }
}

Engine::Task<void> SlotScoringFlow::ScoreClassic(game::PlayerTurnScore score) {
  // Recorded before anything is drawn, because the board refresh, the slot count and the face
  // total below all rely on the new slot being in the turn state.
  co_await game::Enqueue(MatchPlayerTurnScoredCommand::Create(screen_.MatchId(), score));
  if (score.score() > 0) co_await PellmoraMatchHandler::SubmitScoreAchievements(score);
  if (IStats* stats = ServiceLocator::Stats()) {
    stats->Count(
        HandlerOf(screen_).IsFtueMatch() ? StatsAction::ftue_scored : StatsAction::scored,
        {{StatsProp::type, GameScoreBoardItem::ScoreTypeName(score.type())}, {StatsProp::points, score.score()}});
  }
  GameScoreBoard& board = screen_.PlayerScoreBoard();
  board.UpdateScores(true);

  const MaybeOwned<game::PlayerTurnState> turn = HandlerOf(screen_).PlayerTurnState();
  // Counts the slot just recorded, so the sixth slot of a card gives 6 here.
  const int scored = turn->scores_size();
  if (score.score() > 0) {
    std::vector<Engine::Task<void>> animations;
    animations.push_back(BeginScoringAnimation(score.type()));
    // The face total already includes this slot, so its points are taken off to get the total
    // before it. A total of 460 with a slot of 20 gives 440, and the ball flies; 475 with a slot
    // of 15 gives 460, over the limit of 449, and it does not.
    if (PellmoraGameManager::IsTopScore(score.type()) &&
        FaceTotal(turn->scores()) - score.score() <= BallFaceTotalLimit) {
      animations.push_back(BeginFlyingBallAnimation(score.type(), BallDelaySeconds));
    }
    co_await Engine::WhenAll(std::move(animations));
  }
  co_await ShowTutorialRulesPage();
  // Tested for equality, so the prompt is due after that one slot and not after the later ones.
  if (scored == MidMatchSlots && Variant(MidMatchExperiment) != 0) {
    co_await ShowMidMatchPrompt();
  }

  // With the card full no new hand follows, so the draw button and the tap-to-hold hint stay
  // hidden.
  if (scored >= SlotsPerCard) {
    // The turn's end takes over with the clock still paused.
    screen_.ToggleInput(true);
    screen_.SubmitTurn(false);
    co_return;
  }
  GameCardController& cards = screen_.CardController();
  // Awaited before the draw button and the input come back, so that the player cannot draw while
  // the cards are still moving.
  co_await cards.MoveCardsForReshuffle();
  cards.SetTapToHoldVisibility(true, true);
  MatchControlBar& bar = screen_.ActiveControlBar();
  bar.SetDrawButtonVisibilty(true);
  bar.UpdateDrawButton();
  board.UpdateScores(false);
  screen_.PlayState().isScoringAnimating = false;
  screen_.ToggleInput(true);
  HandlerOf(screen_).ResumeTurn();
}

Engine::Task<void> SlotScoringFlow::ScoreTurnBased(game::PlayerTurnScore score) {
  GameScoreBoard& board = screen_.PlayerScoreBoard();
  const std::int64_t me = board.PlayerId();
  board.UpdateScores(true);
  if (score.score() < 1) {
    // A scratch has no points to fly, so the slot is just filled and neither the total nor the
    // bonus is animated.
    ItemOf(board, score.type()).Set(nullptr, true);
  } else {
    std::vector<Engine::Task<void>> animations;
    // The score is not submitted until the end of this method, so its total goes along as an
    // offset for the board to count. The classic path passes 0, having recorded its slot
    // beforehand.
    animations.push_back(BeginScoringAnimation(me, score, game::TotalScore(score)));
    // Nothing is subtracted here, unlike in ScoreClassic: the submitted scores do not contain this
    // slot yet, so their face total is already the one before it.
    if (PellmoraGameManager::IsTopScore(score.type()) &&
        FaceTotal(Pellmora().GetSubmittedScores(me, screen_.MatchId())) <= BallFaceTotalLimit) {
      animations.push_back(BeginFlyingBallAnimation(me, score, BallDelaySeconds));
    }
    co_await Engine::WhenAll(std::move(animations));
    std::int32_t bonusPoints = 0;
    Pellmora().CalculateTurnScore(screen_.MatchId(), me, score, bonusPoints);
    // Starts only after the score and the ball have both finished, so two labels never land on the
    // total at once.
    if (bonusPoints > 0) co_await BeginBonusScoreAnimation(me, PellmoraGameManager::BonusScorePoints);
  }
  co_await ShowTutorialRulesPage();
  screen_.PlayState().isScoringAnimating = false;
  screen_.ToggleInput(true);
  // Not awaited: the cards travel back while the turn is being submitted.
  Common::TaskExtensions::WrapErrors(screen_.CardController().MoveAllCardsBackToDeck());
  // The turn's end takes over with the clock still paused.
  screen_.SubmitTurn(std::move(score), false);
}

Engine::Task<void> SlotScoringFlow::ShowTutorialRulesPage() {
  const MatchPlayState& state = screen_.PlayState();
  // Pages belong to the main tutorial alone, and a nonzero variant of the experiment suppresses
  // them.
  if (!state.isTutorialActive || state.tutorialFlag != MainTutorialFlag || Variant(NoTutorialPopupExperiment) != 0) {
    co_return;
  }
  Engine::Task<bool> (*page)() = nullptr;
  // A step without a page returns before the input is touched.
  switch (state.tutorialStep) {
    case ScoreRulesStep: page = &FtueRulesDialog::DisplayScoreRules; break;
    case ComboRulesStep: page = &FtueRulesDialog::DisplayComboRules; break;
    case MajorHandRulesStep: page = &FtueRulesDialog::DisplayMajorHandRules; break;
    default: co_return;
  }
  // The scoring flag stays set until the page is closed, so the tutorial's next step waits for it.
  screen_.ToggleInput(true);
  co_await page();
  // Locked again for the rest of the scoring; both callers unlock it themselves when they are
  // done.
  screen_.ToggleInput(false);
}

Engine::Task<void> SlotScoringFlow::ShowMidMatchPrompt() {
  if (planner_ == nullptr) co_return;
  std::shared_ptr<InterstitialResult> prompt = planner_->GetMatchMiddlePrompt(MidMatchContext);
  // A null prompt means there is nothing to show, and the scoring goes straight on.
  if (prompt != nullptr) co_await planner_->Display(std::move(prompt), true);
}

// Every id other than the local player's leads to the opponent's board, and a screen without one
// throws.
GameScoreBoard& SlotScoringFlow::BoardOf(std::int64_t playerId) {
  GameScoreBoard& player = screen_.PlayerScoreBoard();
  if (playerId == player.PlayerId()) return player;
  GameScoreBoard* opponent = screen_.OpponentScoreBoard();
  if (opponent == nullptr) throw std::logic_error("The screen has no board of player " + std::to_string(playerId));
  return *opponent;
}

Engine::Task<void> SlotScoringFlow::BeginScoringAnimation(game::ScoreType scoreType) {
  GameScoreBoard& board = screen_.PlayerScoreBoard();
  GameScoreBoardItem& item = ItemOf(board, scoreType);
  co_await item.PlayScoreAnimation();
  Engine::Node* label = item.FlyingScoreLabel();
  if (label == nullptr) throw std::logic_error("The slot has no flying score label");
  // The offset is 0 because the slot is already in the recorded scores.
  co_await FlyIntoTotal(board, *label, 0);
}

// The score is taken by value so that it lives in the coroutine's frame: item.Set is given its
// address, and the caller's object may be gone after the first suspension.
Engine::Task<void> SlotScoringFlow::BeginScoringAnimation(std::int64_t playerId, game::PlayerTurnScore score,
                                                          int scoreOffset) {
  GameScoreBoard& board = BoardOf(playerId);
  GameScoreBoardItem& item = ItemOf(board, score.type());
  // Filled before cloning, so the copy shows the new score as well.
  item.Set(&score, true);
  auto& group = item.GetNode().GetOrAddComponent<Engine::CanvasGroup>();
  group.alpha = 0;
  // The copy plays the animation in the item's place while the item stays hidden. It sits
  // on the item's board, which scales it as it scales the item: the animation sets the
  // copy's own scale outright, so under any other parent it would show the slot unscaled.
  Engine::Node& itemCopy = Engine::Node::Clone(item.GetNode(), item.GetNode().Parent(), true);
  auto* copiedItem = itemCopy.GetComponent<GameScoreBoardItem>();
  // The clone was taken while the item's alpha was 0, so the copy needs its own alpha set back to
  // be seen.
  if (auto* copiedGroup = itemCopy.GetComponent<Engine::CanvasGroup>()) {
    copiedGroup->alpha = 1;
    // A picture of the slot: taps go to the slot beneath.
    copiedGroup->blocksRaycasts = false;
  }
  co_await copiedItem->PlayScoreAnimation();
  Engine::Node* copiedLabel = copiedItem->FlyingScoreLabel();
  if (copiedLabel == nullptr) throw std::logic_error("The slot has no flying score label");
  // The label belongs to the item's copy, so it is cloned out under the total before that copy is
  // destroyed. The real slot reappears right after, with no wait between, so the slot does not
  // blink.
  Engine::Node& labelCopy = Engine::Node::Clone(*copiedLabel, &TotalLabelOf(board), true);
  Engine::Object::Destroy(&itemCopy);
  group.alpha = 1;
  labelCopy.SetActive(true);
  co_await FlyOntoParent(labelCopy);
  Engine::Object::Destroy(&labelCopy);
  board.RefreshTotalScore(scoreOffset);
  co_await Pulse(TotalLabelOf(board));
}

Engine::Task<void> SlotScoringFlow::BeginFlyingBallAnimation(game::ScoreType scoreType, float delay) {
  co_await Wait(delay);
  GameScoreBoard& board = screen_.PlayerScoreBoard();
  Engine::Node* ball = screen_.FlyingBall();
  Engine::Node* marker = ItemOf(board, scoreType).FlyingBallMarker();
  Engine::Node* target = screen_.FlyingBallToMarker();
  if (ball == nullptr || marker == nullptr || target == nullptr) throw std::logic_error("The ball has no way to fly");
  // Under the target the landing point is simply the origin, which is what FlyBall gets below.
  PlaceAt(*ball, *marker, *target);
  // Set to nothing before the ball is activated, since FlyBall begins by growing it to full size.
  ball->Rect().SetLocalScale({0, 0, 1});
  ball->SetActive(true);
  co_await FlyBall(*ball, kOrigin);
  board.SetTopScore(true, nullptr);
  // The screen's own ball is only hidden, ready for the next slot.
  ball->SetActive(false);
}

Engine::Task<void> SlotScoringFlow::BeginFlyingBallAnimation(std::int64_t playerId, game::PlayerTurnScore score,
                                                             float delay) {
  co_await Wait(delay);
  GameScoreBoard& board = BoardOf(playerId);
  Engine::Node* ball = screen_.FlyingBall();
  Engine::Node* marker = ItemOf(board, score.type()).FlyingBallMarker();
  // Taken from the board and not from the screen, so each player's ball lands at that player's own
  // marker.
  Engine::Node* target = board.flyingBallToMarker.Get();
  if (ball == nullptr || marker == nullptr || target == nullptr) throw std::logic_error("The ball has no way to fly");
  Engine::Node& screen = screen_.ScreenNode();
  Engine::Node& copy = Engine::Node::Clone(*ball, &screen, false);
  // Placed on the target first just to read the landing point in the screen node's coordinates,
  // then moved to the slot's marker to start. Both placements use the same parent, which makes the
  // two positions comparable.
  PlaceAt(copy, *target, screen);
  const Engine::Vec2 landing = copy.Rect().AnchoredPosition();
  PlaceAt(copy, *marker, screen);
  copy.Rect().SetLocalScale({0, 0, 1});
  copy.SetActive(true);
  co_await FlyBall(copy, landing);
  const bool local = playerId == screen_.PlayerScoreBoard().PlayerId();
  // The local player's score is not submitted while this plays, so it is handed to the board
  // directly; the opponent's board gets null.
  board.SetTopScore(true, local ? &score : nullptr);
  Engine::Object::Destroy(&copy);
}

Engine::Task<void> SlotScoringFlow::BeginBonusScoreAnimation(std::int64_t playerId, int scoreOffset) {
  GameScoreBoard& board = BoardOf(playerId);
  TextLabel* progress = board.topScoreProgressLabel.Get();
  if (progress == nullptr) throw std::logic_error("The score board shows no bonus progress");
  // Cloned before the original is hidden, so the copy takes over in the same place and the
  // progress label seems to lift off the board.
  Engine::Node& copy = Engine::Node::Clone(progress->GetNode(), &TotalLabelOf(board), true);
  progress->GetNode().SetActive(false);
  copy.SetActive(true);
  // Not awaited: the growth takes 0.15 seconds and is over well within the hold of 500
  // milliseconds, so it cannot clash with the shrinking in FlyOntoParent.
  Engine::PropertyTweens::Scale(copy, kBonusGrowScale, kBonusGrowSeconds).SetEase(Engine::Ease::OutQuad);
  if (StateSwitch* state = board.topScoreProgressStateSwitch.Get()) state->SetState(GameScoreBoard::TopScoreComplete);
  co_await Engine::Delay(kBonusHoldMilliseconds);
  co_await FlyOntoParent(copy);
  Engine::Object::Destroy(&copy);
  board.RefreshTotalScore(scoreOffset);
  co_await Pulse(TotalLabelOf(board));
}

}  // namespace Vevidu::Game
