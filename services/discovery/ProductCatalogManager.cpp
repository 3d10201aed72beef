/*
 * Turns one discovery reply into the start-up's results and keeps an index of products by id.
 * `Init` awaits the request, rejects replies without the needed blocks, then fills the results and
 * the manager's own members from the same reply. The pointers handed out point into that reply, so
 * the manager holds shared ownership of it for later lookups. The publish callback runs last, on
 * success only.
 */
#include "services/discovery/ProductCatalogManager.h"

#include <stdexcept>
#include <utility>

#include "services/discovery/ServiceDiscovery.h"

namespace Vevidu::Services::Discovery {

// `requests` is kept by reference and must outlive the manager. An empty `publish` is allowed;
// `Init` tests it before calling.
ProductCatalogManager::ProductCatalogManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl,
                                             Publish publish)
    : requests_(requests), servicesBaseUrl_(std::move(servicesBaseUrl)), publish_(std::move(publish)) {}

Engine::Task<ProductInitializationResults> ProductCatalogManager::Init(std::int64_t appId) {
  _currentAppId = appId;
  // Cleared before the wait, so lookups find nothing while the request runs or after it fails.
  _loadedCatalog.clear();
  const auto discovery =
      co_await ServiceDiscovery::Discover(requests_, servicesBaseUrl_, appId, true, true, true, true, true, true, true);
  ProductInitializationResults results;
  if (!discovery.LoadedSuccessfully) co_return results;

  const ServiceDiscoveryResponse& reply = *discovery.Response;
  // Without these blocks the catalogue cannot be read: an error, as a reply that did not parse.
  if (!reply.has_full_catalog()) throw std::runtime_error("The discovery reply has no product catalogue");
  if (!reply.has_app_details() && !reply.full_catalog().products().empty()) {
    throw std::runtime_error("The discovery reply has a product catalogue but no app details");
  }

  results.LoadedSuccessfully = true;
  results.Reply = discovery.Response;
  results.ManifestVersionMapInOrder = discovery.ManifestVersionMapInOrder;
  results.AppDetails = reply.has_app_details() ? &reply.app_details() : nullptr;
  _currentAppDetails = results.AppDetails;
  // Replacing the held reply may free the previous one. The catalogue's pointers into it are
  // already gone, cleared at the start.
  reply_ = discovery.Response;
  results.CurrentTimeNano = reply.current_time_nano();
  results.GeoIpInformation = reply.has_geo_ip_information() ? &reply.geo_ip_information() : nullptr;
  results.InstrumentationPayload = reply.instruments_configuration();
  results.AdsConfigPayload = reply.ads_configuration();
  results.AdsPlatformConfigPayload = reply.ads_platform_configuration();
  results.MOTDsPayload = reply.motds_configuration();
  results.RemoteConfiguration = &reply.remote_config();
  results.Experiments = &reply.experiments();
  // The app's product is matched by map key, not by the entry's own id field. With keys 1 and 2
  // and app product 99, two entries load and the product stays null.
  for (const auto& [key, details] : reply.full_catalog().products()) {
    _loadedCatalog[key] = &details;
    if (results.AppDetails && key == results.AppDetails->product_id()) {
      _currentProductDetails = &details;
      // Held apart from `reply_`: if a later reply lacks the app's product,
      // `_currentProductDetails` still points into this older one.
      productReply_ = discovery.Response;
      results.ProductDetails = &details;
    }
  }
  results.XPromosPayload = reply.x_promos_configuration();
  results.IsGeoRestricted = reply.is_geo_restricted();
  results.CatalogSizeLoaded = static_cast<std::int32_t>(_loadedCatalog.size());
  // Needs every field filled first, the catalogue size included.
  if (publish_) publish_(results);
  co_return results;
}

// The pointer stays valid while the manager, or a copy of the results, holds the reply it came
// from.
const Discovery::ProductDetails* ProductCatalogManager::GetProductById(std::int64_t id) const {
  const auto found = _loadedCatalog.find(id);
  return found == _loadedCatalog.end() ? nullptr : found->second;
}

}  // namespace Vevidu::Services::Discovery
