#pragma once

#include <deque>
#include <optional>

#include "platform/ads/AdOutcomes.h"

namespace Platform::Ads {

// The scripted life of one ad unit: its next loads and shows take the queued
// outcomes in order, one each, then the unit's default outcome. Without a
// default the stand-in's own default answers.
class AdUnitScript {
 public:
  AdUnitScript& ThenLoad(LoadOutcome outcome);
  AdUnitScript& ThenShow(ShowOutcome outcome);
  AdUnitScript& LoadsByDefault(LoadOutcome outcome);
  AdUnitScript& ShowsByDefault(ShowOutcome outcome);

  std::optional<LoadOutcome> NextLoad();
  std::optional<ShowOutcome> NextShow();

 private:
  std::deque<LoadOutcome> loads_;
  std::deque<ShowOutcome> shows_;
  std::optional<LoadOutcome> defaultLoad_;
  std::optional<ShowOutcome> defaultShow_;
};

}  // namespace Platform::Ads
