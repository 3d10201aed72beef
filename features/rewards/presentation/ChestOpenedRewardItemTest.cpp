/*
 * Checks what a reward item draws for several grant types and how a list of grants is spread over
 * a row of items. The fixture builds three items in a node tree and installs a fake league
 * service; the tests render grants into the items and read the texts and active flags back. The
 * table tests reuse the same items from case to case, so a case also checks that nothing is left
 * over from the grant before it. The order of the cases is therefore part of those tests.
 */
#include "match/screen/ChestOpenedRewardItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/presentation/testing/RewardPresentationTestBed.h"
#include "match/screen/RewardItemTemplates.h"
#include "player/ports/IGameLeagueManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Bed = RewardPresentationTestBed;

// League points by action, boosted points only when asked for.
class FakeLeagues : public IGameLeagueManager {
 public:
  Engine::Task<bool> GivePoints(std::int32_t, std::int32_t, const std::string&) override {
    return Engine::Task<bool>::FromResult(false);
  }
  Engine::Task<bool> LogLeagueAction(const std::string&, std::int32_t, const std::string& = {}) override {
    return Engine::Task<bool>::FromResult(false);
  }
  std::int32_t GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                        bool includeBooster) const override {
    // Other actions give -1. One hard win is worth 36 with the booster and 18 without, so the
    // drawn text tells which of the two was asked for.
    if (action != "WinHardMatch") return -1;
    return (includeBooster ? 36 : 18) * quantity;
  }
};

game::Grant Make(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  return Bed::MakeGrant(type, subject, amount);
}

// What an item shows: nullopt for a hidden part.
struct Drawn {
  std::optional<std::string> amount;
  std::optional<std::string> timer;
  std::optional<std::string> discount;
  bool timeLimited = false;
  // Lets EXPECT_EQ compare all the parts at once.
  bool operator==(const Drawn&) const = default;
};

// GoogleTest finds this by its name and argument type and prints a failed comparison with it; a
// hidden part appears as a dash.
void PrintTo(const Drawn& d, std::ostream* os) {
  *os << "{amount " << d.amount.value_or("-") << ", timer " << d.timer.value_or("-") << ", discount "
      << d.discount.value_or("-") << (d.timeLimited ? ", time-limited" : ", normal") << "}";
}

class ChestOpenedRewardItemTest : public ::testing::Test {
 protected:
  ChestOpenedRewardItemTest() {
    ServiceLocator::SetLeagues(&leagues);
    for (int i = 0; i < 3; ++i) {
      Engine::NodeBuilder tile = Engine::NodeBuilder(*bed.UI.Bindings.UI.Root).Child("Item" + std::to_string(i));
      tile.Size(250, 280);
      items.push_back(&BuildChestOpenedRewardItem(tile, {.header = true}));
    }
  }
  // Runs before the members are destroyed, so the locator lets go of the fake while it still
  // exists.
  ~ChestOpenedRewardItemTest() override { ServiceLocator::SetLeagues(nullptr); }

  // Whether the text counts as shown depends on the container, since a hidden label can still hold
  // the text of an earlier grant.
  static std::optional<std::string> Text(const Engine::Ref<TextLabel>& label,
                                         const Engine::Ref<Engine::Node>& shownBy) {
    if (!shownBy->ActiveSelf()) return std::nullopt;
    return label->Text();
  }
  Drawn What(const ChestOpenedRewardItem& item) {
    Drawn drawn;
    if (item.amountText->GetNode().ActiveSelf()) drawn.amount = item.amountText->Text();
    drawn.timer = Text(item.timerText, item.timerContainer);
    drawn.discount = Text(item.discountText, item.discountContainer);
    drawn.timeLimited = item.timeLimitedBackground->ActiveSelf();
    // Exactly one background has to show, so this cannot be used on an item that drew nothing.
    EXPECT_NE(item.timeLimitedBackground->ActiveSelf(), item.normalBackground->ActiveSelf());
    return drawn;
  }

  Bed bed;
  FakeLeagues leagues;
  std::vector<ChestOpenedRewardItem*> items;
};

