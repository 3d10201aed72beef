/*
 * Stores the ladder pointer that Installed returns; Install replaces it without deleting the one
 * before.
 */
#include "match/screen/IDuelJourneyLadder.h"

namespace Vevidu::Game {
namespace {

IDuelJourneyLadder* installed = nullptr;

}  // namespace

IDuelJourneyLadder* IDuelJourneyLadder::Installed() { return installed; }

void IDuelJourneyLadder::Install(IDuelJourneyLadder* dialog) { installed = dialog; }

}  // namespace Vevidu::Game
