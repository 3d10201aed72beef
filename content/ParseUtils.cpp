/*
 * Turns JSON grant lists into Grant messages by two routes. Text has its template names replaced
 * by ids and is then parsed by protobuf in one go; a list that is already parsed is walked element
 * by element, with each subject name looked up in the global template manager. Both routes append
 * to the caller's vector and end a failure with one logged error and false.
 */
#include "content/ParseUtils.h"

#include <google/protobuf/util/json_util.h>

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "content/EntityTemplateReferences.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ParseUtils"); }

// Returns false so that a caller can log and leave in one statement.
bool Fail(const std::string& reason) {
  Log().Error(reason);
  return false;
}

// Null stands both for an unknown name and for having no manager, so the two end in the same
// "could not be found" error.
const game::EntityTemplate* FindByName(const std::string& name) {
  EntityTemplateManager* templates = Vevidu::Game::ServiceLocator::GlobalEntityTemplateManager();
  return templates == nullptr ? nullptr : templates->GetEntityTemplateByNameThisIsExpensive(name);
}

}  // namespace

bool ParseUtils::ParseGrantList(const std::string& json, std::vector<game::Grant>& grants) {
  // Has to come before the parse: the subject id is a number in the message, so a name still in
  // the text makes the parse fail.
  const std::string mapped = EntityTemplateReferences::ReplaceEntityTemplateNames(json);
  game::GenericGrantList list;
  const auto status = google::protobuf::util::JsonStringToMessage(mapped, &list);
  if (!status.ok()) return Fail("Failed to parse grant list: " + std::string(status.message()));
  grants.insert(grants.end(), list.grants().begin(), list.grants().end());
  return true;
}

bool ParseUtils::ParseGrantList(const Common::JsonValue& grants, std::vector<game::Grant>& targetList) {
  if (!grants.is_array()) return Fail("Failed to parse grant list - it wasn't a list");
  for (const Common::JsonValue& raw : grants) {
    if (!raw.is_object()) return Fail("Failed to parse grant - object wasn't a dictionary");
    const std::string subject = DictionaryExtensions::SafeGetString(raw, "grantSubjectId");
    if (subject.empty()) return Fail("Failed to parse grant - no grant subject id was provided");
    // Presence is tested apart from the value, because an amount that is there but is no integer,
    // such as "7" in quotes, reads as 0 and is accepted.
    if (!raw.contains("grantAmount")) return Fail("Failed to parse grant, no grant amount was provided");
    const std::int32_t amount = DictionaryExtensions::SafeGetInt(raw, "grantAmount");
    const std::string type = DictionaryExtensions::SafeGetString(raw, "grantType");
    if (type.empty()) return Fail("Failed to parse grant, no grant type was provided");
    if (type != "ResourceGrant") return Fail("Unsupported grant type, currently only resource grants are supported");
    const game::EntityTemplate* et = FindByName(subject);
    if (et == nullptr) return Fail("Failed to parse grant list - " + subject + " could not be found");
    // Added only after every check has passed, so a bad element leaves no half-filled grant
    // behind.
    game::Grant& grant = targetList.emplace_back();
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(et->entity_template_id());
    grant.set_grant_amount(amount);
  }
  return true;
}

}  // namespace Vevidu::Game
