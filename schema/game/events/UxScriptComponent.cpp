/*
 * Filters scripts by the modifiers of a request: MatchesContext tries a script's entries until one
 * fits, and Matches compares a single entry.
 */
#include "schema/game/events/UxScriptComponent.h"

#include <algorithm>

namespace game {

bool Matches(const UxScriptComponentContext& context, std::int32_t modifierInt, const std::string& modifier,
             std::int32_t modifierInt2) {
  // The entry (5, "", 0) accepts (5, "x", 9) and rejects (6, "x", 9).
  return (context.context_modifier_int() <= 0 || context.context_modifier_int() == modifierInt) &&
         (context.context_modifier().empty() || context.context_modifier() == modifier) &&
         (context.context_modifier_int_2() <= 0 || context.context_modifier_int_2() == modifierInt2);
}

bool MatchesContext(const UxScriptComponent& script, std::int32_t modifierInt, const std::string& modifier,
                    std::int32_t modifierInt2) {
  const auto& contexts = script.contexts();
  // The empty list needs its own test, since any_of over no entries gives false.
  return contexts.empty() || std::any_of(contexts.begin(), contexts.end(), [&](const UxScriptComponentContext& c) {
           return Matches(c, modifierInt, modifier, modifierInt2);
         });
}

}  // namespace game
