/*
 * Checks the widgets that show amounts: two that follow the player's wallet and a button that
 * shows a price. The fixture writes starting amounts straight into the player record, starts the
 * widget by activating its node, and then runs grant commands to see whether the label follows.
 * The button tests call SetCurrency directly, without starting the widget, and read the label, the
 * recorded image calls and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/view/IUIManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/test/Harness.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/widgets/CoinAmountWidget.h"
#include "ui/widgets/CurrencyButton.h"
#include "ui/widgets/DecorateAmountWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

// Builds the two currencies the tests spend, both capped at 1,000,000, well above any amount used
// here. Only the coins get an icon path in this function, which the button test later expects to
// see requested.
TestContentPack Content() {
  TestContentPack pack;
  game::EntityTemplate& coins = pack.Add(KnownETs::Coins, "e_Coins", {game::Resource});
  game::ResourceComponent& wallet = *coins.mutable_components()->mutable_resource();
  wallet.set_storage(game::WalletStorageLocation);
  wallet.set_max_value(1'000'000);
  coins.mutable_components()->mutable_asset()->mutable_icon()->set_path("Icons/Gem");
  TestResources::Add(pack, KnownETs::ResourceDecorate, 0, 1'000'000);
  return pack;
}

// A UI manager that records the images it is asked to place.
class RecordingUIManager : public Common::IUIManager {
 public:
  Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, std::int32_t etid) override {
    calls.push_back("icon " + image.Name() + " " + std::to_string(etid));
    // Completes at once with no node, so code that awaits the icon goes on without a real asset
    // load.
    return Engine::Task<Engine::Node*>::FromResult(nullptr);
  }
  Engine::Task<Engine::Node*> SetIcon(Engine::Image& image, const Common::AssetAddress* asset) override {
    // A null asset is recorded as "null", so such a request would show in the list instead of
    // crashing the test.
    calls.push_back("icon " + image.Name() + " " + (asset ? asset->path : "null"));
    return Engine::Task<Engine::Node*>::FromResult(nullptr);
  }
  Engine::Task<Engine::Node*> SetImage(Engine::Node& parent, const Common::AssetAddress* asset) override {
    calls.push_back("image " + parent.Name() + " " + (asset ? asset->path : "null"));
    return Engine::Task<Engine::Node*>::FromResult(nullptr);
  }
  std::vector<std::string> calls;
};

// A player over a pack with coins and the decoration currency; widgets are
// built on an inactive node and start when the test activates it.
class AmountWidgetsTest : public ::testing::Test {
 protected:
  AmountWidgetsTest() : bed_(Content()) {
    // The price tests expect a comma between thousands, so the culture is fixed rather than taken
    // from the machine.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    ServiceLocator::SetUI(&ui_);
    widget_ = &Node::Create("Widget");
    // Inactive from the start, so a test can add the component and set its label before the widget
    // starts.
    widget_->SetActive(false);
    // The label sits on a node of its own, not under the widget, so it can still be read after the
    // widget is destroyed.
    label_ = &Node::Create("Amount").AddComponent<TextLabel>();
    // A marker text: as long as it is there, no widget has written to the label.
    label_->SetText("designed");
  }
  // The culture is global state, so it is put back for the tests that follow.
  ~AmountWidgetsTest() override { Common::CultureInfo::ResetCurrentCulture(); }

  // Changes the record without running a command, so it sets a starting amount and is meant for
  // use before Start.
  void Wallet(std::int32_t etid, std::int32_t amount) { (*bed_.Record().mutable_wallet())[etid] = amount; }
  void Start() {
    widget_->SetActive(true);
    harness_.Frame();
  }

  // Declared first, so it is built before the player, the UI recorder and the log sink and
  // destroyed after them.
  Engine::Harness harness_;
  PlayerTestBed bed_;
  RecordingUIManager ui_;
  Engine::TestLogSink log_;
  Node* widget_ = nullptr;
  TextLabel* label_ = nullptr;
};

// Starts at 1500 coins and grants 250, which must give 1750 without a separator. The grant of
// decoration units that follows must leave the coin amount as it is.
TEST_F(AmountWidgetsTest, TheCoinWidgetShowsThePlainAmountAfterEveryCommand) {
  Wallet(KnownETs::Coins, 1500);
  widget_->AddComponent<CoinAmountWidget>().coinAmountLabel = label_;
  EXPECT_EQ(label_->Text(), "designed") << "nothing before it starts";
  Start();
  EXPECT_EQ(label_->Text(), "1500") << "no group separator";
  bed_.Run(GrantResourceCommand::Create(KnownETs::Coins, 250, "test", ""));
  EXPECT_EQ(label_->Text(), "1750");
  bed_.Run(GrantResourceCommand::Create(KnownETs::ResourceDecorate, 5, "test", ""));
  EXPECT_EQ(label_->Text(), "1750") << "redrawn after any command";
}

// The shown amount is the plain wallet plus the units that expire: 12 and one expiring unit give
// 13, and a grant of 2000 gives 2013. The unit expires an hour after the current game time, so it
// still counts.
TEST_F(AmountWidgetsTest, TheDecorationWidgetCountsExpiringUnits) {
  Wallet(KnownETs::ResourceDecorate, 12);
  auto& expiring = (*bed_.Record().mutable_expiring_wallet())[KnownETs::ResourceDecorate];
  expiring.set_entity_template_id(KnownETs::ResourceDecorate);
  *expiring.add_expirations() = game::ToTimestamp(bed_.Time.GameTime().AddSeconds(3600));
  widget_->AddComponent<DecorateAmountWidget>().amountLabel = label_;
  Start();
  EXPECT_EQ(label_->Text(), "13");
  bed_.Run(GrantResourceCommand::Create(KnownETs::ResourceDecorate, 2000, "test", ""));
  EXPECT_EQ(label_->Text(), "2013");
}

TEST_F(AmountWidgetsTest, ADestroyedWidgetIsNotRedrawn) {
  widget_->AddComponent<CoinAmountWidget>().coinAmountLabel = label_;
  Start();
  // With no wallet entry for coins the widget shows zero, which also proves that it had started
  // and was drawing.
  ASSERT_EQ(label_->Text(), "0");
  Engine::Object::Destroy(widget_);
  // Lets a frame pass after Destroy, so the widget is gone before the next command runs.
  harness_.Frame();
  // If the widget still listened, the grant of 40 coins would overwrite this text.
  label_->SetText("left alone");
  bed_.Run(GrantResourceCommand::Create(KnownETs::Coins, 40, "test", ""));
  EXPECT_EQ(label_->Text(), "left alone");
}

// A price of 1500 reads "1,500", unlike the plain "1500" of the coin widget. The icon is asked for
// through SetImage with the container as parent, not through SetIcon.
TEST_F(AmountWidgetsTest, TheCurrencyButtonShowsThePriceWithSeparatorsAndLoadsTheIcon) {
  const game::EntityTemplate* coins = bed_.Player().GetEntityTemplateById(KnownETs::Coins);
  auto& button = widget_->AddComponent<CurrencyButton>();
  button.CurrencyLabel = label_;
  button.IconContainer = Node::Create("Icon", widget_);
  game::Requirement price;
  price.set_requirement_type(game::ResourceRequirement);
  price.set_check_subject_id(KnownETs::Coins);
  price.set_check_amount(1500);
  button.SetCurrency(price);
  EXPECT_EQ(label_->Text(), "1,500");
  EXPECT_EQ(button.AmountRequired(), 1500);
  EXPECT_EQ(button.EntityTemplate(), coins);
  EXPECT_EQ(ui_.calls, std::vector<std::string>{"image Icon Icons/Gem"});
}

TEST_F(AmountWidgetsTest, TheCurrencyButtonRefusesOtherRequirementsAndSurvivesAMissingTemplate) {
  auto& button = widget_->AddComponent<CurrencyButton>();
  button.CurrencyLabel = label_;
  button.IconContainer = Node::Create("Icon", widget_);
  game::Requirement counter;
  counter.set_requirement_type(game::CounterRequirement);
  counter.set_check_amount(7);
  button.SetCurrency(counter);
  // A refused requirement leaves the label and the amount untouched and logs a single error.
  EXPECT_EQ(label_->Text(), "designed");
  EXPECT_EQ(button.AmountRequired(), 0);
  const auto errors = log_.Matching("Unhandled requirement type ");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Unhandled requirement type CounterRequirement");
  EXPECT_EQ(errors[0].logger, "Vevidu.Game.CurrencyButton");

  // Drops the first error, so the checks below see only what the second call logs.
  log_.Clear();
  game::Requirement unknown;
  unknown.set_requirement_type(game::ResourceRequirement);
  // An id that the test's content does not define, so the template lookup finds nothing.
  unknown.set_check_subject_id(999'999);
  unknown.set_check_amount(25000);
  button.SetCurrency(unknown);
  EXPECT_EQ(label_->Text(), "25,000") << "the amount shows even without a template";
  EXPECT_TRUE(ui_.calls.empty());
  // The failed icon load is looked for in the log only after a frame has run.
  harness_.Frame();
  EXPECT_EQ(log_.Matching("Uncaught exception").size(), 1u) << "only the icon load fails, in the wrapper";
}

}  // namespace
}  // namespace Vevidu::Game
