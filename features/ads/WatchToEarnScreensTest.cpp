#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "features/ads/AdLadderDialog.h"
#include "features/ads/W2ELadderButton.h"
#include "features/ads/W2EPromptDialog.h"
#include "features/ads/WatchToEarnCommands.h"
#include "features/ads/WatchToEarnTemplates.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/UiTemplates.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureWidgetTemplates.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kLadder = KnownETs::FeatureW2ELadder;
const Common::DateTime kTen(2026, 3, 2, 10, 0, 0, Common::DateTimeKind::Utc);

game::Grant Grant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

// Three rungs over a day; the middle one is free.
TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  auto& ladder = pack.Add(kLadder, "FeatureW2ELadder", {game::EntityTag::AdLadder});
  ladder.mutable_components()->mutable_feature();
  auto& component = *ladder.mutable_components()->mutable_ad_ladder();
  component.set_duration_seconds(86400);
  for (int amount : {100, 250, 500}) {
    auto& tier = *component.add_tiers();
    *tier.add_grants() = Grant(game::GrantType::ResourceGrant, KnownETs::Coins, amount);
    tier.set_isfree(amount == 250);
  }
  return pack;
}

std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "watch_to_earn";
  std::filesystem::create_directories(path);
  return path;
}

class WatchToEarnScreensTest : public ::testing::Test {
 protected:
  WatchToEarnScreensTest() : ui_(Engine::HarnessConfig{}), bed_(Content()) {
    Testing::LoadBakedSheet(texts_, game::General, VEVIDU_SHEETS_DIR);
    WatchToEarnCommands::Register(bed_.Registry);
    RegisterUiTemplates();
    RegisterWatchToEarnTemplates();
    bed_.Time.Set(kTen);
    const std::string coins = "e_resource_" + std::to_string(KnownETs::Coins);
    texts_.SetPhrase(game::Resources, coins, "Coin");
    texts_.SetPhrase(game::Resources, coins + "_plural", "Coins");
  }

  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  void ShootAllSizes(const std::string& name) {
    for (const ScreenSize size : kPhoneSizes) {
      ui_.Harness.SetScreenSize(size.width, size.height);
      Frames(0.05);
      EXPECT_TRUE(ui_.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
    }
  }
  std::string Text(const std::string& glob) { return ui_.Harness.Find(glob).Text(); }

  UiTestBed ui_;
  PlayerTestBed bed_;
  Common::FakeLocalizer texts_;
};

TEST_F(WatchToEarnScreensTest, TheLadderShowsItsRungsAndClaimsTheFreeOneAtOnce) {
  auto& state = (*bed_.Record().mutable_ad_ladders())[kLadder];
  *state.mutable_begin_claim_time() = game::ToTimestamp(kTen.AddSeconds(-3600));
  state.set_current_tier(1);
  Engine::TestLogSink logs;
  const auto shown = AdLadderDialog::Display(kLadder);
  Frames(0.2);
  ASSERT_NE(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  EXPECT_EQ(bed_.Player().GetFlag(AdLadderDialog::ViewedFlag, -1),
            static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(kTen)));
  EXPECT_EQ(Text("**/Panel/Timer"), "23:00:00");
  EXPECT_FALSE(ui_.Harness.Find("**/Tier0/WatchButton").Visible()) << "claimed";
  EXPECT_TRUE(ui_.Harness.Find("**/Tier1/WatchButton").Visible()) << "the next rung";
  EXPECT_FALSE(ui_.Harness.Find("**/Tier2/WatchButton").Visible()) << "locked";
  EXPECT_EQ(ui_.Harness.Find("**/Tier1/Cost").Text(), "Free");
  EXPECT_EQ(ui_.Harness.Find("**/Tier2/Rewards").Text(), "500 Coins") << "the resource's name, not its template's";
  ShootAllSizes("AdLadderDialog");

  const std::int32_t before = bed_.Player().GetCoins();
  auto* cell = ui_.Harness.Find("**/LadderContents/Tier1").One().GetComponent<AdLadderCell>();
  ASSERT_NE(cell, nullptr);
  cell->OnWatchAdClicked();
  Frames(0.3);
  EXPECT_EQ(bed_.Player().GetCoins() - before, 250) << "the free rung needs no video";
  EXPECT_EQ(bed_.Player().GetAdLadderState(kLadder)->current_tier(), 2);
  // The test coins carry no icon, which the fly-up's loader reports; the dialog itself logs no error.
  for (const auto& line : logs.LinesAt(Engine::LogLevel::Error))
    EXPECT_EQ(line.logger.find("AdLadder"), std::string::npos);
  EXPECT_FALSE(shown.IsCompleted()) << "nothing completes the ladder's promise";
}

TEST_F(WatchToEarnScreensTest, ARungTakesOneTapUntilItsClaimIsSettled) {
  auto& state = (*bed_.Record().mutable_ad_ladders())[kLadder];
  *state.mutable_begin_claim_time() = game::ToTimestamp(kTen.AddSeconds(-3600));
  state.set_current_tier(1);
  const auto shown = AdLadderDialog::Display(kLadder);
  Frames(0.2);
  auto* cell = ui_.Harness.Find("**/LadderContents/Tier1").One().GetComponent<AdLadderCell>();
  ASSERT_NE(cell, nullptr);
  const std::int32_t before = bed_.Player().GetCoins();
  cell->OnWatchAdClicked();
  cell->OnWatchAdClicked();  // the second tap, before the first claim ran
  Frames(0.3);
  EXPECT_EQ(bed_.Player().GetCoins() - before, 250) << "the paid rung after it is not claimed without its video";
  EXPECT_EQ(bed_.Player().GetAdLadderState(kLadder)->current_tier(), 2);
  EXPECT_TRUE(bed_.Game.Panics.empty());
}

TEST_F(WatchToEarnScreensTest, TheFeatureBarShowsTheLadderButtonWhichOpensTheDialog) {
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(ui_.UI, false);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->AdLadderButton);
  auto* button = dynamic_cast<W2ELadderButton*>(bar->AdLadderButton.Get());
  ASSERT_NE(button, nullptr) << "the ladder's own button, not the placeholder";
  EXPECT_EQ(button->GetNode().Name(), "AdLadderButton");
  bar->ShowImmediate();
  Frames(0.5);
  EXPECT_TRUE(button->GetNode().ActiveInHierarchy()) << "the ladder's feature is open";
  EXPECT_TRUE(button->BadgeState->ActiveSelf()) << "never opened";
  ASSERT_TRUE(ui_.Harness.Click("**/AdLadderButton/Icon"));
  Frames(0.5);
  ASSERT_NE(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  EXPECT_NE(ui_.UI.CurrentlyDisplayedDialog(0)->GetNode().GetComponent<AdLadderDialog>(), nullptr);
  EXPECT_FALSE(button->BadgeState->ActiveSelf()) << "the dialog stamped the viewed flag";
}

TEST_F(WatchToEarnScreensTest, ThePromptAnswersWhetherThePlayerAgreed) {
  struct Case {
    const char* name;
    const char* button;
    bool agreed;
  };
  for (const Case& c : {Case{"watch", "**/WatchButton", true}, Case{"close", "**/CloseButton", false}}) {
    SCOPED_TRACE(c.name);
    const auto answer = W2EPromptDialog::Display(Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 1500));
    Frames(0.2);
    EXPECT_EQ(Text("**/Panel/Quantity"), "1,500");
    if (c.agreed) ShootAllSizes("W2EPromptDialog");
    ASSERT_TRUE(ui_.Harness.Click(c.button));
    Frames(0.1);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.agreed);
  }
}

