/*
 * Takes the value of the first entry whose requirements pass, so list order is priority; with
 * none, it gives 0.
 */
#include "schema/game/InitialValue.h"

namespace game {

std::int32_t GetInitialValue(const google::protobuf::RepeatedPtrField<InitialValue>& initialValues,
                             const RequirementCheck& requirementsPass) {
  for (const InitialValue& entry : initialValues) {
    if (requirementsPass(entry.requirements())) return entry.value();
  }
  return 0;
}

}  // namespace game
