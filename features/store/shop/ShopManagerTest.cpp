/*
 * Runs the shop manager against a player simulation on a test bed, from the catalogue and its
 * visible view to purchases by command and promotion codes. The promotion tests add an HTTP server
 * on the loopback whose claim answers are set beforehand, so a code passes through the real client
 * on its way from check to grant to claim. They compare the offer returned with the player's gems,
 * the vouchers left in the record and the requests the server received. In the purchase and claim
 * tables the rows share one player, so expected amounts are running totals and the order of the
 * rows matters.
 */
#include "features/store/shop/ShopManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/net/HttpRequestManager.h"
#include "content/grants/GrantContext.h"
#include "engine/net/TestHttpServer.h"
#include "features/store/StoreCommands.h"
#include "features/store/shop/PurchaseShopItemCommand.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "services/promocodes/PromoCodeManager.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;

// Keeps catalogue order and repeated ids, so a comparison also catches a wrong order or a twin
// that was dropped or kept by mistake.
std::vector<std::string> Ids(const game::ShopCatalog& catalog) {
  std::vector<std::string> ids;
  for (const auto& item : catalog.contents()) ids.push_back(item.item_id());
  return ids;
}

// The `shop` here has no promotion client, so its code tests must end before the service would be
// asked.
class ShopManagerTest : public ::testing::Test {
 protected:
  ShopManagerTest() : bed(Content::OffersPack()) { StoreCommands::Register(bed.Registry); }

  Common::DateTime Now() const { return bed.Time.GameTime(); }
  std::int32_t Amount(std::int32_t resource) { return bed.Player().GetResourceValue(resource, Now(), true); }
  // Only the id is filled in, so the prices and goods the purchase test expects have to come from
  // the shop's own catalogue.
  game::ShopItem Named(const std::string& id) {
    game::ShopItem item;
    item.set_item_id(id);
    return item;
  }

  PlayerTestBed bed;
  ShopManager shop;
};

TEST_F(ShopManagerTest, TheCatalogueKeepsEveryShelfAndTheViewOnlyWhatIsVisible) {
  const auto all = shop.FetchAll(bed.Player(), KnownETs::MainShopEtid, Now());
  ASSERT_TRUE(all.has_value());
  struct Shelf {
    std::string name;
    std::vector<std::string> items;
  };
  // An id that loses on priority is dropped within its shelf only: dup_item is expected on both
  // powerups and special.
  const std::vector<Shelf> expected = {
      {"iap", {}},  // its only source fails: present, empty
      // The lower-priority twin of gem_bundle is dropped; equal priorities both stay.
      {"powerups", {"gem_bundle", "twin", "dup_item", "free_flag", "no_price", "secret", "iap_item", "twin"}},
      {"special", {"hidden_deal", "dup_item"}},
  };
  // The shelves keep the content pack's order, which the test does not fix.
  ASSERT_EQ(all->size(), expected.size());
  // With equal sizes and three distinct names, finding each name shows that the catalogue has no
  // further shelf and none twice.
  for (const Shelf& shelf : expected) {
    SCOPED_TRACE(shelf.name);
    const auto found = std::find_if(all->begin(), all->end(), [&](const auto& s) { return s.ShelfName == shelf.name; });
    ASSERT_NE(found, all->end());
    EXPECT_EQ(Ids(found->Catalog), shelf.items);
    if (shelf.name == "powerups") {
      // The ids cannot tell which gem_bundle survived, so the amount of its first grant does.
      EXPECT_EQ(found->Catalog.contents(0).contents(0).grant_amount(), 10) << "the higher priority's goods";
    }
  }

  const ShopView view = shop.GetMainView();
  std::map<std::string, std::vector<std::string>> shown;
  for (const ShopViewShelf& shelf : view.AllVisibleShelves) {
    // Taking the entry before the item loop creates it even for a shelf without items; otherwise
    // the empty iap shelf would be missing from `shown`.
    auto& items = shown[shelf.ShelfName];
    for (const ShopViewItem& item : shelf.Items) {
      items.push_back(item.ShopItem.item_id());
      EXPECT_EQ(item.ContainingShelfName, shelf.ShelfName);
    }
  }
  const std::map<std::string, std::vector<std::string>> visible = {
      {"iap", {}},  // a visible shelf stays, however empty
      {"powerups", {"gem_bundle", "twin", "dup_item", "free_flag", "no_price", "iap_item", "twin"}},
  };
  EXPECT_EQ(shown, visible) << "the hidden shelf and the hidden item are not shown";

  // The flag is what special's visibility hangs on: the same manager shows two shelves before the
  // command and three after it.
  bed.Run(SetFlagCommand::Create("special_shown", 1));
  EXPECT_EQ(shop.GetMainView().AllVisibleShelves.size(), 3u);
  EXPECT_FALSE(shop.FetchAll(bed.Player(), Content::Coins, Now()).has_value()) << "no shop component";
  EXPECT_FALSE(shop.FetchAll(bed.Player(), 999, Now()).has_value()) << "no template";
  // An unreadable shop gives an empty view, whereas FetchAll tells it apart from a shop without
  // shelves by returning no value.
  EXPECT_TRUE(shop.GetView(999).AllVisibleShelves.empty());
}

