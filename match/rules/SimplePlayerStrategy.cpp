#include "match/rules/SimplePlayerStrategy.h"

#include <algorithm>

#include "schema/game/match/PlayerTurnScore.h"

namespace Vevidu::Game {
namespace {

// The slot given up when the hand fills none of the open ones: the hardest first.
const SimplePlayerStrategy::Slots kScratchOrder = {
    game::RoyalFlush, game::FiveOfAKind,  game::LargeRun, game::FourOfAKind, game::FullHouse,
    game::SmallRun,   game::ThreeOfAKind, game::Tens,     game::Jacks,       game::Queens,
    game::Kings,      game::Aces,         game::Sum};

bool Contains(const SimplePlayerStrategy::Slots& slots, game::ScoreType type) {
  return std::find(slots.begin(), slots.end(), type) != slots.end();
}

}  // namespace

const SimplePlayerStrategy::Slots& SimplePlayerStrategy::AllSlots() {
  static const Slots all = {game::Tens,     game::Jacks,        game::Queens,      game::Kings,       game::Aces,
                            game::Sum,      game::ThreeOfAKind, game::FourOfAKind, game::FiveOfAKind, game::SmallRun,
                            game::LargeRun, game::RoyalFlush,   game::FullHouse};
  return all;
}

std::vector<std::int32_t> SimplePlayerStrategy::Holds(const ScoreMap& possible, const Slots& open, const Cards& hand,
                                                      game::ScoreType& target) {
  const game::PlayerTurnScore* best = nullptr;
  for (const game::PlayerTurnScore& score : possible) {
    if (score.type() == game::Sum || !Contains(open, score.type()) || game::TotalScore(score) <= 0) continue;
    if (best == nullptr || game::TotalScore(score) > game::TotalScore(*best)) best = &score;
  }
  target = best != nullptr ? best->type() : game::Sum;
  std::vector<std::int32_t> held;
  if (best == nullptr) return held;
  for (int i = 0; i < hand.size(); ++i) {
    const std::int32_t unique = hand.Get(i).unique();
    const bool serves = std::any_of(best->cards().begin(), best->cards().end(),
                                    [unique](const game::Card& card) { return card.unique() == unique; });
    if (serves) held.push_back(i);
  }
  return held;
}

game::PlayerTurnScore SimplePlayerStrategy::Slot(const ScoreMap& possible, const Slots& open, const Cards& hand) {
  const game::PlayerTurnScore* best = nullptr;
  for (const game::PlayerTurnScore& score : possible) {
    if (!Contains(open, score.type()) || game::TotalScore(score) <= 0) continue;
    if (best == nullptr || game::TotalScore(score) > game::TotalScore(*best)) best = &score;
  }
  if (best != nullptr) return *best;
  game::PlayerTurnScore scratch;
  for (const game::ScoreType type : kScratchOrder) {
    if (Contains(open, type)) {
      scratch.set_type(type);
      break;
    }
  }
  *scratch.mutable_hand() = hand;
  return scratch;
}

}  // namespace Vevidu::Game
