#pragma once

#include <optional>

#include "engine/core/LifetimeGuard.h"

namespace Vevidu::Game {

class IAdBanner;

// Keeps the ad bar hidden while a full-screen dialog is open: Begin keeps the
// bar's suppression as it was and suppresses it, End writes the kept value
// back, so dialogs stacked in any order leave the bar as the first found it.
// Without a bar both do nothing. A dialog holds one, calls Begin when it
// shows and End when it closes; End is safe to call twice or without Begin,
// and after the bar itself went (a restart frees it before the open dialogs).
class BannerSuppression {
 public:
  // The bar that the installed UI manager knows, or none.
  void Begin();
  void Begin(IAdBanner* banner);
  void End();

  bool Active() const { return banner_ != nullptr; }

 private:
  IAdBanner* banner_ = nullptr;
  std::optional<Engine::LifetimeGuard::Token> bannerAlive_;
  bool wasSuppressed_ = false;
};

}  // namespace Vevidu::Game
