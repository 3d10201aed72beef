/*
 * Holds storefronts and items in two lists and answers price questions by linear search: a store
 * id leads to an item, and a country to a price in that item. Sample fills such a catalogue
 * through the two chained Add methods.
 */
#include "platform/store/StoreCatalogue.h"

#include <algorithm>

namespace Platform::Store {

// Neither Add method looks for duplicates; a search returns the first match, so an earlier entry
// wins over a later one with the same key.
StoreCatalogue& StoreCatalogue::AddStorefront(Storefront storefront) {
  storefronts_.push_back(std::move(storefront));
  return *this;
}

StoreCatalogue& StoreCatalogue::AddItem(CatalogueItem item) {
  items_.push_back(std::move(item));
  return *this;
}

// The pointer leads into the vector: another AddStorefront may move the elements, and the
// catalogue must outlive it. FindItem's result has the same limits.
const Storefront* StoreCatalogue::FindStorefront(const std::string& country) const {
  auto found =
      std::find_if(storefronts_.begin(), storefronts_.end(), [&](const Storefront& s) { return s.country == country; });
  return found == storefronts_.end() ? nullptr : &*found;
}

const CatalogueItem* StoreCatalogue::FindItem(const std::string& storeId) const {
  auto found = std::find_if(items_.begin(), items_.end(), [&](const CatalogueItem& item) {
    return std::find(item.storeIds.begin(), item.storeIds.end(), storeId) != item.storeIds.end();
  });
  return found == items_.end() ? nullptr : &*found;
}

// None covers two cases, an unknown store id and an item without a price in that country, such as
// the sample's starter_pack in "DE". The country is not checked against the storefronts.
std::optional<std::int64_t> StoreCatalogue::PriceMicros(const std::string& storeId, const std::string& country) const {
  const CatalogueItem* item = FindItem(storeId);
  if (item == nullptr) return std::nullopt;
  auto price = item->priceMicrosByCountry.find(country);
  if (price == item->priceMicrosByCountry.end()) return std::nullopt;
  return price->second;
}

StoreCatalogue StoreCatalogue::Sample(const std::string& appId) {
  auto id = [&](const char* suffix) { return appId + "." + suffix; };
  StoreCatalogue catalogue;
  // Each country code here must match the keys of the price maps below, as nothing else links the
  // two.
  catalogue.AddStorefront({"US", "USD"}).AddStorefront({"DE", "EUR"}).AddStorefront({"JP", "JPY"});
  catalogue.AddItem(
      {{id("gems_small")}, "Purse of Coins", 0, 0, {{"US", 4'990'000}, {"DE", 4'990'000}, {"JP", 600'000'000}}});
  catalogue.AddItem(
      {{id("gems_large")}, "Chest of Gems", 0, 0, {{"US", 19'990'000}, {"DE", 21'990'000}, {"JP", 3'000'000'000}}});
  catalogue.AddItem({{id("starter_pack")}, "Starter Pack", 0, 0, {{"US", 1'990'000}, {"JP", 300'000'000}}});
  // One item with two ids, so the prices cannot drift apart.
  catalogue.AddItem({{id("coin_chest"), id("coin_chest_promo")},
                     "Coin Chest",
                     0,
                     0,
                     {{"US", 9'990'000}, {"DE", 10'990'000}, {"JP", 1'500'000'000}}});
  catalogue.AddItem(
      {{id("club_weekly")}, "Club Pass (week)", 7, 3, {{"US", 2'990'000}, {"DE", 2'990'000}, {"JP", 400'000'000}}});
  catalogue.AddItem({{id("club_monthly")},
                     "Club Pass (month)",
                     30,
                     0,
                     {{"US", 9'990'000}, {"DE", 9'990'000}, {"JP", 1'400'000'000}}});
  catalogue.AddItem({{id("club_annual")},
                     "Club Pass (year)",
                     365,
                     0,
                     {{"US", 49'990'000}, {"DE", 49'990'000}, {"JP", 7'000'000'000}}});
  catalogue.AddItem(
      {{id("offer_bundle")}, "Offer Bundle", 0, 0, {{"US", 4'990'000}, {"DE", 4'990'000}, {"JP", 700'000'000}}});
  catalogue.AddItem(
      {{id("piggy_bank")}, "Piggy Bank", 0, 0, {{"US", 2'990'000}, {"DE", 2'990'000}, {"JP", 400'000'000}}});
  catalogue.AddItem(
      {{id("ladder_step")}, "Ladder Step", 0, 0, {{"US", 1'990'000}, {"DE", 1'990'000}, {"JP", 300'000'000}}});
  // The rest of the sample content's products, sold everywhere at their list price.
  const struct {
    const char* suffix;
    const char* title;
    std::int64_t usMicros;
  } everywhere[] = {
      {"no_ads_bundle", "No-Ads Bundle", 6'990'000},         {"golden_wheel", "Golden Wheel", 3'990'000},
      {"golden_wheel_plus", "Golden Wheel Plus", 7'990'000}, {"starter_bundle", "Starter Bundle", 4'990'000},
      {"starter_bundle_099", "Little Starter", 990'000},     {"low_coins_bundle", "Coin Top-Up", 1'990'000},
      {"skip_its_small", "Skip-Its (5)", 1'990'000},         {"skip_its_medium", "Skip-Its (15)", 4'990'000},
      {"skip_its_large", "Skip-Its (40)", 9'990'000},        {"skip_its_offer", "Skip-It Offer", 2'990'000},
      {"ad_free_bundle", "Ad-Free Week", 6'990'000},         {"ad_free_bundle_02", "Ad-Free Month", 14'990'000},
  };
  for (const auto& item : everywhere) {
    // About 120 yen to the dollar, rounded up to 50 yen.
    const std::int64_t yen = (item.usMicros / 10'000 * 6 / 5 + 49) / 50 * 50;
    // Germany takes the dollar figure unchanged, so 6'990'000 is 6.99 in euros too.
    catalogue.AddItem(
        {{id(item.suffix)}, item.title, 0, 0, {{"US", item.usMicros}, {"DE", item.usMicros}, {"JP", yen * 1'000'000}}});
  }
  return catalogue;
}

}  // namespace Platform::Store
