/*
 * Sorts a tier's grants into three groups and tests whether a wallet credit matches them. Add puts
 * unconditional resource grants into names_, grants whose rise is not fixed in advance into drawn_
 * with a least and a most, and grants with no possible rise into unseen_. SpanOf and SpanOfTable
 * call each other to work out those bounds through nested loot, with a depth that ends the
 * recursion. PaidBy checks the named amounts first, then DrawnPays weighs the surplus against the
 * draws. unseen_ takes no part in that check, but shows in Text and keeps the tier from being
 * Empty.
 */
#include "tools/explorer/TierGoods.h"

#include <algorithm>
#include <limits>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Tools::Explorer {
namespace {

// A quarter of the type's range, so two values already held to this bound can be added without
// overflow before std::min trims the sum.
constexpr std::int64_t kNoBound = std::numeric_limits<std::int64_t>::max() / 4;
// Loot tables that name each other stop being followed here, and draw anything.
constexpr int kDeepestTable = 8;

std::string Listed(const std::map<std::int32_t, std::int64_t>& amounts) {
  if (amounts.empty()) return "nothing";
  std::string text;
  std::size_t left = amounts.size();
  for (const auto& [etid, amount] : amounts) {
    text += std::to_string(amount) + " of resource " + std::to_string(etid);
    --left;
    // `left` counts the entries still to come: of three, the first is followed by a comma, the
    // second by "and", the last by nothing.
    text += left > 1 ? ", " : left == 1 ? " and " : "";
  }
  return text;
}

std::string Joined(const std::vector<std::string>& parts) {
  if (parts.empty()) return "nothing";
  std::string text;
  for (std::size_t at = 0; at < parts.size(); ++at) {
    text += parts[at];
    // Written as at + 2 because size() - 2 would wrap around for a single part.
    text += at + 2 < parts.size() ? ", " : at + 2 == parts.size() ? " and " : "";
  }
  return text;
}

// What a grant or a loot table may come to: at least, at most, into which resources.
struct Span {
  std::int64_t Least = 0;
  std::int64_t Most = 0;
  std::set<std::int32_t> Pays;
  bool Unknown = false;

