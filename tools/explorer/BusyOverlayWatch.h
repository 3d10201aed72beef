#pragma once

#include <string>

namespace Vevidu::Tools::Explorer {

// How long one busy overlay has stayed up, as the walk's steps see it: one
// that goes within the limit is a wait, one that stays past it holds what it
// covers for good. Another overlay in its place starts its own count. A team
// chat waiting for its room is watched the same way.
class BusyOverlayWatch {
 public:
  explicit BusyOverlayWatch(double limitSeconds) : limit_(limitSeconds) {}

  // The overlay seen at `now` (seconds), "" for none: whether it has stayed up past the limit.
  bool StaysPast(const std::string& overlay, double now);
  // Forgets the overlay seen, as after a restart.
  void Reset();

 private:
  double limit_;
  std::string seen_;
  double since_ = -1;
};

}  // namespace Vevidu::Tools::Explorer
