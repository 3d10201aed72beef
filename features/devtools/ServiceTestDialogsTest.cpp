/*
 * Checks the developer test dialogs for locale, ads, compliance, push and sound. The two locale
 * tests call static helpers without any UI. The others share a fixture that registers the
 * templates on a UI test bed; where a dialog is needed, the test fills DevToolsReach or the audio
 * configuration, opens the dialog, advances some frames and reads labels by node path. The reach
 * is shared state, so the fixture clears it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/device/Prefs.h"
#include "features/analytics/ComplianceManager.h"
#include "features/devtools/AdsTestDialog.h"
#include "features/devtools/ComplianceTestDialog.h"
#include "features/devtools/DevToolsReach.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/LocaleTestDialog.h"
#include "features/devtools/PNTestDialog.h"
#include "features/devtools/SoundTestDialog.h"
#include "match/screen/IRewardedVideoAds.h"
#include "platform/consent/ConsentSdk.h"
#include "ui/UiTemplates.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Groups are counted from the end, so the remainder comes first: 25 characters split into 5, 10
// and 10. Exactly ten get no separator, and empty text stays empty.
TEST(LocaleTestDialogTest, CurrencySymbolsAreGroupedByTenFromTheEnd) {
  const struct {
    std::string text;
    std::string grouped;
  } cases[] = {
      {std::string(25, 'a'), "aaaaa aaaaaaaaaa aaaaaaaaaa"},
      {std::string(10, 'b'), "bbbbbbbbbb"},
      {std::string(11, 'c'), "c cccccccccc"},
      {"", ""},
      // Characters, not bytes: eleven two-byte signs make one and ten.
      {"€€€€€€€€€€€", "€ €€€€€€€€€€"},
  };
  for (const auto& c : cases) {
    // All cases share one expectation, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocaleTestDialog::GroupFromEnd(c.text, 10), c.grouped);
  }
}

// The results for an unknown name fit a start index of -1: a step of 1 gives 0, and a step of -1
// gives -2, which wraps by the three sheets to 1.
TEST(LocaleTestDialogTest, SheetAndKeyStepsWrapAround) {
  const std::vector<std::string> sheets = {"General", "Notifications", "System"};
  const struct {
    const char* current;
    int step;
    int index;
  } cases[] = {{"General", -1, 2}, {"System", 1, 0}, {"Notifications", 1, 2}, {"Unknown", 1, 0}, {"Unknown", -1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " " + std::to_string(c.step));
    EXPECT_EQ(LocaleTestDialog::Step(sheets, c.current, c.step), c.index);
  }
  // With no sheets there is no valid index, and -1 says so.
  EXPECT_EQ(LocaleTestDialog::Step({}, "General", 1), -1);
}

// The test dialogs over the developer tools' reach, filled per test.
class ServiceTestDialogsTest : public ::testing::Test {
 protected:
  ServiceTestDialogsTest() : ui_(Engine::HarnessConfig{}) {
    // The constructor runs before each test body, so the templates are known by the time a test
    // calls Display.
    RegisterUiTemplates();
    RegisterDevToolsTemplates();
  }
  // The reach holds callbacks that capture a test's locals by reference and pointers to its local
  // objects. Clearing it keeps a later test from calling into a test that has ended.
  ~ServiceTestDialogsTest() override { DevToolsReach::Get() = {}; }

  std::string Text(const std::string& glob) const {
    // The matched node must itself carry the TextLabel, which is why the paths end in Text or
    // Caption and not in the button or panel.
    return ui_.Harness.Find(glob).One().GetComponent<TextLabel>()->Text();
  }

  UiTestBed ui_;
};

TEST_F(ServiceTestDialogsTest, AdsShowTheWaitingResultAndSwitchTheSimulatedAds) {
  // Plays the part of the ads' state: the dialog reads it through one callback and flips it
  // through the other, so the test sees both the call and the new caption.
  bool testMode = false;
  DevToolsReach::Get().AdTestMode = [&testMode] { return testMode; };
  DevToolsReach::Get().ToggleAdTestMode = [&testMode] { testMode = !testMode; };
  AdsTestDialog::Display();
  ui_.Harness.Frame(2);
  EXPECT_EQ(Text("**/AdsTestDialog/Panel/DebugText/Text"),
            "Is Interstitial ready?: False\nIs RV ready?: False\nIs High CPM RV ready?: False\nIs High CPM ITT "
            "ready?: False\nTap a button above");
  EXPECT_EQ(Text("**/ToggleTestAdsButton/Text"), "Enable simulated ads");
  ASSERT_TRUE(ui_.Harness.Tap("**/ToggleTestAdsButton"));
  ui_.Harness.Frame();
  EXPECT_TRUE(testMode);
  EXPECT_EQ(Text("**/ToggleTestAdsButton/Text"), "Disable simulated ads");
}

