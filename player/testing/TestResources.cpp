/*
 * Builds the content messages that tests need, either straight into a test pack, as Add does, or
 * as separate values the caller places itself.
 */
#include "player/testing/TestResources.h"

namespace Vevidu::Game {

// The entity is named after its id, so id 7 becomes e_resource_7. The reference returned is to the
// component inside the pack, so a test can set further fields on it.
game::ResourceComponent& TestResources::Add(TestContentPack& pack, std::int32_t id, std::int32_t minValue,
                                            std::int32_t maxValue, std::vector<game::EntityTag> tags) {
  game::ResourceComponent& resource =
      *pack.Add(id, "e_resource_" + std::to_string(id), std::move(tags)).mutable_components()->mutable_resource();
  resource.set_storage(game::WalletStorageLocation);
  resource.set_min_value(minValue);
  resource.set_max_value(maxValue);
  return resource;
}

// Sets both ways of naming a subject, by text and by id; the one a caller leaves out stays empty
// or zero.
game::Requirement TestResources::Check(game::RequirementType type, game::RequirementCheckType check,
                                       std::int32_t amount, const std::string& subject, std::int32_t subjectId) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  requirement.set_check_type(check);
  requirement.set_check_amount(amount);
  requirement.set_check_subject(subject);
  requirement.set_check_subject_id(subjectId);
  return requirement;
}

game::Grant TestResources::ResourceGrant(std::int32_t resource, std::int32_t amount) {
  game::Grant grant;
  // The qualifier is needed: inside this class plain ResourceGrant means the function, not the
  // grant type.
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(resource);
  grant.set_grant_amount(amount);
  return grant;
}

game::Grant TestResources::CounterGrant(const std::string& counter, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::CounterGrant);
  // A counter is named by text, where the resource grants use the numeric subject id.
  grant.set_grant_subject(counter);
  grant.set_grant_amount(amount);
  return grant;
}

game::Grant TestResources::ExpiringGrant(std::int32_t resource, std::int32_t amount, std::int32_t expiringSeconds) {
  game::Grant grant;
  grant.set_grant_type(game::ExpiringResourceGrant);
  grant.set_grant_subject_id(resource);
  grant.set_grant_amount(amount);
  grant.set_expiring_seconds(expiringSeconds);
  return grant;
}

}  // namespace Vevidu::Game
