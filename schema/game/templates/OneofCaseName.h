#pragma once

#include <string>
#include <string_view>

namespace google::protobuf {
class OneofDescriptor;
}

namespace game {

// The name of a oneof case as content, logs and analytics know it: the field
// name without underscores, its first character, every character after an
// underscore and every letter after a digit in capitals
// ("claim_w2e_prompt_reward" gives "ClaimW2EPromptReward").
std::string CaseNameOfField(std::string_view fieldName);

// "None" for 0; the decimal number for a value that names no field of the oneof.
std::string OneofCaseName(const google::protobuf::OneofDescriptor& oneof, int caseNumber);

}  // namespace game