  void Add(const Span& other) {
    Least += other.Least;
    Most = std::min(kNoBound, Most + other.Most);
    Pays.insert(other.Pays.begin(), other.Pays.end());
    Unknown = Unknown || other.Unknown;
  }
  // The span of `count` independent repeats: 5 to 10 taken 3 times is 15 to 30. The bound is
  // tested by division before multiplying, so the product cannot overflow, and the divisor is at
  // least 1 so a zero count does not divide by zero.
  Span Times(std::int64_t count) const {
    Span times = *this;
    times.Least *= count;
    times.Most = Most >= kNoBound / std::max<std::int64_t>(1, count) ? kNoBound : Most * count;
    return times;
  }
};

Span SpanOf(const game::Grant& grant, int depth);

// A grant on conditions, or a roll of a type the rolls do not know, may give nothing.
Span Conditional(Span span, bool onConditions) {
  if (onConditions) span.Least = 0;
  return span;
}

// Bounds one table by adding up its rolls. With outcomes worth 5 and 10, a roll of type All gives
// exactly 15, while a roll that picks one gives 5 to 10, and a roll_count of 2 makes that 10 to
// 20.
Span SpanOfTable(const game::LootTableComponent& table, int depth) {
  Span all;
  for (const game::LootTableRoll& roll : table.rolls()) {
    Span rolled;
    // Least starts at 0, so taking the minimum from the first outcome on would pin it there; the
    // first outcome sets it instead.
    bool first = true;
    for (const game::LootTableOutcome& outcome : roll.outcomes()) {
      Span each;
      for (const game::Grant& grant : outcome.grants()) each.Add(SpanOf(grant, depth));
      if (roll.roll_type() == game::All) {
        rolled.Add(each);
        continue;
      }
      // One outcome a roll: the least of them and the most.
      rolled.Least = first ? each.Least : std::min(rolled.Least, each.Least);
      rolled.Most = std::max(rolled.Most, each.Most);
      rolled.Pays.insert(each.Pays.begin(), each.Pays.end());
      rolled.Unknown = rolled.Unknown || each.Unknown;
      first = false;
    }
    // An unknown roll type is bounded above like a roll of one outcome, but its least drops to 0.
    const bool knownType =
        roll.roll_type() == game::All || roll.roll_type() == game::Uniform || roll.roll_type() == game::Weighted;
    rolled = Conditional(rolled, !knownType);
    all.Add(rolled.Times(std::max(0, roll.roll_count())));
  }
  return all;
}

// Null when there is no template manager, no such template, or no loot table on it; SpanOf turns
// that into an unknown draw. The result points into the template's own message, not a copy.
const game::LootTableComponent* ContentLootTable(std::int32_t etid) {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et = templates != nullptr ? templates->GetEntityTemplateById(etid) : nullptr;
  return et != nullptr && et->components().has_loot_table() ? &et->components().loot_table() : nullptr;
}

// `depth` is the number of tables already entered: Add starts at 0, and each table passes its own
// depth to the grants inside it. Grant types that raise no wallet resource keep the zero span,
// which is how Add recognises them.
Span SpanOf(const game::Grant& grant, int depth) {
  const std::int64_t amount = std::max(0, grant.grant_amount());
  Span span;
  switch (grant.grant_type()) {
    case game::ResourceGrant:
    case game::ExpiringResourceGrant: span = {amount, amount, {grant.grant_subject_id()}}; break;
    case game::RandomResourceGrant: {
      const bool ranged = grant.min_amount() < grant.max_amount();
      span = {ranged ? grant.min_amount() : amount, ranged ? grant.max_amount() : amount, {grant.grant_subject_id()}};
      break;
    }
    case game::LootGrant:
      if (grant.has_loot() && depth < kDeepestTable) span = SpanOfTable(grant.loot(), depth + 1).Times(amount);
      break;
    case game::LootTableGrant: {
      const game::LootTableComponent* table =
          depth < kDeepestTable ? ContentLootTable(grant.grant_subject_id()) : nullptr;
      // A table that is missing or too deep gets no upper limit and the Unknown mark, so it cannot
      // cause a false mismatch by being bounded too tightly.
      span = table != nullptr ? SpanOfTable(*table, depth + 1).Times(amount) : Span{0, kNoBound, {}, true};
      break;
    }
    default: break;  // raises no wallet resource
  }
  // Conditions lower the least alone: 50 units with a requirement become 0 to 50.
  return Conditional(span, !grant.requirements().empty());
}

std::string ChestName(const game::Grant& grant) {
  const std::string times = grant.grant_amount() > 1 ? std::to_string(grant.grant_amount()) + " of " : "";
  switch (grant.grant_type()) {
    case game::LootTableGrant: return times + "a chest of loot table " + std::to_string(grant.grant_subject_id());
    case game::LootGrant: return times + "a chest of its own loot";
    // Random amounts are what reach this case, since Add names a grant here after finding a
    // possible rise, and the other types left over have none.
    default: return "a random amount of resource " + std::to_string(grant.grant_subject_id());
  }
}

std::string DrawnText(const TierGoods::Drawn& drawn) {
  // Returns before the numbers, as an unknown draw's most is the kNoBound marker and not an amount
  // to show.
  if (drawn.Unknown) return drawn.Name + " (unknown to the content)";
  std::string resources;
  for (const std::int32_t etid : drawn.Pays) resources += (resources.empty() ? "" : " or ") + std::to_string(etid);
  const std::string span = drawn.Least == drawn.Most
                               ? std::to_string(drawn.Least)
                               : std::to_string(drawn.Least) + " to " + std::to_string(drawn.Most);
  return drawn.Name + " (" + span + " of resource" + (drawn.Pays.size() > 1 ? "s " : " ") + resources + ")";
}

}  // namespace

bool TierGoods::Credit::Empty() const {
  return std::ranges::all_of(Raised, [](const auto& each) { return each.second <= 0; });
}

