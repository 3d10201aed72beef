/*
 * Fills a player's scorecard from the match-play service and the match's game state. Setup has to
 * come first, because the match and player ids it stores are the key to the later lookups. It
 * clears what an earlier showing left, then fills the slots, the top-section bar and the total,
 * which can afterwards be refreshed one by one. Slots are matched to scores by their score type,
 * and unset slot, label and switch references are skipped.
 */
#include "match/screen/GameScoreBoard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/match/player_match.pb.h"
#include "game/player/player.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/GameScoreBoardItem.h"
#include "services/social/matches/Match.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

PellmoraGameManager& Pellmora() {
  PellmoraGameManager* pellmora = ServiceLocator::Pellmora();
  if (pellmora == nullptr) throw std::logic_error("The score board needs the match-play service");
  return *pellmora;
}

// The hand can still make `type`: its own slot scores and is open, or an open
// slot carries it as a bonus.
bool CanStillMake(game::ScoreType type, const ScoreMap& possible, const ScoreMap& submitted) {
  const game::PlayerTurnScore* own = possible.Find(type);
  // A type that is submitted or scores 0 in its own slot can still come back as a bonus. With the
  // five of a kind slot used, an open slot whose possible score carries a five of a kind bonus
  // still gives true.
  if (own != nullptr && own->score() > 0 && !submitted.Contains(type)) return true;
  return std::any_of(possible.begin(), possible.end(), [&](const game::PlayerTurnScore& score) {
    return !submitted.Contains(score.type()) && score.has_bonus_score() && score.bonus_score().type() == type;
  });
}

}  // namespace

TextLabel* GameScoreBoard::ScoreLabel() const {
  for (const auto& label : scoreLabel) {
    TextLabel* text = label.Get();
    if (text != nullptr && text->GetNode().ActiveInHierarchy()) return text;
  }
  return nullptr;
}

Engine::RectTransform* GameScoreBoard::ScoreLabelRect() const {
  TextLabel* label = ScoreLabel();
  return label != nullptr ? &label->GetNode().Rect() : nullptr;
}

const game::MatchGameState* GameScoreBoard::MatchGameState() const {
  MaybeOwned<Services::Social::Match> match = Pellmora().GetMatch(matchId_);
  // A local match's view is made anew on each lookup; its state lives in the player record.
  return match ? match->DeserializedGameState() : nullptr;
}

// Without a player record the board counts as the opponent's, so it asks for no hand and offers no
// possible scores.
bool GameScoreBoard::IsPlayer() const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr && record->id() == playerId_;
}

bool GameScoreBoard::IsTurnBased() const {
  const game::MatchGameState* state = MatchGameState();
  return state != nullptr && state->enable_turn_based();
}

void GameScoreBoard::Init(std::function<void(game::ScoreType)> onScoreSelected) {
  for (const auto& item : items) {
    if (GameScoreBoardItem* slot = item.Get()) slot->OnScoreSelected = onScoreSelected;
  }
}

void GameScoreBoard::Setup(std::string matchId, std::int64_t playerId) {
  matchId_ = std::move(matchId);
  playerId_ = playerId;
  ClearScoringLeftovers();
  // Set here because the empty hand branch below never reaches SetSpecialScore. Without it, a
  // board used again would keep the highlight of its last match.
  if (StateSwitch* special = specialScoreStateSwitch.Get()) special->SetState(NoSpecialScore);
  // The turn state is asked for only on the local player's board. While that hand is empty every
  // slot is blank, submitted ones included, until UpdateScores runs.
  const bool emptyHand = IsPlayer() && Pellmora().GetPlayerTurnState(matchId_, nullptr)->cards_hand().empty();
  if (emptyHand) {
    SetScoresEmpty();
  } else {
    UpdateScores(false);
  }
  SetTopScore(false, nullptr);
  RefreshTotalScore(0);
}

void GameScoreBoard::ClearScoringLeftovers() {
  for (const auto& item : items) {
    if (auto* group = item ? item->GetNode().GetComponent<Engine::CanvasGroup>() : nullptr) group->alpha = 1;
  }
  // The copies are gathered first and destroyed after the walk, so the loop does not depend on
  // what destroying does to the child list. A copy is a child with a slot component that is not
  // among the board's own items.
  std::vector<Engine::Node*> slotCopies;
  for (Engine::Node* child : GetNode().Children()) {
    const auto* slot = child->GetComponent<GameScoreBoardItem>();
    const bool ownSlot = std::ranges::any_of(items, [slot](const auto& item) { return item.Get() == slot; });
    if (slot != nullptr && !ownSlot) slotCopies.push_back(child);
  }
  for (Engine::Node* copy : slotCopies) Engine::Object::Destroy(copy);
  for (const auto& label : scoreLabel) {
    if (!label) continue;
    // Every child of a total label is taken for a leftover copy and destroyed, so nothing
    // permanent may be placed under these labels.
    const std::vector<Engine::Node*> copies = label->GetNode().Children();
    for (Engine::Node* copy : copies) Engine::Object::Destroy(copy);
  }
}

void GameScoreBoard::SetScoresEmpty() {
  for (const auto& item : items) {
    if (GameScoreBoardItem* slot = item.Get()) slot->SetEmpty();
  }
}

