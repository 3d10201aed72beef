/*
 * Drives the ad ladder dialog, its lobby button and the watch-to-earn prompt through a UI harness
 * and a test player, with content built in code. The fixture joins the two: Frames draws the UI
 * and lets queued player commands run, so a test taps, runs frames and then reads the labels or
 * the record. Ladder tests set the stored state before opening the dialog or the bar. Screenshots
 * go to a folder under the working directory, and most layouts are also scanned for contrast,
 * touch size and covered or clipped parts. Two plain tests at the end check static rules without a
 * UI.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTimeExtensions.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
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
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kLadder = KnownETs::FeatureW2ELadder;
// The game time the fixture sets. Period starts are written as offsets from it, which makes the
// expected countdown texts exact.
const Common::DateTime kTen(2026, 3, 2, 10, 0, 0, Common::DateTimeKind::Utc);

game::Grant Grant(game::GrantType type, std::int32_t subject, std::int32_t amount) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  return grant;
}

constexpr std::int32_t kTiedTable = 900201;
// No content pack here adds this id, so a loot table grant that names it finds no template.
constexpr std::int32_t kUnknownTable = 900299;

// Adds an expiry to the plain grant above; the reward lines turn these seconds into their timer
// text.
game::Grant Grant(game::GrantType type, std::int32_t subject, std::int32_t amount, std::int32_t expiringSeconds) {
  game::Grant grant = Grant(type, subject, amount);
  grant.set_expiring_seconds(expiringSeconds);
  return grant;
}

// Coins and hints, each with the game's icon.
void AddResources(TestContentPack& pack) {
  // The wallet limit of a million lies far above the amounts claimed here, so it does not cut a
  // coin difference short.
  for (const auto& [etid, icon] : {std::pair{KnownETs::Coins, "Coins"}, std::pair{KnownETs::ResourceHint, "Hint"}}) {
    // The name follows the pattern e_resource_ plus the id, the same key under which the fixture
    // stores the coin's phrases.
    game::EntityTemplate& resource = pack.Add(etid, "e_resource_" + std::to_string(etid), {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    resource.mutable_components()->mutable_resource()->set_max_value(1'000'000);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path(std::string("UI/Icons/Resource/") + icon);
  }
}

// Three rungs over a day; the middle one is free.
TestContentPack Content() {
  TestContentPack pack;
  AddResources(pack);
  auto& ladder = pack.Add(kLadder, "FeatureW2ELadder", {game::EntityTag::AdLadder});
  ladder.mutable_components()->mutable_feature();
  auto& component = *ladder.mutable_components()->mutable_ad_ladder();
  component.set_duration_seconds(86400);
  // The amounts differ, so the change in the player's coins tells which rung was paid. The one
  // with 250, index 1, is the free rung.
  for (int amount : {100, 250, 500}) {
    auto& tier = *component.add_tiers();
    *tier.add_grants() = Grant(game::GrantType::ResourceGrant, KnownETs::Coins, amount);
    tier.set_isfree(amount == 250);
  }
  return pack;
}

// Four rungs whose grants are of every kind a reward line draws: the last rung holds more grants than a rung
// has lines, the loot table's best grants tie.
TestContentPack RewardsContent() {
  TestContentPack pack;
  AddResources(pack);
  game::EntityTemplate& tied = pack.Add(kTiedTable, "tied_table");
  // Both outcomes give 500, hints first and coins second. The reward line is expected to draw the
  // hint, so swapping the two would change the expected icon.
  game::LootTableRoll& roll = *tied.mutable_components()->mutable_loot_table()->add_rolls();
  roll.set_roll_count(1);
  *roll.add_outcomes()->add_grants() = Grant(game::GrantType::ResourceGrant, KnownETs::ResourceHint, 500);
  *roll.add_outcomes()->add_grants() = Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 500);
  auto& ladder = pack.Add(kLadder, "FeatureW2ELadder", {game::EntityTag::AdLadder});
  ladder.mutable_components()->mutable_feature();
  auto& component = *ladder.mutable_components()->mutable_ad_ladder();
  component.set_duration_seconds(86400);
  // Grants between 2 and 12; the two bounds differ so that the test can tell which of them the
  // line shows, and it expects 12.
  game::Grant random = Grant(game::GrantType::RandomResourceGrant, KnownETs::ResourceHint, 2);
  random.set_max_amount(12);
  // The outer index is the rung and the inner one the reward line, as in the test's case table.
  // The third rung alternates coins and hints with five different amounts, so a line that drew the
  // wrong grant would show it in its number.
  const std::vector<std::vector<game::Grant>> tiers{
      {Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 1500), random,
       Grant(game::GrantType::ExtendAdFreeGrant, 0, 90)},
      {Grant(game::GrantType::ExpiringResourceGrant, KnownETs::ResourceHint, 3, 3600),
       Grant(game::GrantType::DiscountedResourceGrant, KnownETs::Coins, 25, 5400),
       Grant(game::GrantType::LootTableGrant, kTiedTable, 1)},
      {Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 100),
       Grant(game::GrantType::ResourceGrant, KnownETs::ResourceHint, 2),
       Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 300),
       Grant(game::GrantType::ResourceGrant, KnownETs::ResourceHint, 4),
       Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 500)},
      {Grant(game::GrantType::LootTableGrant, kUnknownTable, 1)},
  };
  for (const auto& grants : tiers) {
    auto& tier = *component.add_tiers();
    for (const game::Grant& grant : grants) *tier.add_grants() = grant;
    // Compares addresses, not contents, to mark the first rung free. It works because the loop
    // binds by reference; a copied element would never be the front one.
    tier.set_isfree(&grants == &tiers.front());
  }
  return pack;
}

// Creating the folder again when it exists is no error, so each screenshot may call this.
std::filesystem::path Screens() {
  auto path = std::filesystem::current_path() / "screens" / "watch_to_earn";
  std::filesystem::create_directories(path);
  return path;
}

// Shared ground for the screen tests: a UI bed, a player bed and a localizer, with the commands
// and templates the dialogs need.
class WatchToEarnScreensTest : public ::testing::Test {
 protected:
  // The content is a parameter so that a derived fixture can give its own ladder to the same
  // setup.
  explicit WatchToEarnScreensTest(TestContentPack content = Content()) : ui_(Engine::HarnessConfig{}), bed_(content) {
    Testing::LoadBakedSheet(texts_, game::General, VEVIDU_SHEETS_DIR);
    // A claim made in the dialog runs as a player command, so its handler must be in this bed's
    // registry before a test taps a rung.
    WatchToEarnCommands::Register(bed_.Registry);
    RegisterUiTemplates();
    RegisterWatchToEarnTemplates();
    bed_.Time.Set(kTen);
    const std::string coins = "e_resource_" + std::to_string(KnownETs::Coins);
    // Singular and plural are separate phrases, the plural under the same key with a suffix.
    texts_.SetPhrase(game::Resources, coins, "Coin");
    texts_.SetPhrase(game::Resources, coins + "_plural", "Coins");
  }

  // Steps in sixtieths of a second, so 0.2 seconds is about twelve frames. After each drawn frame
  // the player's manager updates and its saves are waited for, so a command queued by a tap has
  // taken effect when the test reads the record.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      ui_.Harness.Frame();
      bed_.Manager().Update();
      bed_.Manager().WaitForSaves();
    }
  }
  // The dialog at the window's size and each phone's, as the player sees it: it passes every screen check.
  void ShootAllSizes(const std::string& name) {
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      SCOPED_TRACE(size.Name());
      ui_.Harness.SetScreenSize(size.width, size.height);
      // A few frames at the new size come before the picture and the checks, so that both see the
      // resized layout.
      Frames(0.05);
      EXPECT_TRUE(ui_.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
      for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                               Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                               Engine::ScreenScan::Check::ValueRange})
        EXPECT_THAT(ScreenFindings(ui_.Harness, check), ::testing::IsEmpty()) << name;
    }
  }
  // Takes a picture at one size without running the screen checks.
  void Shoot(const std::string& name, const ScreenSize& size) {
    ui_.Harness.SetScreenSize(size.width, size.height);
    Frames(0.05);
    EXPECT_TRUE(ui_.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
  }
  std::string Text(const std::string& glob) { return ui_.Harness.Find(glob).Text(); }
  // Finds a rung by its node name, counted from zero. The result is dereferenced unchecked, so the
  // dialog must be showing and the rung must exist.
  AdLadderCell& Cell(int tier) {
    return *ui_.Harness.Find("**/LadderContents/Tier" + std::to_string(tier)).One().GetComponent<AdLadderCell>();
  }

  // Members are destroyed in reverse order, so the UI bed, declared first, outlives the player bed
  // and the localizer.
  UiTestBed ui_;
  PlayerTestBed bed_;
  Common::FakeLocalizer texts_;
};

