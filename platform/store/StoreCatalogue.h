#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Store {

// A country's store: what its prices are in.
struct Storefront {
  std::string country;   // ISO 3166 alpha-2, "US"
  std::string currency;  // ISO 4217, "USD"
};

// One thing the store sells. Several store ids may name it (an old and a
// new id, say); each answers with the same price. A storefront without a
// price does not sell it.
struct CatalogueItem {
  std::vector<std::string> storeIds;
  std::string title;
  int subscriptionPeriodDays = 0;  // 0 for a consumable
  int freeTrialDays = 0;
  std::map<std::string, std::int64_t> priceMicrosByCountry;
};

// The stand-in store's own products and storefronts.
class StoreCatalogue {
 public:
  StoreCatalogue& AddStorefront(Storefront storefront);
  StoreCatalogue& AddItem(CatalogueItem item);

  const Storefront* FindStorefront(const std::string& country) const;
  const CatalogueItem* FindItem(const std::string& storeId) const;
  // None when the storefront does not sell it.
  std::optional<std::int64_t> PriceMicros(const std::string& storeId, const std::string& country) const;

  // Our sample products under `appId` ("<appId>.gems_small"), sold in the
  // US, Germany and Japan: the starter pack is not sold in Germany, the
  // coin chest answers to two ids, and three subscriptions (weekly with a
  // three-day free trial, monthly and annual without); every other product
  // of the sample content is sold in all three.
  static StoreCatalogue Sample(const std::string& appId);

 private:
  std::vector<Storefront> storefronts_;
  std::vector<CatalogueItem> items_;
};

}  // namespace Platform::Store