void GameScoreBoard::UpdateScores(bool onlyExisting) {
  // An empty map stands for "nothing to offer". The opponent's board and updates of existing
  // scores only both get one, and their open slots then go blank.
  const ScoreMap possible = !onlyExisting && IsPlayer() ? Pellmora().GetPossibleScores(matchId_) : ScoreMap();
  const ScoreMap submitted = Pellmora().GetSubmittedScoresDic(playerId_, matchId_);
  for (const auto& item : items) {
    GameScoreBoardItem* slot = item.Get();
    if (slot == nullptr) continue;
    if (const game::PlayerTurnScore* done = submitted.Find(slot->ScoreType())) {
      slot->Set(done, true);
    } else if (possible.size() > 0) {
      // The hand offers something, but perhaps not for this slot. Find then gives null, and the
      // slot shows a 0 that can still be chosen instead of going blank.
      slot->Set(possible.Find(slot->ScoreType()), false);
    } else {
      slot->SetEmpty();
    }
  }
  SetSpecialScore(possible, submitted);
}

void GameScoreBoard::SetSpecialScore(const ScoreMap& possible, const ScoreMap& submitted) {
  StateSwitch* special = specialScoreStateSwitch.Get();
  if (special == nullptr) return;
  std::string state = NoSpecialScore;
  if (possible.size() > 0) {
    // Five of a kind wins when both can be made, as the switch holds one state. The state names
    // come from ScoreTypeName, so the switch in the template must use the same spelling.
    if (CanStillMake(game::FiveOfAKind, possible, submitted)) {
      state = GameScoreBoardItem::ScoreTypeName(game::FiveOfAKind);
    } else if (CanStillMake(game::RoyalFlush, possible, submitted)) {
      state = GameScoreBoardItem::ScoreTypeName(game::RoyalFlush);
    }
  }
  special->SetState(state);
}

void GameScoreBoard::SetTopScore(bool animated, const game::PlayerTurnScore* additionalScore) {
  PellmoraGameManager::Scores scores = Pellmora().GetSubmittedScores(playerId_, matchId_);
  // Counts a score that is not yet among the submitted ones, so the bar can move ahead of them. It
  // goes into the local list only.
  if (additionalScore != nullptr) *scores.Add() = *additionalScore;
  std::int32_t faceTotal = 0;
  std::int32_t bonus = 0;
  PellmoraGameManager::CalculateScore(scores, faceTotal, bonus, false);
  // Keeps the bar within its range: a face total of 480 fills it at 450, which still counts as
  // complete.
  const std::int32_t value = std::clamp(faceTotal, 0, TopScoreTarget);
  ProgressBar* bar = topScoreProgressBar.Get();
  if (bar == nullptr) throw std::logic_error("A score board without its top-section bar");
  if (!animated) {
    bar->Setup(value, TopScoreTarget);
    SetTopScoreState(value);
    return;
  }
  // The turn-based screen sets the complete state itself when it plays the bonus.
  const bool classic = !IsTurnBased();
  Engine::Ref<GameScoreBoard> self(this);
  // The lambda captures nothing and takes its values as parameters, because the closure is gone
  // once this statement ends while the coroutine still runs. Parameters are kept in the
  // coroutine's own frame. The reference is checked after the wait, since the board may be
  // destroyed during the animation.
  Common::TaskExtensions::WrapErrors([](Engine::Task<void> animation, Engine::Ref<GameScoreBoard> board, bool classic,
                                        std::int32_t value) -> Engine::Task<void> {
    co_await animation;
    if (GameScoreBoard* still = board.Get(); still != nullptr && classic) still->SetTopScoreState(value);
  }(bar->AnimateProgressBar(value, TopScoreAnimationSeconds, 0), self, classic, value));
}

void GameScoreBoard::SetTopScoreState(std::int32_t value) {
  if (StateSwitch* state = topScoreProgressStateSwitch.Get()) {
    // 450 is complete and 449 is not.
    state->SetState(value > TopScoreTarget - 1 ? TopScoreComplete : TopScoreDefault);
  }
}

void GameScoreBoard::RefreshTotalScore(std::int32_t additionalScore) {
  std::int32_t total = 0;
  if (IsTurnBased()) {
    // Used without a null check, since IsTurnBased is true only when it has found a state.
    const game::MatchGameState* state = MatchGameState();
    const auto& players = state->players();
    const auto found = std::find_if(players.begin(), players.end(),
                                    [this](const game::MatchGamePlayer& p) { return p.player_id() == playerId_; });
    if (found == players.end()) throw std::logic_error("The board's player is not in the match");
    total = found->score();
  } else {
    std::int32_t faceTotal = 0;
    std::int32_t bonus = 0;
    // The classic total is the returned value; the two out parameters are required by the call and
    // not used here.
    total =
        PellmoraGameManager::CalculateScore(Pellmora().GetSubmittedScores(playerId_, matchId_), faceTotal, bonus, true);
  }
  // The extra points are added to the shown total only: 120 with 35 extra shows 155, and the next
  // refresh with 0 starts from the stored scores again.
  SetTotalScore(total + additionalScore);
}

void GameScoreBoard::SetTotalScore(std::int32_t score) {
  // Writes to inactive labels too, so the total is right whichever label becomes visible later.
  for (const auto& label : scoreLabel) {
    if (TextLabel* text = label.Get()) text->SetText(std::to_string(score));
  }
}

GameScoreBoardItem* GameScoreBoard::GetItem(game::ScoreType scoreType) const {
  for (const auto& item : items) {
    GameScoreBoardItem* slot = item.Get();
    if (slot != nullptr && slot->ScoreType() == scoreType) return slot;
  }
  return nullptr;
}

}  // namespace Vevidu::Game
