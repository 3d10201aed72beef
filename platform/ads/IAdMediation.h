#pragma once

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "platform/ads/AdEvents.h"
#include "platform/ads/AdRecords.h"

namespace Platform::Ads {

// The ad mediation SDK as the game sees it: start-up, switches, consent,
// the full-screen formats (interstitial, rewarded, app-open), the placed
// formats (banner, MREC) and the debuggers. Every answer is an event raised
// later on the main thread, never inside the call that caused it.
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // The key is the mediation account's, from the settings. "initialised"
  // follows with the SDK's configuration.
  virtual void Initialize(const std::string& key, const std::string& userId, bool verbose) = 0;
  virtual bool IsInitialized() const = 0;
  virtual Engine::Signal<const SdkConfiguration&>& Initialized() = 0;
  virtual std::string SdkVersion() const = 0;
  virtual std::vector<MediatedNetwork> MediatedNetworks() const = 0;
  // Whether the device is a tablet, as the SDK's device check says.
  virtual bool IsTablet() const = 0;

  virtual void SetMuted(bool muted) = 0;
  virtual bool IsMuted() const = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual ConsentAnswer AdditionalConsentStatus(int providerId) const = 0;
  virtual void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, LocalExtraValue value) = 0;

  virtual void ShowMediationDebugger() = 0;
  virtual void ShowCreativeDebugger() = 0;

  // Full-screen formats. A load answers "loaded" or "load failed"; a show
  // of a loaded ad answers "displayed" or "failed to display", then the
  // close. `placement` is the game's name for the moment, carried on the
  // shown ad's records.
  virtual FullScreenAdEvents& Events(AdFormat format) = 0;
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "",
                    const std::string& customData = "") = 0;

  // Placed formats (banner and MREC); a created ad loads at once and
  // refreshes itself while it is shown.
  virtual PlacedAdEvents& PlacedEvents(AdFormat format) = 0;
  virtual void Create(AdFormat format, const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void SetBackgroundColor(AdFormat format, const std::string& adUnitId, Engine::Color color) = 0;
  virtual void ShowPlaced(AdFormat format, const std::string& adUnitId) = 0;
  virtual void HidePlaced(AdFormat format, const std::string& adUnitId) = 0;
  virtual void Destroy(AdFormat format, const std::string& adUnitId) = 0;
  // The automatic refresh of an MREC, and a new load on demand.
  virtual void StopAutoRefresh(AdFormat format, const std::string& adUnitId) = 0;
  virtual void StartAutoRefresh(AdFormat format, const std::string& adUnitId) = 0;
  virtual void Reload(AdFormat format, const std::string& adUnitId) = 0;
};

}  // namespace Platform::Ads