TEST_F(WatchToEarnScreensTest, TheLadderShowsItsRungsAndClaimsTheFreeOneAtOnce) {
  auto& state = (*bed_.Record().mutable_ad_ladders())[kLadder];
  *state.mutable_begin_claim_time() = game::ToTimestamp(kTen.AddSeconds(-3600));
  // One rung claimed an hour ago: index 0 is done, 1 is next and 2 is locked. Of the 86400 seconds
  // 82800 remain, hence the timer's 23:00:00.
  state.set_current_tier(1);
  // Listens from before the dialog opens, so errors logged while it is being built are caught too.
  Engine::TestLogSink logs;
  const auto shown = AdLadderDialog::Display(kLadder);
  Frames(0.2);
  ASSERT_NE(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  // Opening the dialog stamps the viewed flag with the game time; the lobby button's badge depends
  // on that value.
  EXPECT_EQ(bed_.Player().GetFlag(AdLadderDialog::ViewedFlag, -1),
            static_cast<std::int32_t>(Common::DateTimeExtensions::ToUnixTime(kTen)));
  EXPECT_EQ(Text("**/Panel/Timer"), "23:00:00");
  EXPECT_FALSE(ui_.Harness.Find("**/Tier0/WatchButton").Visible()) << "claimed";
  EXPECT_TRUE(ui_.Harness.Find("**/Tier1/WatchButton").Visible()) << "the next rung";
  EXPECT_FALSE(ui_.Harness.Find("**/Tier2/WatchButton").Visible()) << "locked";
  EXPECT_TRUE(ui_.Harness.Find("**/Tier1/Cost/Free").Visible());
  EXPECT_EQ(Cell(2).Rewards.at(0)->QuantityLabel->Text(), "500");
  ShootAllSizes("AdLadderDialog");

  // Read after the dialog is open and just before the tap, so the difference holds the claim
  // alone.
  const std::int32_t before = bed_.Player().GetCoins();
  auto* cell = ui_.Harness.Find("**/LadderContents/Tier1").One().GetComponent<AdLadderCell>();
  ASSERT_NE(cell, nullptr);
  cell->OnWatchAdClicked();
  // The claim runs while these frames pass; reading the coins straight after the tap would be too
  // early.
  Frames(0.3);
  EXPECT_EQ(bed_.Player().GetCoins() - before, 250) << "the free rung needs no video";
  EXPECT_EQ(bed_.Player().GetAdLadderState(kLadder)->current_tier(), 2);
  // Neither the dialog nor its reward lines log an error.
  for (const auto& line : logs.LinesAt(Engine::LogLevel::Error)) ADD_FAILURE() << line.logger << ": " << line.message;
  EXPECT_FALSE(shown.IsCompleted()) << "nothing completes the ladder's promise";
}

// The same screen setup with the rungs of many grant kinds. No state is stored by the constructor,
// so a test starts with an unclaimed ladder unless it writes one.
class AdLadderRewardLinesTest : public WatchToEarnScreensTest {
 protected:
  AdLadderRewardLinesTest() : WatchToEarnScreensTest(RewardsContent()) {}

  // The name of the icon last loaded on a line, "" for none.
  static std::string Icon(const RewardLineItem& line) {
    const auto& icons = line.IconContainer->GetNode().Children();
    return icons.empty() ? "" : icons.back()->Name();
  }
};

TEST_F(AdLadderRewardLinesTest, EachRungDrawsItsGrantsOnItsRewardLines) {
  const auto shown = AdLadderDialog::Display(kLadder);
  Frames(0.2);
  ASSERT_NE(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  struct Case {
    const char* what;
    int tier;
    int line;
    bool shown;
    std::string quantity;
    std::string icon;
    std::string timer;     // "" when the timer badge is hidden
    std::string discount;  // "" when the discount badge is hidden
  };
  // Times and amounts are traced from the content: 3600 seconds read 60:00 and 5400 read 90:00, as
  // minutes do not roll over into hours, and 90 ad-free minutes read 1 h because the half hour is
  // dropped.
  const std::vector<Case> cases{
      {"a resource", 0, 0, true, "1,500", "CoinsIcon", "", ""},
      {"a random resource shows its most", 0, 1, true, "12", "HintIcon", "", ""},
      {"ad-free minutes in whole hours", 0, 2, true, "1 h", "AdFreeIcon", "", ""},
      {"an expiring resource", 1, 0, true, "3", "HintIcon", "60:00", ""},
      {"a discount has no amount", 1, 1, true, "", "CoinsIcon", "90:00", "25% OFF"},
      {"a loot table's largest grant, the first of a tie", 1, 2, true, "500", "HintIcon", "", ""},
      {"the first of five grants", 2, 0, true, "100", "CoinsIcon", "", ""},
      {"the third of five grants, the last with a line", 2, 2, true, "300", "CoinsIcon", "", ""},
      {"an unknown loot table hides its line", 3, 0, false, "", "", "", ""},
      {"a line without a grant stays hidden", 3, 1, false, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdLadderCell& cell = Cell(c.tier);
    ASSERT_EQ(cell.Rewards.size(), 3U);
    const RewardLineItem& line = *cell.Rewards.at(c.line);
    const std::string path = line.GetNode().Path();
    EXPECT_EQ(ui_.Harness.Find(path + "/Container").Visible(), c.shown);
    // A hidden line is checked for its visibility alone; its labels and icon carry no expectation.
    if (!c.shown) continue;
    EXPECT_EQ(line.QuantityLabel->Text(), c.quantity);
    EXPECT_EQ(Icon(line), c.icon);
    EXPECT_EQ(ui_.Harness.Find(path + "/**/Timer").Visible(), !c.timer.empty());
    // Compared for hidden badges too, unlike the discount text, which is read only when its badge
    // shows.
    EXPECT_EQ(line.TimerLabel->Text(), c.timer);
    EXPECT_EQ(ui_.Harness.Find(path + "/**/Discount").Visible(), !c.discount.empty());
    if (!c.discount.empty()) {
      EXPECT_EQ(line.DiscountLabel->Text(), c.discount);
    }
  }
  for (int tier = 0; tier < 4; ++tier) {
    SCOPED_TRACE(tier);
    // Ranks count from one while node names count from zero, so Tier0 shows 1.
    EXPECT_EQ(Text("**/Tier" + std::to_string(tier) + "/Rank/Text"), std::to_string(tier + 1));
    // The sheet's own words for the cost, by the rung's switch.
    const bool free = tier == 0;
    const std::string cost = "**/Tier" + std::to_string(tier) + "/Cost/";
    EXPECT_EQ(ui_.Harness.Find(cost + "Free").Visible(), free);
    EXPECT_EQ(ui_.Harness.Find(cost + "Watch").Visible(), !free);
    EXPECT_EQ(Text(cost + (free ? "Free" : "Watch")), free ? "Free" : "Watch");
  }
  Shoot("AdLadderRewardLines", {540, 960});
  Shoot("AdLadderRewardLines", {1080, 1920});
}

// The fourth and last rung is the one to watch: its watch button and the dialog's close button each take their own
// finger's tap, apart, at every size.
TEST_F(AdLadderRewardLinesTest, TheLastRungsWatchButtonKeepsClearOfTheCloseButton) {
  auto& state = (*bed_.Record().mutable_ad_ladders())[kLadder];
  *state.mutable_begin_claim_time() = game::ToTimestamp(kTen.AddSeconds(-3600));
  // Three of the four rungs are claimed, which leaves index 3, the last, as the one with a watch
  // button.
  state.set_current_tier(3);
  const auto shown = AdLadderDialog::Display(kLadder);
  Frames(0.2);
  ASSERT_TRUE(ui_.Harness.Find("**/Tier3/WatchButton").Visible());
  ASSERT_TRUE(ui_.Harness.Find("**/Panel/CloseButton").Visible());
  ShootAllSizes("AdLadderLastRung");
}

// Cells can be given new data while they are on screen, so icons from the earlier rung must not
// pile up beside the new ones or stay on lines the new rung leaves empty.
TEST_F(AdLadderRewardLinesTest, ACellGivenAnotherRungClearsTheIconsOfTheOldOne) {
  const auto shown = AdLadderDialog::Display(kLadder);
  Frames(0.2);
  AdLadderCell& cell = Cell(0);
  // Makes sure the third line holds an icon to begin with; without it the later check for an empty
  // container would prove nothing.
  ASSERT_EQ(Icon(*cell.Rewards.at(2)), "AdFreeIcon");
  cell.OnNewDataReceived(
      {false, false, false, {Grant(game::GrantType::ResourceGrant, KnownETs::Coins, 7)}, 3, nullptr});
  Frames(0.1);
  EXPECT_EQ(cell.Rewards.at(0)->IconContainer->GetNode().Children().size(), 1U) << "the old rung's icon went";
  EXPECT_EQ(Icon(*cell.Rewards.at(0)), "CoinsIcon");
  EXPECT_EQ(cell.Rewards.at(0)->QuantityLabel->Text(), "7");
  EXPECT_TRUE(cell.Rewards.at(2)->IconContainer->GetNode().Children().empty());
  EXPECT_FALSE(cell.Rewards.at(2)->GetNode().ActiveSelf()) << "a line past the grants is hidden";
  EXPECT_EQ(Text("**/Tier0/Rank/Text"), "4");
}

// Rung 1 is free and rung 2 is paid, so a second claim that slipped through would pay a rung that
// needs a video.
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
  // Two claims would have paid 250 and 500, a difference of 750, and left current_tier at 3.
  EXPECT_EQ(bed_.Player().GetCoins() - before, 250) << "the paid rung after it is not claimed without its video";
  EXPECT_EQ(bed_.Player().GetAdLadderState(kLadder)->current_tier(), 2);
  EXPECT_TRUE(bed_.Game.Panics.empty());
}

TEST_F(WatchToEarnScreensTest, TheFeatureBarShowsTheLadderButtonWhichOpensTheDialog) {
  // The button's template has to be registered before the bar is created, so that the bar can
  // build the ladder's own button and not a placeholder.
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(ui_.UI, false);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->AdLadderButton);
  // The bar holds the button by a more general type; the cast proves which class was built and
  // gives access to the badge.
  auto* button = dynamic_cast<W2ELadderButton*>(bar->AdLadderButton.Get());
  ASSERT_NE(button, nullptr) << "the ladder's own button, not the placeholder";
  EXPECT_EQ(button->GetNode().Name(), "AdLadderButton");
  bar->ShowImmediate();
  Frames(0.5);
  EXPECT_TRUE(button->GetNode().ActiveInHierarchy()) << "the ladder's feature is open";
  EXPECT_TRUE(button->BadgeState->ActiveSelf()) << "never opened";
  ASSERT_TRUE(ui_.Harness.Click("**/AdLadderButton/Icon"));
  // Half a second covers the button's quarter-second refresh, so the badge checked below has been
  // worked out again after the dialog opened.
  Frames(0.5);
  ASSERT_NE(ui_.UI.CurrentlyDisplayedDialog(0), nullptr);
  EXPECT_NE(ui_.UI.CurrentlyDisplayedDialog(0)->GetNode().GetComponent<AdLadderDialog>(), nullptr);
  EXPECT_FALSE(button->BadgeState->ActiveSelf()) << "the dialog stamped the viewed flag";
}

// The ladder's button on the bar at rest, its glyph and its never-opened badge: both marks read on their discs and
// the button takes a finger's tap over its cell, at each size.
TEST_F(WatchToEarnScreensTest, TheLadderButtonsMarksReadOnTheBarAndItTakesAFingersTap) {
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(ui_.UI, false);
  ASSERT_NE(bar, nullptr);
  auto* button = dynamic_cast<W2ELadderButton*>(bar->AdLadderButton.Get());
  ASSERT_NE(button, nullptr);
  bar->ShowImmediate();
  Frames(0.5);
  ASSERT_TRUE(button->ActiveState->ActiveInHierarchy());
  ASSERT_TRUE(button->BadgeState->ActiveInHierarchy());
  for (const auto& [width, height] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    ui_.Harness.SetScreenSize(width, height);
    // Runs only UI frames, as no player command is waiting here; they let the bar lay itself out
    // at the new size before the scan.
    ui_.Harness.Frame(2);
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered})
      EXPECT_THAT(ScreenFindings(ui_.Harness, check), ::testing::IsEmpty());
  }
}

