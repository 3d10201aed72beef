/*
 * Builds the content pack and the matching store catalogue for the offer dialog tests. Pack starts
 * from the shop's pack, adds products through Product, then lets one helper per feature add
 * offers, piggy bank, ladder, skip-its and hard-bot offers that refer to those products by id.
 * AddProducts lists the same products for the store, joined to the templates by binding string
 * alone. A new product therefore needs an entry in both places, with equal prices.
 */
#include "features/shop/testing/OfferDialogTestContent.h"

#include <string>
#include <tuple>
#include <vector>

#include "game/templates/content.pb.h"
#include "platform/store/StoreCatalogue.h"
#include "player/rules/BuildConstants.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::OfferDialogTestContent {
namespace {

// The binding serves twice: "offer_single" names the template "e_iap_offer_single" and is the key
// by which AddProducts offers it in the store. The returned reference points into the pack, and
// callers finish filling it in before they add the next template.
game::IAPComponent& Product(TestContentPack& pack, std::int32_t id, const std::string& binding, std::int32_t cents) {
  auto& iap = *pack.Add(id, "e_iap_" + binding, {game::IAP}).mutable_components()->mutable_iap();
  iap.set_msrp_pennies(cents);
  (*iap.mutable_native_bindings())["Android"] = binding;
  return iap;
}

// The amount is in minutes: 1440 is one day and 2160 is 36 hours. No subject id is set, unlike an
// expiring resource grant, which names its resource.
game::Grant AdFree(std::int32_t minutes) {
  game::Grant grant;
  grant.set_grant_type(game::ExtendAdFreeGrant);
  grant.set_grant_amount(minutes);
  return grant;
}

// Builds an offer that lasts 86,400 seconds, one day. Its text keys come from the name: "single"
// gives the template "e_lto_single" and the keys "single_title" and "single_discount", whose
// phrases the test bed supplies. The products, and any dialog path of its own, are left to the
// caller.
game::LimitedTimeOfferComponent& Offer(TestContentPack& pack, std::int32_t id, const std::string& name,
                                       std::int32_t priority) {
  auto& offer = *pack.Add(id, "e_lto_" + name, {game::LTO}).mutable_components()->mutable_lto();
  offer.set_duration_seconds(86400);
  offer.set_display_priority(priority);
  offer.set_title_key(name + "_title");
  offer.set_discount_key(name + "_discount");
  return offer;
}

void AddOffers(TestContentPack& pack) {
  pack.Add(KnownETs::FeatureLTO, "e_feature_lto").mutable_components()->mutable_feature();
  auto& single = Offer(pack, SingleOffer, "single", 10);
  single.set_iap_entity_template_id(SingleProduct);
  // The product to compare with: 499 cents against 999 is about half price, in line with the "50%
  // OFF" phrase the test bed sets for this offer.
  single.set_normal_iap_entity_template_id(NormalProduct);
  single.set_details_key("single_details");
  auto& holiday = Offer(pack, HolidayOffer, "holiday", 20);
  holiday.set_iap_entity_template_id(HolidayProduct);
  holiday.mutable_presentation()->set_dialog_path("UI/Dialogs/HolidayLTODialog");
  (*holiday.mutable_presentation()->mutable_colors())["background"] = "#2E7D5B";
  // The list covers three cases: a stated discount of 40, a product id that has no template in
  // this pack, and a 0 that leaves the discount to be computed. For ItemB that is 299 against 999
  // cents, about 70 percent off. The first element spells out std::pair because the element type
  // is deduced from it; the bare braces after it could not supply one.
  auto& multi = Offer(pack, MultiOffer, "multi", 30);
  multi.mutable_presentation()->set_dialog_path("UI/Dialogs/MultiOfferLTODialog");
  for (const auto& [product, percent] : {std::pair{ItemA, 40}, {MissingProduct, 0}, {ItemB, 0}}) {
    auto& item = *multi.add_lto_items();
    item.set_iap_entity_template_id(product);
    item.set_discount_percent_off(percent);
    item.set_normal_iap_entity_template_id(NormalProduct);
  }
  // Unlike the items of the offer above, these carry neither a discount nor a normal product to
  // compare with.
  auto& pair = Offer(pack, PairOffer, "pair", 50);
  pair.mutable_presentation()->set_dialog_path("UI/Dialogs/MultiOfferLTODialog");
  for (const std::int32_t product : {ItemA, ItemB}) pair.add_lto_items()->set_iap_entity_template_id(product);
  // Has the multi-offer dialog path but no items, for the empty case.
  Offer(pack, EmptyMultiOffer, "empty_multi", 40)
      .mutable_presentation()
      ->set_dialog_path("UI/Dialogs/MultiOfferLTODialog");
}

// From empty, five fills of 100 reach the 500 at which the bank can be sold, and ten reach the
// full 1,000. The reminder cooldown of 86,400 seconds is one day.
void AddPiggyBank(TestContentPack& pack) {
  pack.Add(KnownETs::FeaturePiggyBank, "e_feature_piggy_bank").mutable_components()->mutable_feature();
  auto& bank = *pack.Add(PiggyBank, "e_piggy_bank_coins", {game::PiggyBank}).mutable_components()->mutable_piggy_bank();
  bank.set_resource_etid(Coins);
  bank.set_fill_amount(1000);
  bank.set_purchase_amount(500);
  bank.set_iap_etid(PiggyProduct);
  bank.set_purchase_reminder_cooldown(86400);
  bank.set_amount_per_fill(100);
}

void AddLadder(TestContentPack& pack) {
  auto& ladder = pack.Add(KnownETs::FeatureProgressiveIAP, "e_feature_progressive_iap");
  // Calling the mutable accessor is enough to mark the empty feature component as present; it
  // carries no unlock requirements.
  ladder.mutable_components()->mutable_feature();
  auto& offer = *ladder.mutable_components()->mutable_progressive_iap();
  offer.set_start_timestamp(LadderStart);
  offer.set_duration(StoreTestContent::LadderDuration);
  offer.set_cooldown(StoreTestContent::LadderCooldown);
  // One list holds the whole ladder, and the order of the add_items calls is the step index that
  // ClimbLadder reads. Adding or removing a step means changing LadderSteps as well.
  auto& steps = *offer.add_item_lists();
  *steps.add_items()->add_rewards() = TestResources::ResourceGrant(Coins, 10);
  auto& video = *steps.add_items();
  video.set_is_rv(true);
  *video.add_rewards() = TestResources::ResourceGrant(Coins, 20);
  *video.add_rewards() = TestResources::ResourceGrant(Gems, 2);
  // This step has both a product and the video flag, the one place where the two meet. ClimbLadder
  // goes by the product id and buys it. The step lists no rewards of its own; the 50 gems are a
  // grant of the LadderPaid product.
  auto& paid = *steps.add_items();
  paid.set_iap_etid(LadderPaid);
  paid.set_is_rv(true);
  // Four coin rewards of 1, 2, 3 and 4 are added first, then the one at index 1 is turned in place
  // into an expiring gem grant. The step ends up with 1 coin, 2 gems that last 7,200 seconds (two
  // hours), 3 coins and 4 coins.
  auto& four = *steps.add_items();
  for (const std::int32_t amount : {1, 2, 3, 4}) *four.add_rewards() = TestResources::ResourceGrant(Coins, amount);
  four.mutable_rewards(1)->set_grant_type(game::ExpiringResourceGrant);
  four.mutable_rewards(1)->set_grant_subject_id(Gems);
  four.mutable_rewards(1)->set_expiring_seconds(7200);
  // The only step with a display asset of its own, besides its two rewards.
  auto& box = *steps.add_items();
  box.mutable_display_asset()->set_path("UI/Icons/Resource/AdFreeIcon");
  *box.add_rewards() = TestResources::ResourceGrant(Coins, 50);
  *box.add_rewards() = TestResources::ResourceGrant(Gems, 5);
}

// Skip-its, their feature opened by a counter so a test can lock it, the
// three packs and the one-pack offer.
void AddSkipIts(TestContentPack& pack) {
  TestResources::Add(pack, KnownETs::ResourceSkipIts, 0, 1000);
  *pack.Add(KnownETs::FeatureSkipIts, "e_feature_skip_its", {game::Feature})
       .mutable_components()
       ->mutable_feature()
       ->mutable_requirements()
       ->add_unlock() = TestResources::Check(game::CounterRequirement, game::GreaterThanOrEqualTo, 1, SkipItsOpen);
  // The three arrays are read by the same index and must stay in step. Index 1 gives IapSkipIts02
  // with the binding "skip_its_02", 12 skip-its and a price of 399 cents.
  const std::int32_t packs[] = {KnownETs::IapSkipIts01, KnownETs::IapSkipIts02, KnownETs::IapSkipIts03};
  const std::int32_t amounts[] = {5, 12, 30};
  const std::int32_t cents[] = {199, 399, 899};
  for (int i = 0; i < 3; ++i) {
    *Product(pack, packs[i], "skip_its_0" + std::to_string(i + 1), cents[i]).add_grants() =
        TestResources::ResourceGrant(KnownETs::ResourceSkipIts, amounts[i]);
  }
  auto& offer = Product(pack, KnownETs::IapSkipItsOffer, "skip_its_offer", 99);
  *offer.add_grants() = TestResources::ResourceGrant(KnownETs::ResourceSkipIts, 10);
  *offer.add_grants() = TestResources::ResourceGrant(Coins, 100);
}

// Appends one offer whose single requirement compares the HardBotCase counter with the given
// number: EqualTo and 3 let it apply only while the counter is 3. Because offers are appended, the
// order of the calls is their order of priority. The caller adds the price, grants or product that
// the type calls for.
game::HardBotOffer& HardBotOffer(game::FeatureHardBotComponent& feature, game::HardBotOfferType type,
                                 game::RequirementCheckType check, std::int32_t hardBotCase) {
  game::HardBotOffer& offer = *feature.add_offers();
  offer.set_offer_type(type);
  *offer.add_requirements() = TestResources::Check(game::CounterRequirement, check, hardBotCase, HardBotCase);
  return offer;
}

// The hard-bot feature's offers, in priority order: a video offer of three
// grants and a premium-currency offer while the case counter is 0, the
// store offer at case 3, none at any other case.
void AddHardBotOffers(TestContentPack& pack) {
  auto& feature = *pack.Add(KnownETs::FeatureHardBot, "e_feature_hard_bot", {game::Feature})
                       .mutable_components()
                       ->mutable_feature_hard_bot();
  auto& video = HardBotOffer(feature, game::HardBotOfferType_Rv, game::EqualTo, 0);
  *video.add_grants() = TestResources::ResourceGrant(Coins, 150);
  *video.add_grants() = TestResources::ResourceGrant(Gems, 5);
  *video.add_grants() = TestResources::ResourceGrant(KnownETs::ResourceSkipIts, 2);
  // Shares its condition with the video offer above, so both apply at case 0 and the video one
  // comes first. The price of 1,200 against 2,000 is 40 percent off, which is what the test bed's
  // phrase for the discount key says.
  auto& gems = HardBotOffer(feature, game::HardBotOfferType_Gems, game::EqualTo, 0);
  gems.set_gem_price(HardBotGemPrice);
  gems.set_gem_original_price(2000);
  gems.set_gem_discount_loc(HardBotDiscountKey);
  *gems.add_grants() = TestResources::ResourceGrant(Coins, 1500);
  // Carries only a product id; the goods are the grants of the Starter product.
  HardBotOffer(feature, game::HardBotOfferType_Iap, game::EqualTo, 3).set_iap_etid(Starter);
}

}  // namespace