TEST(AdLadderFlyUpsTest, ResourcesAndAdFreeHoursTakeSlotsAndOtherGrantsDoNot) {
  game::AdLadderTier tier;
  *tier.add_grants() = Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 50);
  *tier.add_grants() = Grant(game::GrantType::CounterGrant, 0, 1);
  *tier.add_grants() = Grant(game::GrantType::ExtendAdFreeGrant, 0, 180);
  *tier.add_grants() = Grant(game::GrantType::ResourceGrant, KnownETs::ResourceSkipIts, 2);
  EXPECT_EQ(AdLadderDialog::FlyUps(tier), (std::vector<AdLadderDialog::FlyUp>{
                                              {KnownETs::Coins, 50, 0},
                                              {KnownETs::FeatureAdFreeGameplay, 3, 500},
                                              {KnownETs::ResourceSkipIts, 2, 1000},
                                          }));
  game::AdLadderTier ninety;
  *ninety.add_grants() = Grant(game::GrantType::ExtendAdFreeGrant, 0, 90);
  EXPECT_EQ(AdLadderDialog::FlyUps(ninety).at(0).Amount, 1);
}

TEST(W2ELadderButtonTest, TheNewBadgeShowsOnceADayHasPassedSinceTheDialogWasOpened) {
  constexpr std::int64_t kNow = 1'780'000'000;
  struct Case {
    const char* name;
    std::int64_t flag;
    bool badge;
  };
  for (const Case& c : {Case{"never opened", -1, true}, Case{"a day ago exactly", kNow - 86400, false},
                        Case{"a day and a second ago", kNow - 86401, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(W2ELadderButton::ShouldShowBadge(kNow, c.flag), c.badge);
  }
}

}  // namespace
}  // namespace Vevidu::Game
