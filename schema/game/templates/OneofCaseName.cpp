/*
 * Searches a oneof's fields for the case number and converts the matching field's name, so the
 * cost grows with the field count.
 */
#include "schema/game/templates/OneofCaseName.h"

#include <cctype>

#include <google/protobuf/descriptor.h>

namespace game {

std::string CaseNameOfField(std::string_view fieldName) {
  std::string name;
  name.reserve(fieldName.size());
  bool capitalizeNext = true;
  for (const char c : fieldName) {
    // The character functions are undefined for negative char values, hence the cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == '_') {
      capitalizeNext = true;
      continue;
    }
    name.push_back(capitalizeNext && std::isalpha(u) ? static_cast<char>(std::toupper(u)) : c);
    // Digits set the flag too: "slot_1st" becomes "Slot1St".
    capitalizeNext = std::isdigit(u) != 0;
  }
  return name;
}

std::string OneofCaseName(const google::protobuf::OneofDescriptor& oneof, int caseNumber) {
  if (caseNumber == 0) return "None";
  for (int i = 0; i < oneof.field_count(); ++i) {
    if (oneof.field(i)->number() == caseNumber) return CaseNameOfField(oneof.field(i)->name());
  }
  return std::to_string(caseNumber);
}

}  // namespace game
