#pragma once

#include <string>

#include "engine/core/Signal.h"
#include "platform/ads/AdRecords.h"

namespace Platform::Ads {

// The events of one full-screen format (interstitial, rewarded, app-open),
// each with the ad unit id first. "hidden" is the app-open ad's "dismissed";
// only rewarded ads raise "reward received".
struct FullScreenAdEvents {
  Engine::Signal<const std::string&, const AdInfo&> loaded;
  Engine::Signal<const std::string&, const AdErrorInfo&> loadFailed;
  Engine::Signal<const std::string&, const AdInfo&> displayed;
  Engine::Signal<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
  Engine::Signal<const std::string&, const AdInfo&> hidden;
  Engine::Signal<const std::string&, const AdInfo&> clicked;
  Engine::Signal<const std::string&, const AdInfo&> revenuePaid;
  Engine::Signal<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

// The events of a placed format (banner, MREC): each load and refresh
// brings "loaded" or "load failed", and each impression "revenue paid".
struct PlacedAdEvents {
  Engine::Signal<const std::string&, const AdInfo&> loaded;
  Engine::Signal<const std::string&, const AdErrorInfo&> loadFailed;
  Engine::Signal<const std::string&, const AdInfo&> clicked;
  Engine::Signal<const std::string&, const AdInfo&> revenuePaid;
};

}  // namespace Platform::Ads
