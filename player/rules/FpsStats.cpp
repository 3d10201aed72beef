#include "player/rules/FpsStats.h"

#include "common/hub/ServiceLocator.h"
#include "player/ports/IStats.h"

namespace Vevidu::Game {

Common::FPSTracker::CountFps FpsStats::Counter() {
  return [](std::int32_t average, std::int32_t min) {
    IStats* stats = ServiceLocator::Stats();
    if (stats == nullptr) return;
    stats->Count(StatsAction::fps, {{StatsProp::average, std::int64_t{average}}, {StatsProp::min, std::int64_t{min}}});
  };
}

}  // namespace Vevidu::Game
