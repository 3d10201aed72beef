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
// tie; read from the totals, so no record is made.
std::optional<game::ScoreType> BestOpen(const ScoreMap& possible, const SimplePlayerStrategy::Slots& open,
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
  return best;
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
  const std::optional<game::ScoreType> best = BestOpen(possible, open, game::Sum);
  target = best.value_or(game::Sum);
  std::vector<std::int32_t> held;
  if (!best) return held;
  const ScoreMap::CardUniques serving = possible.Uniques(*best);
  for (int i = 0; i < hand.size(); ++i) {
    if (std::find(serving.begin(), serving.end(), hand.Get(i).unique()) != serving.end()) held.push_back(i);
  }
  return held;
}

game::PlayerTurnScore SimplePlayerStrategy::Slot(const ScoreMap& possible, const Slots& open, const Cards& hand) {
  game::PlayerTurnScore chosen;
  // Made straight into the returned record rather than in the map and copied out.
  if (const std::optional<game::ScoreType> best = BestOpen(possible, open, std::nullopt)) {
    possible.CopyRecord(*best, chosen);
    return chosen;
  }
  for (const game::ScoreType type : kScratchOrder) {
    if (Contains(open, type)) {
      chosen.set_type(type);
      break;
    }
  }
  *chosen.mutable_hand() = hand;
  return chosen;
}

}  // namespace Vevidu::Game
