#pragma once

#include <string>
#include <variant>

namespace Platform::Ads {

// What a bid request asks for: a display banner of a size, a video of a
// size, or an interstitial with no size.
struct BidRequest {
  enum class Kind { DisplayBanner, Video, Interstitial };
  Kind kind = Kind::DisplayBanner;
  std::string slotId;
  int width = 0;
  int height = 0;
};

// A bid of the pre-bidder. `cpm` is its price in US dollars per thousand
// impressions; `response` is opaque to the game and goes to the mediation
// SDK as a local extra parameter.
struct PreBid {
  std::string slotId;
  double cpm = 0;
  std::string response;
  bool operator==(const PreBid& other) const = default;
};

struct PreBidError {
  int code = 0;
  std::string message;
  bool operator==(const PreBidError& other) const = default;
};

// A request ends with a bid, an error record, or a failure that only has a text.
using BidAnswer = std::variant<PreBid, PreBidError, std::string>;

// How one bid request is answered, after `latencySeconds` of virtual time.
struct BidOutcome {
  BidAnswer answer = std::string("no outcome");
  double latencySeconds = 0.2;

  static BidOutcome Bid(double cpm, std::string response, double latency = 0.2) {
    return {PreBid{"", cpm, std::move(response)}, latency};
  }
  static BidOutcome Error(int code, std::string message, double latency = 0.2) {
    return {PreBidError{code, std::move(message)}, latency};
  }
  static BidOutcome TextOnly(std::string text, double latency = 0.2) { return {std::move(text), latency}; }
};

}  // namespace Platform::Ads
