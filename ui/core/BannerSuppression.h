#pragma once

#include <optional>

#include "engine/core/LifetimeGuard.h"

namespace Vevidu::Game {

class IAdBanner;

// One hold that keeps the ad bar hidden while a screen or a full-screen
// dialog that covers the game is up. The bar stays suppressed while any hold
// on it lives, whatever order they end in: the first Begin keeps the bar's
// suppression as it found it, and only the last End gives that back, so a
// dialog that closes over a screen still holding the bar leaves it down.
// Without a bar both do nothing. A holder calls Begin when it shows and End
// when it goes; End is safe to call twice or without Begin, and after the bar
// itself went (a restart frees it before the open dialogs). A hold ends with
// its holder, and a copy (a template's component cloned) holds nothing.
class BannerSuppression {
 public:
  BannerSuppression() = default;
  BannerSuppression(const BannerSuppression& /*other*/) {}
  BannerSuppression& operator=(const BannerSuppression& /*other*/) { return *this; }
  ~BannerSuppression() { End(); }

  // The bar that the installed UI manager knows, or none.
  void Begin();
  void Begin(IAdBanner* banner);
  void End();

  bool Active() const { return banner_ != nullptr; }

 private:
  IAdBanner* banner_ = nullptr;
  std::optional<Engine::LifetimeGuard::Token> bannerAlive_;
};

}  // namespace Vevidu::Game
