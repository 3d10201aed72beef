/*
 * Tests both kinds of shop data source through their free functions, then the factory that chooses
 * between them. The static tests look up catalogs in a fake template provider and compare record
 * addresses and log lines. The offer tests build templates and player states together, mark some
 * offers active in a fake manager, and fetch. Identity matters throughout: catalog items are
 * shared records, while offer items are made anew on each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/shop/LimitedTimeOfferShopDataSource.h"
#include "schema/game/shop/ShopDataSource.h"
#include "schema/game/shop/StaticShopDataSource.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "schema/game/testing/FakeLTOManager.h"

namespace game {
namespace {

constexpr int CatalogEtid = 500;

std::vector<std::string> ItemIds(const ShopItemList& items) {
  std::vector<std::string> ids;
  for (const ShopItem* item : items.Items()) ids.push_back(item->item_id());
  return ids;
}

// Sets up the three outcomes of a template lookup that succeeds: a filled catalog (500), a
// template that is no catalog (501) and an empty catalog (502).
class StaticShopDataSourceTest : public testing::Test {
 protected:
  StaticShopDataSourceTest() {
    ShopCatalog& catalog = *templates_.Add(CatalogEtid, "GemCatalog").mutable_shop_catalog();
    for (const char* id : {"gems_small", "gems_large", "gems_huge"}) catalog.add_contents()->set_item_id(id);
    templates_.Add(501, "NotACatalog").mutable_piggy_bank();
    templates_.Add(502, "EmptyCatalog").mutable_shop_catalog();
  }

  StaticShopDataSource Source(int etid) {
    StaticShopDataSource source;
    source.set_entity_template_id(etid);
    return source;
  }

  FakeEntityTemplateProvider templates_;
  // Captures what the fetches log, so a test can demand either silence or one exact error.
  Engine::TestLogSink log_;
};

TEST_F(StaticShopDataSourceTest, ListsTheCatalogsOwnItemsInOrderEveryTime) {
  const ShopCatalog& catalog = templates_.Template(CatalogEtid).components().shop_catalog();
  const ShopItemList first = FetchContents(Source(CatalogEtid), templates_);
  const ShopItemList second = FetchContents(Source(CatalogEtid), templates_);
  EXPECT_EQ(ItemIds(first), (std::vector<std::string>{"gems_small", "gems_large", "gems_huge"}));
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(&first[i], &catalog.contents(static_cast<int>(i)));  // shared records, not copies
    EXPECT_EQ(&second[i], &first[i]);
  }
  // An empty catalog is a valid source, so it gives no items and, as the next check shows, no
  // error either.
  EXPECT_TRUE(FetchContents(Source(502), templates_).empty());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(StaticShopDataSourceTest, MissingTemplatesAndNonCatalogsAreLoggedAndGiveNothing) {
  struct Case {
    int etid;
    std::string error;
  };
  // 999 was never added, so the lookup itself fails; 501 exists but carries a piggy bank instead
  // of a catalog.
  for (const Case& c : std::vector<Case>{{999, "Couldnt find shop file for data source 999"},
                                         {501, "Shop data source wasn't a catalog 501"}}) {
    // Cleared for each case, so that the count of one below covers this fetch alone.
    log_.Clear();
    EXPECT_TRUE(FetchContents(Source(c.etid), templates_).empty());
    const auto errors = log_.LinesAt(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.etid;
    EXPECT_EQ(errors[0].message, c.error);
    EXPECT_EQ(errors[0].logger, "Vevidu.Game.StaticShopDataSource");
  }
}

// Keeps offer templates, the active list and the player's offer states side by side. AddOffer
// alone does not make an offer appear: Activate must name it too, and each Activate call sets the
// whole list.
class LimitedTimeOfferShopDataSourceTest : public testing::Test {
 protected:
  // An offer template; a negative height or an empty path leaves the presentation incomplete.
  LimitedTimeOfferComponent& AddOffer(int etid, const std::string& name, int priority,
                                      const std::string& path = "UI/Shop/Lto", float height = 320) {
    LimitedTimeOfferComponent& lto = *templates_.Add(etid, name).mutable_lto();
    lto.set_display_priority(priority);
    // The IAP id is derived from the offer's id, so offer 11 is expected to sell 1011.
    lto.set_iap_entity_template_id(etid + 1000);
    lto.mutable_presentation()->set_shop_item_path(path);
    lto.mutable_presentation()->set_shop_item_height(height);
    (*player_.mutable_lto_state())[etid].set_entity_template_id(etid);
    return lto;
  }
  // The ids must have been added first, since their templates are looked up here. The order given
  // is the order handed to the manager.
  void Activate(std::vector<int> etids) {
    std::vector<const EntityTemplate*> active;
    for (int etid : etids) active.push_back(&templates_.Template(etid));
    ltos_.SetActive(active);
  }
  // Passes the fixture's own player, so changes to `player_` between calls show in the next
  // result.
  ShopItemList Fetch(int maxLtos) {
    LimitedTimeOfferShopDataSource source;
    source.set_max_ltos(maxLtos);
    return FetchContents(source, ltos_, templates_.Names(), &player_);
  }

  FakeEntityTemplateProvider templates_;
  FakeLTOManager ltos_;
  Player player_;
};

TEST_F(LimitedTimeOfferShopDataSourceTest, OneNewItemPerPresentedOfferInDisplayOrder) {
  AddOffer(10, "LtoSpring", 5);
  AddOffer(11, "LtoSummer", 1, "UI/Shop/Summer", 280.5f);
  // Activated as 10, 11 but expected as 11, 10: the lower display priority comes first, whatever
  // the active order.
  Activate({10, 11});
  const ShopItemList items = Fetch(0);
  ASSERT_EQ(ItemIds(items), (std::vector<std::string>{"LtoSummer", "LtoSpring"}));
  const ShopItem& summer = items[0];
  EXPECT_EQ(summer.lto_entity_template_id(), 11);
  EXPECT_EQ(summer.iap_entity_template_id(), 1011);
  EXPECT_FLOAT_EQ(summer.item_height(), 280.5f);
  EXPECT_EQ(summer.item_layout().path(), "UI/Shop/Summer");
  // From here on the checks pin the fields that a generated item leaves unset.
  EXPECT_EQ(summer.item_layout().overrides_size(), 0);
  EXPECT_FALSE(summer.has_requirements());
  EXPECT_EQ(summer.contents_size(), 0);
  EXPECT_FALSE(summer.has_presentation());
  EXPECT_EQ(summer.priority(), 0);
  // Both lists are alive during the comparison, so differing addresses do mean different records.
  EXPECT_NE(&Fetch(0)[0], &summer);  // new records on every call
}

TEST_F(LimitedTimeOfferShopDataSourceTest, LimitCountsExaminedOffersNotListedOnes) {
  AddOffer(10, "First", 1, "");  // no item view: skipped, but examined
  AddOffer(11, "Second", 2);
  AddOffer(12, "Third", 3);
  // Activated in reverse, so the limit is shown to count along display order.
  Activate({12, 11, 10});
  struct Case {
    int maxLtos;
    std::vector<std::string> ids;
  };
  // A limit of 1 is used up by First, which is skipped, so nothing is listed; 2 reaches Second.
  // Zero and negative values set no limit, and 10 is more than the three offers there are.
  const std::vector<Case> cases = {
      {1, {}}, {2, {"Second"}}, {0, {"Second", "Third"}}, {-1, {"Second", "Third"}}, {10, {"Second", "Third"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemIds(Fetch(c.maxLtos)), c.ids) << c.maxLtos;
}

TEST_F(LimitedTimeOfferShopDataSourceTest, OffersWithoutACompleteShopPresentationAreLeftOutSilently) {
  AddOffer(10, "NoHeight", 1, "UI/Shop/Lto", 0);
  AddOffer(11, "NegativeHeight", 2, "UI/Shop/Lto", -4);
  AddOffer(12, "NoPath", 3, "", 300);
  // AddOffer fills in a presentation, so it has to be removed again for this case.
  AddOffer(13, "NoPresentation", 4).clear_presentation();
  AddOffer(14, "Listed", 5);
  Activate({10, 11, 12, 13, 14});
  Engine::TestLogSink log;
  EXPECT_EQ(ItemIds(Fetch(0)), (std::vector<std::string>{"Listed"}));
  EXPECT_TRUE(log.Lines().empty());

  // With no active offers the list is empty even though the templates and player states remain.
  ltos_.SetActive({});
  EXPECT_TRUE(Fetch(0).empty());
}

TEST_F(LimitedTimeOfferShopDataSourceTest, MultiItemOffersSellTheLastItemNotYetBought) {
  LimitedTimeOfferComponent& lto = AddOffer(10, "Bundle", 1);
  for (int iap : {201, 202, 203}) lto.add_lto_items()->set_iap_entity_template_id(iap);
  Activate({10});
  // A reference into the player's state for offer 10, which AddOffer created; editing it in place
  // changes what the next Fetch sees.
  auto& purchased = *(*player_.mutable_lto_state())[10].mutable_purchased_etids();
  struct Case {
    std::vector<int> bought;
    int iap;
  };
  // Items are tried from the end: with 203 bought, 202 is sold; with 201 bought, 203 still comes
  // first. Once all three are bought the offer stays listed, with an IAP id of 0.
  const std::vector<Case> cases = {{{}, 203}, {{203}, 202}, {{202, 203}, 201}, {{201}, 203}, {{201, 202, 203}, 0}};
  for (const Case& c : cases) {
    purchased.Clear();
    for (int iap : c.bought) purchased.Add(iap);
    EXPECT_EQ(Fetch(0)[0].iap_entity_template_id(), c.iap) << testing::PrintToString(c.bought);
  }
}

TEST_F(LimitedTimeOfferShopDataSourceTest, OfferStatesComeFromTheCurrentPlayer) {
  LimitedTimeOfferComponent& lto = AddOffer(10, "Bundle", 1);
  for (int iap : {201, 202}) lto.add_lto_items()->set_iap_entity_template_id(iap);
  (*player_.mutable_lto_state())[10].add_purchased_etids(202);
  Activate({10});

  ShopDataSource source;
  source.mutable_lto();
  Player other;  // the player a shop is fetched for does not decide what offers sell
  // The services struct is a temporary here, which works because the implementation keeps its own
  // copy.
  const auto impl = GetShopDataSourceImpl(source, {&templates_, &ltos_, &player_, templates_.Names()});
  ASSERT_NE(impl, nullptr);
  // `player_` has bought 202, which leaves 201; the empty `other` would have given 202.
  EXPECT_EQ(impl->FetchContents(other, ShopShelf())[0].iap_entity_template_id(), 201);

  LimitedTimeOfferShopDataSource bare;
  EXPECT_EQ(FetchContents(bare, ltos_, templates_.Names(), nullptr)[0].iap_entity_template_id(),
            202);  // no player: nothing bought
}

TEST(ShopDataSourceTest, TheSetCaseChoosesTheImplementation) {
  FakeEntityTemplateProvider templates;
  templates.Add(CatalogEtid).mutable_shop_catalog()->add_contents()->set_item_id("gems");
  FakeLTOManager ltos;
  // The null player is allowed: the static case does not use it, and the offer case takes it as
  // nothing bought.
  const ShopDataSourceServices services{&templates, &ltos, nullptr, templates.Names()};

  ShopDataSource source;
  // No case of the oneof is set yet, so there is no implementation to return.
  EXPECT_EQ(GetShopDataSourceImpl(source, services), nullptr);
  source.mutable_static_()->set_entity_template_id(CatalogEtid);
  EXPECT_EQ(ItemIds(GetShopDataSourceImpl(source, services)->FetchContents(Player(), ShopShelf())),
            (std::vector<std::string>{"gems"}));
  // Setting one member of a oneof clears the other, so the catalog id set above is gone and the
  // empty result comes from the offer side.
  source.mutable_lto();  // an empty member still marks its case
  EXPECT_TRUE(GetShopDataSourceImpl(source, services)->FetchContents(Player(), ShopShelf()).empty());
}

}  // namespace
}  // namespace game
