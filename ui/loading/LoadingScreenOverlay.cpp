#include "ui/loading/LoadingScreenOverlay.h"

#include <cmath>
#include <utility>

#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {

LoadingScreenOverlay& LoadingScreenOverlay::Main() {
  static LoadingScreenOverlay overlay;
  return overlay;
}

Engine::Task<void> LoadingScreenOverlay::Display(std::string title, float minWaitTime, float showDelay,
                                                 std::string assetPath) {
  co_await LoadingScreen::Display(std::move(title), static_cast<int>(std::lround(minWaitTime)),
                                  static_cast<int>(std::lround(showDelay)), std::move(assetPath));
}

Engine::Task<void> LoadingScreenOverlay::Hide() { co_await LoadingScreen::Hide(); }

}  // namespace Vevidu::Game
