#include "tools/explorer/TierGoods.h"

#include <algorithm>

namespace Vevidu::Tools::Explorer {
namespace {

std::string Listed(const std::map<std::int32_t, std::int64_t>& amounts) {
  if (amounts.empty()) return "nothing";
  std::string text;
  std::size_t left = amounts.size();
  for (const auto& [etid, amount] : amounts) {
    text += std::to_string(amount) + " of resource " + std::to_string(etid);
    --left;
    text += left > 1 ? ", " : left == 1 ? " and " : "";
  }
  return text;
}

}  // namespace

bool TierGoods::Credit::Empty() const {
  return std::ranges::all_of(Raised, [](const auto& each) { return each.second <= 0; });
}

void TierGoods::Add(const game::Grant& grant) {
  if (!grant.requirements().empty() || grant.grant_amount() <= 0) return;
  if (grant.grant_type() == game::ResourceGrant) names_[grant.grant_subject_id()].Plain += grant.grant_amount();
  if (grant.grant_type() == game::ExpiringResourceGrant)
    names_[grant.grant_subject_id()].Expiring += grant.grant_amount();
}

std::int64_t TierGoods::OwedOf(std::int32_t etid, const Credit& credit) const {
  const auto named = names_.find(etid);
  if (named == names_.end()) return 0;
  return credit.AtCap.contains(etid) ? named->second.Expiring : named->second.Total();
}

bool TierGoods::PaidBy(const Credit& credit) const {
  for (const auto& [etid, named] : names_) {
    const auto raised = credit.Raised.find(etid);
    const std::int64_t rise = raised != credit.Raised.end() ? raised->second : 0;
    if (rise < OwedOf(etid, credit) || rise > named.Total()) return false;
  }
  return std::ranges::all_of(credit.Raised,
                             [this](const auto& each) { return each.second <= 0 || names_.contains(each.first); });
}

std::string TierGoods::Text() const {
  std::map<std::int32_t, std::int64_t> amounts;
  for (const auto& [etid, named] : names_) amounts[etid] = named.Total();
  return Listed(amounts);
}

std::string TierGoods::Text(const Credit& credit) {
  std::map<std::int32_t, std::int64_t> amounts;
  for (const auto& [etid, rise] : credit.Raised) {
    if (rise > 0) amounts[etid] = rise;
  }
  return Listed(amounts);
}

}  // namespace Vevidu::Tools::Explorer
