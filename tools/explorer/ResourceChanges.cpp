/*
 * Flattens a player record into a map of goods and amounts, adds up what the commands moved, and
 * words a finding for each good whose overall change those sums do not match. Starts takes a
 * snapshot, Heard adds the difference from it to recorded_, and Unexplained sets two separately
 * read snapshots against such a sum. Starts must come before Heard and with the same Player
 * object, as a snapshot is matched to its player by address.
 */
#include "tools/explorer/ResourceChanges.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "game/player/player.pb.h"
#include "player/Player.h"

namespace Vevidu::Tools::Explorer {
namespace {

// A wallet resource's template name and id; any other good by its own name.
std::string NameOf(const std::string& good) {
  std::int32_t etid = 0;
  // The number must use up the whole text: "3003" is an id, while "the piggy bank" fails at its
  // first letter and comes back unchanged.
  const auto [end, error] = std::from_chars(good.data(), good.data() + good.size(), etid);
  if (error != std::errc() || end != good.data() + good.size()) return good;
  std::string name;
  if (auto* templates = Game::ServiceLocator::GlobalEntityTemplateManager())
    name = templates->GetEntityTemplateName(etid);
  return name.empty() ? "resource " + good : name + " (" + good + ")";
}

// A good missing from a map counts as 0, so absent and zero compare equal.
std::int64_t Of(const ResourceChanges::Goods& goods, const std::string& good) {
  const auto found = goods.find(good);
  return found != goods.end() ? found->second : 0;
}

}  // namespace

ResourceChanges::Goods ResourceChanges::Read(const game::Player& record) {
  // Both wallet loops add under the same id key, so 3 plain and 2 expiring units of a resource
  // read as 5.
  Goods goods;
  for (const auto& [etid, value] : record.wallet()) goods[std::to_string(etid)] += value;
  // Units that lapsed stay in the record until a command of their resource prunes them: counted till then,
  // no clock moves a good between two commands.
  for (const auto& [etid, units] : record.expiring_wallet()) goods[std::to_string(etid)] += units.expirations_size();
  if (record.has_ad_free_date()) goods["the ad-free date (s)"] = record.ad_free_date().seconds();
  if (record.has_piggy_bank_state()) goods["the piggy bank"] = record.piggy_bank_state().amount();
  for (const auto& match : record.doublable_match_rewards()) {
    std::int64_t amount = 0;
    for (const auto& grant : match.grants()) amount += grant.grant_amount();
    goods["the doublable rewards of match " + match.match_id()] += amount;
  }
  // A threshold held as false gets no entry, so clearing its flag and erasing it both read as a
  // fall from 1 to 0.
  for (const auto& [threshold, uncollected] : record.collection_level_thresholds_uncollected()) {
    if (uncollected) goods["collection threshold " + std::to_string(threshold) + " to collect"] = 1;
  }
  if (record.subscriber_rewards().has_last_reward_date())
    goods["the subscriber rewards paid up to (s)"] = record.subscriber_rewards().last_reward_date().seconds();
  return goods;
}

void ResourceChanges::Starts(const game::PlayerCommand&, const Game::Player& player) {
  // Kept for its address alone, which Heard compares; it is not read through.
  startedOn_ = &player;
  started_ = Read(player.Record());
}

void ResourceChanges::Heard(const game::PlayerCommand&, const game::PlayerCommandResult&, const Game::Player& player) {
  // A command heard on another player than it started on (an account switched meanwhile) records nothing.
  if (!started_ || startedOn_ != &player) return;
  const Goods after = Read(player.Record());
  // Goods held at the start, those gone since among them (they count as 0 now); an untouched good
  // gets an entry of 0.
  for (const auto& [good, was] : *started_) recorded_[good] += Of(after, good) - was;
  for (const auto& [good, is] : after) {
    if (!started_->contains(good)) recorded_[good] += is;
  }
  started_.reset();
}

std::vector<ResourceChanges::Finding> ResourceChanges::Unexplained(const Goods& before, const Goods& after,
                                                                   const Goods& recorded) {
  // The union of the three maps' names: a good found only in `recorded` is checked too, and the
  // findings come out in the order of the goods' keys.
  std::set<std::string> goods;
  for (const Goods* each : {&before, &after, &recorded}) {
    for (const auto& [good, amount] : *each) goods.insert(good);
  }
  std::vector<Finding> found;
  for (const std::string& good : goods) {
    const std::int64_t was = Of(before, good);
    const std::int64_t is = Of(after, good);
    const std::int64_t change = Of(recorded, good);
    if (is - was == change) continue;
    // The sign of the change alone does not decide: 50 to 60 with 20 recorded is a rise of 10,
    // short of 20, so a loss.
    found.push_back({is - was > change ? Finding::Kind::Double : Finding::Kind::Loss,
                     NameOf(good) + " " + std::to_string(was) + " to " + std::to_string(is) +
                         ", the commands recorded " + std::to_string(change)});
  }
  return found;
}

}  // namespace Vevidu::Tools::Explorer
