#pragma once

#include "engine/core/LifetimeGuard.h"

namespace Vevidu::Game {

// The main ad banner as the UI sees it. The advertising subsystem implements
// it; writing the suppression re-evaluates the bar at once, even when the
// value does not change.
class IAdBanner {
 public:
  virtual ~IAdBanner() = default;
  virtual bool IsVisible() const = 0;
  virtual bool Suppress() const = 0;
  virtual void SetSuppress(bool suppress) = 0;
  // Hides a shown bar without touching the suppression; the next evaluation may bring it back.
  virtual void HideIfShown() {}
  // Evaluates again, so a bar that is due shows.
  virtual void ShowIfRequried() {}

  // Ends when the bar goes: a restart frees it under dialogs that still keep it.
  Engine::LifetimeGuard::Token Watch() const { return lifetime_.Watch(); }

 private:
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
