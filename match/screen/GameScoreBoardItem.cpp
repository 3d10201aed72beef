/*
 * Shows one slot of the scorecard and plays its scoring animation. Set and SetEmpty turn a score
 * into a number, switch states and ticks, and unset references are skipped. A tap is passed on
 * with the slot's score type through a callback that may be empty.
 */
#include "match/screen/GameScoreBoardItem.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void GameScoreBoardItem::Set(const game::PlayerTurnScore* turnScore, bool isExisting) {
  std::int32_t shown = 0;
  if (turnScore != nullptr) {
    shown = turnScore->score();
    // The bonus joins the number only once submitted. A score of 30 with a bonus of 100 shows 130
    // then, but 30 while it is just possible, with the bonus switch naming the type.
    if (isExisting && turnScore->has_bonus_score()) shown += turnScore->bonus_score().score();
  }
  SetScore(shown);
  const bool zero = shown == 0;
  if (StateSwitch* state = stateSwitch.Get()) {
    state->SetState(isExisting ? (zero ? ScoredZeroState : ScoredState) : (zero ? SelectZeroState : SelectState));
  }
  if (StateSwitch* bonus = bonusStateSwitch.Get()) {
    const bool hasBonus = turnScore != nullptr && turnScore->has_bonus_score();
    bonus->SetState(hasBonus ? ScoreTypeName(turnScore->bonus_score().type()) : std::string(NoBonus));
  }
  SetTicks(turnScore != nullptr ? turnScore->cards_size() : 0);
}

void GameScoreBoardItem::SetEmpty() {
  if (StateSwitch* state = stateSwitch.Get()) state->SetState(EmptyState);
  SetTicks(0);
}

void GameScoreBoardItem::SetScore(std::int32_t score) {
  for (const auto& label : scoreLabels) {
    if (TextLabel* text = label.Get()) text->SetText(std::to_string(score));
  }
}

void GameScoreBoardItem::OnSelected() {
  if (OnScoreSelected) OnScoreSelected(scoreType);
}

Engine::Task<void> GameScoreBoardItem::PlayScoreAnimation() {
  Engine::AnimationPlayer* scored = scoredAnimation.Get();
  float length = 0;
  if (scored != nullptr) {
    scored->Play();
    length = scored->Length();
  }
  if (Engine::Node* label = flyingScoreLabel.Get()) label->SetActive(true);
  // The length is in seconds and the delay in milliseconds: 1.25 becomes 1250. Without an
  // animation the wait is 0.
  co_await Engine::Delay(static_cast<int>(length * 1000));
  if (Engine::Node* label = flyingScoreLabel.Get()) label->SetActive(false);
  // Not waited for, so the task ends as this animation starts.
  if (Engine::AnimationPlayer* royal = royalAnimation.Get()) royal->Play();
}

std::string GameScoreBoardItem::ScoreTypeName(game::ScoreType type) {
  static const std::array<const char*, 13> kNames{
      "Tens",        "Jacks",       "Queens",   "Kings",    "Aces",      "Sum",        "ThreeOfAkind",
      "FourOfAkind", "FiveOfAkind", "SmallRun", "LargeRun", "FullHouse", "RoyalFlush",
  };
  // The enum's number is the index, so the names must keep the enum's order. A negative number
  // turns into a huge index and also gets NoBonus.
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string(NoBonus);
}

void GameScoreBoardItem::SetTicks(int filled) {
  for (std::size_t i = 0; i < topScoreTicks.size(); ++i) {
    if (StateSwitch* tick = topScoreTicks[i].Get()) {
      tick->SetState(static_cast<int>(i) < filled ? TickFilled : TickEmpty);
    }
  }
}

}  // namespace Vevidu::Game
