/*
 * Lays out a prize wheel and chooses the winning position on a finished one. A layout starts from
 * copies of the tables, places the first-spin reward, draws each table's minimum and then fills up
 * to the wheel's picks from whatever is left in all tables. These steps share the tables' pick
 * counts, so a maximum holds across them, and one generator, so any added, dropped or reordered
 * draw can change the wheel. Choosing the winner is separate and uses a single roll supplied by
 * the caller.
 */
#include "schema/game/minigames/PrizeWheelComponent.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "common/random/SeededRandom.h"

namespace game {

namespace {

using Vevidu::Common::SeededRandom;

// A working copy of one table for one layout: its remaining items and how
// many it has given.
struct WorkingTable {
  // Points into the wheel's content, which must outlive the working copy.
  const PrizeWheelTable* source = nullptr;
  std::vector<PrizeWheelItem> items;
  std::int32_t pickCount = 0;

  // A maximum below 1 means no limit.
  bool HasPickedMax() const { return source->max_picks() >= 1 && pickCount >= source->max_picks(); }
};

struct Candidate {
  PrizeWheelItem item;
  // Points into the vector of working tables, which must not grow while candidates exist.
  WorkingTable* table = nullptr;
};

// The layout under construction; it follows the first-spin reward through
// later insertions.
struct Layout {
  std::vector<PrizeWheelItem> items;
  std::int32_t firstRewardIndex = -1;
};

// A float division as the wheel's shares are defined, 0/0 included: such a
// share never passes a draw's test.
float Share(float numerator, float denominator) {
  if (denominator != 0.0F) return numerator / denominator;
  if (numerator == 0.0F) return std::numeric_limits<float>::quiet_NaN();
  return numerator > 0.0F ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

std::int32_t GetTotalWeight(const std::vector<Candidate>& candidates) {
  std::int32_t total = 0;
  for (const Candidate& candidate : candidates) total += candidate.item.pick_weight();
  return total;
}

// A larger weight makes an item less likely: each candidate's share is the
// rest of the weight over the whole, shared among the others.
std::size_t DrawIndex(const std::vector<Candidate>& candidates, std::int32_t total, SeededRandom& generator) {
  const auto x = static_cast<float>(generator.NextDouble());
  const auto others = static_cast<std::int64_t>(candidates.size()) - 1;
  // Multiplied in 64 bits to avoid overflow. Weights 3 and 1 give a total of 4 and a denominator
  // of 4 * 1, so the shares are 0.25 and 0.75.
  const auto denominator = static_cast<float>(static_cast<std::int64_t>(total) * others);
  float sum = 0.0F;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    sum += Share(static_cast<float>(total - candidates[i].item.pick_weight()), denominator);
    if (x < sum) return i;
  }
  // Reached when the shares are 0/0, as for a single candidate or all-zero weights, or when
  // rounding leaves the sum at or below x.
  return 0;
}

void Pick(std::vector<Candidate>& candidates, Layout& layout, std::int32_t n, SeededRandom& generator,
          const RequirementCheck& requirements) {
  std::int32_t total = GetTotalWeight(candidates);
  while (n >= 1 && !candidates.empty()) {
    const std::size_t index = DrawIndex(candidates, total, generator);
    Candidate drawn = std::move(candidates[index]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps the total equal to the weight of the candidates still in the list, which the next
    // draw's shares rely on.
    total -= drawn.item.pick_weight();
    // A refused item is dropped for good and does not count towards n. The loop still ends,
    // because each pass removes a candidate.
    if (drawn.table->HasPickedMax() || !requirements.Passes(drawn.item.requirements())) continue;
    ++drawn.table->pickCount;
    // The first item is placed without drawing a position, so it uses one draw fewer than later
    // ones.
    if (layout.items.empty()) {
      layout.items.push_back(std::move(drawn.item));
    } else {
      // The upper bound is exclusive: with three items the position is 0 to 3, where 3 appends.
      const std::int32_t at = generator.Next(0, static_cast<std::int32_t>(layout.items.size()) + 1);
      layout.items.insert(layout.items.begin() + at, std::move(drawn.item));
      // An insertion at or before the reward pushes it one to the right: at index 2, an insertion
      // at 2 moves it to 3. An index of -1 is below every position and stays.
      if (layout.firstRewardIndex >= at) ++layout.firstRewardIndex;
    }
    --n;
  }
}

std::vector<WorkingTable> CopyTables(const PrizeWheelComponent& wheel) {
  std::vector<WorkingTable> tables;
  tables.reserve(static_cast<std::size_t>(wheel.tables_size()));
  for (const PrizeWheelTable& table : wheel.tables()) {
    tables.push_back({.source = &table, .items = {table.items().begin(), table.items().end()}, .pickCount = 0});
  }
  return tables;
}

// Placed on every layout, whatever its requirements and its table's limit.
void PlaceFirstSpinReward(std::vector<WorkingTable>& tables, Layout& layout) {
  for (WorkingTable& table : tables) {
    for (auto item = table.items.begin(); item != table.items.end(); ++item) {
      if (!item->first_spin_reward()) continue;
      layout.items.push_back(std::move(*item));
      layout.firstRewardIndex = static_cast<std::int32_t>(layout.items.size()) - 1;
      // Counts towards the table's maximum, so a table limited to one prize gives nothing more.
      ++table.pickCount;
      table.items.erase(item);
      // Only the first flagged item is placed; later ones stay ordinary candidates. Returning here
      // also matters because the erase has invalidated the iterator.
      return;
    }
  }
}

// Takes the table's items out as candidates and puts back the ones no draw reached.
void PickFromTable(WorkingTable& table, Layout& layout, SeededRandom& generator, const RequirementCheck& requirements) {
  // Items that were drawn but refused are not put back, so the final fill cannot offer them again.
  std::vector<Candidate> candidates;
  candidates.reserve(table.items.size());
  for (PrizeWheelItem& item : table.items) candidates.push_back({.item = std::move(item), .table = &table});
  table.items.clear();
  Pick(candidates, layout, table.source->min_picks(), generator, requirements);
  for (Candidate& left : candidates) table.items.push_back(std::move(left.item));
}

std::vector<Candidate> GatherAllItems(std::vector<WorkingTable>& tables) {
  std::vector<Candidate> all;
  for (WorkingTable& table : tables) {
    for (const PrizeWheelItem& item : table.items) all.push_back({.item = item, .table = &table});
  }
  return all;
}

}  // namespace

std::vector<PrizeWheelItem> GetPrizeWheelItems(const PrizeWheelComponent& wheel, const RequirementCheck& requirements,
                                               std::int32_t& firstRewardIndex) {
  firstRewardIndex = -1;
  // This mode uses only the first table and ignores requirements, limits and weights; no reward
  // position is reported, even for a flagged item.
  if (wheel.pick_all_in_order()) {
    std::vector<PrizeWheelItem> inOrder;
    if (wheel.tables().empty()) return inOrder;
    const auto& items = wheel.tables(0).items();
    for (std::int32_t i = 0; i < wheel.picks() && i < items.size(); ++i) inOrder.push_back(items[i]);
    return inOrder;
  }
  SeededRandom generator(0);
  std::vector<WorkingTable> tables = CopyTables(wheel);
  Layout layout;
  PlaceFirstSpinReward(tables, layout);
  for (WorkingTable& table : tables) {
    // The minimum is drawn in full even if the first-spin reward came from this table; only the
    // table's maximum can cut it short.
    if (table.source->min_picks() >= 1) PickFromTable(table, layout, generator, requirements);
  }
  // Zero or negative when the minimums already fill the wheel; nothing is removed then, so the
  // layout may exceed the wheel's picks.
  const std::int32_t remaining = wheel.picks() - static_cast<std::int32_t>(layout.items.size());
  if (remaining >= 1) {
    std::vector<Candidate> all = GatherAllItems(tables);
    Pick(all, layout, remaining, generator, requirements);
  }
  firstRewardIndex = layout.firstRewardIndex;
  // A member is not moved implicitly on return, so without the move the list would be copied.
  return std::move(layout.items);
}

std::int32_t ChooseWinningPrize(const std::vector<PrizeWheelItem>& items, const RollExclusive& roll) {
  float sum = 0.0F;
  std::int32_t zeroChance = 0;
  for (const PrizeWheelItem& item : items) {
    sum += item.chance();
    if (item.chance() == 0.0F) ++zeroChance;
  }
  float fill = 0.0F;
  // Chances 0.2, 0.3, 0 and 0 leave 0.5, so each zero-chance item gets 0.25. Setting the sum to 1
  // keeps the stated chances unscaled, whereas 0.5 and 1.5 are divided by 2 into 0.25 and 0.75.
  if (sum < 1.0F) {
    if (zeroChance > 0) fill = (1.0F - sum) / static_cast<float>(zeroChance);
    sum = 1.0F;
  }
  // Scales the roll by 2 to the power -31, so a roll of 1 << 30 becomes 0.5. It is made even for
  // an empty list, so every call takes exactly one roll.
  const auto x = static_cast<float>(roll(1, std::numeric_limits<std::int32_t>::max()) * std::ldexp(1.0, -31));
  float reached = 0.0F;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float chance = items[i].chance();
    if (chance == 0.0F && fill == 0.0F) continue;
    reached += (chance != 0.0F ? chance : fill) / sum;
    if (x < reached) return static_cast<std::int32_t>(i);
  }
  // With chances 0.3 and 0.2 and no zero-chance item, everything from 0.5 up ends here, giving
  // position 0 a share of 0.8 in all.
  return 0;
}

}  // namespace game