// Returns a fresh pack by value on each call, so a test may change its own copy without touching
// another's.
TestContentPack Pack() {
  TestContentPack pack = ShopDialogTestContent::Pack();
  auto& chests = *pack.Add(KnownETs::FeatureTurnsProgressChest, "e_feature_turns_progress_chest")
                      .mutable_components()
                      ->mutable_turn_progress_chest();
  chests.mutable_shop_rv_chest()->set_chest_type(VideoChestType);
  chests.mutable_shop_rv_chest()->set_shop_rv_cooldown_seconds(VideoChestCooldown);
  *chests.mutable_shop_rv_chest()->add_grants() = TestResources::ResourceGrant(Gems, 5);
  chests.mutable_shop_paid_chest()->set_chest_type(PaidChestType);
  chests.mutable_shop_paid_chest()->set_shop_cost(PaidChestCost);
  *chests.mutable_shop_paid_chest()->add_grants() = TestResources::ResourceGrant(Gems, 20);
  auto& single = Product(pack, SingleProduct, "offer_single", 499);
  *single.add_grants() = TestResources::ResourceGrant(Coins, 500);
  *single.add_grants() = TestResources::ResourceGrant(Gems, 20);
  // Has a price and no grants, since offers use it only for comparison.
  Product(pack, NormalProduct, "offer_normal", 999);
  *Product(pack, ItemA, "offer_a", 499).add_grants() = TestResources::ResourceGrant(Coins, 100);
  *Product(pack, ItemB, "offer_b", 299).add_grants() = TestResources::ResourceGrant(Coins, 50);
  auto& holiday = Product(pack, HolidayProduct, "holiday", 599);
  *holiday.add_grants() = TestResources::ResourceGrant(Coins, 100);
  *holiday.add_grants() = AdFree(1440);
  *holiday.add_grants() = TestResources::ResourceGrant(Gems, 5);
  auto& starter = Product(pack, Starter, "starter", 199);
  *starter.add_grants() = TestResources::ResourceGrant(Coins, 300);
  *starter.add_grants() = TestResources::ResourceGrant(Gems, 10);
  *Product(pack, KnownETs::IapStarterBundle099, "starter_099", 99).add_grants() =
      TestResources::ResourceGrant(Coins, 100);
  *Product(pack, LowGems, "low_gems", 99).add_grants() = TestResources::ResourceGrant(Gems, 50);
  auto& noAds = Product(pack, NoAds, "no_ads", 399);
  *noAds.add_grants() = AdFree(2160);
  *noAds.add_grants() = TestResources::ResourceGrant(Coins, 200);
  // The link runs from the cheaper product to the dearer one, despite the field's name: no_ads at
  // 399 cents points to no_ads_before at 799.
  noAds.set_discounted_iap_etid(NoAdsBefore);
  Product(pack, NoAdsBefore, "no_ads_before", 799);
  auto& package = Product(pack, Package, "package", 499);
  package.mutable_loc_keys()->set_title("package_title");
  package.mutable_loc_keys()->set_description("package_description");
  *package.add_grants() = TestResources::ResourceGrant(Gems, 500);
  // No grants here: what the buyer receives is the bank's own contents.
  Product(pack, PiggyProduct, "piggy", 299);
  *Product(pack, LadderPaid, "ladder_paid", 99).add_grants() = TestResources::ResourceGrant(Gems, 50);
  AddOffers(pack);
  AddPiggyBank(pack);
  AddLadder(pack);
  AddSkipIts(pack);
  AddHardBotOffers(pack);
  return pack;
}

