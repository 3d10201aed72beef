#pragma once

#include <string_view>

#include "content/ApplicationVersion.h"
#include "game/application_version.pb.h"

namespace Vevidu::Game {

// The schema's form of a content version.
game::ApplicationVersion ToSchemaVersion(const ApplicationVersion& version);

// Reads "major.minor.build" (further parts ignored). Text that does not give
// three integers logs an error and reads as 0.0.0.
game::ApplicationVersion ParseApplicationVersion(std::string_view text);

// Not lower than `that`, comparing major, then minor, then build.
bool IsAtleast(const game::ApplicationVersion& version, const game::ApplicationVersion& that);

}  // namespace Vevidu::Game
