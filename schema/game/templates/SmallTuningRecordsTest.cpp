/*
 * Pins the edge cases of several small tuning rules on records built by hand: the suspend window
 * of app-open ads, the name key of shop bundles, word counts and star thresholds, and the choice
 * of a swap tuning. Requirements are judged by a fake whose subjects a test marks as failing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "schema/game/ads/AppOpenAdComponent.h"
#include "schema/game/minigames/CrosswordLayout.h"
#include "schema/game/minigames/WordLevelComponent.h"
#include "schema/game/minigames/ZindleBoardComponent.h"
#include "schema/game/shop/IAPLocKeys.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

TEST(AppOpenAdComponentTest, SuspendWindow) {
  AppOpenAdComponent window;
  window.set_min_suspend_duration_seconds(30);
  struct Case {
    float max, suspended;
    bool shows;
  };
  // Both bounds are inclusive: with a maximum of 600, 30 and 600 show and 601 does not. A maximum
  // of 0 or -1 sets no upper bound, but the minimum of 30 still turns 20 away.
  for (const Case& c : std::vector<Case>{
           {0, 20, false}, {0, 10800, true}, {600, 601, false}, {600, 600, true}, {600, 30, true}, {-1, 1e6f, true}}) {
    window.set_max_suspend_duration_seconds(c.max);
    EXPECT_EQ(IsInAppOpenAdSuspendWindow(&window, c.suspended), c.shows) << c.max << " " << c.suspended;
  }
  EXPECT_TRUE(IsInAppOpenAdSuspendWindow(nullptr, 0));
}

TEST(IAPLocKeysTest, BundleNameKeyComesFromTheLocKeysEvenWhenEmpty) {
  ShopItem item;
  item.set_item_id("bundle_gems_small");
  IAPComponent iap;
  EXPECT_EQ(GetShopBundleNameKey(item, nullptr), "bundle_gems_small");
  EXPECT_EQ(GetShopBundleNameKey(item, &iap), "bundle_gems_small");
  // Touching the mutable accessor makes the loc keys present. From then on the title is used even
  // while empty, and the item id is no longer the fallback.
  iap.mutable_loc_keys()->set_description("desc_only");
  EXPECT_EQ(GetShopBundleNameKey(item, &iap), "");
  iap.mutable_loc_keys()->set_title("iap_gems_small_title");
  EXPECT_EQ(GetShopBundleNameKey(item, &iap), "iap_gems_small_title");
}

CrosswordLayout Layout(std::vector<bool> disconnected) {
  CrosswordLayout layout;
  for (bool flag : disconnected) layout.add_words()->set_is_disconnected(flag);
  return layout;
}

TEST(WordLevelTest, DisconnectedWordsAndStarThresholds) {
  EXPECT_EQ(NonDisconnectedWordCount(Layout({})), 0);
  EXPECT_EQ(NonDisconnectedWordCount(Layout({true, true})), 0);
  EXPECT_EQ(NonDisconnectedWordCount(Layout({true, false, false})), 2);

  WordLevelComponent level;
  for (int i = 0; i < 8; ++i) level.add_answers("word" + std::to_string(i));
  *level.mutable_primary_layout() = Layout({false, true, false, true});
  EXPECT_EQ(GetStarThresholds(level), (std::vector<std::int32_t>{2, 3, 5}));  // 6 words: 1.5, 3, 4.5 rounded up
  // Without a layout no words are taken off, so 8 answers give 2, 4 and 6.
  level.clear_primary_layout();
  EXPECT_EQ(GetStarThresholds(level), (std::vector<std::int32_t>{2, 4, 6}));
}

TEST(ZindleBoardTest, SwapTuningIsTheFirstPassingEntry) {
  FakeRequirementManager check;
  ZindleBoardComponent board;
  EXPECT_EQ(GetSwapTuning(board, check), nullptr);
  // Adding entries to a repeated message field does not move the earlier ones, so results can be
  // compared by address.
  ZindleRoundSwapTuning& vip = *board.add_swap_tunings();
  *vip.mutable_requirements() = FakeRequirementManager::With({"vip"});
  ZindleRoundSwapTuning& everyone = *board.add_swap_tunings();
  board.add_swap_tunings();  // never reached
  EXPECT_EQ(GetSwapTuning(board, check), &vip);
  check.Fail("vip");
  EXPECT_EQ(GetSwapTuning(board, check), &everyone);
  *everyone.mutable_requirements() = FakeRequirementManager::With({"vip"});
  // Both earlier entries now need the failing "vip", which leaves the third, without requirements.
  EXPECT_EQ(GetSwapTuning(board, check), &board.swap_tunings(2));
}

}  // namespace
}  // namespace game
