#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/store/PurchasingTypes.h"

namespace Platform::Store {

// The products the game registers with the store before initialising: each
// with its game id, its type and a store-specific id per store name
// ("GooglePlay", "AppleAppStore"). A second registration of an id replaces
// the first, so each id stays registered once.
class ConfigurationBuilder {
 public:
  struct Registration {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeIds;  // store name to store-specific id
  };

  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type,
                                   const std::map<std::string, std::string>& storeIds);

  const std::vector<Registration>& Products() const { return products_; }

 private:
  std::vector<Registration> products_;
};

}  // namespace Platform::Store
