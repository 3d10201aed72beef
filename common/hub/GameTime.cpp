/*
 * Reads the time manager's slot afresh on each call, so installing, replacing or clearing the
 * manager shows in the next result; NowToday builds on NowLocal, and the two zone helpers build on
 * Now.
 */
#include "common/hub/GameTime.h"

#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"

namespace Vevidu::Game {

Common::DateTime GameTime::Now() {
  const auto* time = ServiceLocator::Time();
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

Common::DateTime GameTime::NowLocal() {
  const auto* time = ServiceLocator::Time();
  return time != nullptr ? time->LocalTime() : Common::DateTime::Now();
}

Common::DateTime GameTime::NowToday() {
  const auto local = NowLocal();
  return Common::DateTime(local.Year(), local.Month(), local.Day(), Common::DateTimeKind::Unspecified);
}

// When Now is 03:00, this gives 19:00 of the day before.
Common::DateTime GameTime::NowPST() { return Now() - Common::TimeSpan(8, 0, 0); }

Common::DateTime GameTime::NowEST() { return Now() - Common::TimeSpan(5, 0, 0); }

}  // namespace Vevidu::Game
