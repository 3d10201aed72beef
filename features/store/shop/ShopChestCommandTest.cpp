/*
 * Runs chest commands against a test player and checks balances, reported grants and stored
 * cooldown times. Each test walks through a table of steps on one player, so balances and
 * timestamps carry over from step to step and the order of the rows matters. Time moves only where
 * a test sets the bed's clock.
 */
#include "features/store/shop/ShopChestCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/grants/GrantContext.h"
#include "features/store/StoreCommands.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;

class ShopChestCommandTest : public ::testing::Test {
 protected:
  // The store commands must be registered with the bed before a test runs one.
  ShopChestCommandTest() : bed(Content::OffersPack()) { StoreCommands::Register(bed.Registry); }

  Common::DateTime Now() const { return bed.Time.GameTime(); }
  std::int32_t Amount(std::int32_t resource) { return bed.Player().GetResourceValue(resource, Now(), true); }
  // Adds to the balance and doesn't set it, so repeated calls add up.
  void Give(std::int32_t resource, std::int32_t amount) {
    bed.Player().GrantResource(resource, amount, Now(), GrantContext(GrantContextType::Admin));
  }

  PlayerTestBed bed;
};

TEST_F(ShopChestCommandTest, ThePaidChestCostsExactlyItsPrice) {
  struct Case {
    const char* name;
    std::int32_t held;
    std::string error;
    std::int32_t left;
    std::int32_t gems;
  };
  // The second row gives just one unit: added to the balance the refused purchase left untouched,
  // it makes the exact price, which the purchase then takes down to 0.
  for (const Case& c :
       {Case{"one unit short", Content::PaidChestCost - 1, "cant afford", Content::PaidChestCost - 1, 0},
        Case{"the exact price", 1, "", 0, 20}}) {
    SCOPED_TRACE(c.name);
    Give(KnownETs::PremiumCurrency, c.held);
    const auto result = bed.Execute(ShopChestCommand::Create(false, false));
    EXPECT_EQ(result.error_message(), c.error);
    EXPECT_EQ(Amount(KnownETs::PremiumCurrency), c.left);
    EXPECT_EQ(Amount(Content::Gems), c.gems);
    // Only the paid purchase reports grants, here a single one of 20.
    if (c.error.empty()) {
      ASSERT_EQ(result.generic_grants_command_result().grants_size(), 1);
      EXPECT_EQ(result.generic_grants_command_result().grants(0).grant_amount(), 20);
    }
  }
}

TEST_F(ShopChestCommandTest, TheVideoChestGrantsOnceACooldown) {
  struct Step {
    const char* name;
    double secondsLater;
    std::int32_t gems;
    std::int32_t grantsReported;
  };
  // The steps' offsets count from this moment, not from the step before.
  const Common::DateTime first = Now();
  Common::DateTime lastOpened = first;
  // Gems are running totals: the first chest brings 5, the two refused claims leave 5, and the
  // claim at the very end of the cooldown makes 10.
  for (const Step& step : {Step{"the first video", 0, 5, 1}, Step{"a second video at once", 1, 5, 0},
                           Step{"a second before the cooldown ends", Content::VideoChestCooldown - 1.0, 5, 0},
                           Step{"the cooldown's end", Content::VideoChestCooldown, 10, 1}}) {
    SCOPED_TRACE(step.name);
    bed.Time.Set(first.AddSeconds(step.secondsLater));
    const auto result = bed.Run(ShopChestCommand::Create(true, false));
    ASSERT_TRUE(result.successful()) << "never an error: a failed command stops the game";
    EXPECT_EQ(Amount(Content::Gems), step.gems);
    EXPECT_EQ(result.generic_grants_command_result().grants_size(), step.grantsReported);
    // Moves only when a chest was granted, so the check below also proves that a refused claim
    // doesn't restart the cooldown.
    if (step.grantsReported == 1) lastOpened = Now();
    EXPECT_EQ(game::ToDateTime(bed.Record().cosmetics_state().last_shop_chest_rv()), lastOpened)
        << "the cooldown runs from the last chest opened";
  }
}

TEST_F(ShopChestCommandTest, TheRouletteOnlyRecordsItsVideoOnceACooldown) {
  // A balance to lose: if a roulette command fell through to the paid chest, the amount checked at
  // the end would show it.
  Give(KnownETs::PremiumCurrency, 100);
  const Common::DateTime first = Now();
  struct Step {
    const char* name;
    bool isRv;
    double secondsLater;
    Common::DateTime recorded;
  };
  // The first row leaves the video flag off and still records its time, since the roulette flag
  // alone picks the branch. Seconds 599 and 600 stand on either side of the cooldown's end.
  for (const Step& step : {Step{"the first video", false, 0, first}, Step{"inside the cooldown", true, 599, first},
                           Step{"the cooldown's end", true, 600, first.AddSeconds(600)}}) {
    SCOPED_TRACE(step.name);
    bed.Time.Set(first.AddSeconds(step.secondsLater));
    EXPECT_TRUE(bed.Run(ShopChestCommand::Create(step.isRv, true)).successful());
    EXPECT_EQ(game::ToDateTime(bed.Record().last_shop_roulette_rv()), step.recorded);
  }
  EXPECT_EQ(Amount(KnownETs::PremiumCurrency), 100) << "nothing charged";
  EXPECT_EQ(Amount(Content::Gems), 0) << "nothing granted";
  // The roulette keeps its time directly in the player's record, so the cosmetics state, where the
  // video chest keeps its own, is never created.
  EXPECT_FALSE(bed.Record().has_cosmetics_state());
}

TEST_F(ShopChestCommandTest, TheRouletteSpinPaysItsPrizeWithItsCooldownOrNeither) {
  const Common::DateTime first = Now();
  struct Step {
    const char* name;
    double secondsLater;
    std::int32_t gems;
    Common::DateTime recorded;
  };
  // The prize is 7 gems a spin: the spin at 599 seconds leaves both the 7 and the first timestamp,
  // and the one at 600 makes 14 and moves the timestamp with it.
  for (const Step& step : {Step{"the first spin", 0, 7, first}, Step{"inside the cooldown", 599, 7, first},
                           Step{"the cooldown's end", 600, 14, first.AddSeconds(600)}}) {
    SCOPED_TRACE(step.name);
    bed.Time.Set(first.AddSeconds(step.secondsLater));
    const auto result = bed.Run(ShopChestCommand::CreateRouletteSpin(TestResources::ResourceGrant(Content::Gems, 7)));
    ASSERT_TRUE(result.successful()) << "never an error: a failed command stops the game";
    EXPECT_EQ(Amount(Content::Gems), step.gems);
    EXPECT_EQ(game::ToDateTime(bed.Record().last_shop_roulette_rv()), step.recorded);
  }
}

}  // namespace
}  // namespace Vevidu::Game
