/*
 * Subscribes to a mediation SDK's events on construction and turns each one into a line of text.
 * Every handler ends in Note(), which stamps the time, appends to lines and checks two conditions:
 * the thread it runs on and whether a Call() is in progress. The insideCall_ flag is the link
 * between Call() and Note(), so the fault check covers only game calls that a test wraps in
 * Call(). Build the recorder before triggering the events to be checked.
 */
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Signal.h"
#include "platform/ads/IAdMediation.h"

namespace Platform::Ads::Testing {

// Writes down every event of a mediation SDK as "1.50 Rewarded loaded rv-1",
// with the virtual time it came at, and notes each event that came off the
// main thread or inside a call made through Call(). For the event-order tests.
class RecordingAdEvents {
 public:
  // The handlers capture this, so the recorder must stay at the same address for as long as the
  // subscriptions live.
  explicit RecordingAdEvents(IAdMediation& ads) {
    keep_.push_back(ads.Initialized().Subscribe(
        [this](const SdkConfiguration& configuration) { Note("initialised " + configuration.countryCode); }));
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
      // Each handler captures its own copy of name, because this local is gone by the time an
      // event fires.
      const std::string name = AdFormatName(format);
      auto& events = ads.Events(format);
      keep_.push_back(events.loaded.Subscribe(
          [this, name](const std::string& unit, const AdInfo& info) { Note(name + " loaded " + unit, info); }));
      keep_.push_back(events.loadFailed.Subscribe([this, name](const std::string& unit, const AdErrorInfo& error) {
        Note(name + " load failed " + unit + " " + std::to_string(error.code));
      }));
      keep_.push_back(events.displayed.Subscribe(
          [this, name](const std::string& unit, const AdInfo&) { Note(name + " displayed " + unit); }));
      keep_.push_back(events.displayFailed.Subscribe(
          [this, name](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
            Note(name + " failed to display " + unit + " " + std::to_string(error.code));
          }));
      keep_.push_back(events.hidden.Subscribe(
          [this, name](const std::string& unit, const AdInfo&) { Note(name + " hidden " + unit); }));
      keep_.push_back(events.clicked.Subscribe(
          [this, name](const std::string& unit, const AdInfo&) { Note(name + " clicked " + unit); }));
      keep_.push_back(events.revenuePaid.Subscribe([this, name](const std::string& unit, const AdInfo& info) {
        Note(name + " revenue paid " + unit + " " + Amount(info.revenue));
      }));
      keep_.push_back(
          events.rewardReceived.Subscribe([this, name](const std::string& unit, const AdReward&, const AdInfo&) {
            Note(name + " reward received " + unit);
          }));
    }
    // The placed formats are followed through four events only: loaded, load failed, clicked and
    // revenue paid.
    for (AdFormat format : {AdFormat::Banner, AdFormat::MRec}) {
      const std::string name = AdFormatName(format);
      auto& events = ads.PlacedEvents(format);
      keep_.push_back(events.loaded.Subscribe(
          [this, name](const std::string& unit, const AdInfo& info) { Note(name + " loaded " + unit, info); }));
      keep_.push_back(events.loadFailed.Subscribe([this, name](const std::string& unit, const AdErrorInfo& error) {
        Note(name + " load failed " + unit + " " + std::to_string(error.code));
      }));
      keep_.push_back(events.clicked.Subscribe(
          [this, name](const std::string& unit, const AdInfo&) { Note(name + " clicked " + unit); }));
      keep_.push_back(events.revenuePaid.Subscribe([this, name](const std::string& unit, const AdInfo& info) {
        Note(name + " revenue paid " + unit + " " + Amount(info.revenue));
      }));
    }
  }

  // Runs `call` as the game's call: an event raised inside it is a fault.
  template <class F>
  void Call(F&& call) {
    // The flag is up only while the call runs, so an event delivered after the call returns is no
    // fault.
    insideCall_ = true;
    std::forward<F>(call)();
    insideCall_ = false;
  }

  std::vector<std::string> lines;
  // The events that came off the main thread or inside a call.
  std::vector<std::string> faults;
  // The ad record of the latest "loaded".
  AdInfo lastLoaded;

 private:
  static std::string Amount(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 becomes "2.5", 0.01234567
    // becomes "0.0123457" and 0.00001 becomes "1e-05".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  // Only the loaded handlers use this overload, so lastLoaded is overwritten by each load of
  // either group of formats.
  void Note(const std::string& what, const AdInfo& info) {
    lastLoaded = info;
    Note(what);
  }
  void Note(const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f ", Engine::Clock::Main().RealtimeSinceStartupPrecise());
    lines.push_back(time + what);
    // The line is already in lines by now, so a faulty event still shows in the sequence. One
    // event can break both rules and then adds two faults.
    if (!Engine::IsMainThread()) faults.push_back("off the main thread: " + what);
    if (insideCall_) faults.push_back("inside the call: " + what);
  }

  bool insideCall_ = false;
  // Declared last, so it is destroyed first, while the vectors that the handlers write to still
  // exist.
  std::vector<Engine::Subscription> keep_;
};

}  // namespace Platform::Ads::Testing
