/*
 * Keeps one planner pointer for the game, null at start, so callers of Installed check it before
 * use.
 */
#include "match/screen/IInterstitialPlanner.h"

namespace Vevidu::Game {
namespace {

IInterstitialPlanner* installed = nullptr;

}  // namespace

IInterstitialPlanner* IInterstitialPlanner::Installed() { return installed; }

void IInterstitialPlanner::Install(IInterstitialPlanner* planner) { installed = planner; }

}  // namespace Vevidu::Game
