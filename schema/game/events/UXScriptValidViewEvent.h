#pragma once

#include "game/events/content_ux_scripts.pb.h"
#include "game/events/events_view.pb.h"
#include "game/events/tuning_ux_scripts.pb.h"

namespace game {

// Whether a view event lets a script action advance by this entry: its case
// name equals `event_name` exactly; then, for the kinds that carry a detail
// and when `event_criteria` is set, the detail must equal it (the command
// name exactly, the others ignoring case; a staged word may also equal
// `event_sub_criteria`). Other kinds ignore the criteria.
bool MatchesViewEvent(const UXScriptValidViewEvent& entry, const ViewEvent& event);
// Some entry, in list order, matches; an empty list never does.
bool MatchesViewEvent(const UXScriptViewEventCriteria& criteria, const ViewEvent& event);

// A tap on the tutorial text's continue button clicks the first highlighted
// element's button: read on the action's first element only.
bool ForwardsContinueTap(const UXScriptAction& action);

}  // namespace game
