/*
 * Exercises the wheel widget inside its real dialog asset, together with the command that picks
 * the winner. The fixture opens the normal wheel; a test then changes the widget's settings or the
 * loaded content, calls Setup to lay the wheel out again, spins with a forced prize and runs the
 * bed until the spin's task completes. The content's eight positions hold, in order, 1 hint, 10
 * and 50 coins, 2 hints, 200 and 200 coins, 5 hints and 25 coins, and the forced amounts and
 * expected positions rest on that order.
 */
#include "features/rewards/prizewheel/PrizeWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "content/ET.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheelItemUI.h"
#include "features/rewards/prizewheel/testing/PrizeWheelTestBed.h"
#include "player/Player.h"
#include "player/testing/ScopedReleaseBuild.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::PrizeWheelTestBed;
constexpr std::int32_t kWheel = KnownETs::FeaturePrizeWheel;
constexpr std::int32_t kCoins = KnownETs::Coins;
constexpr std::int32_t kHints = PrizeWheelTestBed::Hints;

game::Grant Grant(std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// The angle is not reduced to a single turn: the spin test compares it with values such as -1305.
float Z(const Engine::Node& node) { return node.Rect().LocalEulerAngles().z; }

// The normal wheel's dialog, opened so that its widget sits in the real asset.
class PrizeWheelTest : public ::testing::Test {
 protected:
  PrizeWheelTest() {
    PrizeWheelDialog::Display(kWheel, false, false, false, false, false);
    // Gives the dialog time to appear, since the search below looks through the live scene.
    bed.Run(0.1);
    auto wheels = bed.UI.Bindings.UI.Root->GetComponentsInChildren<PrizeWheel>();
    // Throws because gtest's ASSERT macros cannot be used in a constructor, and going on would
    // leave the tests with a null wheel.
    if (wheels.size() != 1) throw std::logic_error("Expected one wheel on screen");
    wheel = wheels.front();
  }

  // The test pack's wheel, changed in place before a set-up lays it out again.
  static game::PrizeWheelComponent& MutableWheel() {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the test owns the loaded pack
    auto* et = const_cast<game::EntityTemplate*>(ET::Get(kWheel));
    // A change here reaches the view only at its next Setup, while the command reads the content
    // afresh at each spin. Tests use that gap to make the two disagree.
    return *et->mutable_components()->mutable_prize_wheel();
  }

  std::int32_t Held(std::int32_t etid) { return bed.Player.Player().GetResourceValue(etid, GameTime::Now(), true); }

  // Call this last in a test: it closes the dialog that owns the wheel, and a failed ASSERT in
  // here leaves only this helper, not the test that called it.
  void ExpectASpinOfNothingThatFreesTheDialog(std::int32_t forcedHints) {
    const std::int32_t hints = Held(kHints);
    auto spin = wheel->Spin(kHints, forcedHints, 0, 0);
    ASSERT_TRUE(bed.RunUntil(spin));
    EXPECT_FALSE(spin.Result().has_value());
    EXPECT_FALSE(wheel->IsSpinning());
    // Longer than the asset's 4 second spin, so a grant that came late, with the end of an
    // animation, would still be caught.
    bed.Run(5);
    EXPECT_EQ(Held(kHints), hints);
    auto dialogs = bed.UI.Bindings.UI.Root->GetComponentsInChildren<PrizeWheelDialog>();
    ASSERT_EQ(dialogs.size(), 1U);
    dialogs.front()->Close();
    bed.Run(1);
    EXPECT_TRUE(bed.UI.Bindings.UI.Root->GetComponentsInChildren<PrizeWheelDialog>().empty());
  }

  // As a member it is built before the constructor's body runs, so Display already has a UI to
  // open in.
  PrizeWheelTestBed bed;
  // Borrowed from the dialog's node tree, so it must not be used once the dialog has closed.
  PrizeWheel* wheel = nullptr;
};

TEST_F(PrizeWheelTest, WedgesGoClockwiseFromThePointerAndASpinStopsOnItsWinner) {
  struct Case {
    std::int32_t offset;
    float rotations;
    float wedgeDegrees;  // of position 3, counter-clockwise
  };
  // Eight wedges take 45 degrees each, and clockwise is negative: position 3 sits at -3 * 45 =
  // -135, and an offset of 2 moves it to -5 * 45 = -225. The last case spins without any full
  // turn.
  for (const Case c : {Case{0, 4, -135}, Case{2, 3, -225}, Case{0, 0, -135}}) {
    SCOPED_TRACE("offset " + std::to_string(c.offset) + ", " + std::to_string(c.rotations) + " turns");
    wheel->rotationItemOffset = c.offset;
    wheel->spinRotations = c.rotations;
    wheel->Setup(kWheel);
    ASSERT_EQ(wheel->PrizeItems().size(), 8U);
    ASSERT_EQ(wheel->PrizeWheelItemUIs().size(), 8U);
    Engine::Node& wedge = wheel->PrizeWheelItemUIs()[3]->GetNode();
    EXPECT_NEAR(Z(wedge), c.wedgeDegrees, 1e-3);
    // The same angle places it: (0, r) turned counter-clockwise.
    const float radians = c.wedgeDegrees * std::numbers::pi_v<float> / 180.0F;
    const Engine::Vec2 at = wedge.Rect().AnchoredPosition();
    const float r = std::hypot(at.x, at.y);
    // With a radius of 0 the two checks below would pass for any angle.
    EXPECT_GT(r, 1.0F);
    EXPECT_NEAR(at.x, -r * std::sin(radians), 0.01F);
    EXPECT_NEAR(at.y, r * std::cos(radians), 0.01F);

    // Position 3 holds 2 hints; forcing it makes the command name position 3.
    auto spin = wheel->Spin(kHints, 2, 0, 0);
    ASSERT_TRUE(bed.RunUntil(spin));
    ASSERT_TRUE(spin.Result().has_value());
    EXPECT_EQ(spin.Result()->grant().grant_amount(), 2);
    // The disc ends at the opposite of the wedge's angle, which brings that wedge to the top, less
    // the full turns: 135 - 4 * 360 = -1305 in the first case and 225 - 3 * 360 = -855 in the
    // second.
    EXPECT_NEAR(Z(*wheel->wedgeContainer), -c.wedgeDegrees - 360.0F * c.rotations, 1e-3);
    bed.Run(0.5);
    EXPECT_NEAR(Z(*wheel->arrow), 0.0F, 1e-3);  // the wobble has come back
    EXPECT_FALSE(wheel->IsSpinning());
  }
}

TEST_F(PrizeWheelTest, TheDebugLabelShowsTheWheelAndTheVideosOnlyInADebugBuild) {
  // The two flags differ, so a label that mixed them up would fail.
  bed.Ads.highCpmReady = true;
  bed.Ads.videoAvailable = false;
  bed.Player.Record().mutable_player_history()->set_rvs_seen(7);
  {
    // The block ends this override before the release one below begins.
    const Testing::ScopedReleaseBuild debug(false);
    wheel->Setup(kWheel);
    EXPECT_TRUE(wheel->debugLabel->GetNode().ActiveSelf());
    EXPECT_EQ(wheel->debugLabel->Text(),
              ET::GetName(kWheel) + "\nHigh CPM RV Loaded: True\nNormal RV Loaded: False\nRVs Seen: 7");
  }
  const Testing::ScopedReleaseBuild release(true);
  wheel->Setup(kWheel);
  EXPECT_FALSE(wheel->debugLabel->GetNode().ActiveSelf()) << "a release build hides it again";
}

TEST_F(PrizeWheelTest, TheLargestCoinPrizeMovesFirstAndAnEventAtPositionZeroAwardsIt) {
  // Has to be set before Setup, because the swap is part of laying the wheel out.
  wheel->makeJackpotFirst = true;
  wheel->Setup(kWheel);
  std::vector<std::pair<std::int32_t, std::int32_t>> order;
  for (const auto& item : wheel->PrizeItems())
    order.emplace_back(item.grant().grant_subject_id(), item.grant().grant_amount());
  // Coins of 50, 200 and 200 at 2, 4 and 5: the first 200 swaps with position 0; the rest stay.
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {kCoins, 200}, {kCoins, 10}, {kCoins, 50}, {kHints, 2}, {kHints, 1}, {kCoins, 200}, {kHints, 5}, {kCoins, 25}};
  EXPECT_EQ(order, expected);

  // The command lays the content out unswapped and names position 0 (1 hint); the view lands on its own position 0.
  const std::int32_t coins = Held(kCoins);
  const std::int32_t hints = Held(kHints);
  auto spin = wheel->Spin(kHints, 1, 0, 0);
  ASSERT_TRUE(bed.RunUntil(spin));
  bed.Run(0.2);
  ASSERT_TRUE(spin.Result().has_value());
  EXPECT_EQ(spin.Result()->grant().grant_amount(), 200);
  EXPECT_EQ(Held(kCoins) - coins, 200);
  EXPECT_EQ(Held(kHints) - hints, 0);
}

