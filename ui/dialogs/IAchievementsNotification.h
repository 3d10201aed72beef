#pragma once

namespace Vevidu::Game {

// The in-match toast of achievements that reached a claimable tier, as the
// home scene opens it. The achievements screens implement it and hand it to
// the UI manager; without it nothing is announced.
class IAchievementsNotification {
 public:
  virtual ~IAchievementsNotification() = default;
  // Some achievement has a reached tier the player was not yet told of.
  virtual bool ShouldDisplay() const = 0;
  // Opens the toast over the current screen; a toast already up shows the newcomers itself.
  virtual void Display() = 0;
};

}  // namespace Vevidu::Game
