#pragma once

#include "platform/store/PurchasingTypes.h"

namespace Platform::Store {

// How the stand-in store answers one purchase. Delays are virtual seconds of
// the engine clock's real time, counted from the purchase call.
struct PurchaseScript {
  enum class Outcome {
    Succeed,
    Fail,
    // Payment pending: no answer at first, then `deferredEnd` after `deferredSeconds` more.
    Defer,
    // The purchase sheet in the game window asks the player.
    AskPlayer,
  };
  enum class DeferredEnd { Completes, Declined, Never };

  Outcome outcome = Outcome::Succeed;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;  // of Fail
  double delaySeconds = 0;
  DeferredEnd deferredEnd = DeferredEnd::Completes;
  double deferredSeconds = 0;

  static PurchaseScript Success(double delay = 0) { return {Outcome::Succeed, {}, delay}; }
  static PurchaseScript Failure(PurchaseFailureReason reason, double delay = 0) {
    return {Outcome::Fail, reason, delay};
  }
  static PurchaseScript Cancel(double delay = 0) { return Failure(PurchaseFailureReason::UserCancelled, delay); }
  static PurchaseScript Deferred(DeferredEnd end, double delay, double then) {
    return {Outcome::Defer, {}, delay, end, then};
  }
  static PurchaseScript Sheet() { return {Outcome::AskPlayer}; }
};

}  // namespace Platform::Store
