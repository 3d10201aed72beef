#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "services/discovery/discovery.pb.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Discovery {

// The one discovery request: a GET of the services' "/Discover" with the
// include flags as query keys. It keeps no state between calls. A reply that
// is not status 200 after the worker's retries completes with
// `LoadedSuccessfully` false; a status-200 body that does not parse as the
// reply faults the task with the parser's error (`ServiceDiscoveryParseError`).
class ServiceDiscovery {
 public:
  static constexpr std::string_view ServiceDiscoveryPath = "/Discover";
  static constexpr std::string_view ActionArg = "Action";
  static constexpr std::string_view AppIdArg = "AppId";
  static constexpr std::string_view FullCatalogArg = "IncludeCatalog";
  static constexpr std::string_view InstrumentsArg = "IncludeInstruments";
  static constexpr std::string_view AdsArg = "IncludeAds";
  static constexpr std::string_view AdsPlatformArg = "IncludeAdsPlatform";
  static constexpr std::string_view MOTDsArg = "IncludeMOTDs";
  static constexpr std::string_view XPromosArg = "IncludeXPromos";
  static constexpr std::string_view RCArg = "IncludeRC";

  struct ServiceDiscoveryResults {
    bool LoadedSuccessfully = false;
    // Null unless loaded; shared so that what is read out of it can outlive the results.
    std::shared_ptr<const ServiceDiscoveryResponse> Response;
    // The Android entry's manifest version map as the reply listed it; the
    // parsed map does not keep that order, and the manifest's choice needs it.
    std::vector<std::pair<std::string, std::string>> ManifestVersionMapInOrder;
  };

  // The Android entry's "manifestVersionMap" of a reply that parsed, in its
  // member order; empty when the reply has none.
  static std::vector<std::pair<std::string, std::string>> ManifestVersionMapInOrder(std::string_view rawReply);

  // `servicesBaseUrl` is the host's HTTPS base, without the path. The flags
  // keep their order here although "IncludeAdsPlatform" is sent fourth.
  static Engine::Task<ServiceDiscoveryResults> Discover(const Common::HttpRequestManager& requests,
                                                        std::string servicesBaseUrl, std::int64_t appId,
                                                        bool fullCatalog, bool includeInstruments, bool includeAds,
                                                        bool includeMOTDs, bool includeXpromo, bool includeRC,
                                                        bool includeAdsPlatform);
};

// A status-200 discovery body that is not the reply's JSON form.
class ServiceDiscoveryParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Vevidu::Services::Discovery
