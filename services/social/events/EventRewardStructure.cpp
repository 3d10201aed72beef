/*
 * Turns the JSON of an event's reward tiers into typed grants, picks tiers by position or score,
 * and writes them back as JSON. Parsing runs downwards from the structure to its tiers, from a
 * tier to its rewards, and from there to single grants. The first failure is logged and passed up
 * as false, so one bad grant fails the whole structure and leaves the tiers read before it in
 * place. Parsing appends to the lists, so it expects a fresh object. The lookups walk the tiers in
 * received order, which therefore decides the answer when several would fit.
 */
#include "services/social/events/EventRewardStructure.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/grants/Grant.h"
#include "content/grants/LootTableComponent.h"
#include "engine/core/Logger.h"
#include "schema/game/player/IEngagementModifier.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.EventRewardTier"); }

// Always returns false, so a caller can log the reason and give up in one return statement.
bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// The id of the template with that name; none without templates or name.
std::optional<std::int32_t> TemplateIdByName(const std::string& name) {
  Game::EntityTemplateManager* templates = Game::ServiceLocator::GlobalEntityTemplateManager();
  if (templates == nullptr) return std::nullopt;
  const game::EntityTemplate* found = templates->GetEntityTemplateByNameThisIsExpensive(name);
  if (found == nullptr) return std::nullopt;
  return found->entity_template_id();
}

// Fills one grant from its JSON object. On false the grant may be half filled, and the caller
// drops it.
bool ParseGrant(const JsonValue& raw, game::Grant& grant) {
  const std::string typeText = DictionaryExtensions::SafeGetString(raw, "grantType");
  if (typeText.empty()) return Fail("Couldn't find a grant type");
  game::GrantType type{};
  // The text must be the exact name of an enum value; the generated parser rejects other text, and
  // the grant fails with it.
  if (!game::GrantType_Parse(typeText, &type)) return Fail("Failed to parse grant type " + typeText);
  grant.set_grant_type(type);
  grant.set_grant_subject(DictionaryExtensions::SafeGetString(raw, "grantSubject"));
  grant.set_grant_amount(DictionaryExtensions::SafeGetInt(raw, "grantAmount"));
  grant.set_expiring_seconds(DictionaryExtensions::SafeGetInt(raw, "expiringSeconds"));
  grant.set_max_amount(DictionaryExtensions::SafeGetInt(raw, "maxAmount"));
  grant.set_min_amount(DictionaryExtensions::SafeGetInt(raw, "minAmount"));
  // Despite its key this holds a template name, which is resolved to the numeric id here. An empty
  // name leaves the id unset, while a name that resolves to no template fails the grant.
  const std::string subjectName = DictionaryExtensions::SafeGetString(raw, "grantSubjectId");
  if (!subjectName.empty()) {
    const std::optional<std::int32_t> id = TemplateIdByName(subjectName);
    if (!id) return Fail("Couldn't find a reward et by id " + subjectName);
    grant.set_grant_subject_id(*id);
  }
  if (const JsonValue* loot = DictionaryExtensions::SafeGetDict(raw, "loot")) {
    // Parsed into a local first, so the grant gets a loot table only once the whole table has
    // parsed.
    game::LootTableComponent table;
    if (!game::Parse(table, *loot)) return Fail("Reward tier failed to parse loot grant");
    *grant.mutable_loot() = std::move(table);
  }
  return true;
}

}  // namespace

bool EventRewardTier::BaseParse(std::int32_t tierNum, const JsonValue& raw) {
  TierNum = tierNum;
  ThresholdType = DictionaryExtensions::SafeGetInt(raw, "ThresholdType", -1);
  // The default of -1 makes a missing type and a negative one fail alike. The thresholds below
  // also default to -1 but are not checked.
  if (ThresholdType < 0) return Fail("Event reward tier missing threshold type");
  StartThreshold = DictionaryExtensions::SafeGetInt(raw, "StartThreshold", -1);
  EndThreshold = DictionaryExtensions::SafeGetInt(raw, "EndThreshold", -1);
  StartPercentThreshold = DictionaryExtensions::SafeGetFloat(raw, "StartPercentThreshold", -1);
  EndPercentThreshold = DictionaryExtensions::SafeGetFloat(raw, "EndPercentThreshold", -1);
  // The rewards arrive either as JSON text or as a nested object, so both forms are read. Only
  // when neither is there does the tier fail; the object wins over the text.
  RewardsRaw = DictionaryExtensions::SafeGetString(raw, "Rewards");
  const JsonValue* rewardsObject = DictionaryExtensions::SafeGetDict(raw, "Rewards");
  if (RewardsRaw.empty() && rewardsObject == nullptr) return Fail("No rewards provided");
  IconPrefab = DictionaryExtensions::SafeGetString(raw, "Presentation");
  // Malformed text makes the decoding throw. The catch turns that, and anything thrown while the
  // grants are read, into a logged false, so such an exception does not reach the caller.
  try {
    if (rewardsObject != nullptr) return ParseRewards(*rewardsObject);
    const JsonValue decoded = Common::Json::Deserialize(RewardsRaw);
    if (!decoded.is_object()) return Fail("Null result from decoding json " + RewardsRaw);
    return ParseRewards(decoded);
  } catch (const std::exception& error) {
    return Fail(std::string("Caught exception parsing event reward tier ") + error.what() + " - " + RewardsRaw);
  }
}

