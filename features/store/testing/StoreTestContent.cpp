/*
 * Builds in-memory content for the store tests. Pack makes the base set of resources, tuning,
 * products and subscriptions, and OffersPack starts from it and adds the piggy bank, the ladder,
 * the chests, the limited-time offers and the main shop. The small helpers add one template, fill
 * in what its kind has in common and hand back a reference to the component, so the caller sets
 * the rest. Templates point at one another by numeric id. Each returned reference is finished with
 * before the next Add on the pack, so keep that order when inserting content.
 */
#include "features/store/testing/StoreTestContent.h"

#include <string>
#include <tuple>

#include "player/rules/BuildConstants.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::StoreTestContent {

namespace {

// Tags the template as IAP and returns its component so that callers can attach grants. The price
// is in pennies, so 499 is $4.99. Bindings need not be unique: CoinPack and CoinPackSale both use
// "coins_500".
game::IAPComponent& Product(TestContentPack& pack, std::int32_t id, const std::string& name, std::int32_t msrp,
                            const std::string& binding) {
  auto& iap = *pack.Add(id, name, {game::IAP}).mutable_components()->mutable_iap();
  iap.set_msrp_pennies(msrp);
  // An empty binding leaves the map without an "Android" key instead of storing an empty value;
  // Unbound relies on this.
  if (!binding.empty()) (*iap.mutable_native_bindings())["Android"] = binding;
  return iap;
}

// Builds on Product and puts the plan into the one main subscription group, which is what sets it
// apart from the other products here. It adds no grants, since the subscriber reward is configured
// once in the global tuning.
void Subscription(TestContentPack& pack, std::int32_t id, const std::string& name, std::int32_t msrp, std::int32_t days,
                  std::int32_t freeDays, const std::string& binding) {
  auto& iap = Product(pack, id, name, msrp, binding);
  iap.set_subscription_group_id(BuildConstants::MainSubscriptionGroupId);
  iap.set_subscription_duration_days(days);
  iap.set_free_promotion_duration_days(freeDays);
}

// Sets nothing but the display priority, so any start, end or recurrence that the caller does not
// add stays unset.
game::LimitedTimeOfferComponent& Offer(TestContentPack& pack, std::int32_t id, const std::string& name,
                                       std::int32_t priority) {
  auto& offer = *pack.Add(id, name, {game::LTO}).mutable_components()->mutable_lto();
  offer.set_display_priority(priority);
  return offer;
}

// The year and the hour are left at 0, so the date names a day of any year.
game::Date YearlessUtc(int month, int day) {
  game::Date date;
  date.set_month(month);
  date.set_day(day);
  date.set_type(game::DateType_Utc);
  return date;
}

// Adds the offers with priorities 1 to 11 in the order of the code. Durations are in seconds,
// 86400 being one day.
void AddOffers(TestContentPack& pack) {
  auto& welcome = Offer(pack, WelcomeOffer, "e_lto_welcome", 1);
  welcome.set_auto_start(true);
  welcome.set_auto_start_once(true);
  welcome.set_can_recur(true);
  welcome.set_duration_seconds(86400);
  // The tuples deduce their string as const char*, so names of different lengths still give one
  // common type, which the braced list needs.
  for (const auto& [id, name, priority, days] :
       {std::tuple{BundleFirst, "e_lto_bundle_first", 2, 2}, std::tuple{BundleSecond, "e_lto_bundle_second", 3, 1},
        std::tuple{FollowUp, "e_lto_follow_up", 4, 1}}) {
    auto& offer = Offer(pack, id, name, priority);
    offer.set_group_id("bundle");
    // FollowUp does not start by itself; it is started by the expiry of BundleFirst, set below.
    offer.set_auto_start(id != FollowUp);
    // BundleFirst has 2 days, giving 172800 seconds; the other two get 86400.
    offer.set_duration_seconds(days * 86400);
    if (id == BundleFirst) offer.set_start_lto_on_expire(FollowUp);
  }
  // The end month lies before the start month, so the window runs across the new year.
  auto& winter = Offer(pack, WinterOffer, "e_lto_winter", 5);
  *winter.mutable_start_calendar_date() = YearlessUtc(12, 15);
  *winter.mutable_end_calendar_date() = YearlessUtc(1, 15);
  // Only the hour of the start date is set; year, month and day stay 0.
  auto& morning = Offer(pack, MorningOffer, "e_lto_morning", 6);
  morning.mutable_start_calendar_date()->set_hour(9);
  morning.set_duration_seconds(3600);
  // This offer carries both an end weekday and a duration of 60 seconds, so it covers the case
  // where the two are configured together.
  auto& friday = Offer(pack, FridayOffer, "e_lto_june_sale", 7);
  friday.set_end_time_day_of_week("Friday");
  friday.set_duration_seconds(60);
  friday.set_can_recur(true);
  // HourlyOffer below has the same recurrence frequency but leaves this unset, which is the
  // difference between recurring after a purchase and not.
  friday.set_can_recur_success(true);
  friday.set_recur_frequency_seconds(3600);
  auto& hourly = Offer(pack, HourlyOffer, "e_lto_hourly", 8);
  hourly.set_duration_seconds(86400);
  hourly.set_can_recur(true);
  hourly.set_recur_frequency_seconds(3600);
  // Without a duration or an end date the offer has no configured end.
  Offer(pack, EndlessOffer, "e_lto_endless", 9);
  auto& sale = Offer(pack, SaleOffer, "e_lto_sale", 10);
  sale.set_duration_seconds(86400);
  // A single product goes straight on the offer, whereas PairOffer lists its two products as
  // items.
  sale.set_iap_entity_template_id(CoinPack);
  sale.set_start_lto_on_purchase(FridayOffer);
  auto& pair = Offer(pack, PairOffer, "e_lto_pair", 11);
  pair.set_duration_seconds(86400);
  for (const std::int32_t product : {CoinPack, GemPack}) pair.add_lto_items()->set_iap_entity_template_id(product);
}

// Appends an item priced in coins that grants gems. A cost or gem count of 0 adds no entry at all,
// so callers can attach another kind of price or content; "no_price" has neither and receives a
// counter grant instead.
game::ShopItem& Item(game::ShopCatalog& catalog, const std::string& id, std::int32_t priority, std::int32_t coinCost,
                     std::int32_t gems) {
  auto& item = *catalog.add_contents();
  item.set_item_id(id);
  item.set_priority(priority);
  if (coinCost > 0) {
    *item.mutable_requirements()->add_cost() =
        TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, coinCost, "", Coins);
  }
  if (gems > 0) *item.add_contents() = TestResources::ResourceGrant(Gems, gems);
  return item;
}