TEST_F(ServiceTestDialogsTest, AnAdResultListsItsFieldsOneALine) {
  VideoAdDisplayResult result;
  result.ShownSuccessfully = true;
  result.ErrorMessage = "no fill";
  const std::string text = AdsTestDialog::DescribeResult(result);
  // Lines are searched one at a time, so the order of the fields is left open, while the line
  // break in each search pins where the value ends.
  EXPECT_NE(text.find("Shown: True\n"), std::string::npos);
  EXPECT_NE(text.find("Finished: False\n"), std::string::npos);
  EXPECT_NE(text.find("Error: no fill\n"), std::string::npos);
}

TEST_F(ServiceTestDialogsTest, GdprOverridesWriteTheConsentKeysAndTheWhitelistFlips) {
  Engine::Prefs prefs;
  Platform::Consent::ConsentSdkSettings settings;
  // The SDK and the manager share this one Prefs object, so what the dialog causes to be written
  // can be read back below. It is declared first and therefore outlives both of them.
  settings.prefs = &prefs;
  Platform::Consent::ConsentSdk sdk(settings);
  ComplianceManager compliance(sdk, prefs);
  bool whitelist = true;
  DevToolsReach::Get().Compliance = &compliance;
  DevToolsReach::Get().ComplianceWhitelist = [&whitelist] { return whitelist; };
  DevToolsReach::Get().ToggleComplianceWhitelist = [&whitelist] { whitelist = !whitelist; };
  ComplianceTestDialog::Display();
  ui_.Harness.Frame(2);
  const struct {
    const char* button;
    int applies;
  } cases[] = {{"GdprTrueButton", 1}, {"GdprFalseButton", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(ui_.Harness.Tap(std::string("**/") + c.button));
    ui_.Harness.Frame();
    // The fallback of -1 matches neither expected value, so a key that was never written fails the
    // check instead of passing as 0.
    EXPECT_EQ(prefs.GetInt("IABTCF_gdprApplies", -1), c.applies);
    EXPECT_EQ(prefs.GetInt("IABTCF_CmpSdkID", -1), 300);
    EXPECT_NE(Text("**/ComplianceTestDialog/Panel/DebugText/Text").find("GDPR applies: " + std::to_string(c.applies)),
              std::string::npos);
  }
  // The whitelist starts on, so the caption first offers to disable it.
  EXPECT_EQ(Text("**/GdprWhitelistButton/Text"), "Disable GDPR whitelist");
  ASSERT_TRUE(ui_.Harness.Tap("**/GdprWhitelistButton"));
  ui_.Harness.Frame();
  EXPECT_EQ(Text("**/GdprWhitelistButton/Text"), "Enable GDPR whitelist");
}

// While the consent platform offers no privacy settings their button takes no taps, and the phone's scanner
// finds nothing on its caption: the screen checks need no exception for it.
TEST_F(ServiceTestDialogsTest, TheGreyedPrivacySettingsButtonIsHeldToNoContrast) {
  Engine::Prefs prefs;
  Platform::Consent::ConsentSdkSettings settings;
  settings.prefs = &prefs;
  Platform::Consent::ConsentSdk sdk(settings);
  ComplianceManager compliance(sdk, prefs);
  DevToolsReach::Get().Compliance = &compliance;
  // The test says something only while the button is greyed, so that state is asserted first.
  ASSERT_FALSE(compliance.ShouldShowPrivacySettingsButton());
  ComplianceTestDialog::Display();
  ui_.Harness.Frame(10);
  // A caption without text would give the scan nothing to find, and the check below would pass for
  // the wrong reason.
  ASSERT_FALSE(Text("**/PrivacySettingsButton/Text").empty());
  // Findings on other nodes are allowed; only one that names this button fails. An empty list
  // passes too.
  EXPECT_THAT(ScreenFindings(ui_.Harness, Engine::ScreenScan::Check::Contrast),
              ::testing::Each(::testing::Not(::testing::HasSubstr("PrivacySettingsButton"))));
}

TEST_F(ServiceTestDialogsTest, TheTestSendShowsItsThreeLinesInOrderOnceAllAreDone) {
  PNTestDialog::Display();
  ui_.Harness.Frame(2);
  EXPECT_EQ(Text("**/PNTestDialog/Panel/DebugLabel/Text"), "No Tokens\n\nWaiting...");
  ASSERT_TRUE(ui_.Harness.Tap("**/TestSendButton"));
  // One frame is enough, as without a push service the coroutine has nothing to await and runs
  // through all three delays.
  ui_.Harness.Frame();
  // Without the social service every send fails.
  EXPECT_EQ(Text("**/PNTestDialog/Panel/DebugLabel/Text"),
            "No Tokens\n\nSend Test 60s - False\nSend Test 90s - False\nSend Test 180s - False\n");
}

TEST_F(ServiceTestDialogsTest, SoundGroupsAndVariationsWrapAndEmptyOnesSaySo) {
  // The audio engine is shared between tests, so the empty configuration is set explicitly instead
  // of being assumed.
  Engine::Audio::Main().Configure({});
  SoundTestDialog::Display();
  ui_.Harness.Frame(2);
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/Group/Caption"), "NO GROUPS");
  // The first dialog is closed before the second opens, so that the later lookups with One() meet
  // a single match.
  ui_.Harness.Find("**/SoundTestDialog").One().GetComponent<SoundTestDialog>()->Close();
  ui_.Harness.Frame();

  Engine::AudioConfig config;
  // Two, none and one variation: enough to meet wrapping, an empty group, and a group in which
  // only index 0 is valid.
  config.groups = {
      {.name = "ButtonClick",
       .variations = {{.name = "click_a", .file = "Sounds/ClickA"}, {.name = "click_b", .file = "Sounds/ClickB"}}},
      {.name = "Silence"},
      {.name = "AdminAction", .variations = {{.name = "chime", .file = "Sounds/Chime"}}}};
  Engine::Audio::Main().Configure(config);
  SoundTestDialog::Display();
  ui_.Harness.Frame(2);
  auto* dialog = ui_.Harness.Find("**/SoundTestDialog").One().GetComponent<SoundTestDialog>();
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/GroupCountLabel/Text"), "3 Groups");
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/Group/Caption"), "ButtonClick");
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/Variation/Caption"), "click_a\n(Sounds/ClickA)");
  // From 0 a step of -1 gives -1, which wraps by the two variations to 1.
  dialog->PressKeyLeft();
  EXPECT_EQ(dialog->activeVariationIndex, 1) << "the variation wraps below the first";
  // Group 0 wraps by three to 2. The variation was at 1, which AdminAction does not have, so the
  // reset to 0 checked below matters.
  dialog->PressSheetLeft();
  EXPECT_EQ(dialog->activeGroupIndex, 2) << "the group wraps below the first";
  EXPECT_EQ(dialog->activeVariationIndex, 0);
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/Group/Caption"), "AdminAction");
  // From group 2 the first step wraps to 0 and the second reaches 1, Silence.
  dialog->PressSheetRight();
  dialog->PressSheetRight();
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/Group/Caption"), "Silence");
  EXPECT_EQ(Text("**/SoundTestDialog/Panel/Variation/Caption"), "NO VARIATIONS");
  // Nothing is expected afterwards: the call only has to return without indexing the empty
  // variation list.
  dialog->PlayVariation();
}

}  // namespace
}  // namespace Vevidu::Game
