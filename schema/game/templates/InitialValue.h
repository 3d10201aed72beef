#pragma once

#include <cstdint>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/player/tuning_resources.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The starting value of a resource: the `value` of the first entry, in list
// order, whose requirements pass; 0 when none does or the list is empty.
std::int32_t GetInitialValue(const google::protobuf::RepeatedPtrField<InitialValue>& initialValues,
                             const RequirementCheck& requirements);

}  // namespace game
