#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_localization.pb.h"

namespace game {

// The order in which an input lists a blob's substitutions, at every depth:
// each name with the order of its nested blob. The schema's map keeps none.
struct SubstitutionOrderEntry;
using SubstitutionOrder = std::vector<SubstitutionOrderEntry>;
struct SubstitutionOrderEntry {
  std::string Name;
  SubstitutionOrder Nested;
};

// The blob's phrase in the player's locale, with each substitution rendered
// first (nested blobs depth-first, each complete with its own substitutions
// and wildcards) and then put in place of its "{name}", one after another:
// those `order` names in its order, then the others in the ordinal order of
// their names (all of them so when no order is known). A blob without a key,
// or a substitution with neither a non-empty literal nor a blob, at any
// depth, throws Common::ArgumentException.
std::string Localize(const LocalizationBlob& blob, const SubstitutionOrder& order = {});

// A non-empty literal unchanged, else the nested blob rendered; throws as above.
std::string Localize(const LocalizationRealizedString& value, const SubstitutionOrder& order = {});

// The order of the substitutions as an encoded blob, or its protobuf JSON
// form, lists them; what cannot be read gives no order.
SubstitutionOrder ReadSubstitutionOrder(std::string_view encodedBlob);
SubstitutionOrder ReadSubstitutionOrderFromJson(const Vevidu::Common::JsonValue& blobJson);

}  // namespace game
