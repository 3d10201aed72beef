/*
 * Turns a frame-rate report into an analytics event, looking the counter up inside the callback so
 * that a later installation or removal takes effect.
 */
#include "player/rules/FpsStats.h"

#include "common/hub/ServiceLocator.h"
#include "player/ports/IStats.h"

namespace Vevidu::Game {

Common::FPSTracker::CountFps FpsStats::Counter() {
  return [](std::int32_t average, std::int32_t min) {
    IStats* stats = ServiceLocator::Stats();
    if (stats == nullptr) return;
    stats->Count(StatsAction::fps, {{StatsProp::average, average}, {StatsProp::min, min}});
  };
}

}  // namespace Vevidu::Game
