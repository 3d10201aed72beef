/*
 * Builds a content pack for the shop and the store products that go with it. Pack starts from the
 * store's test pack, adds resources and purchasable products, then catalogues whose items point at
 * those products by template id, and last the main shop, whose shelves point at the catalogues by
 * id. AddProducts supplies the dollar prices under suffixes equal to the bindings given in Pack,
 * so a product renamed in one place has to be renamed in the other.
 */
#include "features/shop/testing/ShopDialogTestContent.h"

#include <string>

#include "game/templates/content.pb.h"
#include "platform/store/StoreCatalogue.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game::ShopDialogTestContent {
namespace {

namespace Store = StoreTestContent;

// The returned reference stays valid while more items are added, because protobuf allocates the
// messages of a repeated field separately. Callers use it to set what differs between items, such
// as the product id or a badge.
game::ShopItem& Item(game::ShopCatalog& catalog, const std::string& id, const std::string& layout, float height) {
  auto& item = *catalog.add_contents();
  item.set_item_id(id);
  item.mutable_item_layout()->set_path("UI/Shop/Items/" + layout);
  item.set_item_height(height);
  return item;
}

// The price is a requirement, not a field of its own: "gems_10" costs a check that Premium is at
// least 50 and contains a grant of 10 gems. Resource checks pass an id and an empty name, while
// the flag checks further down pass a name.
game::ShopItem& CurrencyItem(game::ShopCatalog& catalog, const std::string& id, std::int32_t price,
                             std::int32_t resource, std::int32_t amount) {
  auto& item = Item(catalog, id, "CurrencyItem", 240);
  *item.mutable_requirements()->add_cost() =
      TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, price, "", Premium);
  *item.add_contents() = TestResources::ResourceGrant(resource, amount);
  return item;
}

// Every product gets the same 999 pennies here, so this figure can't tell two products apart; the
// differing amounts come from AddProducts.
game::IAPComponent& Product(TestContentPack& pack, std::int32_t id, const std::string& name,
                            const std::string& binding) {
  auto& iap = *pack.Add(id, name, {game::IAP}).mutable_components()->mutable_iap();
  iap.set_msrp_pennies(999);
  (*iap.mutable_native_bindings())["Android"] = binding;
  return iap;
}

// Shelves live in a map keyed by name. A second call with the same name would overwrite the
// priority and layouts but append another data source to the first.
void Shelf(game::ShopComponent& shop, const std::string& name, std::int32_t catalog, std::int32_t priority) {
  auto& shelf = (*shop.mutable_shelves())[name];
  shelf.set_priority(priority);
  // The trailing underscore is protobuf's own, added because "static" is a C++ keyword.
  shelf.add_data_sources()->mutable_static_()->set_entity_template_id(catalog);
  shelf.mutable_layout()->set_path("UI/Shop/Shelves/VerticalList");
  shelf.mutable_tab_prefab()->set_path("UI/Shop/ShopTabButton");
}

}  // namespace