// Every rung claimed, the button counts down to the next period: the time keeps to its disc's one line, whole, in
// either language at each size.
TEST_F(WatchToEarnScreensTest, TheCompletedLaddersTimeLeftStaysWholeOnItsDisc) {
  RegisterFeatureWidgetTemplates();
  auto& state = (*bed_.Record().mutable_ad_ladders())[kLadder];
  // 08:20:59 left of the day.
  *state.mutable_begin_claim_time() = game::ToTimestamp(kTen.AddSeconds(-(86400 - ((8 * 60 + 20) * 60 + 59))));
  // The ladder has three rungs, so a current_tier of 3 means that all are claimed. The period
  // began 56341 seconds before the set time, which leaves 30059 of 86400.
  state.set_current_tier(3);
  for (const char* language : {"en-US", "fr"}) {
    SCOPED_TRACE(language);
    // Culture and sheet are switched together: the first governs how values are formatted, the
    // second supplies the words. The sheets lie in sibling folders named by language.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(std::string(language) == "fr" ? "fr-FR" : "en-US"));
    Testing::LoadBakedSheet(texts_, game::General,
                            (std::filesystem::path(VEVIDU_SHEETS_DIR).parent_path() / language).string());
    FeatureBar* bar = FeatureBar::Create(ui_.UI, false);
    ASSERT_NE(bar, nullptr);
    auto* button = dynamic_cast<W2ELadderButton*>(bar->AdLadderButton.Get());
    ASSERT_NE(button, nullptr);
    bar->ShowImmediate();
    Frames(0.1);
    ASSERT_TRUE(button->InactiveState->ActiveInHierarchy()) << "every rung is claimed";
    EXPECT_EQ(button->TimeRemainingLabel->Text(), "08:20:59");
    for (const ScreenSize& size : kWalkSizes) {
      SCOPED_TRACE(size.Name());
      ui_.Harness.SetScreenSize(size.width, size.height);
      ui_.Harness.Frame(2);
      EXPECT_TRUE(ui_.Harness.Screenshot(
          Screens() / ("W2ELadderButton_done_" + std::string(language) + "_" + size.Name() + ".png")));
      for (const auto check : {Engine::ScreenScan::Check::ClippedText, Engine::ScreenScan::Check::Contrast,
                               Engine::ScreenScan::Check::Covered})
        EXPECT_THAT(ScreenFindings(ui_.Harness, check), ::testing::IsEmpty());
    }
    // Removes this language's bar before the next is created, and the frame lets the removal take
    // effect, so later scans and pictures do not hold two bars.
    Engine::Object::Destroy(&bar->GetNode());
    ui_.Harness.Frame();
  }
  // The culture is set through a static call and outlives this fixture, so it is put back for the
  // tests that expect texts such as 1,500.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
}

