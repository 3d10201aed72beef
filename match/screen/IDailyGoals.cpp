/*
 * Keeps the installed goals in one file-local pointer that Install overwrites and Installed reads.
 */
#include "match/screen/IDailyGoals.h"

namespace Vevidu::Game {
namespace {

IDailyGoals* installed = nullptr;

}  // namespace

IDailyGoals* IDailyGoals::Installed() { return installed; }

void IDailyGoals::Install(IDailyGoals* goals) { installed = goals; }

}  // namespace Vevidu::Game
