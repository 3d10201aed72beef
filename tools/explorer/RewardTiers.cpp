/*
 * Builds lists of reward tiers, each with a name, its goods and 1-based rank bounds, and finds the
 * tier a rank takes. OfBoards and OfScoreEvent fetch a content template and pass its list to
 * FromContent, while FromServices first turns JSON into the same protobuf grants, so both ways end
 * in TierGoods::Of. ReadGrants, ReadGrant and ReadLoot call one another in a circle, because a
 * loot outcome can hold grants with loot of their own. The source's order of tiers is kept, and
 * Covering relies on it.
 */
#include "tools/explorer/RewardTiers.h"

#include <algorithm>
#include <optional>

#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "game/templates/content.pb.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Json = nlohmann::ordered_json;

// The open end is looked at first, so 4 and -1 read "ranks 4 and below". The wording is the same
// whether or not the list lets such a tier cover anything.
std::string Ranks(std::int64_t first, std::int64_t last) {
  if (last == -1) return "the tier of ranks " + std::to_string(first) + " and below";
  if (first == last) return "the tier of rank " + std::to_string(first);
  return "the tier of ranks " + std::to_string(first) + " to " + std::to_string(last);
}

// Null when no template manager is registered, so callers check the result before they use it.
const game::EntityTemplate* Feature(std::int32_t etid) {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  return templates != nullptr ? templates->GetEntityTemplateById(etid) : nullptr;
}

// Only a JSON integer counts: a missing key, 3.0 and "3" all give `otherwise`.
std::int64_t IntOf(const Json& object, const char* key, std::int64_t otherwise) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : otherwise;
}

std::string TextOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// A resource named by its template's name, as the seeds name them ("e_Coins"); 0 when the content has none.
std::int32_t TemplateNamed(const std::string& name) {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  const game::EntityTemplate* et =
      templates != nullptr && !name.empty() ? templates->GetEntityTemplateByNameThisIsExpensive(name) : nullptr;
  return et != nullptr ? et->entity_template_id() : 0;
}

// Takes an enum written as its number or as its name ("ResourceGrant"). A name the parser does not
// know, or another kind of JSON value, leaves the zero value.
template <typename Enum>
Enum EnumOf(const Json& value, bool (*parse)(const std::string&, Enum*)) {
  Enum parsed{};
  if (value.is_number_integer()) return static_cast<Enum>(value.get<int>());
  if (value.is_string()) parse(value.get<std::string>(), &parsed);
  return parsed;
}

// Declared ahead because ReadLoot calls it, while it reaches ReadLoot itself through ReadGrant.
void ReadGrants(const Json& grants, google::protobuf::RepeatedPtrField<game::Grant>& into);

// A loot table in the seed's form: its rolls, each with its count, its type and its outcomes' grants.
void ReadLoot(const Json& loot, game::LootTableComponent& table) {
  const auto rolls = loot.find("rolls");
  if (rolls == loot.end() || !rolls->is_array()) return;
  for (const Json& each : *rolls) {
    if (!each.is_object()) continue;
    game::LootTableRoll& roll = *table.add_rolls();
    // A roll that gives no count is rolled once; an outcome that gives no weight gets 0.
    roll.set_roll_count(static_cast<std::int32_t>(IntOf(each, "rollCount", 1)));
    if (const auto type = each.find("rollType"); type != each.end())
      roll.set_roll_type(EnumOf<game::LootTableRollType>(*type, game::LootTableRollType_Parse));
    // The roll is already in the table by now, so one without an outcomes array stays there with
    // its count and type.
    const auto outcomes = each.find("outcomes");
    if (outcomes == each.end() || !outcomes->is_array()) continue;
    for (const Json& outcome : *outcomes) {
      if (!outcome.is_object()) continue;
      game::LootTableOutcome& read = *roll.add_outcomes();
      read.set_weight(static_cast<std::int32_t>(IntOf(outcome, "weight", 0)));
      if (const auto grants = outcome.find("grants"); grants != outcome.end())
        ReadGrants(*grants, *read.mutable_grants());
    }
  }
}

// Numbers and text missing from the JSON are set to 0 and ""; the type, the subject id and the
// loot are touched only when their keys are present.
game::Grant ReadGrant(const Json& raw) {
  game::Grant grant;
  if (const auto type = raw.find("grantType"); type != raw.end())
    grant.set_grant_type(EnumOf<game::GrantType>(*type, game::GrantType_Parse));
  grant.set_grant_subject(TextOf(raw, "grantSubject"));
  grant.set_grant_amount(static_cast<std::int32_t>(IntOf(raw, "grantAmount", 0)));
  grant.set_min_amount(static_cast<std::int32_t>(IntOf(raw, "minAmount", 0)));
  grant.set_max_amount(static_cast<std::int32_t>(IntOf(raw, "maxAmount", 0)));
  grant.set_expiring_seconds(static_cast<std::int32_t>(IntOf(raw, "expiringSeconds", 0)));
  if (const auto subject = raw.find("grantSubjectId"); subject != raw.end()) {
    // The subject is an id or a template's name. Any other kind of value reads as "", for which
    // TemplateNamed gives 0.
    grant.set_grant_subject_id(subject->is_number_integer() ? subject->get<std::int32_t>()
                                                            : TemplateNamed(TextOf(raw, "grantSubjectId")));
  }
  if (const auto loot = raw.find("loot"); loot != raw.end() && loot->is_object())
    ReadLoot(*loot, *grant.mutable_loot());
  return grant;
}

