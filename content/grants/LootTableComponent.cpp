/*
 * Reads loot tables from reward payloads, writes them back and lists the grants a table can give
 * at the moment. The readers nest: a table reads rolls, a roll reads outcomes, an outcome reads
 * grants, and a loot grant leads back to a table, which a shared depth counter keeps in bounds. A
 * nested record is built in a local and joins its parent once it was read whole, so after a
 * failure the parent may still hold the earlier ones. Requirements count for the listing but are
 * neither read nor written.
 */
#include "content/grants/LootTableComponent.h"

#include <algorithm>

#include "common/DictionaryExtensions.h"
#include "content/grants/Grant.h"
#include "content/requirements/IHasRequirements.h"
#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"

namespace game {
namespace {

using Vevidu::Common::DictionaryExtensions;
using Vevidu::Common::JsonValue;

bool Fail(const char* logger, const std::string& reason) {
  Engine::Logger::Get(logger).Error(reason);
  return false;
}

constexpr const char* kTableLogger = "Vevidu.Game.LootTableComponent";
constexpr const char* kRollLogger = "Vevidu.Game.LootTableRoll";
constexpr const char* kOutcomeLogger = "Vevidu.Game.LootTableOutcome";

// Loot grants nest tables in tables; deeper than this could not be decoded
// from the schema's binary form either (protobuf's recursion limit of 100,
// four messages a level), and reading them would only risk the stack.
constexpr int kMaxTableDepth = 24;
int tableDepth = 0;  // main thread only, like every reader here

// Counts one table for as long as its scope lasts. The destructor takes the count back on
// whichever return leaves Parse, so a failed table does not use up depth for the next one. A copy
// would count down without having counted up, hence no copying.
class TableDepth {
 public:
  TableDepth() { ++tableDepth; }
  ~TableDepth() { --tableDepth; }
  TableDepth(const TableDepth&) = delete;
  TableDepth& operator=(const TableDepth&) = delete;
  // The table being read is already counted, so 24 nested tables pass and the 25th is refused.
  bool TooDeep() const { return tableDepth > kMaxTableDepth; }
};

using Vevidu::Game::RequirementChecks;
constexpr auto AtGameTime = RequirementChecks::At::GameTime;

template <Vevidu::Game::IHasRequirements Record>
bool PassesNow(const Record& record) {
  return RequirementChecks::CheckVisibleAndUnlocked(Vevidu::Game::GetRequirements(record), AtGameTime);
}

// A subject id of 0 stands for any subject.
bool Matches(const Grant& grant, GrantType type, std::int32_t subjectId) {
  return grant.grant_type() == type && (subjectId == 0 || grant.grant_subject_id() == subjectId);
}

template <class Record>
JsonValue ListOf(const google::protobuf::RepeatedPtrField<Record>& records) {
  // Without records this gives an empty list, so the key is still written.
  JsonValue list = JsonValue::array();
  for (const Record& record : records) list.push_back(ToJsonDictionary(record));
  return list;
}

}  // namespace

std::string LootTableRollTypeMemberName(LootTableRollType type) {
  if (!LootTableRollType_IsValid(type)) return std::to_string(static_cast<int>(type));
  return LootTableRollType_Name(type);
}

JsonValue ToJsonDictionary(const LootTableComponent& table) {
  JsonValue dict = JsonValue::object();
  dict["Rolls"] = ListOf(table.rolls());
  return dict;
}

JsonValue ToJsonDictionary(const LootTableRoll& roll) {
  JsonValue dict = JsonValue::object();
  dict["RollCount"] = roll.roll_count();
  dict["RollType"] = LootTableRollTypeMemberName(roll.roll_type());
  dict["Outcomes"] = ListOf(roll.outcomes());
  return dict;
}

JsonValue ToJsonDictionary(const LootTableOutcome& outcome) {
  JsonValue dict = JsonValue::object();
  dict["Weight"] = outcome.weight();
  dict["Grants"] = ListOf(outcome.grants());
  return dict;
}

bool Parse(LootTableComponent& table, const JsonValue& lootRaw) {
  // Must come before the check, which relies on this table being counted.
  const TableDepth depth;
  if (depth.TooDeep()) return Fail(kTableLogger, "Failed to parse loot table component - nested too deeply");
  const JsonValue* rolls = DictionaryExtensions::SafeGetList(lootRaw, "Rolls");
  // A table without a list of rolls is valid and stays empty, whereas a roll without outcomes
  // fails.
  if (rolls == nullptr) return true;
  for (const JsonValue& rollRaw : *rolls) {
    if (!rollRaw.is_object()) return Fail(kTableLogger, "Failed to parse loot table component, roll was not an object");
    LootTableRoll roll;
    // The first bad roll ends the reading. Its own reason is logged already, so this line only
    // adds where it happened.
    if (!Parse(roll, rollRaw)) return Fail(kTableLogger, "Failed to parse loot table component - failed to prase roll");
    *table.add_rolls() = std::move(roll);
  }
  return true;
}

bool Parse(LootTableRoll& roll, const JsonValue& rollRaw) {
  // A missing, zero or negative count becomes one roll: max(-3, 1) is 1.
  roll.set_roll_count(std::max(DictionaryExtensions::SafeGetInt(rollRaw, "RollCount"), 1));
  // Stands when the payload gives no roll type; a name that is given but unknown fails instead of
  // falling back to this.
  roll.set_roll_type(Weighted);
  const std::string typeText = DictionaryExtensions::SafeGetString(rollRaw, "RollType");
  if (!typeText.empty()) {
    LootTableRollType type{};
    if (!LootTableRollType_Parse(typeText, &type)) {
      return Fail(kRollLogger, "Failed to parse loot table roll type type " + typeText);
    }
    roll.set_roll_type(type);
  }
  const JsonValue* outcomes = DictionaryExtensions::SafeGetList(rollRaw, "Outcomes");
  if (outcomes == nullptr || outcomes->empty()) {
    return Fail(kRollLogger, "Failed to parse loot table roll, no outcomes present");
  }
  for (const JsonValue& outcomeRaw : *outcomes) {
    if (!outcomeRaw.is_object()) {
      return Fail(kRollLogger, "Failed to parse loot table roll, an outcome was not a dictionary");
    }
    LootTableOutcome outcome;
    if (!Parse(outcome, outcomeRaw)) return Fail(kRollLogger, "Failed to parse loot table roll, failed to parse ");
    *roll.add_outcomes() = std::move(outcome);
  }
  return true;
}

// An outcome without a "Grants" list reads as an outcome that grants nothing.
bool Parse(LootTableOutcome& outcome, const JsonValue& outcomeRaw) {
  // A missing weight reads as 0 and so fails the check below.
  outcome.set_weight(DictionaryExtensions::SafeGetInt(outcomeRaw, "Weight"));
  if (outcome.weight() < 1) return Fail(kOutcomeLogger, "Failed to parse loot table outcome, invalid weight");
  const JsonValue* grants = DictionaryExtensions::SafeGetList(outcomeRaw, "Grants");
  if (grants == nullptr) return true;
  for (const JsonValue& grantRaw : *grants) {
    if (!grantRaw.is_object()) {
      return Fail(kOutcomeLogger, "Failed to parse grant in loot table outcome, was not a dictionary");
    }
    Grant grant;
    // This is the grant's Parse, which calls the table's Parse again for a loot grant. A grant of
    // an unsupported type returns true and is added with its default values.
    if (!Parse(grant, grantRaw)) return Fail(kOutcomeLogger, "Failed to parse grant in loot table outcome");
    *outcome.add_grants() = std::move(grant);
  }
  return true;
}

// The pointers lead into the table, so it must outlive the result and stay unchanged while they
// are used. A grant found in several outcomes is listed once for each, and the tables inside loot
// grants are not searched.
std::vector<const Grant*> GetPossibleGrants(const LootTableComponent& table, GrantType type, std::int32_t subjectId) {
  std::vector<const Grant*> grants;
  for (const LootTableRoll& roll : table.rolls()) {
    // A roll that is not visible and unlocked hides its outcomes, whatever their own requirements
    // say; an outcome does the same for its grants.
    if (!PassesNow(roll)) continue;
    for (const LootTableOutcome& outcome : roll.outcomes()) {
      if (!PassesNow(outcome)) continue;
      for (const Grant& grant : outcome.grants()) {
        // The type and subject are compared first, so requirements are checked only for grants
        // that could be listed.
        if (Matches(grant, type, subjectId) && RequirementChecks::CheckRequirements(grant.requirements(), AtGameTime)) {
          grants.push_back(&grant);
        }
      }
    }
  }
  return grants;
}

}  // namespace game