TestContentPack Pack() {
  TestContentPack pack = Store::Pack();
  TestResources::Add(pack, Premium, 0, 1'000'000);
  TestResources::Add(pack, KnownETs::ResourceTileUpgrade, 0, 1'000'000);
  auto& tickets = TestResources::Add(pack, Tickets, 0, 1'000);
  // The ids run opposite to the order of the ticket catalogue below, and the third matches no item
  // built here, so both list order and a failed lookup can be tested.
  tickets.add_custom_shop_items("tickets_8");
  tickets.add_custom_shop_items("tickets_3");
  tickets.add_custom_shop_items("no_such_item");

  auto& adFree = Product(pack, AdFreeBundle, "e_iap_ad_free_bundle", "ad_free_bundle");
  // The 2,880 minutes make 48 hours. The two gem grants are kept apart by the coins, so only code
  // that sums across the whole list, not just neighbours, arrives at 10 gems.
  auto& adFreeGrant = *adFree.add_grants();
  adFreeGrant.set_grant_type(game::ExtendAdFreeGrant);
  adFreeGrant.set_grant_amount(2880);
  *adFree.add_grants() = TestResources::ResourceGrant(Store::Gems, 5);
  *adFree.add_grants() = TestResources::ResourceGrant(Store::Coins, 200);
  *adFree.add_grants() = TestResources::ResourceGrant(Store::Gems, 5);
  // Premium comes in two grants, 300 and 200, with the tile upgrades between them: 500 in total.
  // The counter grant stands first, ahead of anything that adds a resource.
  auto& pack500 = Product(pack, PremiumPack, "e_iap_premium_pack", "premium_pack");
  *pack500.add_grants() = TestResources::CounterGrant("premium_pack_bought", 1);
  *pack500.add_grants() = TestResources::ResourceGrant(Premium, 300);
  *pack500.add_grants() = TestResources::ResourceGrant(KnownETs::ResourceTileUpgrade, 4);
  *pack500.add_grants() = TestResources::ResourceGrant(Premium, 200);
  auto& vip = Product(pack, VipBundle, "e_iap_vip_bundle", "vip_bundle");
  vip.mutable_loc_keys()->set_title("vip_bundle_title");
  *vip.add_grants() = TestResources::ResourceGrant(Store::Gems, 50);
  *Product(pack, SpringProduct, "e_iap_spring", "spring_offer").add_grants() =
      TestResources::ResourceGrant(Store::Coins, 900);
  auto& offer = *pack.Add(SpringOffer, "e_lto_spring_offer", {game::LTO}).mutable_components()->mutable_lto();
  // The offer names its product here and the "spring_offer" item names both again, so the three
  // ids have to agree. The duration of 86,400 seconds is one day.
  offer.set_iap_entity_template_id(SpringProduct);
  offer.set_duration_seconds(86400);
  offer.set_title_key("spring_offer_title");
  offer.set_discount_key("spring_offer_discount");

  auto& iap = *pack.Add(IapCatalog, "e_shop_dialog_iap").mutable_components()->mutable_shop_catalog();
  // Each card wears the badges the catalogues give: the most popular with its bonus, the best value.
  auto& coinPack = Item(iap, "coin_pack", "StoreItem", 240);
  // The item is called "coin_pack" but sells the product bound as "premium_pack"; only the
  // template id links them.
  coinPack.set_iap_entity_template_id(PremiumPack);
  coinPack.set_is_most_popular(true);
  coinPack.set_bonus_percentage(20);
  auto& adFreeItem = Item(iap, "ad_free_bundle", "BundleItem", 320);
  adFreeItem.set_iap_entity_template_id(AdFreeBundle);
  adFreeItem.set_is_best_value(true);
  auto& vipItem = Item(iap, "vip_bundle", "BundleItem", 320);
  vipItem.set_iap_entity_template_id(VipBundle);
  *vipItem.mutable_requirements()->add_visible() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "vip_shown");
  Item(iap, "weekly_plan", "StoreItem", 240).set_iap_entity_template_id(Store::Weekly);
  auto& powerups = *pack.Add(PowerupsCatalog, "e_shop_dialog_powerups").mutable_components()->mutable_shop_catalog();
  CurrencyItem(powerups, "gems_10", 50, Store::Gems, 10).set_is_best_value(true);
  CurrencyItem(powerups, "gems_huge", 5000, Store::Gems, 1000);
  auto& special = *pack.Add(SpecialCatalog, "e_shop_dialog_special").mutable_components()->mutable_shop_catalog();
  auto& spring = Item(special, "spring_offer", "LTOItem", 340);
  spring.set_iap_entity_template_id(SpringProduct);
  spring.set_lto_entity_template_id(SpringOffer);
  auto& ticketItems = *pack.Add(TicketsCatalog, "e_shop_dialog_tickets").mutable_components()->mutable_shop_catalog();
  CurrencyItem(ticketItems, "tickets_3", 30, Tickets, 3);
  CurrencyItem(ticketItems, "tickets_8", 70, Tickets, 8);

  auto& shop = *pack.Add(KnownETs::MainShopEtid, "e_main_shop").mutable_components()->mutable_shop();
  Shelf(shop, "special", SpecialCatalog, 4);
  Shelf(shop, "iap", IapCatalog, 3);
  Shelf(shop, "powerups", PowerupsCatalog, 2);
  // Looks up the shelf made just above by its key. A misspelt key would silently create a new,
  // empty shelf and leave the ticket shelf without its condition.
  Shelf(shop, "tickets", TicketsCatalog, 1);
  *(*shop.mutable_shelves())["tickets"].mutable_requirements()->add_visible() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "never");
  return pack;
}

void AddProducts(Platform::Store::StoreCatalogue& catalogue) {
  // Cents become millionths of a dollar: 499 * 10'000 = 4,990,000, which is $4.99. The 64-bit
  // parameter keeps the multiplication out of 32-bit range limits.
  auto item = [&](const std::string& suffix, const std::string& title, std::int64_t cents) {
    catalogue.AddItem({{std::string(Store::AppId) + "." + suffix}, title, 0, 0, {{"US", cents * 10'000}}});
  };
  item("premium_pack", "Premium Pack", 499);
  item("ad_free_bundle", "Ad-Free Bundle", 699);
  item("vip_bundle", "VIP Bundle", 999);
  item("spring_offer", "Spring Offer", 299);
}

}  // namespace Vevidu::Game::ShopDialogTestContent