// Shared by both forms of the rewards. A missing grant list is an error, but an empty one gives a
// valid tier without grants.
bool EventRewardTier::ParseRewards(const JsonValue& rewards) {
  HideQuantity = DictionaryExtensions::SafeGetBool(rewards, "HideQuantity");
  ChestType = DictionaryExtensions::SafeGetString(rewards, "ChestType", "wood");
  const JsonValue* grants = DictionaryExtensions::SafeGetList(rewards, "Grants");
  if (grants == nullptr) return Fail("No grants found");
  for (const JsonValue& element : *grants) {
    if (!element.is_object()) return Fail("Non object grant found");
    game::Grant grant;
    // The reason is already logged by the grant's parse, so nothing is added here.
    if (!ParseGrant(element, grant)) return false;
    Rewards.push_back(std::move(grant));
  }
  return true;
}

JsonValue EventRewardTier::ToJsonDictionary() const {
  JsonValue dictionary = JsonValue::object();
  dictionary["ThresholdType"] = ThresholdType;
  dictionary["StartThreshold"] = StartThreshold;
  dictionary["EndThreshold"] = EndThreshold;
  dictionary["Presentation"] = IconPrefab;
  dictionary["HideQuantity"] = HideQuantity;
  dictionary["StartPercentThreshold"] = StartPercentThreshold;
  dictionary["EndPercentThreshold"] = EndPercentThreshold;
  LoadJsonDictionary(dictionary);
  return dictionary;
}

// Replaces any "Rewards" entry already in the dictionary. The grants are rebuilt from the parsed
// list, not from the raw text.
void EventRewardTier::LoadJsonDictionary(JsonValue& dictionary) const {
  JsonValue grants = JsonValue::array();
  for (const game::Grant& grant : Rewards) grants.push_back(game::ToJsonDictionary(grant));
  dictionary["Rewards"] = {{"IconPrefab", IconPrefab}, {"HideQuantity", HideQuantity}, {"Grants", std::move(grants)}};
}

bool EventRewardStructure::BaseParse(const JsonValue& raw) {
  const JsonValue* tiers = DictionaryExtensions::SafeGetList(raw, "Tiers");
  if (tiers == nullptr) {
    // Absent or null: no tiers. Anything else is a broken list.
    const auto found = raw.find("Tiers");
    // Reaches the logging call only when the key is present and not null, since the earlier
    // conditions short-circuit.
    return found == raw.end() || found->is_null() || Fail("Non object in tiers");
  }
  for (const JsonValue& element : *tiers) {
    if (!element.is_object()) return Fail("Non object in tiers");
    EventRewardTier tier;
    // The size before the append is the tier's index: the first tier gets 0, the second 1.
    if (!tier.BaseParse(static_cast<std::int32_t>(PrizeTiers.size()), element)) {
      return Fail("Failed to parse reward tier");
    }
    PrizeTiers.push_back(std::move(tier));
  }
  return true;
}

// With ranges 0 to 0 and 1 to 2, position 1 gives the second tier and position 3 gives null. A
// tier with both thresholds left at -1 matches no position from 0 up. The pointer refers into the
// tier list and is valid only while that list is unchanged.
const EventRewardTier* EventRewardStructure::GetRewardForPosition(std::int32_t position) const {
  for (const EventRewardTier& tier : PrizeTiers) {
    if (tier.StartThreshold <= position && position <= tier.EndThreshold) return &tier;
  }
  return nullptr;
}

const EventRewardTier* EventRewardStructure::GetNextRewardTier(std::int32_t score, std::int32_t engagementModEtid,
                                                               const game::IEngagementModifier* engagement) const {
  for (const EventRewardTier& tier : PrizeTiers) {
    const std::int32_t threshold =
        engagement == nullptr ? tier.StartThreshold
                              : engagement->GetValueModifiedByEngagement(tier.StartThreshold, engagementModEtid, "dau");
    // Strictly above: with unmodified start thresholds 100, 300 and 600, a score of 100 gives the
    // 300 tier, and 600 falls through to the last tier.
    if (threshold > score) return &tier;
  }
  return PrizeTiers.empty() ? nullptr : &PrizeTiers.back();
}

JsonValue EventRewardStructure::ToJsonDictionary() const {
  JsonValue tiers = JsonValue::array();
  for (const EventRewardTier& tier : PrizeTiers) tiers.push_back(tier.ToJsonDictionary());
  return {{"Tiers", std::move(tiers)}};
}

}  // namespace Vevidu::Services::Social
