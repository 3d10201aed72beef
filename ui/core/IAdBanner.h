#pragma once

#include "engine/core/LifetimeGuard.h"

namespace Vevidu::Game {

// What the ad bar's banner takes along the bottom of a screen while it shows: 50 density-independent units at the
// reference canvas's density, a phone's banner. What stands on the bottom edge moves up by it.
inline constexpr float AdBarSpace = 150;

// The main ad banner as the UI sees it. The advertising subsystem implements
// it; writing the suppression re-evaluates the bar at once, even when the
// value does not change. Screens and dialogs write it only through their
// holds (BannerSuppression).
class IAdBanner {
 public:
  virtual ~IAdBanner() = default;
  // Asked for: the bar told to show, whether or not a banner has come to fill it.
  virtual bool IsVisible() const = 0;
  // Asked for and showing a banner: only then does the screen give the bar its space.
  virtual bool IsOnScreen() const { return IsVisible(); }
  virtual bool Suppress() const = 0;
  virtual void SetSuppress(bool suppress) = 0;
  // Hides a shown bar without touching the suppression; the next evaluation may bring it back.
  virtual void HideIfShown() {}
  // Evaluates again, so a bar that is due shows.
  virtual void ShowIfRequried() {}

  // Ends when the bar goes: a restart frees it under dialogs that still keep it.
  Engine::LifetimeGuard::Token Watch() const { return lifetime_.Watch(); }

 private:
  // The holds of the screens and dialogs that keep the bar down (BannerSuppression), counted on the bar itself so
  // that a bar a restart makes starts with none.
  friend class BannerSuppression;
  int holds_ = 0;
  bool suppressedBeforeHolds_ = false;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