// Both ways out of the prompt must complete the task, and the button alone decides the answer.
// Each case opens a new dialog after the earlier one has closed.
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
    // The dialog looks the same in both cases, so one of them takes the pictures and runs the size
    // checks.
    if (c.agreed) ShootAllSizes("W2EPromptDialog");
    ASSERT_TRUE(ui_.Harness.Click(c.button));
    Frames(0.1);
    // Asserted first, so that the result is not read from a task that is still pending.
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.agreed);
  }
}

// The third value rises by 500 for each grant that takes a slot. The counter grant takes none, so
// the ad-free hours get 500 and the skip-its 1000, with no gap. The 180 minutes become 3 hours.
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
  // Minutes are cut to whole hours: 90 gives 1, not 2.
  EXPECT_EQ(AdLadderDialog::FlyUps(ninety).at(0).Amount, 1);
}

TEST(W2ELadderButtonTest, TheNewBadgeShowsOnceADayHasPassedSinceTheDialogWasOpened) {
  // A fixed moment, so the cases do not depend on the clock and can sit exactly on the limit.
  constexpr std::int64_t kNow = 1'780'000'000;
  struct Case {
    const char* name;
    std::int64_t flag;
    bool badge;
  };
  // The two middle values stand one second apart on either side of the limit: a difference of
  // 86400 hides the badge and 86401 shows it. For -1 the difference is 1,780,000,001.
  for (const Case& c : {Case{"never opened", -1, true}, Case{"a day ago exactly", kNow - 86400, false},
                        Case{"a day and a second ago", kNow - 86401, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(W2ELadderButton::ShouldShowBadge(kNow, c.flag), c.badge);
  }
}

}  // namespace
}  // namespace Vevidu::Game