TEST_F(ChestOpenedRewardItemTest, EachGrantTypeDrawsItsOwnTexts) {
  game::Grant random = Make(game::RandomResourceGrant, Bed::Tickets, 0);
  random.set_min_amount(10);
  random.set_max_amount(20);
  game::Grant expiring = Make(game::ExpiringResourceGrant, Bed::Gems, 1500);
  // Timers are expected in whole minutes: 5400 / 60 = 90 gives 90:00, and 59 seconds gives 0:00.
  expiring.set_expiring_seconds(5400);
  game::Grant expiringSoon = expiring;
  expiringSoon.set_expiring_seconds(59);
  // For a discount the amount is the percentage, so 25 reads 25% and the amount text stays hidden.
  game::Grant discount = Make(game::DiscountedResourceGrant, Bed::Gems, 25);
  discount.set_expiring_seconds(3600);
  game::Grant league = Make(game::LeagueScoreGrant, 0, 40);
  game::Grant leagueAction = league;
  // With an action named, the points come from the league service and the 40 is ignored: the
  // expected 36 is the boosted value for a quantity of 1.
  leagueAction.set_grant_subject("WinHardMatch");
  struct Case {
    const char* name;
    game::Grant grant;
    bool includeAmtX;
    Drawn drawn;
  };
  const std::vector<Case> cases = {
      {"resource", Make(game::ResourceGrant, Bed::Coins, 1234), false, {.amount = "1,234"}},
      {"resource with x", Make(game::ResourceGrant, Bed::Coins, 1234), true, {.amount = "x1,234"}},
      {"random", random, false, {.amount = "10-20"}},
      {"random never takes an x", random, true, {.amount = "10-20"}},
      {"expiring", expiring, true, {.amount = "x1,500", .timer = "90:00", .timeLimited = true}},
      {"expiring under a minute", expiringSoon, false, {.amount = "1,500", .timer = "0:00", .timeLimited = true}},
      {"discounted", discount, true, {.timer = "60:00", .discount = "25%", .timeLimited = true}},
      {"league points", league, true, {.amount = "x40"}},
      {"league points of an action", leagueAction, false, {.amount = "36"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestOpenedRewardItem& item = *items[0];
    EXPECT_TRUE(item.Render(c.grant, c.includeAmtX));
    EXPECT_EQ(What(item), c.drawn);
    EXPECT_EQ(item.Grant().grant_type(), c.grant.grant_type());
  }
}

TEST_F(ChestOpenedRewardItemTest, TheHeaderNamesTheResourceAndLeaguePointsKeepTheirs) {
  ChestOpenedRewardItem& item = *items[0];
  item.Render(Make(game::ResourceGrant, Bed::Gems, 3), false);
  EXPECT_EQ(item.headerText->Text(), "Gems");
  // League points set no header, so the name from the gems before is still there.
  item.Render(Make(game::LeagueScoreGrant, 0, 40), false);
  EXPECT_EQ(item.headerText->Text(), "Gems");
  bed.Harness().Frame();
  EXPECT_NE(item.iconImage->GetNode().Find("LeagueCupIcon"), nullptr);
}

TEST_F(ChestOpenedRewardItemTest, AResourceTheContentGivesNoIconGetsOneDrawnInCode) {
  struct Case {
    const char* name;
    std::int32_t subject;
    const char* icon;
    std::optional<std::string> mark;
  };
  // Coins come back last to show that the drawn icon and its mark are removed again when the
  // content has an icon.
  const std::vector<Case> cases = {
      {"coins, with the content's icon", Bed::Coins, "CoinIcon", std::nullopt},
      {"experience, which the content draws none for", KnownETs::Xp, ChestOpenedRewardItem::PlaceholderIconName, "XP"},
      {"coins again, the drawn icon gone", Bed::Coins, "CoinIcon", std::nullopt},
  };
  ChestOpenedRewardItem& item = *items[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item.Render(Make(game::ResourceGrant, c.subject, 5), false);
    // The frame lets the change of icon settle before the children are counted.
    bed.Harness().Frame();
    const Engine::Node& icon = item.iconImage->GetNode();
    ASSERT_EQ(icon.Children().size(), 1U) << "one icon, never an empty box";
    EXPECT_EQ(icon.Children().front()->Name(), c.icon);
    const Engine::Node* mark = icon.Find(std::string(ChestOpenedRewardItem::PlaceholderIconName) + "/Mark");
    EXPECT_EQ(mark != nullptr ? std::optional(mark->GetComponent<TextLabel>()->Text()) : std::nullopt, c.mark);
  }
}

TEST_F(ChestOpenedRewardItemTest, AGrantTypeItDoesNotDrawLeavesEverythingHidden) {
  ChestOpenedRewardItem& item = *items[0];
  // An expiring grant goes first, the kind that shows an amount and a timer, so that the next call
  // has parts to hide.
  item.Render(Make(game::ExpiringResourceGrant, Bed::Gems, 3), false);
  EXPECT_FALSE(item.Render(Make(game::CounterGrant, 0, 1), true));
  EXPECT_FALSE(item.amountText->GetNode().ActiveSelf());
  EXPECT_FALSE(item.timerContainer->ActiveSelf());
  EXPECT_FALSE(item.discountContainer->ActiveSelf());
  EXPECT_FALSE(item.normalBackground->ActiveSelf());
  EXPECT_FALSE(item.timeLimitedBackground->ActiveSelf());
}

TEST_F(ChestOpenedRewardItemTest, PopulatingSkipsGrantsItCannotDrawAndDropsTheRest) {
  struct Case {
    const char* name;
    std::vector<game::Grant> grants;
    std::vector<std::optional<std::string>> amounts;
  };
  // In the first case the counter grant uses up no item: the gems move to the second and the third
  // is hidden. In the second case the fourth grant finds no item left and is dropped.
  const std::vector<Case> cases = {
      {"a counter grant second",
       {Make(game::ResourceGrant, Bed::Coins, 100), Make(game::CounterGrant, 0, 1),
        Make(game::ResourceGrant, Bed::Gems, 7)},
       {"x100", "x7", std::nullopt}},
      {"more grants than items",
       {Make(game::ResourceGrant, Bed::Coins, 1), Make(game::ResourceGrant, Bed::Gems, 2),
        Make(game::ResourceGrant, Bed::Tickets, 3), Make(game::ResourceGrant, Bed::Coins, 4)},
       {"x1", "x2", "x3"}},
      {"none", {}, {std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Populating hides unused items, so each case starts with all of them shown again.
    for (ChestOpenedRewardItem* item : items) item->GetNode().SetActive(true);
    ChestOpenedRewardItem::PopulateItemsFromGrants(items, c.grants, true);
    std::vector<std::optional<std::string>> amounts;
    for (ChestOpenedRewardItem* item : items) {
      // A hidden item counts as nullopt, whatever text it still holds.
      amounts.push_back(item->GetNode().ActiveSelf() ? std::optional(item->amountText->Text()) : std::nullopt);
    }
    EXPECT_EQ(amounts, c.amounts);
  }
}

}  // namespace
}  // namespace Vevidu::Game
