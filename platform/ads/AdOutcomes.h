#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdRecords.h"

namespace Platform::Ads {

// How one load of an ad unit answers: a fill with the waterfall network's
// revenue, a no-fill, or another error, after `latencySeconds` of virtual
// time. A filled ad may expire: after `expiresAfterSeconds` it is no longer
// ready and must be loaded again.
struct LoadOutcome {
  enum class Kind { Fill, NoFill, Error };
  Kind kind = Kind::Fill;
  double latencySeconds = 0.5;
  double revenue = 0.01;  // US dollars for the impression, of a fill
  std::string networkName = "Stand-in Network";
  int errorCode = 0;  // of an error
  std::string message;
  std::optional<double> expiresAfterSeconds;

  static LoadOutcome Fill(double revenue, double latency = 0.5, std::string network = "Stand-in Network") {
    LoadOutcome outcome;
    outcome.revenue = revenue;
    outcome.latencySeconds = latency;
    outcome.networkName = std::move(network);
    return outcome;
  }
  static LoadOutcome NoFill(double latency = 0.5) {
    LoadOutcome outcome;
    outcome.kind = Kind::NoFill;
    outcome.latencySeconds = latency;
    return outcome;
  }
  static LoadOutcome Error(int code, std::string message, double latency = 0.5) {
    LoadOutcome outcome;
    outcome.kind = Kind::Error;
    outcome.errorCode = code;
    outcome.message = std::move(message);
    outcome.latencySeconds = latency;
    return outcome;
  }
  LoadOutcome& ExpiresAfter(double seconds) {
    expiresAfterSeconds = seconds;
    return *this;
  }
};

// How one show of a loaded full-screen ad goes. Times are virtual seconds
// from the show call: "displayed" and "revenue paid" after `displaySeconds`,
// then the watch.
struct ShowOutcome {
  enum class Kind {
    // Watched to the end: "reward received" (rewarded ads), then "hidden".
    Watched,
    // "hidden" at the end, "reward received" `rewardAfterCloseMillis` later.
    RewardAfterClose,
    // The player closes it early: "hidden" only.
    ClosedEarly,
    // Displayed, and no close ever comes.
    NeverCloses,
    // "failed to display" with `error`.
    FailsToDisplay,
    // The placeholder ad in the game window: the player closes it.
    AskPlayer,
  };
  Kind kind = Kind::Watched;
  double displaySeconds = 0;
  double watchSeconds = 5;
  double rewardAfterCloseMillis = 0;
  AdErrorInfo error;

  static ShowOutcome Watched(double watch = 5) { return {Kind::Watched, 0, watch}; }
  static ShowOutcome RewardAfterClose(double watch, double millis) {
    return {Kind::RewardAfterClose, 0, watch, millis};
  }
  static ShowOutcome ClosedEarly(double watch) { return {Kind::ClosedEarly, 0, watch}; }
  static ShowOutcome NeverCloses() { return {Kind::NeverCloses}; }
  static ShowOutcome FailsToDisplay(int code, std::string message) {
    return {Kind::FailsToDisplay, 0, 0, 0, AdErrorInfo{code, std::move(message), "", std::nullopt}};
  }
  static ShowOutcome AskPlayer() { return {Kind::AskPlayer}; }
};

}  // namespace Platform::Ads
