#pragma once

#include <string>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Game {

// Readers of grant lists that arrive as JSON at run time, with template names
// where ids are wanted; names are looked up through the current player's templates.
class ParseUtils {
 public:
  // A `GenericGrantList` in protobuf JSON form. On success its grants are
  // appended to `grants`; on failure (logged) `grants` is left as it was.
  static bool ParseGrantList(const std::string& json, std::vector<game::Grant>& grants);
  // A list of grant dictionaries ("grantSubjectId" a template name,
  // "grantAmount", "grantType"); only resource grants are supported. Stops at
  // the first bad element with false; the grants before it stay appended.
  static bool ParseGrantList(const Common::JsonValue& grants, std::vector<game::Grant>& targetList);
};

}  // namespace Vevidu::Game