TEST_F(PrizeWheelTest, ALargestCoinPrizeAlreadyFirstStaysAndOtherGrantsNeverMove) {
  // Position 0 becomes 300 coins, and the 5 hints an expiring grant of coins, which is not a resource grant.
  auto& table = *MutableWheel().mutable_tables(0);
  table.mutable_items(0)->mutable_grant()->set_grant_subject_id(kCoins);
  table.mutable_items(0)->mutable_grant()->set_grant_amount(300);
  // At 900 this is the largest amount of coins on the wheel, so it would take position 0 if the
  // grant type were ignored.
  table.mutable_items(6)->mutable_grant()->set_grant_type(game::ExpiringResourceGrant);
  table.mutable_items(6)->mutable_grant()->set_grant_subject_id(kCoins);
  table.mutable_items(6)->mutable_grant()->set_grant_amount(900);
  wheel->makeJackpotFirst = true;
  wheel->Setup(kWheel);
  std::vector<std::int32_t> amounts;
  for (const auto& item : wheel->PrizeItems()) amounts.push_back(item.grant().grant_amount());
  EXPECT_EQ(amounts, (std::vector<std::int32_t>{300, 10, 50, 2, 200, 200, 900, 25}));
}

TEST_F(PrizeWheelTest, ASpinGrantsOnceUnlessItsDialogGrantsAndASecondSpinSendsNothing) {
  // Both passes use the same widget, so the second also shows that a finished spin lets a new one
  // start.
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "the dialog grants" : "the wheel grants");
    wheel->SkipAutoGrant = skip;
    std::vector<std::string> picked;
    // Captures this pass's own list by reference, so the next pass has to set a new callback
    // before it spins.
    wheel->SetOnGrantPicked([&picked](const game::Grant& grant, const std::string& chest) {
      picked.push_back(std::to_string(grant.grant_amount()) + chest);
    });
    const std::int32_t hints = Held(kHints);
    auto spin = wheel->Spin(kHints, 5, 0, 0);
    // Asks for another prize than the first spin, so an event of its own would add a second entry
    // to the list. It is refused at once, with a completed task and an empty result.
    auto second = wheel->Spin(kCoins, 10, 0, 0);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result().has_value());
    ASSERT_TRUE(bed.RunUntil(spin));
    bed.Run(0.5);
    EXPECT_EQ(picked, std::vector<std::string>{"5silver"});  // only the first spin's event came
    EXPECT_EQ(Held(kHints) - hints, skip ? 0 : 5);
  }
}

