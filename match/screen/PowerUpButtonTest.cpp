/*
 * Drives a PowerUpButton inside a match screen host and checks its state, labels and tap callback
 * against wallets the tests prepare. The fixture sells the power-up for premium currency, installs
 * the conversion rules that price it and binds two free labels. Tests either write the wallet
 * record directly before Setup, or run a grant command when the button has to hear of the change
 * by itself. Advancing the harness moves the game time that the expiries are measured against.
 */
#include "match/screen/PowerUpButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/test/Harness.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/rules/ResourceConversionManager.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MatchScreenHost;

constexpr std::int32_t kTimeExtend = 111978;
constexpr std::int32_t kPrice = 25;

// The host's content with a power-up sold for gems.
TestContentPack PackWithPowerUp() {
  TestContentPack pack = MatchScreenHost::DefaultPack();
  game::ResourceComponent& powerUp = TestResources::Add(pack, kTimeExtend, 0, 99);
  auto& option = *powerUp.add_conversion_options();
  option.set_entity_template_id(KnownETs::PremiumCurrency);
  // A linear conversion with multiplier 25 and floor 1 makes one unit cost 25, the number the cost
  // label is checked for.
  option.set_conversion_type(game::LinearResourceConversionStrategy);
  option.set_conversion_multiplier(kPrice);
  option.set_conversion_floor(1);
  return pack;
}

// The expiries are minutes away: tenth-of-a-second frames reach them quickly.
Engine::HarnessConfig TenthFrames() {
  Engine::HarnessConfig config;
  config.fixedDelta = 0.1;
  return config;
}

// Holds the host, the conversion rules and the button under test. The host comes first among the
// members because the wallet helpers and the button's node depend on it; button_ merely points at
// the component its node holds.
class PowerUpButtonTest : public ::testing::Test {
 protected:
  PowerUpButtonTest() : host_(TenthFrames(), PackWithPowerUp()) {
    ServiceLocator::SetResourceConversion(&conversion_);
    host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "power_up_free", "{num} free");
    Engine::NodeBuilder root = Engine::NodeBuilder(host_.Screen()).Child("PowerUp").Size(200, 200);
    button_ = &root.Add<PowerUpButton>();
    auto& states = root.Add<StateSwitch>();
    button_->costStateSwitch = states;
    // Two labels, so that the tests can tell whether Refresh writes the whole list rather than its
    // first entry.
    for (const char* name : {"FreeA", "FreeB"}) {
      button_->freeLabel.emplace_back(*root.Child(name).Label<TextLabel>("", 30).Get<TextLabel>());
    }
    button_->costLabel = *root.Child("Cost").Label<TextLabel>("", 30).Get<TextLabel>();
    button_->limtedTimeLabel = *root.Child("Limited").Label<TextLabel>("", 30).Get<TextLabel>();
    host_.Harness().Advance(0.1);
  }
  // The locator holds a bare pointer to conversion_, so it is cleared here, before the member is
  // destroyed.
  ~PowerUpButtonTest() override { ServiceLocator::SetResourceConversion(nullptr); }
  PowerUpButtonTest(const PowerUpButtonTest&) = delete;
  PowerUpButtonTest& operator=(const PowerUpButtonTest&) = delete;

  game::Player& Record() { return host_.Match.Record(); }
  // The placeholder makes a switch without a state fail a comparison readably instead of throwing.
  std::string State() const { return button_->costStateSwitch->State().value_or("<none>"); }
  // Writes straight into the record, which raises no resource-changed event; the button sees the
  // amount at its next Refresh, so the tests call this before Setup.
  void SetPlain(std::int32_t amount) { (*Record().mutable_wallet())[kTimeExtend] = amount; }
  // Expiring units, one a moment, `seconds` from now.
  void AddExpiring(const std::vector<int>& seconds) {
    auto& entry = (*Record().mutable_expiring_wallet())[kTimeExtend];
    entry.set_entity_template_id(kTimeExtend);
    // Appends to the entry, one expiration per unit: {5, 5, 5} stands for three units ending
    // together. The times count from the game time of this call.
    for (const int s : seconds) *entry.add_expirations() = game::ToTimestamp(GameTime::Now().AddSeconds(s));
  }

  MatchScreenHost host_;
  ResourceConversionManager conversion_;
  PowerUpButton* button_ = nullptr;
  std::vector<std::int32_t> taps_;
};

TEST_F(PowerUpButtonTest, WithNoneOwnedItShowsTheGemPriceOfOne) {
  button_->Setup(kTimeExtend, [this](std::int32_t etid) { taps_.push_back(etid); });
  EXPECT_EQ(State(), PowerUpButton::StateCost);
  EXPECT_EQ(button_->costLabel->Text(), std::to_string(kPrice));
  EXPECT_FALSE(button_->isResourceExpiring);
}

