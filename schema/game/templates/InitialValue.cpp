#include "schema/game/templates/InitialValue.h"

namespace game {

std::int32_t GetInitialValue(const google::protobuf::RepeatedPtrField<InitialValue>& initialValues,
                             const RequirementCheck& requirements) {
  const InitialValue* first = FindFirstPassing(initialValues, requirements);
  return first != nullptr ? first->value() : 0;
}

}  // namespace game