// Adds the weekly, monthly and yearly plans on top of Pack. All three share one subscription group
// and have no free promotion days. Their store entries are in AddProducts whichever pack is used,
// so choosing this pack changes the templates and not the catalogue.
TestContentPack PackWithFixedPlans() {
  TestContentPack pack = Pack();
  struct Plan {
    std::int32_t id;
    const char* name;
    std::int32_t msrp;
    std::int32_t days;
    std::int32_t freeDays;
    const char* binding;
  };
  for (const Plan& plan :
       std::vector<Plan>{{KnownETs::IapVipWeekly01, "e_iap_vip_weekly_01", 299, 7, 0, "vip_weekly_01"},
                         {KnownETs::IapVipMonthly01, "e_iap_vip_monthly_01", 799, 30, 0, "vip_monthly_01"},
                         {KnownETs::IapVipYearly01, "e_iap_vip_yearly_01", 4999, 365, 0, "vip_yearly_01"}}) {
    auto& iap = *pack.Add(plan.id, plan.name, {game::IAP}).mutable_components()->mutable_iap();
    iap.set_msrp_pennies(plan.msrp);
    (*iap.mutable_native_bindings())["Android"] = plan.binding;
    iap.set_subscription_group_id(BuildConstants::MainSubscriptionGroupId);
    iap.set_subscription_duration_days(plan.days);
    iap.set_free_promotion_duration_days(plan.freeDays);
  }
  return pack;
}

