/*
 * Times an overlay from the first call that names it, so the count is only as fine as the calls.
 */
#include "tools/explorer/BusyOverlayWatch.h"

namespace Vevidu::Tools::Explorer {

bool BusyOverlayWatch::StaysPast(const std::string& overlay, double now) {
  if (overlay.empty()) {
    Reset();
    return false;
  }
  if (overlay != seen_ || since_ < 0) {
    seen_ = overlay;
    since_ = now;
  }
  // Strictly greater: with a limit of 10, an overlay first seen at 5 is still within it at 15.
  return now - since_ > limit_;
}

void BusyOverlayWatch::Reset() {
  seen_.clear();
  since_ = -1;
}

}  // namespace Vevidu::Tools::Explorer
