#include "features/store/progressive/ProgressiveIapManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/StoreCommands.h"
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
constexpr std::int64_t S = Content::LadderStart;

class ProgressiveIapManagerTest : public ::testing::Test {
 protected:
  ProgressiveIapManagerTest() : bed(Content::OffersPack()) { StoreCommands::Register(bed.Registry); }

  void At(std::int64_t unixSeconds) { bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(unixSeconds)); }
  std::int32_t Coins() { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); }
  std::int32_t Gems() { return bed.Player().GetResourceValue(Content::Gems, bed.Time.GameTime(), true); }
  // A claim of the step the player is shown now.
  bool Claim() { return ClaimAsShown(manager.GetState(nullptr)); }
  bool ClaimAsShown(const game::ProgressiveIapState& shown) {
    return bed.Run(ClaimNextProgressiveIapRewardsCommand::Create(shown)).successful();
  }

  PlayerTestBed bed;
  ProgressiveIapManager manager;
};

TEST_F(ProgressiveIapManagerTest, TheWindowFollowsTheGameClockInSixtyFourBits) {
  struct Case {
    const char* name;
    std::int64_t now;
    bool open;
    std::int64_t next;
  };
  const std::vector<Case> cases = {
      {"inside the second window", S + 700'000, true, S + 864'000},
      {"in the pause after it", S + 1'000'000, false, S + 1'209'600},
      {"the end second itself", S + 864'000, true, S + 864'000},
      {"the second after the end", S + 864'001, false, S + 1'209'600},
      // Window 740 opens in 2038, past the last second a 32-bit count holds.
      {"after 2038", 2'147'652'000, true, 2'147'811'200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.now);
    const game::ProgressiveIapWindow window = manager.GetEventInfo();
    EXPECT_EQ(window.is_open, c.open);
    EXPECT_EQ(manager.IsActive(), c.open);
    EXPECT_EQ(window.next_instant, c.next);
  }
}

TEST_F(ProgressiveIapManagerTest, TheCycleIndexIsTakenInSinglePrecisionAndOpensASecondEarly) {
  game::ProgressiveIapComponent halfDays;
  halfDays.set_start_timestamp(S);
  halfDays.set_duration(43'200);
  halfDays.set_cooldown(43'200);
  const game::ProgressiveIapWindow window = game::GetEventInfo(halfDays, S + 86'399'999);
  EXPECT_TRUE(window.is_open);
  EXPECT_EQ(window.next_instant, S + 86'443'200);
}

TEST_F(ProgressiveIapManagerTest, TheLadderIsClimbedOnceAWindowAndStartsOverInTheNext) {
  At(S + 700'000);
  ASSERT_TRUE(manager.IsUnlocked());
  ASSERT_EQ(manager.GetItems().size(), 3u);
  EXPECT_FALSE(bed.Record().has_progressive_iap_state()) << "a query stores nothing";
  EXPECT_EQ(manager.GetState(nullptr).index(), 0);

  struct Step {
    const char* name;
    std::int32_t coins;
    std::int32_t gems;
    bool complete;
  };
  for (const Step& step : {Step{"the free step", 10, 0, false}, Step{"the video step", 30, 0, false},
                           Step{"a claim never passes the paid step", 30, 0, false}}) {
    SCOPED_TRACE(step.name);
    EXPECT_TRUE(Claim());
    EXPECT_EQ(Coins(), step.coins);
    EXPECT_EQ(Gems(), step.gems);
    EXPECT_EQ(manager.IsComplete(), step.complete);
  }
  ASSERT_TRUE(bed.Run(ApplyTrustedPurchaseCommand::Create(Content::ProgressivePaid, true, nullptr, "t1")).successful());
  EXPECT_TRUE(manager.IsComplete());
  EXPECT_TRUE(Claim()) << "past the end: nothing, and no error";
  EXPECT_EQ(Coins(), 30);
  const auto& stored = bed.Record().progressive_iap_state();
  EXPECT_EQ(stored.index(), 3);
  EXPECT_EQ(game::ToDateTime(stored.ends_at()), Common::DateTimeExtensions::FromUnixTime(S + 864'000));

  // The record lasts until the window's end; the end second is still in the
  // window, but the record ends there.
  At(S + 864'000 - 1);
  EXPECT_TRUE(manager.IsComplete());
  At(S + 864'000);
  EXPECT_TRUE(manager.IsActive());
  EXPECT_EQ(manager.GetState(nullptr).index(), 0);
  At(S + 1'209'600 + 10);
  EXPECT_FALSE(manager.IsComplete());
  EXPECT_EQ(manager.GetState(nullptr).index(), 0);
  EXPECT_TRUE(Claim());
  EXPECT_EQ(Coins(), 40) << "the free step again";
  EXPECT_EQ(bed.Record().progressive_iap_state().index(), 1);
}

TEST_F(ProgressiveIapManagerTest, ThePaidStepPassesInItsSalesGrantCommandOnce) {
  const auto sale = [this](std::int32_t product, const char* transaction) {
    return bed.Run(ApplyTrustedPurchaseCommand::Create(product, true, nullptr, transaction)).successful();
  };
  const auto index = [this] { return bed.Record().progressive_iap_state().index(); };
  At(S + 700'000);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Claim());
  ASSERT_EQ(index(), 2) << "at the paid step";

  ASSERT_TRUE(sale(Content::CoinPack, "other"));
  EXPECT_EQ(index(), 2) << "another product leaves the ladder alone";
  // The sale alone, as when the app dies before the dialog goes on, or the
  // store delivers it again at the next start.
  ASSERT_TRUE(sale(Content::ProgressivePaid, "t1"));
  EXPECT_EQ(index(), 3);
  EXPECT_EQ(Gems(), 50);
  EXPECT_TRUE(manager.IsComplete());
  ASSERT_TRUE(sale(Content::ProgressivePaid, "t1"));
  EXPECT_EQ(index(), 3) << "a repeat moves nothing";
  EXPECT_EQ(Gems(), 50) << "and grants nothing";

  // A sale that outlived its window: its goods, but the next window's ladder starts at its own step 0.
  At(S + 1'209'600 + 10);
  ASSERT_TRUE(sale(Content::ProgressivePaid, "t2"));
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(manager.GetState(nullptr).index(), 0);
  EXPECT_TRUE(Claim());
  EXPECT_EQ(bed.Record().progressive_iap_state().index(), 1);
}

// A ladder that opens on its paid step: in a fresh window nothing is stored
// until the sale, which must store the record it moves.
TEST(ProgressiveIapPaidFirstTest, TheSaleOfAFreshWindowsPaidFirstStepMovesTheLadderOnce) {
  PlayerTestBed bed(Content::OffersPack(Content::LadderSteps::PaidFirst));
  StoreCommands::Register(bed.Registry);
  const ProgressiveIapManager manager;
  const auto sale = [&bed](const char* transaction) {
    return bed.Run(ApplyTrustedPurchaseCommand::Create(Content::ProgressivePaid, true, nullptr, transaction))
        .successful();
  };
  const auto held = [&bed](std::int32_t resource) {
    return bed.Player().GetResourceValue(resource, bed.Time.GameTime(), true);
  };
  bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(S + 700'000));
  ASSERT_EQ(manager.GetState(nullptr).index(), 0);
  ASSERT_FALSE(bed.Record().has_progressive_iap_state()) << "the shown ladder is not stored";

  ASSERT_TRUE(sale("t1"));
  EXPECT_EQ(held(Content::Gems), 50);
  ASSERT_TRUE(bed.Record().has_progressive_iap_state());
  EXPECT_EQ(bed.Record().progressive_iap_state().index(), 1) << "the free step is next";
  EXPECT_EQ(game::ToDateTime(bed.Record().progressive_iap_state().ends_at()),
            Common::DateTimeExtensions::FromUnixTime(S + 864'000));
  ASSERT_TRUE(sale("t1"));
  EXPECT_EQ(bed.Record().progressive_iap_state().index(), 1) << "a repeated sale moves nothing";

  ASSERT_TRUE(bed.Run(ClaimNextProgressiveIapRewardsCommand::Create(manager.GetState(nullptr))).successful());
  EXPECT_EQ(held(Content::Coins), 10);
  EXPECT_TRUE(manager.IsComplete());

  // Between windows a sale of the same product grants its goods and renews no ladder.
  bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(S + 1'000'000));
  ASSERT_TRUE(sale("t2"));
  EXPECT_EQ(held(Content::Gems), 100);
  EXPECT_EQ(bed.Record().progressive_iap_state().index(), 2);
  EXPECT_EQ(game::ToDateTime(bed.Record().progressive_iap_state().ends_at()),
            Common::DateTimeExtensions::FromUnixTime(S + 864'000));
}

TEST_F(ProgressiveIapManagerTest, OutsideAWindowAClaimStoresNothing) {
  At(S + 1'000'000);
  EXPECT_TRUE(Claim());
  EXPECT_FALSE(bed.Record().has_progressive_iap_state());
  EXPECT_FALSE(manager.IsComplete());
}

// A claim is made for the step the dialog showed; whatever moved the ladder
// or the window before it ran, it pays at most once and only that step.
TEST_F(ProgressiveIapManagerTest, AClaimPaysOnlyTheStepAndWindowItWasMadeFor) {
  struct Case {
    const char* name;
    std::int64_t shownAt;
    std::int64_t claimedAt;
    int repeats;
    std::int32_t coins;
    std::int32_t index;  // in the record the claim leaves; -1 for none
  };
  const std::vector<Case> cases = {
      {"a claim inside its window", S + 700'000, S + 700'000, 1, 10, 1},
      {"a repeat of it", S + 700'000, S + 700'000, 2, 10, 1},
      // The record renewed at the window's last second ends at once.
      {"taps at the end second", S + 864'000, S + 864'000, 3, 0, -1},
      {"a claim that outlived its window, in the pause", S + 700'000, S + 1'000'000, 1, 0, -1},
      {"and in the next window", S + 700'000, S + 1'209'600 + 10, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_progressive_iap_state();
    At(c.shownAt);
    const game::ProgressiveIapState shown = manager.GetState(nullptr);
    At(c.claimedAt);
    const std::int32_t before = Coins();
    for (int i = 0; i < c.repeats; ++i) EXPECT_TRUE(ClaimAsShown(shown));
    EXPECT_EQ(Coins() - before, c.coins);
    EXPECT_EQ(bed.Record().has_progressive_iap_state() ? bed.Record().progressive_iap_state().index() : -1, c.index);
  }
}

}  // namespace
}  // namespace Vevidu::Game