TEST_F(PrizeWheelTest, ThePrizeIsGrantedAsTheSpinStartsNotAfterItsAnimation) {
  const std::int32_t hints = Held(kHints);
  auto spin = wheel->Spin(kHints, 5, 0, 0);
  // Well inside the 4 second spin, so a prize held by now cannot have waited for the disc to stop.
  bed.Run(0.2);
  ASSERT_TRUE(wheel->IsSpinning()) << "the disc is still turning";
  EXPECT_EQ(Held(kHints) - hints, 5) << "a game that dies now keeps the prize";
  ASSERT_TRUE(bed.RunUntil(spin));
  bed.Run(0.5);
  EXPECT_EQ(Held(kHints) - hints, 5) << "granted once";
}

TEST_F(PrizeWheelTest, ItemsAreFoundByGrantAndTheirWedgesShowTheirAmount) {
  const game::Grant onWheel = Grant(kCoins, 50);
  const game::Grant offWheel = Grant(kCoins, 51);
  // Null and a grant that is not on the wheel give different answers, "none" and "unknown".
  EXPECT_EQ(wheel->GetItemIdWithGrant(nullptr), "none");
  EXPECT_EQ(wheel->GetItemIdWithGrant(&offWheel), "unknown");
  EXPECT_EQ(wheel->GetItemIdWithGrant(&onWheel), "prize_105191_50");
  EXPECT_EQ(wheel->GetItemWithGrant(&offWheel), nullptr);
  // The wedge asset shows "x" before the amount.
  EXPECT_EQ(wheel->PrizeWheelItemUIs()[2]->amountText->Text(), "x50");
  wheel->PrizeWheelItemUIs()[2]->includeX = false;
  // The flag is read when the wedge is set up, so changing it alone would leave the old text.
  wheel->PrizeWheelItemUIs()[2]->Setup(wheel->PrizeItems()[2]);
  EXPECT_EQ(wheel->PrizeWheelItemUIs()[2]->amountText->Text(), "50");

  wheel->SetArrowOnGrant(onWheel);
  // Position 2 lies at -90, so the disc turns to +90 to bring it under the pointer, with no full
  // turns added.
  EXPECT_NEAR(Z(*wheel->wedgeContainer), 2 * 45.0F, 1e-3);
  wheel->SetArrowOnGrant(offWheel);  // nothing matches: the disc stays
  EXPECT_NEAR(Z(*wheel->wedgeContainer), 2 * 45.0F, 1e-3);
}

