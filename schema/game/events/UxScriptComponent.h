#pragma once

#include <cstdint>
#include <string>

#include "game/events/content_ux_scripts.pb.h"

namespace game {

// Whether a context entry matches a request for a script with an integer, a
// text and a second integer: each modifier left open (an integer of 0 or less,
// an empty text) matches anything, a set one only the equal parameter (texts
// compared exactly). The entry's own `context` is not compared: the script
// was asked for because it is registered under it.
bool Matches(const UxScriptComponentContext& context, std::int32_t modifierInt, const std::string& modifier,
             std::int32_t modifierInt2);

// Whether a request matches the script's contexts: some entry matches, or the
// script lists none (and then is registered under no context at all).
bool MatchesContext(const UxScriptComponent& script, std::int32_t modifierInt, const std::string& modifier,
                    std::int32_t modifierInt2);

}  // namespace game