// A refusal must leave both amounts as the step before left them. The flag-priced item adds 3 gems
// for no coins, and hidden_deal then takes 5 of the 100 coins for 1 gem, giving 95 and 4.
TEST_F(ShopManagerTest, TheShopItemCommandRefusesWhatItCannotSellAndSellsTheLaterShelfsItem) {
  struct Step {
    const char* name;
    std::string item;
    std::string error;
    std::int32_t coins;
    std::int32_t gems;
  };
  // The test pack keeps no authored shelf order, so the later shelf is read off the catalogue.
  const auto all = shop.FetchAll(bed.Player(), KnownETs::MainShopEtid, Now());
  ASSERT_TRUE(all.has_value());
  std::vector<std::string> order;
  for (const auto& shelf : *all) order.push_back(shelf.ShelfName);
  // Both iterators point into the same vector, so comparing them compares the places of the two
  // shelves.
  const bool specialLater =
      std::find(order.begin(), order.end(), "special") > std::find(order.begin(), order.end(), "powerups");
  // The special shelf sells dup_item at 20 coins for 2 gems, powerups at 10 for 1. The last step
  // therefore ends at 75 coins and 6 gems, or at 85 and 5.
  const std::int32_t dupPrice = specialLater ? 20 : 10;
  const std::int32_t dupGems = specialLater ? 2 : 1;
  const std::vector<Step> steps = {
      {"an unknown id", "nope", "Couldn't find an item by id nope", 0, 0},
      {"a store item", "iap_item", "Incorrect command to redeem an IAP item", 0, 0},
      {"no price at all", "no_price", "Couldn't charge costs correctly for item no_price", 0, 0},
      {"not affordable", "gem_bundle", "Couldn't afford shop item for item id gem_bundle", 0, 0},
      {"only a flag as its cost", "free_flag", "", 0, 3},
      {"money arrives", "", "", 100, 3},
      {"an item on a hidden shelf", "hidden_deal", "", 95, 4},
      {"one id on two shelves: the later shelf's", "dup_item", "", 95 - dupPrice, 4 + dupGems},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // An empty id marks the row that hands over coins instead of buying. It skips the checks
    // below, so the 100 coins are confirmed by the next row's 95.
    if (step.item.empty()) {
      bed.Player().GrantResource(Content::Coins, 100, Now(), GrantContext(GrantContextType::Admin));
      continue;
    }
    const auto result = bed.Execute(PurchaseShopItemCommand::Create(Named(step.item), KnownETs::MainShopEtid));
    EXPECT_EQ(result.error_message(), step.error);
    EXPECT_EQ(Amount(Content::Coins), step.coins);
    EXPECT_EQ(Amount(Content::Gems), step.gems);
  }
}

