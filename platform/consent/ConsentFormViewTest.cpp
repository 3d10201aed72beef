/*
 * Drives the window-drawn consent form through ConsentSdk, from the update to a tap on a button,
 * and checks the screen, the callback and the stored keys. The fixture finishes a consent update
 * first, because a form asked for earlier is answered with an error. Open() then shows the form,
 * and its callback records into answers_ and error_, which the tests read after running more
 * frames.
 */
#include "platform/consent/ConsentFormView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Prefs.h"
#include "engine/test/Harness.h"
#include "engine/test/ScreenScan.h"
#include "platform/consent/ConsentSdk.h"

namespace Platform::Consent {
namespace {

// The consent SDK of the game window: its forms ask the player.
class ConsentFormViewTest : public ::testing::Test {
 protected:
  ConsentFormViewTest() {
    harness_.Frame();
    ConsentSdkSettings settings;
    // Without this, and with no scripted answer, the form would fail with ErrorInternal instead of
    // being drawn.
    settings.formsInWindow = true;
    settings.purposeCount = 4;
    settings.vendorCount = 3;
    settings.additionalConsentProviders = {1, 35};
    sdk_ = std::make_unique<ConsentSdk>(settings);
    sdk_->RequestConsentInfoUpdate({}, [](const std::optional<FormError>&) {});
    // One second is enough for the update, which answers after the default 0.5 s.
    harness_.Advance(1);
  }

  void Open() {
    sdk_->LoadAndShowConsentFormIfRequired([this](const std::optional<FormError>& error) {
      ++answers_;
      error_ = error;
    });
    harness_.Frame();
  }

  Engine::Harness harness_;
  std::unique_ptr<ConsentSdk> sdk_;
  int answers_ = 0;
  std::optional<FormError> error_;
};

TEST_F(ConsentFormViewTest, ShowsTheFormOverTheGameAndWaitsForThePlayer) {
  Open();
  EXPECT_TRUE(harness_.Find("StandInConsentForm/Form").Visible());
  EXPECT_EQ(harness_.Find("StandInConsentForm/Form/Title").Text(), "Your privacy");
  EXPECT_TRUE(harness_.Find("**/AcceptButton").Visible());
  EXPECT_TRUE(harness_.Find("**/RefuseButton").Visible());
  EXPECT_TRUE(sdk_->IsFormOpen());
  std::filesystem::create_directories("test-out");
  EXPECT_TRUE(harness_.Screenshot("test-out/consent-form.png"));
  std::vector<std::string> unreadable;
  // The scan may report other kinds of finding; this loop keeps those about contrast, so a failure
  // lists the nodes concerned.
  for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness_.Shown(), harness_.Pixels(), {}))
    if (finding.check == Engine::ScreenScan::Check::Contrast) unreadable.push_back(finding.node + ": " + finding.text);
  EXPECT_EQ(unreadable, std::vector<std::string>{}) << "the captions read on their buttons";
  std::vector<std::string> small;
  for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness_.Shown(), harness_.Pixels(), {}))
    if (finding.check == Engine::ScreenScan::Check::TouchTarget) small.push_back(finding.node + ": " + finding.text);
  EXPECT_EQ(small, std::vector<std::string>{}) << "the buttons take a finger's tap";
  // Time alone must not answer or dismiss the form, and no consent key may be written before a
  // choice.
  harness_.Advance(30);
  EXPECT_EQ(answers_, 0);
  EXPECT_FALSE(Engine::Prefs::PlatformShared().HasKey(IabConsentKeys::TcString));
}

TEST_F(ConsentFormViewTest, AcceptAndRefuseAnswerOnceCloseTheFormAndWriteTheKeys) {
  struct Case {
    const char* button;
    const char* purposes;
    const char* additionalConsent;
    bool canRequestAds;
  };
  // With 4 purposes Accept stores "1111" and Refuse "0000"; ads follow the first digit, which is
  // purpose 1.
  const Case cases[] = {{"**/AcceptButton", "1111", "2~1.35~dv.", true},
                        {"**/RefuseButton", "0000", "2~~dv.1.35", false}};
  for (const auto& c : cases) {
    // After the Accept pass the status is Obtained, and the second Open() would be answered
    // without a form. Reset also forgets the update, so a new one has to follow.
    sdk_->Reset();
    sdk_->RequestConsentInfoUpdate({}, [](const std::optional<FormError>&) {});
    harness_.Advance(1);
    answers_ = 0;
    Open();
    ASSERT_TRUE(harness_.Tap(c.button)) << c.button;
    // The tap only posts the answer to the main thread, so frames must run before the callback and
    // the keys can be checked.
    harness_.Frame(3);
    EXPECT_EQ(answers_, 1) << c.button;
    EXPECT_EQ(error_, std::nullopt) << c.button;
    EXPECT_FALSE(harness_.Find("StandInConsentForm").Exists()) << c.button;
    EXPECT_FALSE(sdk_->IsFormOpen()) << c.button;
    const auto& prefs = Engine::Prefs::PlatformShared();
    EXPECT_EQ(prefs.GetString(IabConsentKeys::PurposeConsents), c.purposes) << c.button;
    EXPECT_EQ(prefs.GetString(IabConsentKeys::VendorConsents).size(), 3U) << c.button;
    EXPECT_EQ(prefs.GetString(IabConsentKeys::AdditionalConsent), c.additionalConsent) << c.button;
    EXPECT_EQ(sdk_->CanRequestAds(), c.canRequestAds) << c.button;
  }
}

}  // namespace
}  // namespace Platform::Consent
