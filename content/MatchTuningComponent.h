#pragma once

#include <string>

#include "game/match/content_match_tuning.pb.h"

namespace game {

// The tuning of a match format and mode: among the non-abstract templates
// tagged MatchTuning of the process's template manager, in index order, the
// first whose filters both match (ignoring case), else the first of the
// format whatever its mode, else a built-in tuning (logged as an error)
// carrying the format and mode as asked, the default bot difficulty, a
// 300-second turn and bots that play at once. Never fails; nothing is cached.
// The caller gets its own copy, so the shared content stays untouched.
// Templates tagged MatchTuning without the component are passed over.
MatchTuningComponent GetMatchTuning(const std::string& format, const std::string& mode);

// The same pick read in place in the content, for the callers that only read
// it: null, with nothing logged, where GetMatchTuning would make its built-in
// tuning. Valid while the process's template manager keeps its templates.
const MatchTuningComponent* FindMatchTuning(const std::string& format, const std::string& mode);

}  // namespace game
