#pragma once

#include "schema/game/testing/FakeRequirementManager.h"

namespace game::testing {

// Requirements that tests mark as failing by their subject, and a check that
// fails exactly those.
inline constexpr const char* kFails = "fails";

inline void AddFailing(google::protobuf::RepeatedPtrField<Requirement>& requirements) {
  requirements.Add()->set_check_subject(kFails);
}

inline void AddPassing(google::protobuf::RepeatedPtrField<Requirement>& requirements) {
  requirements.Add()->set_check_subject("passes");
}

inline FakeRequirementManager MarkedRequirements() {
  FakeRequirementManager check;
  check.Fail(kFails);
  return check;
}

}  // namespace game::testing