// The requirement is met once the flag's value is at least 1.
game::Requirement Flag(const std::string& name) {
  return TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, name);
}

// Fills four catalogues first and then the shelves that draw on them. Several item ids recur on
// purpose-built terms, so a change to one price or priority affects how the duplicates compare.
void AddShop(TestContentPack& pack) {
  auto& a = *pack.Add(CatalogA, "e_shop_catalog_a").mutable_components()->mutable_shop_catalog();
  // CatalogB repeats this id: here it has priority 5 and 10 gems for 30 coins, there priority 1
  // and 99 gems for 1 coin.
  Item(a, "gem_bundle", 5, 30, 10);
  // Also in CatalogB, but with the same priority 0, so priority cannot separate the two.
  Item(a, "twin", 0, 1, 1);
  Item(a, "dup_item", 0, 10, 1);
  *Item(a, "free_flag", 0, 0, 3).mutable_requirements()->add_cost() = Flag("anything");
  *Item(a, "no_price", 0, 0, 0).add_contents() = TestResources::CounterGrant("no_price_bought", 1);
  *Item(a, "secret", 0, 1, 1).mutable_requirements()->add_visible() = Flag("secret_shown");
  // No coin price and no gems: the item refers to the CoinPack product instead.
  Item(a, "iap_item", 0, 0, 0).set_iap_entity_template_id(CoinPack);
  auto& b = *pack.Add(CatalogB, "e_shop_catalog_b").mutable_components()->mutable_shop_catalog();
  Item(b, "gem_bundle", 1, 1, 99);
  Item(b, "twin", 0, 2, 2);
  auto& locked = *pack.Add(CatalogLocked, "e_shop_catalog_locked").mutable_components()->mutable_shop_catalog();
  Item(locked, "never_item", 0, 1, 1);
  auto& c = *pack.Add(CatalogC, "e_shop_catalog_c").mutable_components()->mutable_shop_catalog();
  Item(c, "hidden_deal", 0, 5, 1);
  // The same id as in CatalogA, but reached through another shelf, at 20 coins for 2 gems instead
  // of 10 for 1.
  Item(c, "dup_item", 0, 20, 2);

  auto& shop = *pack.Add(KnownETs::MainShopEtid, "e_main_shop").mutable_components()->mutable_shop();
  // A locked source needs the flag "never", which no grant in this pack sets.
  auto source = [](game::ShopShelf& shelf, std::int32_t catalog, bool locked) {
    auto& added = *shelf.add_data_sources();
    added.mutable_static_()->set_entity_template_id(catalog);
    if (locked) *added.mutable_requirements()->add_unlock() = Flag("never");
  };
  source((*shop.mutable_shelves())["iap"], CatalogLocked, true);
  auto& powerups = (*shop.mutable_shelves())["powerups"];
  source(powerups, CatalogA, false);
  source(powerups, CatalogB, false);
  source(powerups, CatalogLocked, true);
  // Here the condition sits on the shelf itself, while its source is unconditional.
  auto& special = (*shop.mutable_shelves())["special"];
  *special.mutable_requirements()->add_visible() = Flag("special_shown");
  source(special, CatalogC, false);
}

}  // namespace

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Coins, 0, 1'000'000);
  TestResources::Add(pack, Gems, 0, 1'000'000);
  auto& tuning = *pack.Add(KnownETs::GlobalTuningEtid, "e_global_tuning").mutable_components()->mutable_global_tuning();
  // Rewards is only an id at this point; its template is added right after the tuning.
  tuning.set_subscriber_reward_grant_list(Rewards);
  tuning.set_subscriber_reward_grant_frequency_seconds(86400);
  tuning.set_shop_roulette_cooldown_seconds(RouletteCooldown);
  *pack.Add(Rewards, "e_vip_rewards").mutable_components()->mutable_grant_list()->add_grants() =
      TestResources::ResourceGrant(Gems, 5);

  *Product(pack, CoinPack, "e_iap_coin_pack", 499, "coins_500").add_grants() = TestResources::ResourceGrant(Coins, 500);
  *Product(pack, GemPack, "e_iap_gem_pack", 999, "gems_100").add_grants() = TestResources::ResourceGrant(Gems, 100);
  *Product(pack, CoinPackSale, "e_iap_coin_pack_sale", 499, "coins_500").add_grants() =
      TestResources::ResourceGrant(Coins, 800);
  // Its only binding is added by hand under "IPhonePlayer".
  auto& unbound = Product(pack, Unbound, "e_iap_unbound", 199, "");
  (*unbound.mutable_native_bindings())["IPhonePlayer"] = "unbound";
  *unbound.add_grants() = TestResources::ResourceGrant(Coins, 10);
  Subscription(pack, Weekly, "e_iap_vip_weekly", 299, 7, 3, "vip_weekly");
  Subscription(pack, Monthly, "e_iap_vip_monthly", 799, 30, 0, "vip_monthly");
  Subscription(pack, Annual, "e_iap_vip_annual", 4999, 365, 0, "vip_annual");
  *Product(pack, NoGroup, "e_iap_tip_jar", 99, "tip_jar").add_grants() = TestResources::ResourceGrant(Coins, 1);
  // Has the IAP tag, but its component is not created, unlike the templates made through Product.
  pack.Add(NoIap, "e_iap_broken", {game::IAP});
  return pack;
}

