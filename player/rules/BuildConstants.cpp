/*
 * Starts the replaceable run-time check on the build's own compile-time answer.
 */
#include "player/rules/BuildConstants.h"

namespace Vevidu::Game {

bool (*BuildConstants::ActsAsReleaseBuild)() = &BuildConstants::IsReleaseBuild;

}  // namespace Vevidu::Game
