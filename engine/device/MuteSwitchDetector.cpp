/*
 * Stores the new state before telling listeners, and ignores repeats.
 */
#include "engine/device/MuteSwitchDetector.h"

namespace Engine {

void MuteSwitchDetector::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  onChanged.Invoke(muted);
}

}  // namespace Engine
