#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/core/StartupContext.h"
#include "app/core/testing/BootOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "features/store/shop/ShopManager.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "services/promocodes/PromoCodeManager.h"
#include "services/promocodes/PromoErrorCodes.h"

namespace Vevidu::Game {
namespace {

using Services::PromoCodes::PromoErrorCodes;

// A seeded code run through the booted game's shop against the local services.
class ShopPromotionCodeTest : public Testing::BootOnLocalServices {
 protected:
  static std::int32_t Coins() {
    return GameState::RequirePlayer("test").GetResourceValue(KnownETs::Coins, GameTime::Now(), true);
  }
  static std::int32_t AppliedCodes() {
    return GameState::RequirePlayer("test").Record().applied_promotion_codes_size();
  }
  std::size_t PromoRequests() { return Requests("/PromoCodes", "PromoCode"); }
};

TEST_F(ShopPromotionCodeTest, ASeededCodeIsCheckedAppliedAndClaimedOnce) {
  BootHome();
  ASSERT_NE(context->Shop, nullptr);
  const std::int32_t coins = Coins();

  // Checked only: the goods are read from the service's lines, nothing changes and nothing is claimed.
  const PromotionOffer looked = Await(context->Shop->ApplyPromotionCode("lantern500", false));
  ASSERT_TRUE(looked.Successful) << looked.ErrorCode;
  EXPECT_FALSE(looked.IsApplied);
  ASSERT_EQ(looked.ResourceGrants.size(), 1U);
  EXPECT_EQ(looked.ResourceGrants[0].grant_subject_id(), KnownETs::Coins);
  EXPECT_EQ(looked.ResourceGrants[0].grant_amount(), 500);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(AppliedCodes(), 0);
  EXPECT_TRUE(Await(context->PromoCodes->CheckPromotion("LANTERN500")).Successful);

  const PromotionOffer applied = Await(context->Shop->ApplyPromotionCode("LANTERN500", true));
  ASSERT_TRUE(applied.Successful) << applied.ErrorCode;
  EXPECT_TRUE(applied.IsApplied);
  EXPECT_EQ(Coins(), coins + 500);
  ASSERT_EQ(AppliedCodes(), 1);
  EXPECT_EQ(GameState::RequirePlayer("test").Record().applied_promotion_codes(0), "LANTERN500");
  // The service holds the claim.
  EXPECT_EQ(Await(context->PromoCodes->CheckPromotion("LANTERN500")).ErrorCode,
            PromoErrorCodes::UserAlreadyClaimedPromoCode);

  // Applied once: refused by the player's record before the service is asked.
  const std::size_t asked = PromoRequests();
  const PromotionOffer again = Await(context->Shop->ApplyPromotionCode("LANTERN500", true));
  EXPECT_FALSE(again.Successful);
  EXPECT_EQ(again.ErrorCode, PromoErrorCodes::UserAlreadyClaimedPromoCode);
  EXPECT_EQ(PromoRequests(), asked);
  EXPECT_EQ(Coins(), coins + 500);
}

}  // namespace
}  // namespace Vevidu::Game
