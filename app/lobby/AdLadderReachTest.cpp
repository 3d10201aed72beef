// From the lobby of the booted game, by taps: the feature bar's ladder button opens the ad ladder, whose rungs show
// our content's rewards on reward lines with the sheet's words for their cost; the free rung pays at once and the
// next one after the stand-in's video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/MatchOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/ads/AdLadderDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Completed levels past the one that opens the ladder.
constexpr int kLadderOpen = 10;
constexpr const char* kLadderButton = "**/FeatureBarCanvas/**/Buttons/AdLadderButton/Icon";

class AdLadderReachTest : public Testing::MatchOnLocalServices {
 protected:
  static std::string RungPath(const AdLadderDialog& dialog, int tier) {
    return dialog.GetNode().Path() + "/**/LadderContents/Tier" + std::to_string(tier);
  }
  // Looks the rung up by path at each call. The component is dereferenced unchecked, so the tier
  // must name a rung of a ladder that is open.
  AdLadderCell& Rung(const AdLadderDialog& dialog, int tier) {
    return *harness.Find(RungPath(dialog, tier)).One().GetComponent<AdLadderCell>();
  }
  // The last child of the container counts as the line's icon, and its node name is what the cases
  // compare. An empty container gives an empty string, which fails the comparison instead of
  // reading past the children.
  static std::string Icon(const RewardLineItem& line) {
    const auto& icons = line.IconContainer->GetNode().Children();
    return icons.empty() ? "" : icons.back()->Name();
  }
  // A player without ladder state reads as tier 0, the same as one who has claimed nothing. The
  // waits below for 1 and 2 can therefore pass only once the state exists.
  static int CurrentTier() {
    const game::AdLadderState* state = GameState::Player()->GetAdLadderState(KnownETs::FeatureW2ELadder);
    return state != nullptr ? state->current_tier() : 0;
  }
};

TEST_F(AdLadderReachTest, TheRungsShowTheirRewardsOnLinesAndTheFreeRungThenAWatchedOnePay) {
  // A player where no consent form stands before the ads.
  prepare = [](StartupContext& startup) { startup.ConsentSettings.inRegulatedRegion = false; };
  BootToTheLobbyAt(kLadderOpen);
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(kLadderButton).Visible(); }, 600)) << "the bar shows the ladder";
  ASSERT_TRUE(harness.Tap(kLadderButton)) << "nothing covers it";
  AdLadderDialog* ladder = nullptr;
  // The predicate assigns the pointer as it checks, so after the wait it holds the very dialog
  // that was found. Another dialog on top leaves it null and the wait goes on.
  ASSERT_TRUE(FramesUntil([&] { return (ladder = dynamic_cast<AdLadderDialog*>(TopDialog())) != nullptr; }, 3000));
  // The icons load.
  FramesUntil([] { return false; }, 60);

  // Our content's rungs, one grant each: the first free.
  struct Case {
    int tier;
    std::string quantity;
    std::string icon;
    const char* cost;
  };
  for (const Case& c : {Case{0, "25", "CoinsIcon", "Free"}, Case{1, "2", "HintIcon", "Watch"},
                        Case{2, "1 h", "AdFreeIcon", "Watch"}, Case{3, "150", "CoinsIcon", "Watch"}}) {
    SCOPED_TRACE(c.tier);
    const AdLadderCell& rung = Rung(*ladder, c.tier);
    ASSERT_EQ(rung.Rewards.size(), 3U);
    const RewardLineItem& line = *rung.Rewards[0];
    EXPECT_TRUE(harness.Find(line.GetNode().Path() + "/Container").Visible());
    EXPECT_EQ(line.QuantityLabel->Text(), c.quantity);
    EXPECT_EQ(Icon(line), c.icon);
    for (std::size_t surplus = 1; surplus < rung.Rewards.size(); ++surplus)
      EXPECT_FALSE(harness.Find(rung.Rewards[surplus]->GetNode().Path()).Visible()) << "line " << surplus;
    // The cost node bears the same word as its text: for tier 1 the path ends in
    // "Tier1/Cost/Watch" and the label must read "Watch".
    const std::string cost = RungPath(*ladder, c.tier) + "/Cost/";
    EXPECT_TRUE(harness.Find(cost + c.cost).Visible());
    EXPECT_EQ(harness.Find(cost + c.cost).Text(), c.cost);
  }
  ShootAtEachSize("ad-ladder");

  // Read just before the tap, so the check measures the difference of 25 whatever the player
  // started with.
  const std::int64_t coins = Balance(KnownETs::Coins);
  ASSERT_TRUE(harness.Tap(RungPath(*ladder, 0) + "/WatchButton"));
  ASSERT_TRUE(FramesUntil([] { return CurrentTier() == 1; }, 600)) << "the free rung is claimed without a video";
  EXPECT_EQ(Balance(KnownETs::Coins) - coins, 25);

  const std::int64_t hints = Balance(KnownETs::ResourceHint);
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(RungPath(*ladder, 1) + "/WatchButton").Visible(); }, 600))
      << "the next rung offers its video";
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return ads->IsRewardedVideoAvailable(); }, 6000)) << "the ads load their units";
  ASSERT_TRUE(harness.Tap(RungPath(*ladder, 1) + "/WatchButton"));
  // The stand-in's video asks whether to claim its reward: the player claims it.
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Runs again at each check, so a tap that does not land yet is repeated. The tap's result
        // is ignored because only the tier reaching 2 ends the wait, and the cast keeps the taps
        // off any dialog of another type.
        if (auto* video = dynamic_cast<ConfirmDialog*>(TopDialog()))
          TapShowing(video->GetNode().Path() + "/**/GreenButton");
        return CurrentTier() == 2;
      },
      3000))
      << "the watched rung is claimed; on top: " << (TopDialog() != nullptr ? TopDialog()->TypeName() : "none");
  EXPECT_EQ(Balance(KnownETs::ResourceHint) - hints, 2);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<AdLadderDialog*>(TopDialog()) != nullptr; }, 600));
  // Fetched again because the video's dialog stood on top in between; the pointer from before it
  // is not relied on.
  ladder = dynamic_cast<AdLadderDialog*>(TopDialog());
  EXPECT_TRUE(FramesUntil([&] { return harness.Find(RungPath(*ladder, 2) + "/WatchButton").Visible(); }, 600))
      << "the ladder offers the rung after";
  Shoot("ad-ladder-two-claimed");
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(ladder->GetNode().Path() + "/**/CloseButton"); }, 600));
  EXPECT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600)) << "the player is back on the lobby";
}

}  // namespace
}  // namespace Vevidu::Game