TEST_F(PowerUpButtonTest, OwnedUnitsThatNeverExpireShowTheFreeCountOnEveryLabel) {
  SetPlain(2);
  button_->Setup(kTimeExtend, {});
  EXPECT_EQ(State(), PowerUpButton::StateFree);
  for (const auto& label : button_->freeLabel) EXPECT_EQ(label->Text(), "2 free");
  EXPECT_FALSE(button_->isResourceExpiring);
}

TEST_F(PowerUpButtonTest, ExpiringUnitsCountDownAndTheButtonRefreshesAtEachExpiry) {
  // Three owned: one for good, two expiring at 60 s and at 120 s.
  SetPlain(1);
  // Traced from here: at 30 s both expiring units are live; at 61 s the first is gone, leaving 1 +
  // 1 = 2 with 59 s to run; at 121 s just the permanent unit is left, and the state turns from
  // limited to free.
  AddExpiring({60, 120});
  button_->Setup(kTimeExtend, {});
  EXPECT_EQ(State(), PowerUpButton::StateLimited);
  EXPECT_TRUE(button_->isResourceExpiring);
  for (const auto& label : button_->freeLabel) EXPECT_EQ(label->Text(), "3 free");
  // The text is compared with its later self instead of a literal, so the test doesn't depend on
  // the time format.
  const std::string atStart = button_->limtedTimeLabel->Text();
  EXPECT_FALSE(atStart.empty());
  host_.Harness().Advance(30);
  EXPECT_NE(button_->limtedTimeLabel->Text(), atStart) << "the label counts down every frame";

  host_.Harness().Advance(31);
  EXPECT_EQ(State(), PowerUpButton::StateLimited) << "the second expiring unit is still live";
  for (const auto& label : button_->freeLabel) EXPECT_EQ(label->Text(), "2 free");

  host_.Harness().Advance(60);
  EXPECT_EQ(State(), PowerUpButton::StateFree);
  EXPECT_FALSE(button_->isResourceExpiring);
  for (const auto& label : button_->freeLabel) EXPECT_EQ(label->Text(), "1 free");
}

TEST_F(PowerUpButtonTest, WhenTheLastExpiringUnitsGoTheButtonShowsThePriceAgain) {
  AddExpiring({5, 5, 5});
  button_->Setup(kTimeExtend, {});
  EXPECT_EQ(State(), PowerUpButton::StateLimited);
  for (const auto& label : button_->freeLabel) EXPECT_EQ(label->Text(), "3 free");
  // Six seconds pass the shared expiry at five. All three units go in the same refresh, so the
  // button drops from limited to cost without a free state between.
  host_.Harness().Advance(6);
  EXPECT_EQ(State(), PowerUpButton::StateCost);
  EXPECT_EQ(button_->costLabel->Text(), std::to_string(kPrice));
}

TEST_F(PowerUpButtonTest, AChangeOfTheWalletRefreshesTheButtonWhileItIsEnabled) {
  button_->Setup(kTimeExtend, {});
  ASSERT_EQ(State(), PowerUpButton::StateCost);
  // A command goes through the player's own change path, so the event reaches the button and no
  // second Setup is needed.
  host_.Match.Run(GrantResourceCommand::Create(kTimeExtend, 2, "test"));
  EXPECT_EQ(State(), PowerUpButton::StateFree);

  button_->GetNode().SetActive(false);
  // The wallet falls back to 0 while the button is disabled, yet its state stays free because
  // OnDisable has unsubscribed it.
  host_.Match.Run(GrantResourceCommand::Create(kTimeExtend, -2, "test"));
  EXPECT_EQ(State(), PowerUpButton::StateFree) << "a disabled button does not listen";
  button_->GetNode().SetActive(true);
  // The grant after re-enabling raises a new event. The wallet went 0, 2, 0, 1, hence "1 free";
  // the count also shows that the refresh read the wallet and didn't add to the old label.
  host_.Match.Run(GrantResourceCommand::Create(kTimeExtend, 1, "test"));
  for (const auto& label : button_->freeLabel) EXPECT_EQ(label->Text(), "1 free");
}

TEST_F(PowerUpButtonTest, ATapHandsTheResourceToTheActionAndWithoutOneItIsIgnored) {
  // An empty function is a valid action: OnClicked tests it before calling. The second Setup
  // replaces it, and a single tap then records a single id.
  button_->Setup(kTimeExtend, {});
  button_->OnClicked();
  EXPECT_TRUE(taps_.empty());
  button_->Setup(kTimeExtend, [this](std::int32_t etid) { taps_.push_back(etid); });
  button_->OnClicked();
  EXPECT_EQ(taps_, std::vector<std::int32_t>{kTimeExtend});
}

}  // namespace
}  // namespace Vevidu::Game