// Extends a fresh Pack, so tests can change the result without touching another one. The argument
// affects only the ladder's steps.
TestContentPack OffersPack(LadderSteps ladderSteps) {
  TestContentPack pack = Pack();
  // Calling mutable_feature() is enough to create the component; it stays empty and so has no
  // unlock requirement, unlike the offer feature next.
  pack.Add(KnownETs::FeaturePiggyBank, "e_feature_piggy_bank").mutable_components()->mutable_feature();
  *pack.Add(KnownETs::FeatureLTO, "e_feature_lto")
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = Flag(OffersUnlockedFlag);
  // With 100 a fill, an empty bank reaches the purchase amount of 500 after five fills and its
  // full 1000 after ten.
  auto& bank = *pack.Add(PiggyBank, "e_piggy_bank_coins", {game::PiggyBank}).mutable_components()->mutable_piggy_bank();
  bank.set_resource_etid(Coins);
  bank.set_fill_amount(1000);
  bank.set_purchase_amount(500);
  bank.set_iap_etid(PiggyProduct);
  bank.set_purchase_reminder_cooldown(86400);
  bank.set_amount_per_fill(100);
  Product(pack, PiggyProduct, "e_iap_piggy_bank", 299, "piggy_bank");
  *Product(pack, ProgressivePaid, "e_iap_ladder_step", 99, "ladder_step").add_grants() =
      TestResources::ResourceGrant(Gems, 50);

  // One template carries both the feature and the progressive offer, so the reference is kept for
  // two components.
  auto& ladder = pack.Add(KnownETs::FeatureProgressiveIAP, "e_feature_progressive_iap");
  ladder.mutable_components()->mutable_feature();
  auto& offer = *ladder.mutable_components()->mutable_progressive_iap();
  offer.set_start_timestamp(LadderStart);
  offer.set_duration(LadderDuration);
  offer.set_cooldown(LadderCooldown);
  auto& steps = *offer.add_item_lists();
  if (ladderSteps == LadderSteps::PaidFirst) {
    // The paid step lists no rewards; its 50 gems are the grants of the ProgressivePaid product.
    steps.add_items()->set_iap_etid(ProgressivePaid);
    *steps.add_items()->add_rewards() = TestResources::ResourceGrant(Coins, 10);
  } else {
    *steps.add_items()->add_rewards() = TestResources::ResourceGrant(Coins, 10);
    auto& video = *steps.add_items();
    // This mark is what distinguishes the video step from the free one, as both carry coin
    // rewards.
    video.set_is_rv(true);
    *video.add_rewards() = TestResources::ResourceGrant(Coins, 20);
    steps.add_items()->set_iap_etid(ProgressivePaid);
  }

  TestResources::Add(pack, KnownETs::PremiumCurrency, 0, 1'000'000);
  auto& chests = *pack.Add(KnownETs::FeatureTurnsProgressChest, "e_feature_turns_progress_chest")
                      .mutable_components()
                      ->mutable_turn_progress_chest();
  chests.mutable_shop_rv_chest()->set_shop_rv_cooldown_seconds(VideoChestCooldown);
  *chests.mutable_shop_rv_chest()->add_grants() = TestResources::ResourceGrant(Gems, 5);
  chests.mutable_shop_paid_chest()->set_shop_cost(PaidChestCost);
  *chests.mutable_shop_paid_chest()->add_grants() = TestResources::ResourceGrant(Gems, 20);
  AddOffers(pack);
  AddShop(pack);
  return pack;
}

}  // namespace Vevidu::Game::StoreTestContent
