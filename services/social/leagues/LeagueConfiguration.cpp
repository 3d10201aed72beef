/*
 * Turns the "League" block of the service's reply into typed values and writes them back as JSON.
 * LeagueConfiguration::BaseParse checks the season clock first, then hands each tier and each
 * action to that type's own parser, and the first fault ends the whole parse. A fault inside a
 * tier or action is logged there and again by the block, so the log reads from the detailed reason
 * outwards. The writers use the same keys as the parsers, which lets a written block be parsed
 * again.
 */
#include "services/social/leagues/LeagueConfiguration.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.LeagueConfiguration"); }

// Returns false so that a check can log its reason and reject in a single return statement.
bool Fail(const char* reason) {
  Log().Error(reason);
  return false;
}

// A missing list and an empty one are refused alike. The null test has to come first because the
// second half dereferences the pointer.
bool IsNonEmptyList(const JsonValue* list) { return list != nullptr && !list->empty(); }

}  // namespace

// Fields are assigned before they are checked, so a tier that returns false may be partly filled
// and should be dropped, as LeagueConfiguration::BaseParse does with its local one.
bool LeagueTier::BaseParse(const JsonValue& dict) {
  Id = DictionaryExtensions::SafeGetString(dict, "Id");
  if (Id.empty()) return Fail("Failed to parse league tier, no tier ID was provided");
  StayCount = DictionaryExtensions::SafeGetInt(dict, "StayCount");
  PromotionCount = DictionaryExtensions::SafeGetInt(dict, "PromotionCount");
  DemotionCount = DictionaryExtensions::SafeGetInt(dict, "DemotionCount");
  BonusRewardPercentage = DictionaryExtensions::SafeGetFloat(dict, "BonusRewardPercentage");
  TintColor = DictionaryExtensions::SafeGetString(dict, "TintColor");
  // The sum is tested, not each count: 6, 2 and 2 give 10 places and pass, while 2, -1 and -1 give
  // 0 and are refused.
  if (TotalSize() < 1) return Fail("Failed to parse league tier, zero movement");
  const JsonValue* rewards = DictionaryExtensions::SafeGetDict(dict, "Rewards");
  if (rewards == nullptr) return Fail("Failed to parse league tier, no rewards structure present");
  // Creates an empty structure to parse into, replacing one that an earlier parse may have left.
  RewardStructure.emplace();
  if (!RewardStructure->BaseParse(*rewards))
    return Fail("Failed to parse league tier, reward structure failed to parse");
  return true;
}

JsonValue LeagueTier::ToJsonDictionary() const {
  JsonValue out = JsonValue::object();
  out["StayCount"] = StayCount;
  out["PromotionCount"] = PromotionCount;
  out["DemotionCount"] = DemotionCount;
  out["Id"] = Id;
  out["BonusRewardPercentage"] = BonusRewardPercentage;
  out["TintColor"] = TintColor;
  // A tier without rewards is written without the key. BaseParse would refuse such output, since
  // it requires "Rewards".
  if (RewardStructure) out["Rewards"] = RewardStructure->ToJsonDictionary();
  return out;
}

bool LeagueScoringAction::Parse(const JsonValue& dict) {
  ScoringName = DictionaryExtensions::SafeGetString(dict, "ScoringName");
  ScoringAmount = DictionaryExtensions::SafeGetInt(dict, "ScoringAmount");
  IconName = DictionaryExtensions::SafeGetString(dict, "IconName");
  HideInActionList = DictionaryExtensions::SafeGetBool(dict, "HideInActionList");
  // Name and amount are required; a missing icon or hide flag does not reject the action.
  if (ScoringName.empty()) return Fail("Failed to parse league scoring action, no name present");
  if (ScoringAmount <= 0) return Fail("Failed to parse league scoring action, no score was set");
  return true;
}

JsonValue LeagueScoringAction::ToJsonDictionary() const {
  JsonValue out = JsonValue::object();
  out["ScoringName"] = ScoringName;
  out["ScoringAmount"] = ScoringAmount;
  out["IconName"] = IconName;
  out["HideInActionList"] = HideInActionList;
  return out;
}

bool LeagueConfiguration::BaseParse(const JsonValue& data) {
  Enabled = DictionaryExtensions::SafeGetBool(data, "Enabled");
  RecurSeconds = DictionaryExtensions::SafeGetLong(data, "RecurSeconds");
  RecurBaseTime = DictionaryExtensions::SafeGetLong(data, "RecurBaseTime");
  // CurrentSeason in LeagueManager divides by this value, so zero must not get through here.
  if (RecurSeconds <= 0) return Fail("Failed to parse league configuration, no recur seconds");
  if (RecurBaseTime <= 0) return Fail("Failed to parse league configuration, no recur base");
  const JsonValue* tiers = DictionaryExtensions::SafeGetList(data, "Tiers");
  if (!IsNonEmptyList(tiers)) return Fail("Failed to parse league configuration, empty or no tiers");
  for (const JsonValue& element : *tiers) {
    if (!element.is_object()) return Fail("Failed to parse league configuration, non dictionary tier");
    LeagueTier tier;
    if (!tier.BaseParse(element)) return Fail("Failed to parse league configuration, league tier failed to parse");
    // Tiers are appended in list order, and that position is the index
    // LeagueManager::GetLeagueTierIndex reports. Nothing is cleared first, so parsing twice into
    // one object would pile up both lists.
    Tiers.push_back(std::move(tier));
  }
  const JsonValue* actions = DictionaryExtensions::SafeGetList(data, "Actions");
  if (!IsNonEmptyList(actions)) return Fail("Failed to parse league configuration, empty or no actions");
  for (const JsonValue& element : *actions) {
    if (!element.is_object()) return Fail("Failed to parse league configuration, scoring action wasn't a dictionary");
    LeagueScoringAction action;
    if (!action.Parse(element)) return Fail("Failed to parse league configuration, scoring action couldn't be parsed");
    ScoringActions.push_back(std::move(action));
  }
  return true;
}

// Keys come out in the order they are assigned here, and the tests compare that order.
JsonValue LeagueConfiguration::ToJsonDictionary() const {
  JsonValue out = JsonValue::object();
  out["Enabled"] = Enabled;
  out["RecurSeconds"] = RecurSeconds;
  out["RecurBaseTime"] = RecurBaseTime;
  JsonValue tiers = JsonValue::array();
  for (const LeagueTier& tier : Tiers) tiers.push_back(tier.ToJsonDictionary());
  out["Tiers"] = std::move(tiers);
  JsonValue actions = JsonValue::array();
  for (const LeagueScoringAction& action : ScoringActions) actions.push_back(action.ToJsonDictionary());
  out["Actions"] = std::move(actions);
  return out;
}

}  // namespace Vevidu::Services::Social