TEST_F(ShopManagerTest, PromotionContentsParseLineByLine) {
  struct Case {
    const char* name;
    std::string contents;
    // No value means the contents were rejected; an empty list means they were read and held no
    // grants, as for "\n\n".
    std::optional<std::vector<std::int32_t>> amounts;  // coins then gems, in order
  };
  const std::string coins = "e_resource_130001";
  const std::string gems = "e_resource_130002";
  const std::vector<Case> cases = {
      {"two lines", coins + ",500\n" + gems + ",20", std::vector<std::int32_t>{500, 20}},
      {"line feeds of Windows and blank lines", coins + ",500\r\n\r\n  \r\n" + gems + ",20\r\n",
       std::vector<std::int32_t>{500, 20}},
      {"a blank after the comma", gems + ", 20", std::vector<std::int32_t>{20}},
      {"a blank before the comma", gems + " ,20", std::nullopt},
      {"no comma", gems, std::nullopt},
      {"an amount that is no number", gems + ",lots", std::nullopt},
      {"nothing", "\n\n", std::vector<std::int32_t>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto grants = ShopManager::ParseContents(bed.Player(), c.contents);
    // This check is fatal, so past the `continue` both sides hold a value and the expected amounts
    // can be dereferenced.
    ASSERT_EQ(grants.has_value(), c.amounts.has_value());
    if (!grants) continue;
    std::vector<std::int32_t> amounts;
    for (const auto& grant : *grants) amounts.push_back(grant.grant_amount());
    EXPECT_EQ(amounts, *c.amounts);
  }
}

TEST_F(ShopManagerTest, ACodeAlreadyAppliedIsRefusedBeforeTheServiceIsAsked) {
  // The record has the code in capitals and the player types "Summer", so a match needs the code
  // capitalised before the lookup.
  bed.Record().add_applied_promotion_codes("SUMMER");
  // No client at all: the refusal cannot have asked the service.
  const auto offer = shop.ApplyPromotionCode("Summer", true);
  // The loop is never pumped here, so the task must already be complete when the call returns.
  ASSERT_TRUE(offer.IsCompleted());
  EXPECT_FALSE(offer.Result().Successful);
  EXPECT_EQ(offer.Result().ErrorCode, 5005);
  EXPECT_EQ(offer.Result().PromoCode, "SUMMER");
  EXPECT_FALSE(offer.Result().IsApplied);
}

// The promotion service on the loopback: a check grants 25 gems with a
// voucher; a claim answers as the test says.
class PromotionClaimTest : public ShopManagerTest {
 protected:
  PromotionClaimTest() {
    promos.Init(31, "game-token", "user-token", "2.0.1", "device-9");
    // Checks and claims are told apart by the body alone: whatever lacks "Claim":true gets the 25
    // gems and the voucher.
    server.Respond([this](const httplib::Request& request, httplib::Response& response) {
      if (request.body.find("\"Claim\":true") == std::string::npos) {
        response.set_content(
            R"({"Successful":true,"ErrorCode":0,"Contents":"e_resource_130002,25","Payload":"p","PayloadSignature":"s"})",
            "application/json");
        return;
      }
      // The server answers on a thread of its own. Status and reply are read under the lock that
      // AnswerClaims writes them under, so one answer is never mixed from two settings.
      const std::lock_guard lock(answerMutex);
      response.status = claimStatus;
      response.set_content(claimReply, "application/json");
    });
  }

  void AnswerClaims(int status, std::string reply) {
    const std::lock_guard lock(answerMutex);
    claimStatus = status;
    claimReply = std::move(reply);
  }
  // Each round also waits for the save thread, because a claim is sent only after the record with
  // its voucher is saved; network replies alone would not finish the task.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(bed.Loop, [&] {
      bed.Manager().WaitForSaves();
      return task.IsCompleted();
    });
    return task.Result();
  }
  std::vector<std::string> Unclaimed() {
    std::vector<std::string> codes;
    for (const auto& voucher : bed.Record().unclaimed_promotions()) codes.push_back(voucher.promotion_code());
    return codes;
  }
  // Uses the same body text as the responder, so checks are not counted.
  std::size_t Claims() const {
    std::size_t claims = 0;
    for (const auto& exchange : server.Received()) claims += exchange.body.find("\"Claim\":true") != std::string::npos;
    return claims;
  }

  // The order of these members matters: the client needs the request manager and the server's
  // address, and the manager needs the client. Destruction runs backwards, ending the manager's
  // flows while its client still stands.
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
  Services::PromoCodes::PromoCodeManager promos{requests, server.BaseUrl()};
  ShopManager online{&promos};
  std::mutex answerMutex;
  int claimStatus = 200;
  std::string claimReply = R"({"Successful":true,"ErrorCode":0})";
};

TEST_F(PromotionClaimTest, AGrantedCodeKeepsItsVoucherUntilTheServiceHasAnsweredItsClaim) {
  struct Case {
    const char* code;
    int status;
    std::string reply;
    bool kept;
    // The gems the code leaves: a code the service refused takes its goods back.
    std::int32_t gems;
  };
  // Code 5005 on a claim means the code was already counted, so the goods stay and the voucher
  // goes. Code 5004 is a final refusal and takes the goods back. Code 1005 and an unreadable reply
  // settle nothing, so the voucher waits.
  const std::vector<Case> cases = {
      {"COUNTED", 200, R"({"Successful":true,"ErrorCode":0})", false, 25},
      {"COUNTEDBEFORE", 200, R"({"Successful":false,"ErrorCode":5005})", false, 25},
      {"EXHAUSTEDMEANWHILE", 200, R"({"Successful":false,"ErrorCode":5004})", false, 0},
      // The session ran out before the claim: the service never read the voucher.
      {"SESSIONEXPIRED", 200, R"({"Successful":false,"ErrorCode":1005})", true, 25},
      {"UNREADABLE", 200, "[]", true, 25},
  };
  std::vector<std::string> kept;
  std::int32_t gems = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    AnswerClaims(c.status, c.reply);
    const PromotionOffer offer = Await(online.ApplyPromotionCode(c.code, true));
    const bool refused = c.gems == 0;
    EXPECT_EQ(offer.Successful, !refused);
    if (refused) EXPECT_EQ(offer.ErrorCode, 5004) << "the player is told why";
    // The running total goes 25, 50, 50, 75, 100: the refused code's gems are granted and taken
    // back within the one call.
    gems += c.gems;
    EXPECT_EQ(Amount(Content::Gems), gems);
    if (c.kept) kept.push_back(c.code);
    EXPECT_EQ(Unclaimed(), kept);
  }
  // One claim per code, five in all: an unsettled claim is not repeated within the same run.
  ASSERT_EQ(Claims(), cases.size());

  // The next start claims again what was kept, once.
  AnswerClaims(200, R"({"Successful":true,"ErrorCode":0})");
  bed.Restart();
  ASSERT_TRUE(bed.Init().Successful);
  ASSERT_EQ(Unclaimed(), kept) << "the vouchers were saved with their grants";
  ShopManager next{&promos};
  next.Init();
  // Init hands back no task to wait for, so the emptied record is the sign that the claims were
  // answered.
  Engine::PumpUntil(bed.Loop, [&] { return Unclaimed().empty(); });
  // Five claims from the first run and two for the kept vouchers make seven; the gems stay at 100
  // because claiming again grants nothing.
  EXPECT_EQ(Claims(), cases.size() + kept.size());
  EXPECT_EQ(Amount(Content::Gems), gems);
}