void TierGoods::Add(const game::Grant& grant) {
  // A random amount carries its range in its minimum and maximum, so it may pass with a
  // grant_amount of 0. Other grants of nothing are dropped without a trace.
  if (grant.grant_amount() <= 0 && grant.grant_type() != game::RandomResourceGrant) return;
  const bool plain = grant.grant_type() == game::ResourceGrant || grant.grant_type() == game::ExpiringResourceGrant;
  if (plain && grant.requirements().empty()) {
    // Repeated grants of one resource add up in a single entry.
    Named& named = names_[grant.grant_subject_id()];
    (grant.grant_type() == game::ResourceGrant ? named.Plain : named.Expiring) += grant.grant_amount();
    return;
  }
  const Span span = SpanOf(grant, 0);
  if (span.Most > 0 || span.Unknown) {
    drawn_.push_back(
        {plain ? "a grant on conditions of resource " + std::to_string(grant.grant_subject_id()) : ChestName(grant),
         span.Pays, span.Least, span.Most, span.Unknown});
    return;
  }
  unseen_.push_back(game::GrantType_Name(grant.grant_type()) +
                    (grant.grant_subject().empty() ? "" : " " + grant.grant_subject()) +
                    (grant.grant_subject_id() != 0 ? " " + std::to_string(grant.grant_subject_id()) : "") + " x" +
                    std::to_string(grant.grant_amount()));
}

std::int64_t TierGoods::OwedOf(std::int32_t etid, const Credit& credit) const {
  const auto named = names_.find(etid);
  if (named == names_.end()) return 0;
  return credit.AtCap.contains(etid) ? named->second.Expiring : named->second.Total();
}

// Named amounts are only lower limits here; any excess is left to DrawnPays, which rejects it when
// the tier has no draws.
bool TierGoods::PaidBy(const Credit& credit) const {
  for (const auto& [etid, named] : names_) {
    const auto raised = credit.Raised.find(etid);
    const std::int64_t rise = raised != credit.Raised.end() ? raised->second : 0;
    if (rise < OwedOf(etid, credit)) return false;
  }
  return DrawnPays(credit);
}

bool TierGoods::DrawnPays(const Credit& credit) const {
  // Beyond the named amounts, each rise is a chest's, into a resource one of them may raise.
  const bool anything = std::ranges::any_of(drawn_, [](const Drawn& drawn) { return drawn.Unknown; });
  std::int64_t beyond = 0;
  bool capped = false;
  for (const auto& [etid, rise] : credit.Raised) {
    const auto named = names_.find(etid);
    // Measured against the full total, not OwedOf: with 60 plain and 10 expiring units at the cap,
    // a rise of 40 covers the 10 owed and leaves no surplus.
    const std::int64_t extra = rise - (named != names_.end() ? named->second.Total() : 0);
    if (extra <= 0) continue;
    const std::int32_t resource = etid;
    const bool drawable = anything || std::ranges::any_of(drawn_, [resource](const Drawn& drawn) {
                            return drawn.Pays.contains(resource);
                          });
    if (!drawable) return false;
    beyond += extra;
  }
  std::int64_t least = 0;
  std::int64_t most = 0;
  // Surplus and draws are compared as sums over all resources: two chests of 5 to 10 accept a
  // surplus of 10 to 20, however it is split.
  for (const Drawn& drawn : drawn_) {
    least += drawn.Least;
    most = drawn.Unknown ? kNoBound : std::min(kNoBound, most + drawn.Most);
    capped =
        capped || std::ranges::any_of(drawn.Pays, [&credit](std::int32_t etid) { return credit.AtCap.contains(etid); });
  }
  // A draw into a full balance shows less than it came to.
  return beyond <= most && (capped || beyond >= least);
}

std::string TierGoods::Text() const {
  std::map<std::int32_t, std::int64_t> amounts;
  for (const auto& [etid, named] : names_) amounts[etid] = named.Total();
  std::vector<std::string> parts;
  // Listed would say "nothing" for an empty map, which must not appear beside the other parts.
  if (!amounts.empty()) parts.push_back(Listed(amounts));
  for (const Drawn& drawn : drawn_) parts.push_back(DrawnText(drawn));
  parts.insert(parts.end(), unseen_.begin(), unseen_.end());
  return Joined(parts);
}

std::string TierGoods::Text(const Credit& credit) {
  std::map<std::int32_t, std::int64_t> amounts;
  for (const auto& [etid, rise] : credit.Raised) {
    // Skips what did not rise, so a credit that is Empty reads "nothing".
    if (rise > 0) amounts[etid] = rise;
  }
  return Listed(amounts);
}

}  // namespace Vevidu::Tools::Explorer
