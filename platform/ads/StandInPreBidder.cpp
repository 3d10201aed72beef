/*
 * Picks the outcome of a bid request at once and delivers it later through the engine's
 * dispatcher. The pick uses up a queued outcome inside LoadBid, so outcomes are handed out in
 * request order even when a shorter latency lets a later answer arrive first. The other settings
 * are logged and kept, and LoadBid consults just the started flag and the slot scripts.
 */
#include "platform/ads/StandInPreBidder.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"

namespace Platform::Ads {
namespace {

const char* KindName(BidRequest::Kind kind) {
  switch (kind) {
    case BidRequest::Kind::DisplayBanner: return "banner";
    case BidRequest::Kind::Video: return "video";
    case BidRequest::Kind::Interstitial: return "interstitial";
  }
  return "unknown";
}

// Errors of the SDK itself come without a scripted latency.
constexpr double kErrorSeconds = 0.25;

}  // namespace

// A log passed in is not owned and must outlive this object.
StandInPreBidder::StandInPreBidder(AdCallLog* log) : log_(log != nullptr ? log : &ownLog_) {}

StandInPreBidder::~StandInPreBidder() = default;

void StandInPreBidder::Initialize(const std::string& appId) {
  log_->Add("PreBid Initialize appId=" + std::string(appId.empty() ? "<empty>" : "<set>"));
  // An empty id leaves the flag alone: it starts nothing and does not undo an earlier start.
  if (!appId.empty()) initialized_ = true;
}

void StandInPreBidder::SetMediationNetwork(const std::string& mediatorName) {
  log_->Add("PreBid SetMediationNetwork " + mediatorName);
  mediator_ = mediatorName;
}

void StandInPreBidder::SetTestMode(bool testMode) {
  log_->Add(std::string("PreBid SetTestMode ") + (testMode ? "true" : "false"));
  testMode_ = testMode;
}

void StandInPreBidder::EnableLogging(bool enabled) {
  log_->Add(std::string("PreBid EnableLogging ") + (enabled ? "true" : "false"));
  logging_ = enabled;
}

void StandInPreBidder::AddCustomAttribute(const std::string& key, const std::string& value) {
  log_->Add("PreBid AddCustomAttribute " + key + "=" + value);
  attributes_[key] = value;
}

void StandInPreBidder::MapSlot(const std::string& slotId, PreBidSlotScript script) {
  // Mapping a slot again drops its whole old script, queued outcomes included.
  slots_[slotId] = std::move(script);
}

void StandInPreBidder::LoadBid(const BidRequest& request, Answer answer) {
  std::string call = "PreBid LoadBid " + std::string(KindName(request.kind)) + " slot=" + request.slotId;
  if (request.width > 0 || request.height > 0) {
    call += " size=" + std::to_string(request.width) + "x" + std::to_string(request.height);
  }
  log_->Add(call);
  BidOutcome outcome;
  // The start is checked first, so an early request uses up no queued outcome.
  if (!initialized_) {
    outcome = BidOutcome::Error(ErrorNotStarted, "The pre-bidder was not started", kErrorSeconds);
  } else if (auto slot = slots_.find(request.slotId); slot == slots_.end()) {
    outcome = BidOutcome::Error(ErrorUnknownSlot, "No such slot: " + request.slotId, kErrorSeconds);
  } else if (slot->second.queue.empty()) {
    outcome = slot->second.byDefault;
  } else {
    outcome = std::move(slot->second.queue.front());
    slot->second.queue.pop_front();
  }
  // The slot asked for overwrites any in the script, so scripts need not name it.
  if (auto* bid = std::get_if<PreBid>(&outcome.answer)) bid->slotId = request.slotId;
  // Never inside the asking call, even when the answer is due at once.
  const double due = Engine::Clock::Main().RealtimeSinceStartupPrecise() + std::max(outcome.latencySeconds, 0.0);
  Engine::Dispatcher::Main().RunAt(
      due, [alive = lifetime_.Watch(), answer = std::move(answer), result = std::move(outcome.answer)] {
        // An answer still pending when the bidder is destroyed is dropped without a call.
        if (alive) answer(result);
      });
}

}  // namespace Platform::Ads
