#pragma once

namespace Vevidu::Game {

// The main ad banner as the UI manager sees it. The advertising subsystem implements it.
class IAdBanner {
 public:
  virtual ~IAdBanner() = default;
  virtual bool IsVisible() const = 0;
};

}  // namespace Vevidu::Game
