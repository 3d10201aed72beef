/*
 * Passes both calls to the hold, which Display gives the float times rounded to whole numbers, so
 * 249.6 goes on as 250, and finishes when the hold does.
 */
#include "ui/loading/LoadingScreenOverlay.h"

#include <cmath>
#include <utility>

namespace Vevidu::Game {

Engine::Task<void> LoadingScreenOverlay::Display(std::string title, float minWaitTime, float showDelay,
                                                 std::string assetPath) {
  co_await hold_.Display(std::move(title), static_cast<int>(std::lround(minWaitTime)),
                         static_cast<int>(std::lround(showDelay)), std::move(assetPath));
}

Engine::Task<void> LoadingScreenOverlay::Hide() { co_await hold_.Hide(); }

}  // namespace Vevidu::Game
