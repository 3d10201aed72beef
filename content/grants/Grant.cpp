/*
 * Reads grants from reward payload dictionaries, writes them back and compares or classifies them.
 * Parse checks type, subject and amount before it writes to the grant. A loot grant passes its
 * table on to the table's own Parse, which comes back here for the grants nested in its outcomes,
 * and the writer recurses the same way. The writer takes the text subject, while the reader stores
 * only the id.
 */
#include "content/grants/Grant.h"

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/grants/LootTableComponent.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/KnownETs.h"

namespace game {
namespace {

using Vevidu::Common::DictionaryExtensions;
using Vevidu::Common::JsonValue;
using Vevidu::Game::KnownETs;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.Grant"); }

bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// Reader and writer both ask here which types carry expiringSeconds.
bool IsResourceWithExpiry(GrantType type) { return type == ExpiringResourceGrant || type == DiscountedResourceGrant; }

// The template that a payload's subject name stands for, or null.
const EntityTemplate* FindSubject(const std::string& name) {
  Vevidu::Game::EntityTemplateManager* templates = Vevidu::Game::ServiceLocator::GlobalEntityTemplateManager();
  // Without a player this logs its own error, and Parse then adds a second one with the name.
  if (templates == nullptr) {
    Log().Error("No player is loaded to look up the reward et " + name);
    return nullptr;
  }
  return templates->GetEntityTemplateByNameThisIsExpensive(name);
}

}  // namespace

bool IsSameAs(const Grant& grant, const Grant& other) {
  return grant.grant_type() == other.grant_type() && grant.grant_subject_id() == other.grant_subject_id();
}

bool IsTileSetCurrency(const Grant& grant) {
  // The range test below holds only while the ids have no gap; a difference of 4 between the ends
  // leaves room for just five.
  static_assert(KnownETs::ResourceTileSetSweets - KnownETs::ResourceTileSetFruits == 4,
                "the tile-set currencies are consecutive ids");
  return grant.grant_subject_id() >= KnownETs::ResourceTileSetFruits &&
         grant.grant_subject_id() <= KnownETs::ResourceTileSetSweets;
}

std::string GrantTypeMemberName(GrantType type) {
  if (!GrantType_IsValid(type)) return std::to_string(static_cast<int>(type));
  return GrantType_Name(type);
}

JsonValue ToJsonDictionary(const Grant& grant) {
  JsonValue dict = JsonValue::object();
  dict["grantType"] = GrantTypeMemberName(grant.grant_type());
  dict["grantAmount"] = grant.grant_amount();
  if (grant.has_loot()) dict["loot"] = ToJsonDictionary(grant.loot());
  const GrantType type = grant.grant_type();
  // Parse refuses an empty name, so the text subject must be set, not the id alone, if the result
  // is to be read back.
  if (type == ResourceGrant || IsResourceWithExpiry(type)) dict["grantSubjectId"] = grant.grant_subject();
  if (IsResourceWithExpiry(type)) dict["expiringSeconds"] = grant.expiring_seconds();
  return dict;
}

bool Parse(Grant& grant, const JsonValue& grantRaw) {
  const std::string typeText = DictionaryExtensions::SafeGetString(grantRaw, "grantType");
  if (typeText.empty()) return Fail("Couldn't find a grant type");
  GrantType type{};
  if (!GrantType_Parse(typeText, &type)) return Fail("Failed to parse grant type " + typeText);

  const EntityTemplate* subject = nullptr;
  // A type the switch does not handle, such as CounterGrant, must still name a known template to
  // get that far.
  if (type != LootGrant) {
    const std::string name = DictionaryExtensions::SafeGetString(grantRaw, "grantSubjectId");
    if (name.empty()) return Fail("Grant had no etid");
    subject = FindSubject(name);
    if (subject == nullptr) return Fail("Couldn't find a reward et by id " + name);
  }

  // The default of -1 sends a missing or non-integer amount into the same failure as a negative
  // one; 0 passes.
  const std::int32_t amount = DictionaryExtensions::SafeGetInt(grantRaw, "grantAmount", -1);
  if (amount < 0) return Fail("No grant amount in reward tier found");

  switch (type) {
    case ResourceGrant:
    case ExpiringResourceGrant:
    case DiscountedResourceGrant:
      grant.set_grant_type(type);
      grant.set_grant_amount(amount);
      grant.set_grant_subject_id(subject->entity_template_id());
      if (IsResourceWithExpiry(type)) {
        grant.set_expiring_seconds(DictionaryExtensions::SafeGetInt(grantRaw, "expiringSeconds"));
      }
      return true;
    case LootGrant: {
      const JsonValue* lootRaw = DictionaryExtensions::SafeGetDict(grantRaw, "loot");
      if (lootRaw == nullptr) return Fail("No loot in grant found");
      grant.set_grant_type(type);
      grant.set_grant_amount(amount);
      // Read into a local, so the grant gets its loot only once the whole table was read.
      LootTableComponent loot;
      if (!Parse(loot, *lootRaw)) return Fail("Reward tier failed to parse loot grant");
      *grant.mutable_loot() = std::move(loot);
      return true;
    }
    // Still true, because a false would make the outcome, roll and table around this grant fail
    // with it.
    default: Log().Error("Parsed unsupported grant type " + GrantTypeMemberName(type)); return true;
  }
}

}  // namespace game