TEST_F(PromotionClaimTest, AVoucherRefusedAtALaterStartTakesBackItsGoodsOnce) {
  // Two codes granted, neither claim answered.
  AnswerClaims(200, "[]");
  for (const char* code : {"FIRST", "SECOND"}) ASSERT_TRUE(Await(online.ApplyPromotionCode(code, true)).Successful);
  ASSERT_EQ(Amount(Content::Gems), 50);
  // More bought meanwhile.
  ASSERT_TRUE(bed.Run(GrantResourceCommand::Create(Content::Gems, 100, "test", "")).successful());
  // Saved explicitly so that the restart loads 150 gems: 50 from the codes and 100 bought.
  ASSERT_TRUE(Await(bed.Manager().SaveToDevice()));

  AnswerClaims(200, R"({"Successful":false,"ErrorCode":5004})");
  // The first start takes 25 back for each voucher, from 150 to 100. The second finds no voucher;
  // a repeated taking back would show as 50.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    bed.Restart();
    ASSERT_TRUE(bed.Init().Successful);
    ShopManager next{&promos};
    next.Init();
    Engine::PumpUntil(bed.Loop, [&] { return Unclaimed().empty(); });
    ASSERT_TRUE(Await(bed.Manager().SaveToDevice()));
    EXPECT_EQ(Amount(Content::Gems), 100) << "each code's 25 taken back, once";
  }
  // Two claims came from applying the codes and two from the first start.
  EXPECT_EQ(Claims(), 4U) << "each voucher claimed once at the first start, never again";
}

TEST_F(PromotionClaimTest, ACodeTypedWithSpacesIsKeptAsTheServiceCountedIt) {
  ASSERT_TRUE(Await(online.ApplyPromotionCode("  spaced ", true)).Successful);
  EXPECT_EQ(std::vector<std::string>(bed.Record().applied_promotion_codes().begin(),
                                     bed.Record().applied_promotion_codes().end()),
            std::vector<std::string>{"SPACED"});
  // The same code typed bare is the one already applied: refused before the service is asked.
  const std::size_t asked = server.Received().size();
  const PromotionOffer again = Await(online.ApplyPromotionCode("SPACED", true));
  EXPECT_FALSE(again.Successful);
  EXPECT_EQ(again.ErrorCode, 5005);
  EXPECT_EQ(server.Received().size(), asked);
  EXPECT_EQ(Amount(Content::Gems), 25);
}

TEST_F(PromotionClaimTest, TwoAppliesOfOneCodeOnTheWireTogetherGrantAndClaimOnce) {
  // Both pass the record's check before either reply is back.
  const Engine::Task<PromotionOffer> first = online.ApplyPromotionCode("TWICE", true);
  const Engine::Task<PromotionOffer> second = online.ApplyPromotionCode("twice", true);
  const std::vector<PromotionOffer> offers = {Await(first), Await(second)};
  // Either apply may win, so the test counts successes instead of naming the winner. The loser has
  // passed the early check and must still end with 5005, leaving 25 gems and not 50.
  const auto won =
      std::count_if(offers.begin(), offers.end(), [](const PromotionOffer& offer) { return offer.Successful; });
  EXPECT_EQ(won, 1);
  for (const PromotionOffer& offer : offers) {
    if (offer.Successful) continue;
    EXPECT_EQ(offer.ErrorCode, 5005);
    EXPECT_FALSE(offer.IsApplied);
  }
  EXPECT_EQ(Amount(Content::Gems), 25);
  EXPECT_EQ(Claims(), 1U) << "the voucher is claimed by the apply that granted it";
  EXPECT_TRUE(Unclaimed().empty());
}

}  // namespace
}  // namespace Vevidu::Game