TEST_F(PrizeWheelTest, AnItemWithoutAWedgeStillWinsAndAMissingPrizeTemplateIsLogged) {
  // Position 0 loses its wedge asset; position 7's subject has no template.
  auto& table = *MutableWheel().mutable_tables(0);
  table.mutable_items(0)->clear_item_prefab();
  table.mutable_items(7)->mutable_grant()->set_grant_subject_id(166099);
  // In place before Setup, which is when the error is logged.
  Engine::TestLogSink logs;
  wheel->Setup(kWheel);
  // Only the prize without an asset loses its wedge; the one whose template is missing keeps its
  // own. From here on a wedge's index no longer equals its prize's position.
  EXPECT_EQ(wheel->PrizeWheelItemUIs().size(), 7U);
  bool logged = false;
  for (const auto& line : logs.LinesAt(Engine::LogLevel::Error))
    logged |= line.message.find("failed to get ET for prize wheel item") != std::string::npos;
  EXPECT_TRUE(logged);
  const std::int32_t hints = Held(kHints);
  // Forces the 1 hint at position 0, the prize that has no wedge.
  auto spin = wheel->Spin(kHints, 1, 0, 0);
  ASSERT_TRUE(bed.RunUntil(spin));
  bed.Run(0.2);
  EXPECT_EQ(Held(kHints) - hints, 1);
}

// A spin that names no wedge of the view's layout ends with nothing, and its dialog can close.
TEST_F(PrizeWheelTest, AWinnerOutsideAnOlderLayoutEndsTheSpinWithNothing) {
  // The view lays out four prizes; by the spin the content offers eight again, and 5 hints sit at position 6.
  const std::int32_t picks = MutableWheel().picks();
  MutableWheel().set_picks(4);
  wheel->Setup(kWheel);
  // Restored with no Setup after it, so the view keeps its four prizes while the command sees
  // eight.
  MutableWheel().set_picks(picks);
  ASSERT_EQ(wheel->PrizeItems().size(), 4U);
  ExpectASpinOfNothingThatFreesTheDialog(5);
}

TEST_F(PrizeWheelTest, AnEmptyLayoutEndsTheSpinWithNothing) {
  MutableWheel().mutable_tables(0)->clear_items();
  wheel->Setup(kWheel);
  ASSERT_TRUE(wheel->PrizeItems().empty());
  ExpectASpinOfNothingThatFreesTheDialog(5);
}

TEST(PrizeWheelEaseTest, EaseOutIsACubicThatEndsFlat) {
  // The values follow 1 - (1 - t)^3: 0.5 gives 1 - 0.125 = 0.875 and 0.1 gives 1 - 0.729 = 0.271.
  // The slope falls to 0 at t = 1, so the disc slows to a stop without a jolt.
  for (const auto& [t, k] : std::vector<std::pair<float, float>>{{0, 0}, {0.5F, 0.875F}, {1, 1}, {0.1F, 0.271F}}) {
    EXPECT_NEAR(PrizeWheel::EaseOut(t), k, 1e-4) << t;
  }
}

}  // namespace
}  // namespace Vevidu::Game
