/*
 * Keeps the game's time from one server sample and the engine's real-time clock. Synchronize
 * stores the sample together with the engine's reading at that moment, and each Update derives the
 * current time from that pair. The developer's offset lives in the preferences and is held beside
 * the clock, so the stored times never contain it.
 */
#include "app/time/TimeManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/device/Prefs.h"
#include "schema/game/events/ViewEventBus.h"

namespace Vevidu::Game {

namespace {

// Accepts the text only if all of it is one number in range: "12.5" stops at the point, leaving
// last short of end, and is refused. A leading minus is allowed, a plus or a space is not.
std::int64_t ParseNanoseconds(std::string_view text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) {
    throw std::invalid_argument("Not a 64-bit count of nanoseconds: \"" + std::string(text) + "\"");
  }
  return value;
}

}  // namespace

TimeManager::TimeManager() : TimeManager(Engine::Prefs::Device()) {}

TimeManager::TimeManager(Engine::Prefs& prefs)
    : prefs_(prefs),
      syncTime_(Common::DateTime::UtcNow()),
      gameTime_(syncTime_),
      synchronizedTime_(Engine::Clock::Main().RealtimeSinceStartup()),
      localTime_(syncTime_) {}

void TimeManager::Synchronize(std::string_view timeInNanoSeconds) {
  // Parsing comes first, so text that throws leaves the clock as it was. 1700000000123456789 ns
  // become 17000000001234567 ticks.
  const auto ticks = ParseNanoseconds(timeInNanoSeconds) / 100;
  syncTime_ = Common::DateTime(Common::DateTime::UnixEpochTicks + ticks, Common::DateTimeKind::Utc);
  gameTime_ = syncTime_;
  hasBeenSynchronized_ = true;
  synchronizedTime_ = Engine::Clock::Main().RealtimeSinceStartup();
  localTime_ = syncTime_.ToLocalTime();
  timeOffset_ = Common::TimeSpan::FromSeconds(StoredOffsetSeconds());
}

void TimeManager::Update() {
  if (!hasBeenSynchronized_) {
    gameTime_ = Common::DateTime::UtcNow();
    return;
  }
  // Single precision, as the engine's real-time clock is read.
  const float elapsedMillis = (Engine::Clock::Main().RealtimeSinceStartup() - synchronizedTime_) * 1000.0F;
  // Counted from the sample rather than added to the last value, so rounding to milliseconds does
  // not build up over the frames: 2.5 s after the sample gives sample plus 2500 ms.
  gameTime_ = syncTime_ + Common::TimeSpan::FromTicks(static_cast<std::int64_t>(std::round(elapsedMillis)) *
                                                      Common::TimeSpan::TicksPerMillisecond);
  localTime_ = gameTime_.ToLocalTime();
}

void TimeManager::LoadTimeOffset() { timeOffset_ = Common::TimeSpan::FromSeconds(StoredOffsetSeconds()); }

Common::TimeSpan TimeManager::GetTimeOffset() {
  LoadTimeOffset();
  return timeOffset_;
}

void TimeManager::SetTimeOffset(Common::TimeSpan timeOffset) {
  StoreOffsetSeconds(static_cast<int>(timeOffset.Ticks() / Common::TimeSpan::TicksPerSecond));
  // Read back from the preferences, so the offset in use is the one stored, without the dropped
  // fraction.
  LoadTimeOffset();
  if (auto* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent event;
    // Touching the empty message selects the event's case, which subscribers are registered by.
    event.mutable_time_offset();
    bus->RaiseEvent(std::move(event), false);
  }
}

int TimeManager::StoredOffsetSeconds() const { return prefs_.GetInt(TimeOffsetSecondsKey, 0); }

void TimeManager::StoreOffsetSeconds(int seconds) { prefs_.SetInt(TimeOffsetSecondsKey, seconds); }

}  // namespace Vevidu::Game
