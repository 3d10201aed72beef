/*
 * Opens the celebration dialog on a test bed and checks which goods it shows, in what order, when
 * each part appears and how it closes. A test calls one of the Display entry points, finds the
 * dialog in the UI tree, reads its slots through the fixture's helpers and moves time on with the
 * harness. The task that Display returns is kept in a local, because the closing checks read it
 * after the dialog has been dismissed.
 */
#include "features/shop/IAPCelebrationDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/testing/ShopRewardTestBed.h"
#include "match/screen/IRewardCelebration.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Three kinds are enough to tell the order apart: the dialog moves Coins forward and leaves Gems
// and Tickets in the order given.
constexpr std::int32_t Coins = KnownETs::PremiumCurrency;
constexpr std::int32_t Gems = ShopRewardTestBed::Gems;
constexpr std::int32_t Tickets = ShopRewardTestBed::Tickets;

// An ad-free grant counts its amount in minutes, so 60 is shown as 1 Hour and 2880 as 2 Days.
// Grants that name no resource are made with subject 0.
game::Grant Make(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  return ShopRewardTestBed::MakeGrant(type, subject, amount);
}

// Works on its own copy, so the grant passed in is unchanged. The added requirement cannot be met,
// which is what keeps the grant off the screen.
game::Grant Failing(game::Grant grant) {
  grant.add_requirements()->set_requirement_type(game::Unachieveable);
  return grant;
}

class IAPCelebrationDialogTest : public ::testing::Test {
 protected:
  IAPCelebrationDialog* Dialog() const {
    const auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<IAPCelebrationDialog>();
    // Null until a dialog is in the tree. With several open it would pick the first found, so a
    // test closes one before it opens the next.
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  // The items laid out by the dialog: one placeholder each, in display order.
  std::vector<ShopBundleSingleItem*> Items() const {
    // Dialog() is dereferenced unchecked here, so a dialog must be open when this is called.
    std::vector<ShopBundleSingleItem*> items;
    for (Engine::Node* placeholder : Dialog()->itemContainer->Children()) {
      EXPECT_EQ(placeholder->Name(), "placeholder");
      // The item sits inside its placeholder, so the slot keeps its place in the layout while the
      // item itself is scaled or hidden.
      items.push_back(placeholder->Child(0)->GetComponent<ShopBundleSingleItem>());
    }
    return items;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const ShopBundleSingleItem* item : Items()) {
      // Inactive items are skipped, so Shown() can be shorter than Items(). An entry joins the
      // node name, which tells the template used, and the quantity text, as in "RewardItem x50".
      if (item->GetNode().ActiveSelf()) shown.push_back(item->GetNode().Name() + " " + item->Quantity->Text());
    }
    return shown;
  }
  int Sounds(const std::string& name) const {
    int count = 0;
    for (const auto& event : bed.UI.Harness.Sounds()) count += event.name == name ? 1 : 0;
    return count;
  }

  // GoogleTest builds a new fixture for each test, so no dialog or recorded sound carries over
  // from one test to another.
  ShopRewardTestBed bed;
};

