#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/discovery/discovery.pb.h"

namespace Vevidu::Services::Discovery {

using RemoteConfigurationMap = google::protobuf::Map<std::string, RemoteConfigurationInstance>;
using ExperimentMap = google::protobuf::Map<std::string, ExperimentConfiguration>;

// The discovery reply flattened for the start-up sequence. The blocks point
// into the reply, which `Reply` keeps alive, so copies of the results share
// them. The two maps are never null: empty until a reply loaded.
struct ProductInitializationResults {
  bool LoadedSuccessfully = false;
  const Discovery::AppDetails* AppDetails = nullptr;
  const Discovery::ProductDetails* ProductDetails = nullptr;
  const Discovery::GeoIpInformation* GeoIpInformation = nullptr;
  std::int32_t CatalogSizeLoaded = 0;
  std::string CurrentTimeNano;
  bool IsGeoRestricted = false;
  std::string InstrumentationPayload;
  std::string AdsConfigPayload;
  std::string AdsPlatformConfigPayload;
  std::string MOTDsPayload;
  std::string XPromosPayload;
  const RemoteConfigurationMap* RemoteConfiguration = &EmptyRemoteConfiguration();
  const ExperimentMap* Experiments = &EmptyExperiments();
  std::shared_ptr<const ServiceDiscoveryResponse> Reply;
  // The Android manifest version map in the reply's order (the map above in `AppDetails` keeps none).
  std::vector<std::pair<std::string, std::string>> ManifestVersionMapInOrder;

  static const RemoteConfigurationMap& EmptyRemoteConfiguration();
  static const ExperimentMap& EmptyExperiments();
};

}  // namespace Vevidu::Services::Discovery
