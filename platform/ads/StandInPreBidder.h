#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "platform/ads/AdCallLog.h"
#include "platform/ads/PreBidRecords.h"

namespace Platform::Ads {

// The slots the pre-bidder knows and how their requests answer: the queued
// outcomes in order, one each, then the slot's default.
struct PreBidSlotScript {
  std::deque<BidOutcome> queue;
  BidOutcome byDefault = BidOutcome::Bid(2.0, "standin-bid");
};

// The ad pre-bidding SDK standing in on a desktop, with no network: started
// with an app id, told the mediating network, test mode, logging and custom
// attributes; a bid request for a known slot answers after a scripted
// latency with a bid or an error, one for a slot it does not know (or one
// before the start) with its error. Answers arrive on the main thread through
// the engine's dispatcher, never inside the call; every call is written to
// the call log, the app id as "<set>". Main thread only.
class StandInPreBidder {
 public:
  static constexpr int ErrorNotStarted = 1;
  static constexpr int ErrorUnknownSlot = 2;

  using Answer = std::function<void(const BidAnswer&)>;

  // `log` may be shared with the mediation stand-in; none: it keeps its own.
  explicit StandInPreBidder(AdCallLog* log = nullptr);
  ~StandInPreBidder();
  StandInPreBidder(const StandInPreBidder&) = delete;
  StandInPreBidder& operator=(const StandInPreBidder&) = delete;

  void Initialize(const std::string& appId);
  void SetMediationNetwork(const std::string& mediatorName);
  void SetTestMode(bool testMode);
  void EnableLogging(bool enabled);
  void AddCustomAttribute(const std::string& key, const std::string& value);
  void LoadBid(const BidRequest& request, Answer answer);

  // A slot the SDK knows, with how its requests answer.
  void MapSlot(const std::string& slotId, PreBidSlotScript script = {});

  bool IsInitialized() const { return initialized_; }
  const std::string& MediatorName() const { return mediator_; }
  bool TestMode() const { return testMode_; }
  bool LoggingEnabled() const { return logging_; }
  const std::map<std::string, std::string>& CustomAttributes() const { return attributes_; }
  const AdCallLog& Log() const { return *log_; }

 private:
  AdCallLog ownLog_;
  AdCallLog* log_;
  bool initialized_ = false;
  std::string mediator_;
  bool testMode_ = false;
  bool logging_ = false;
  std::map<std::string, std::string> attributes_;
  std::map<std::string, PreBidSlotScript> slots_;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Platform::Ads
