#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/discovery/ProductInitializationResults.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Discovery {

// Runs the start-up's discovery request with every block asked for and keeps
// the maker's product catalogue, the running app's details and its product.
// One manager per run of the start-up sequence; `Init` runs once. A reply
// that did not load changes nothing but the (then empty) catalogue; a reply
// that did not parse, or that lacks the blocks the catalogue needs, faults.
class ProductCatalogManager {
 public:
  // Receives the results of every `Init` that loaded: the process-wide
  // product configuration is set through it.
  using Publish = std::function<void(const ProductInitializationResults&)>;

  ProductCatalogManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl, Publish publish = {});

  Engine::Task<ProductInitializationResults> Init(std::int64_t appId);

  // Null when the last `Init` found no product under `id` (or ran none).
  const Discovery::ProductDetails* GetProductById(std::int64_t id) const;
  // Null until an `Init` found the running app's product.
  const Discovery::ProductDetails* CurrentProduct() const { return _currentProductDetails; }
  const Discovery::AppDetails* CurrentAppDetails() const { return _currentAppDetails; }

 private:
  const Common::HttpRequestManager& requests_;
  std::string servicesBaseUrl_;
  Publish publish_;
  // A restart frees the catalogue while its discovery may still be on the wire.

  std::int64_t _currentAppId = 0;
  const Discovery::AppDetails* _currentAppDetails = nullptr;
  const Discovery::ProductDetails* _currentProductDetails = nullptr;
  std::map<std::int64_t, const Discovery::ProductDetails*> _loadedCatalog;
  // The replies the pointers above point into.
  std::shared_ptr<const ServiceDiscoveryResponse> reply_;
  std::shared_ptr<const ServiceDiscoveryResponse> productReply_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Discovery
