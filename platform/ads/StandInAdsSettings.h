#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdOutcomes.h"
#include "platform/ads/AdRecords.h"

namespace Platform::Ads {

struct StandInAdsSettings {
  // Virtual seconds from Initialize to "initialised"; none: it never comes.
  std::optional<double> initSeconds = 1.0;
  std::string sdkVersion = "1.0.0-standin";
  std::vector<MediatedNetwork> networks = {{"Stand-in Network", "1.0.0.0"}, {"Stand-in Video", "2.3.1.0"}};
  std::string countryCode = "US";
  bool isTablet = false;
  // Additional-consent answers by provider id; a provider not here is unknown.
  std::map<int, bool> additionalConsent;
  // Banner and MREC refresh period, in virtual seconds.
  double refreshSeconds = 30;

  // Loads of a unit without a script of its own: a fill at `fillRate`, with
  // a CPM (US dollars a thousand impressions) in [cpmMin, cpmMax], drawn
  // from a generator seeded with `seed`, so a run repeats itself.
  std::uint32_t seed = 1;
  float fillRate = 0.9F;
  double cpmMin = 1;
  double cpmMax = 20;
  double loadSeconds = 0.5;
  // Shows of a unit without a script of its own.
  ShowOutcome defaultShow = ShowOutcome::Watched();
  AdReward reward = {"coins", 1};

  // The game window: shows without a script of their own open the
  // placeholder ad, banners draw a bar, the debuggers an overlay.
  bool adsInWindow = false;
  // Banners alone draw their bar in the game window, while full-screen shows keep to their scripts.
  bool bannersInWindow = false;
  double countdownSeconds = 5;

  // The network that wins an auction with the pre-bidder's bid.
  std::string biddingNetworkName = "Stand-in Bidder";
  std::string biddingDspName = "Stand-in DSP";
};

}  // namespace Platform::Ads
