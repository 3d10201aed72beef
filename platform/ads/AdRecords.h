#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ads/PreBidRecords.h"

namespace Platform::Ads {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

// The name the call log and the placeholders use: "Interstitial", "Rewarded"...
const char* AdFormatName(AdFormat format);

// The nine places of a banner or MREC, numbered 0 to 8 in this order.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

// What an additional-consent provider was told: the consent data may not say.
enum class ConsentAnswer { Unknown, Yes, No };

// The SDK's error codes the game tells apart; others are the stand-in's own.
struct AdErrorCodes {
  static constexpr int NoFill = 204;
  static constexpr int AdLoadFailed = -5001;
  static constexpr int NotReady = -7001;
  static constexpr int AnotherAdShowing = -7002;
};

// One network's answer in a waterfall: its latency, and its error when it had no ad.
struct AdNetworkResponse {
  std::string networkName;
  std::int64_t latencyMillis = 0;
  std::optional<int> errorCode;
  bool bidding = false;  // the pre-bidder's bid, not a waterfall network
  bool operator==(const AdNetworkResponse& other) const = default;
};

struct AdWaterfallInfo {
  std::string name;
  std::string testName;
  std::int64_t latencyMillis = 0;
  std::vector<AdNetworkResponse> networkResponses;
  bool operator==(const AdWaterfallInfo& other) const = default;
};

// The SDK's ad record, with every event of a loaded or shown ad. `revenue`
// is the impression's, in US dollars.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  double revenue = 0;
  std::optional<AdWaterfallInfo> waterfallInfo;
  std::string dspName;
  bool operator==(const AdInfo& other) const = default;
};

// The SDK's error record of a failed load or display.
struct AdErrorInfo {
  int code = 0;
  std::string message;
  std::string adLoadFailureInfo;
  std::optional<AdWaterfallInfo> waterfallInfo;
  bool operator==(const AdErrorInfo& other) const = default;

  // "code=204 message=No Fill": the text form the game logs.
  std::string ToString() const;
};

struct AdReward {
  std::string label;
  int amount = 0;
  bool operator==(const AdReward& other) const = default;
};

// What the SDK knows once it is initialised.
struct SdkConfiguration {
  std::string countryCode;
};

struct MediatedNetwork {
  std::string name;
  std::string adapterVersion;
};

// A local extra parameter of an ad unit: a text, or the pre-bidder's answer.
using LocalExtraValue = std::variant<std::string, PreBid, PreBidError>;

}  // namespace Platform::Ads
