// From the lobby of the booted game, by taps: a promotion code typed into the shop's promo code dialog while the
// promotion service takes its first check without answering. The player is not kept behind the overlay for the
// request's own time-outs and retries; the code still pays once when the service answers the retry.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameTime.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "schema/game/templates/KnownETs.h"
#include "tools/localservices/FaultRule.h"
#include "tools/localservices/PromoCodeStore.h"
#include "tools/localservices/ServiceStore.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;

// Our seeded code of 500 coins, open to every player.
constexpr const char* kCode = "LANTERN500";
constexpr std::int32_t kCodeCoins = 500;
// Past the level that opens the shop tab.
constexpr int kLevels = 10;

class PromoCodeReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static std::int32_t Coins() { return GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true); }
  static PromotionCodeEntryDialog* Entry() { return dynamic_cast<PromotionCodeEntryDialog*>(TopDialog()); }
  std::int64_t CountedClaims() {
    std::int64_t claims = 0;
    bed.Host().Store().Transact(
        [&claims](sqlite3* db) { claims = Tools::LocalServices::PromoCodeStore(db).Claims(kCode); });
    return claims;
  }
  // The shop tab's promo code button, into its dialog, the code typed through the screen keyboard.
  bool OpenTheDialogAndType(const std::string& code) {
    EXPECT_TRUE(Lobby()->ShopTabButton && harness.Tap(Lobby()->ShopTabButton->GetNode().Path())) << "the shop tab";
    EXPECT_TRUE(FramesUntil([&] { return TapShowing("**/ShopDialog_V3/Panel/PromoCodeButton"); }, 600))
        << "its promo code button";
    if (!FramesUntil([] { return Entry() != nullptr; }, 600)) return false;
    const std::string field = Entry()->InputField->GetNode().Path();
    if (!harness.Tap(field) || !FramesUntil([&] { return harness.Keyboard().IsOpen(); }, 120)) return false;
    harness.Keyboard().Type(code);
    harness.Keyboard().PressDone();
    harness.Frame(2);
    return true;
  }
};

TEST_F(PromoCodeReachTest, AnUnansweredCheckLetsThePlayerGoWithinHalfAMinuteAndItsCodeStillPaysOnce) {
  BootToTheLobbyAt(kLevels);
  const std::int32_t coins = Coins();
  ASSERT_TRUE(OpenTheDialogAndType("lantern500"));
  // Every attempt of the check stalls: the request's time-outs and retries alone would run past a minute.
  bed.Host().Faults().Add(FaultRule{.Path = "/PromoCodes", .Kind = FaultKind::Stall, .Times = FaultRule::Always});
  ASSERT_TRUE(TapShowing("**/PromotionCodeEntryDialog/Panel/SubmitButton"));
  harness.Frame(2);
  ASSERT_NE(LoadingScreen::Instance(), nullptr) << "the overlay covers the check";

  EXPECT_TRUE(FramesUntil([] { return LoadingScreen::Instance() == nullptr; }, 30 * 60))
      << "the player waits behind the overlay for at most half a minute";
  ASSERT_NE(Entry(), nullptr) << "the dialog stays for another try";
  FramesUntil([] { return !Entry()->ErrorLabel->Text().empty(); }, 120);
  EXPECT_EQ(Entry()->ErrorLabel->Text(), "Could not reach the server. Check your connection and try again.");
  Shoot("promo-code-unanswered");

  // The service answers again: the stalled attempt times out on the wire, the next is answered, and the code
  // is counted and paid once.
  bed.Host().Faults().Clear();
  EXPECT_TRUE(FramesUntil([&] { return CountedClaims() == 1 && Coins() != coins; }));
  FramesUntil([] { return false; }, 60);
  EXPECT_EQ(Coins(), coins + kCodeCoins);
  ASSERT_NE(Entry(), nullptr);
  ASSERT_TRUE(TapShowing("**/PromotionCodeEntryDialog/Panel/SubmitButton"));
  FramesUntil([] { return !Entry()->ErrorLabel->Text().empty(); }, 600);
  EXPECT_EQ(Entry()->ErrorLabel->Text(), "You have already redeemed that code.");
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  EXPECT_EQ(CountedClaims(), 1);
  EXPECT_EQ(Coins(), coins + kCodeCoins) << "paid once";
}

}  // namespace
}  // namespace Vevidu::Game
