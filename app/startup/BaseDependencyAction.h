#pragma once

// The start-up step contract lives with the loading screen that drives it.
#include "ui/loading/BaseDependencyAction.h"
