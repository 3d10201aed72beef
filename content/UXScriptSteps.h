#pragma once

#include "game/events/content_ux_scripts.pb.h"

namespace game {

// Whether the script engine passes over a state or an action it reaches: its
// requirement set is present, its `skip` list is non-empty and every entry of
// that list passes for the current player at the game clock's time. The other
// lists of the set are not read.
bool IsSkipped(const UXScriptState& state);
bool IsSkipped(const UXScriptAction& action);

}  // namespace game
