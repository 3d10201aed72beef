/*
 * Checks the price text that GetOriginalValueString builds for an offer. Each test runs on a fresh
 * content pack and an empty store price table, writes the store prices it needs, then asks for the
 * text of an offer built on the spot. The prices hang on the component objects of the test bed's
 * cached templates, so a price has to be written through those same objects to be found.
 */
#include "content/LimitedTimeOfferComponent.h"

#include <gtest/gtest.h>

#include "common/text/CultureInfo.h"
#include "content/testing/RecordsTestBed.h"

namespace game {
namespace {

using Vevidu::Common::CultureInfo;
using Vevidu::Game::RecordsTestBed;
using Vevidu::Game::TestContentPack;

// The first two ids have an iap component and can be priced; the third is a real template without
// one, which is a different failure from an id that does not exist.
constexpr int OfferProduct = 8001;
constexpr int NormalProduct = 8002;
constexpr int NotAProduct = 8003;

TestContentPack Pack() {
  TestContentPack pack;
  pack.Add(OfferProduct, "e_iap_offer").mutable_components()->mutable_iap()->set_msrp_pennies(499);
  pack.Add(NormalProduct, "e_iap_normal").mutable_components()->mutable_iap()->set_msrp_pennies(999);
  pack.Add(NotAProduct, "e_feature");
  return pack;
}

class OriginalValueTest : public ::testing::Test {
 protected:
  // Only for ids whose template exists in the pack: the lookup result is dereferenced unchecked. A
  // later call for the same product overwrites the earlier price.
  void SetStorePrice(int etid, const std::string& text, double raw) {
    IAPStoreFields& fields = storeFields.Of(world.Templates().GetEntityTemplateById(etid)->components().iap());
    fields.LocalizedPrice = text;
    fields.LocalizedPriceRaw = raw;
  }
  static LimitedTimeOfferComponent Offer(int iap, float discount, int normal = 0) {
    LimitedTimeOfferComponent offer;
    offer.set_iap_entity_template_id(iap);
    offer.set_real_discount_percentage(discount);
    offer.set_normal_iap_entity_template_id(normal);
    return offer;
  }

  RecordsTestBed world{Pack()};
  IAPStoreFieldsTable storeFields;
};

TEST_F(OriginalValueTest, TheNumberInTheStoreTextIsReplacedByTheUndiscountedPriceRoundedUp) {
  const struct {
    const char* text;
    double raw;
    float discount;
    const char* expected;
  } cases[] = {
      {"$4.99", 4.99, 0.5f, "$10"},                            // 9.98 rounded up
      {"4,99 \u20AC", 4.99, 0.75f, "20 \u20AC"},               // 19.96 rounded up, the space kept
      {"US$ 1,234.56", 1234.56, 0.5f, "US$ 2470"},             // the whole run of digits, commas and points
      {"Rs.399", 399, 0.5f, "Rs798"},                          // a point before the digits belongs to the run
      {"\u20B9 \u096A\u096F\u096F", 499, 0.5f, "\u20B9 998"},  // digits of another script
      {"5.00 lei 3", 5, 0.5f, "10 lei 3"},                     // only the first run
      {"$4.00", 4, 0.2f, "$5"},                                // exactly five, though 0.2f is not 0.2 in binary
  };
  for (const auto& c : cases) {
    SetStorePrice(OfferProduct, c.text, c.raw);
    EXPECT_EQ(GetOriginalValueString(Offer(OfferProduct, c.discount), storeFields), c.expected) << c.text;
  }
}

// 1234.56 at half price off gives 2469.12, so 2470 in each culture, with no grouping separator
// even though the store text had one.
TEST_F(OriginalValueTest, TheUndiscountedPriceIsAWholeNumberInEveryCulture) {
  SetStorePrice(OfferProduct, "1.234,56 \u20AC", 1234.56);
  for (const char* culture : {"en-US", "de-DE", "fr-FR"}) {
    CultureInfo::SetCurrentCulture(CultureInfo(culture));
    EXPECT_EQ(GetOriginalValueString(Offer(OfferProduct, 0.5f), storeFields), "2470 \u20AC") << culture;
  }
  // The culture set in the loop outlives the test body, so it is put back here. The checks above
  // are EXPECT, not ASSERT, so a mismatch still reaches this line.
  CultureInfo::ResetCurrentCulture();
}

// The trailing asterisk shows that the text is not parsed or rebuilt. The second check has no
// discount, which would give an empty text if the normal product were not looked at first.
TEST_F(OriginalValueTest, ANormalProductGivesItsStoreTextUnchanged) {
  SetStorePrice(OfferProduct, "$4.99", 4.99);
  SetStorePrice(NormalProduct, "US$ 9.99*", 9.99);
  EXPECT_EQ(GetOriginalValueString(Offer(OfferProduct, 0.5f, NormalProduct), storeFields), "US$ 9.99*");
  EXPECT_EQ(GetOriginalValueString(Offer(OfferProduct, 0, NormalProduct), storeFields), "US$ 9.99*");
}

// NormalProduct is never priced here, so it serves as the product the store does not know, both as
// the offer's own product and as its normal one.
TEST_F(OriginalValueTest, WithoutAnUndiscountedPriceTheTextIsEmpty) {
  SetStorePrice(OfferProduct, "$4.99", 4.99);
  const struct {
    const char* name;
    LimitedTimeOfferComponent offer;
  } cases[] = {
      {"no discount", Offer(OfferProduct, 0)},
      {"negative discount", Offer(OfferProduct, -0.5f)},
      {"everything off", Offer(OfferProduct, 1)},
      {"more than everything off", Offer(OfferProduct, 1.5f)},
      {"missing product", Offer(404, 0.5f)},
      {"template without iap", Offer(NotAProduct, 0.5f)},
      {"product the store has not priced", Offer(NormalProduct, 0.5f)},
      {"missing normal product", Offer(OfferProduct, 0.5f, 404)},
      {"normal product not priced", Offer(OfferProduct, 0.5f, NormalProduct)},
  };
  for (const auto& c : cases) EXPECT_EQ(GetOriginalValueString(c.offer, storeFields), "") << c.name;

  SetStorePrice(OfferProduct, "free", 4.99);  // no number to replace
  EXPECT_EQ(GetOriginalValueString(Offer(OfferProduct, 0.5f), storeFields), "");
}

// An equal copy of the component is not found, since the table goes by the object and not its
// contents. Find answers null for it, while Get answers fields with an empty price.
TEST_F(OriginalValueTest, TheStorePriceBelongsToTheCachedTemplateNotToACopy) {
  const IAPComponent& cached = world.Templates().GetEntityTemplateById(OfferProduct)->components().iap();
  storeFields.Of(cached) = DoDefaultAssignment(cached, "e_iap_offer");
  const IAPComponent copy = cached;
  EXPECT_EQ(storeFields.Find(copy), nullptr);
  EXPECT_EQ(storeFields.Get(copy).LocalizedPrice, "");
  EXPECT_EQ(storeFields.Get(cached).NativeProductId, "e_iap_offer");
  EXPECT_EQ(GetOriginalValueString(Offer(OfferProduct, 0.5f), storeFields), "$10");
}

}  // namespace
}  // namespace game
