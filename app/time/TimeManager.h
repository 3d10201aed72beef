#pragma once

#include <string_view>

#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"
#include "common/time/ITimeOffsetControl.h"
#include "common/time/ITimeProvider.h"
#include "common/time/TimeSpan.h"

namespace Engine {
class Prefs;
}

namespace Vevidu::Game {

// The process's game clock. Once synchronised it is the one server sample
// plus the engine's real time since then, so moving the device's date does
// not move it; before that it follows the device's UTC clock. The developer's
// offset (whole seconds, kept in the device preferences) shifts GameTime and
// LocalTime, never GetGameTime. Main thread only; reading does not advance it.
class TimeManager : public ITimeManager, public Common::ITimeProvider, public ITimeOffsetControl {
 public:
  static constexpr const char* TimeOffsetSecondsKey = "TimeOffsetSeconds";

  explicit TimeManager(Engine::Prefs& prefs);
  TimeManager();

  // Nanoseconds since 1970-01-01 UTC as signed decimal text, truncated to
  // 100-ns ticks; std::invalid_argument for anything else. Applies the stored offset.
  void Synchronize(std::string_view timeInNanoSeconds);
  void Update() override;

  Common::DateTime GameTime() const override { return gameTime_ + timeOffset_; }
  Common::DateTime LocalTime() const override { return localTime_ + timeOffset_; }
  Common::DateTime GetGameTime() const override { return gameTime_; }
  Common::DateTime ServicesTime() const override { return gameTime_; }
  bool HasBeenSynchronized() const override { return hasBeenSynchronized_; }

  void LoadTimeOffset();
  // Reloads the stored offset first.
  Common::TimeSpan GetTimeOffset() override;
  // Stores the whole seconds (the fraction dropped towards zero), applies
  // what was stored and raises the time-offset view event at once.
  void SetTimeOffset(Common::TimeSpan timeOffset) override;
  void ResetTimeOffset() override { SetTimeOffset(Common::TimeSpan::Zero()); }

 private:
  int StoredOffsetSeconds() const;
  void StoreOffsetSeconds(int seconds);

  Engine::Prefs& prefs_;
  Common::DateTime syncTime_;
  Common::DateTime gameTime_;
  bool hasBeenSynchronized_ = false;
  // The engine's real-time seconds at the synchronisation.
  float synchronizedTime_ = 0;
  Common::DateTime localTime_;
  Common::TimeSpan timeOffset_;
};

}  // namespace Vevidu::Game
