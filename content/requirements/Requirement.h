#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "common/Json.h"
#include "game/templates/content_requirements.pb.h"

namespace game {

// The type's member name ("ResourceRequirement"); a value without a member gives its number.
std::string RequirementTypeMemberName(RequirementType type);

// Readers of the requirement dictionaries of server payloads (content carries
// requirements in the schema's own JSON and binary forms instead). They never
// fail: a rejected element is logged and skipped, so a payload yields the
// requirements that did parse.

// A new set from a dictionary whose keys "Unlock", "Visible", "Cost", "Skip"
// and "Advance" each hold a list of requirement dictionaries.
RequirementSet ParseRequirementSet(const Vevidu::Common::JsonValue& raw);

// Fills one list of a set from the list under `key`; a key that is missing or
// holds no list leaves the field as it is.
void ParseRequirements(const Vevidu::Common::JsonValue& raw, google::protobuf::RepeatedPtrField<Requirement>& field,
                       std::string_view key);

// The requirements of a list of dictionaries, in order; never absent.
std::vector<Requirement> ParseRequirementList(const Vevidu::Common::JsonValue& rawRequirements);

// One requirement from its dictionary ("requirementType" and "checkType" by
// member name, "checkSubject", "checkAmount", "subRequirements"), or none when
// its type or check type is missing or unknown. While a player is loaded, a
// subject naming a template ("e_...") also gives `check_subject_id`.
std::optional<Requirement> ParseRequirement(const Vevidu::Common::JsonValue& rawRequirement);

}  // namespace game