// Appends to `into` in the array's order; elements that are not objects are skipped.
void ReadGrants(const Json& grants, google::protobuf::RepeatedPtrField<game::Grant>& into) {
  if (!grants.is_array()) return;
  for (const Json& raw : grants) {
    if (raw.is_object()) *into.Add() = ReadGrant(raw);
  }
}

// A tier's "Rewards": an object, or the same as JSON text.
Json RewardsOf(const Json& tier) {
  const auto rewards = tier.find("Rewards");
  if (rewards == tier.end()) return Json::object();
  // Parsed with exceptions turned off: broken text gives a discarded value, which is not an
  // object, so FromServices reads no grants from it.
  if (rewards->is_string()) return Json::parse(rewards->get<std::string>(), nullptr, false);
  return *rewards;
}

}  // namespace

// The bounds are taken as they stand, already counted from 1. `below` holds for the whole list and
// is used later, in Covering.
RewardTiers RewardTiers::FromContent(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers,
                                     Below below) {
  RewardTiers read;
  read.below_ = below;
  for (const game::BaseEventReward& tier : tiers)
    read.tiers_.push_back(
        {Ranks(tier.min_rank(), tier.max_rank()), TierGoods::Of(tier.grants()), tier.min_rank(), tier.max_rank()});
  return read;
}

// Anything but an array gives an empty list, for which Covering answers -1 at every rank.
RewardTiers RewardTiers::FromServices(const Json& tiers) {
  RewardTiers read;
  if (!tiers.is_array()) return read;
  for (const Json& tier : tiers) {
    if (!tier.is_object()) continue;
    // Places count from 0 and ranks from 1, so thresholds 1 and 2 become ranks 2 to 3. A missing
    // end, or one of -1, becomes 0, below every rank, and the tier covers none.
    const std::int64_t first = IntOf(tier, "StartThreshold", -1) + 1;
    const std::int64_t last = IntOf(tier, "EndThreshold", -1) + 1;
    google::protobuf::RepeatedPtrField<game::Grant> grants;
    const Json rewards = RewardsOf(tier);
    // A tier whose grants can't be read is still added, with no goods, so it keeps its index and
    // still takes its ranks.
    if (rewards.is_object() && rewards.contains("Grants")) ReadGrants(rewards["Grants"], grants);
    read.tiers_.push_back({Ranks(first, last), TierGoods::Of(grants), first, last});
  }
  return read;
}

RewardTiers RewardTiers::OfBoards(bool weekly) {
  const game::EntityTemplate* et = Feature(Game::KnownETs::FeatureDailyLeaderboards);
  // An empty list, and so no tier for any rank, when the template or its leaderboard component is
  // missing.
  if (et == nullptr || !et->components().has_daily_leaderboard()) return {};
  const auto& tuning = et->components().daily_leaderboard();
  return FromContent(weekly ? tuning.weekly_rewards() : tuning.daily_rewards(), Below::CoversAll);
}

RewardTiers RewardTiers::OfScoreEvent(bool highScore) {
  const game::EntityTemplate* et =
      Feature(highScore ? Game::KnownETs::FeatureHighScoreEvent : Game::KnownETs::FeatureTotalScoreEvent);
  // Only the template is checked here: a protobuf component that is not set reads as its default,
  // whose list of rewards is empty.
  if (et == nullptr) return {};
  const auto& components = et->components();
  return FromContent(highScore ? components.high_score_event().rewards() : components.total_score_event().rewards(),
                     Below::CoversNone);
}

int RewardTiers::Covering(std::int64_t rank) const {
  if (rank < 1) return -1;
  const auto covers = [&](const Tier& tier) {
    // Under CoversNone a last rank of -1 needs no case of its own, as no rank from 1 up is <= -1.
    // Under CoversAll a tier of 4 and -1 takes rank 500.
    const bool openBelow = tier.Last == -1 && below_ == Below::CoversAll;
    return tier.First <= rank && (openBelow || rank <= tier.Last);
  };
  // Where tiers overlap the earlier one wins: with 1 to 5 and 3 to 10, rank 4 gives index 0.
  const auto found = std::ranges::find_if(tiers_, covers);
  return found != tiers_.end() ? static_cast<int>(found - tiers_.begin()) : -1;
}

}  // namespace Vevidu::Tools::Explorer