// Prices are given in cents and stored in millionths of the currency unit, hence the factor of
// 10,000: 499 cents become 4,990,000, which is $4.99. Each store id is the app id, a dot and the
// binding.
void AddProducts(Platform::Store::StoreCatalogue& catalogue) {
  ShopDialogTestContent::AddProducts(catalogue);
  auto item = [&](const std::string& binding, std::int64_t cents) {
    catalogue.AddItem(
        {{std::string(StoreTestContent::AppId) + "." + binding}, binding, 0, 0, {{"US", cents * 10'000}}});
  };
  // The bindings and cents repeat those passed to Product, so a price changed in one place must be
  // changed in the other. MissingProduct has no entry here either.
  for (const auto& [binding, cents] : std::vector<std::pair<std::string, std::int64_t>>{{"offer_single", 499},
                                                                                        {"offer_normal", 999},
                                                                                        {"offer_a", 499},
                                                                                        {"offer_b", 299},
                                                                                        {"holiday", 599},
                                                                                        {"starter", 199},
                                                                                        {"starter_099", 99},
                                                                                        {"low_gems", 99},
                                                                                        {"no_ads", 399},
                                                                                        {"no_ads_before", 799},
                                                                                        {"package", 499},
                                                                                        {"piggy", 299},
                                                                                        {"ladder_paid", 99},
                                                                                        {"skip_its_01", 199},
                                                                                        {"skip_its_02", 399},
                                                                                        {"skip_its_03", 899},
                                                                                        {"skip_its_offer", 99}})
    item(binding, cents);
  // The plans differ from the goods above in the field after the binding, which holds the period
  // in days (7, 30 or 365) where those have 0.
  for (const auto& [binding, cents, days] : std::vector<std::tuple<std::string, std::int64_t, int>>{
           {"vip_weekly_01", 299, 7}, {"vip_monthly_01", 799, 30}, {"vip_yearly_01", 4999, 365}}) {
    catalogue.AddItem(
        {{std::string(StoreTestContent::AppId) + "." + binding}, binding, days, 0, {{"US", cents * 10'000}}});
  }
}

}  // namespace Vevidu::Game::OfferDialogTestContent