TEST_F(IAPCelebrationDialogTest, TheAdFreeGrantLeadsThenThePremiumCurrencyAndCounterGrantsAreLeftOut) {
  struct Case {
    const char* name;
    std::vector<game::Grant> grants;
    std::vector<std::string> shown;
  };
  // In the second case Gems 5, Coins 10, Tickets 2, Coins 20 become 10, 5, 2, 20: the first Coins
  // grant is taken out and put in front, and the others close up without changing their order.
  const std::vector<Case> cases = {
      {"ad-free, premium, the rest",
       {Make(game::ResourceGrant, Gems, 500), Make(game::ExtendAdFreeGrant, 0, 2880),
        Make(game::ResourceGrant, Coins, 50), Make(game::CounterGrant, 0, 1)},
       {"AdFreeRewardItem 2 Days Ad-Free", "RewardItem x50", "RewardItem x500"}},
      {"only the first premium grant moves up",
       {Make(game::ResourceGrant, Gems, 5), Make(game::ResourceGrant, Coins, 10), Make(game::ResourceGrant, Tickets, 2),
        Make(game::ResourceGrant, Coins, 20)},
       {"RewardItem x10", "RewardItem x5", "RewardItem x2", "RewardItem x20"}},
      {"a second ad-free grant takes the normal template",
       {Make(game::ExtendAdFreeGrant, 0, 60), Make(game::ExtendAdFreeGrant, 0, 1440)},
       {"AdFreeRewardItem 1 Hour Ad-Free", "RewardItem 1 Day Ad-Free"}},
      {"an ad-free grant behind the first item is still moved up",
       {Make(game::ResourceGrant, Tickets, 2), Make(game::ExtendAdFreeGrant, 0, 120)},
       {"AdFreeRewardItem 2 Hours Ad-Free", "RewardItem x2"}},
      {"a grant whose requirements fail is never shown",
       {Failing(Make(game::ResourceGrant, Coins, 99)), Make(game::ResourceGrant, Gems, 7)},
       {"RewardItem x7"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Engine::Task<bool> closed = IAPCelebrationDialog::Display(test.grants, true);
    // The dialog has to exist as soon as Display returns, as no frame has been run yet. A fatal
    // check is used because the lines below dereference it.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->BaseParameters()->IsSystemDialog);
    EXPECT_EQ(Shown(), test.shown);
    EXPECT_FALSE(Dialog()->adFreeRewardItem->GetNode().ActiveSelf()) << "the templates are hidden";
    EXPECT_FALSE(Dialog()->rewardItemTemplate->GetNode().ActiveSelf());
    Dialog()->Close();
    EXPECT_TRUE(bed.UI.Harness.Await(closed));
    // Dialog() returns the first match under the UI root, so the closed dialog must have left the
    // tree before the next case looks for its own.
    bed.UI.Harness.Frame(2);
  }
}

TEST_F(IAPCelebrationDialogTest, TheRevealPlaysItsSoundThenGrowsEachItemAfterTheOneBefore) {
  // The loot table has no row to show it: its slot stays hidden at the end, and still counts.
  const Engine::Task<bool> closed =
      IAPCelebrationDialog::Display({Make(game::ResourceGrant, Gems, 500), Make(game::ResourceGrant, Coins, 50),
                                     Make(game::LootTableGrant, 156210, 1)},
                                    false);
  IAPCelebrationDialog& dialog = *Dialog();
  EXPECT_FALSE(dialog.BaseParameters()->IsSystemDialog);
  const std::vector<ShopBundleSingleItem*> items = Items();
  // Fatal, because the checks below index up to items[2].
  ASSERT_EQ(items.size(), 3U);
  EXPECT_FALSE(items[2]->GetNode().ActiveSelf());
  EXPECT_TRUE(dialog.clickCatch->ActiveSelf());

  // Time adds up over the Advance calls of this test: 0.05 s here, then 0.15, 0.65, 1.15, 1.9 and
  // 2.4 s.
  bed.UI.Harness.Advance(0.05);
  EXPECT_EQ(Sounds(IAPCelebrationDialog::RevealSound), 0);
  EXPECT_FALSE(bed.UI.Harness.Tap("**/IAPCelebrationDialog/Underlay")) << "the click catcher takes the tap";
  bed.UI.Harness.Advance(0.1);
  EXPECT_EQ(Sounds(IAPCelebrationDialog::RevealSound), 1);
  EXPECT_GT(dialog.textObj1->alpha, 0);
  EXPECT_FALSE(bed.UI.Harness.Tap("**/IAPCelebrationDialog/Underlay"));

  bed.UI.Harness.Advance(0.5);  // 0.65 s
  // With the catcher gone a tap can reach the underlay, which the last step of this test relies
  // on.
  EXPECT_FALSE(dialog.clickCatch->ActiveSelf());
  EXPECT_FLOAT_EQ(dialog.textObj1->alpha, 1);
  // Items start at 0.6 s, so the first is only 0.05 s into its 0.5 s growth. The second starts at
  // 0.6 + 0.35 = 0.95 s and must still be at zero.
  EXPECT_LT(items[0]->GetNode().Rect().LocalScale().x, 0.5F);
  EXPECT_EQ(items[1]->GetNode().Rect().LocalScale().x, 0) << "the second item waits its turn";
  bed.UI.Harness.Advance(0.5);  // 1.15 s: the first item is in, the second growing
  // The first item ended at 0.6 + 0.5 = 1.1 s, while the second is 0.2 s into its growth.
  EXPECT_FLOAT_EQ(items[0]->GetNode().Rect().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(items[0]->GetNode().GetComponent<Engine::CanvasGroup>()->alpha, 1);
  EXPECT_GT(items[1]->GetNode().Rect().LocalScale().x, 0);
  EXPECT_LT(items[1]->GetNode().Rect().LocalScale().x, 1);
  EXPECT_EQ(dialog.textObj2->alpha, 0) << "the second text starts after 0.6 + 3 x 0.35 s";
  bed.UI.Harness.Advance(0.75);  // 1.9 s
  // The second text starts at 0.6 + 1.05 = 1.65 s, so at 1.9 s it has begun to fade in. The third
  // slot, started at 1.3 s, has ended by 1.8 s.
  EXPECT_GT(dialog.textObj2->alpha, 0);
  bed.UI.Harness.Advance(0.5);
  EXPECT_FLOAT_EQ(dialog.textObj2->alpha, 1);
  EXPECT_FLOAT_EQ(items[2]->GetNode().Rect().LocalScale().x, 1) << "the hidden slot is tweened too";

  EXPECT_FALSE(closed.IsCompleted()) << "only a close ends the celebration";
  EXPECT_TRUE(bed.UI.Harness.Tap("**/IAPCelebrationDialog/Underlay"));
  EXPECT_TRUE(bed.UI.Harness.Await(closed));
}

TEST_F(IAPCelebrationDialogTest, AnEmptyCelebrationStillRevealsItsTextsAndBackClosesIt) {
  const Engine::Task<bool> closed = IAPCelebrationDialog::Display({Make(game::CounterGrant, 0, 1)}, false);
  IAPCelebrationDialog& dialog = *Dialog();
  // The counter grant is filtered out before any slot is made, which leaves the container empty.
  EXPECT_TRUE(dialog.itemContainer->Children().empty());
  bed.UI.Harness.Advance(0.65);
  EXPECT_EQ(Sounds(IAPCelebrationDialog::RevealSound), 1);
  EXPECT_FLOAT_EQ(dialog.textObj1->alpha, 1);
  // With no slots the wait is 0.6 + 0 x 0.35 s, so at 0.65 s the second text has already begun.
  EXPECT_GT(dialog.textObj2->alpha, 0) << "with no slots the second text starts at once";
  bed.UI.UI.OnEscapePressed();  // the back key, as the game loop hands it over
  // Checked without running a frame: the back key must complete the task within its own call.
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
}

TEST_F(IAPCelebrationDialogTest, OneResourceAmountShowsOneItemOnTheNormalLayer) {
  const Engine::Task<bool> closed = IAPCelebrationDialog::Display(Coins, 50, false);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Dialog()->BaseParameters()->IsSystemDialog);
  EXPECT_NE(Dialog()->GetNode().Parent(), bed.UI.Bindings.UI.SystemCanvas);
  EXPECT_EQ(Shown(), std::vector<std::string>{"RewardItem x50"});
  bed.UI.Harness.Advance(2);
  // The icon is looked up under the placeholder, so the hidden template's own copy is not counted.
  EXPECT_EQ(bed.UI.Harness.Find("**/placeholder/RewardItem/Icon/CoinIcon").Count(), 1);
  bed.UI.UI.OnEscapePressed();  // the back key, as the game loop hands it over
  EXPECT_TRUE(bed.UI.Harness.Await(closed));
}

// The match screens celebrate the gems of their videos through the port the
// shop installs when its templates register.
TEST_F(IAPCelebrationDialogTest, TheMatchScreensRewardsAreCelebratedWithThisDialog) {
  IRewardCelebration* celebration = IRewardCelebration::Installed();
  ASSERT_NE(celebration, nullptr);
  // The port's task carries no value, so the test can only check that it stays open until the
  // close and then ends without an exception.
  const Engine::Task<void> closed = celebration->Display(Coins, 5, false);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>{"RewardItem x5"});
  bed.UI.Harness.Advance(2);
  EXPECT_FALSE(closed.IsCompleted()) << "the match waits until the player closes it";
  bed.UI.UI.OnEscapePressed();
  EXPECT_NO_THROW(bed.UI.Harness.Await(closed));
}

}  // namespace
}  // namespace Vevidu::Game
