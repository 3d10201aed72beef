#include "match/rules/SimplePlayerStrategy.h"

#include <algorithm>
#include <cstdint>
#include <optional>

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

// The open slot worth most with points, the first in the map's order on a
// tie; only its record is made.
const game::PlayerTurnScore* BestOpen(const ScoreMap& possible, const SimplePlayerStrategy::Slots& open,
                                      std::optional<game::ScoreType> skipped) {
  std::optional<game::ScoreType> best;
  std::int32_t bestTotal = 0;
  for (const game::ScoreType type : possible.types()) {
    if (type == skipped || !Contains(open, type)) continue;
    const std::int32_t total = *possible.Total(type);
    if (total > bestTotal) {
      best = type;
      bestTotal = total;
    }
  }
  return best ? possible.Find(*best) : nullptr;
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
  const game::PlayerTurnScore* best = BestOpen(possible, open, game::Sum);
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
  const game::PlayerTurnScore* best = BestOpen(possible, open, std::nullopt);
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
