#pragma once

#include <algorithm>

#include <google/protobuf/repeated_ptr_field.h>

#include "schema/game/RequirementCheck.h"

namespace game::testing {

// Requirements that tests mark as passing or failing by their subject, and a
// check that reads the marks: a list passes when none of its entries fails.
inline constexpr const char* kFails = "fails";

inline void AddFailing(google::protobuf::RepeatedPtrField<Requirement>& requirements) {
  requirements.Add()->set_check_subject(kFails);
}

inline void AddPassing(google::protobuf::RepeatedPtrField<Requirement>& requirements) {
  requirements.Add()->set_check_subject("passes");
}

inline RequirementCheck MarkedRequirements() {
  return [](const google::protobuf::RepeatedPtrField<Requirement>& requirements) {
    return std::none_of(requirements.begin(), requirements.end(),
                        [](const Requirement& requirement) { return requirement.check_subject() == kFails; });
  };
}

}  // namespace game::testing
