/*
 * Runs ConsentSdk without a window, on a test loop whose time the tests advance, with scripted
 * form answers and the fixture's own preferences. Most tests go through Consent(), which makes the
 * update, then asks for the form, and returns both callbacks as Arrival records. They then compare
 * the callbacks, the status and the stored keys. Building a second ConsentSdk on stored
 * preferences stands for a later run of the game.
 */
#include "platform/consent/ConsentSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Prefs.h"

namespace Platform::Consent {
namespace {

using Keys = IabConsentKeys;

// A bit string read as the consent keys' readers read it: "1" at position k is id k + 1.
std::vector<int> Ids(const std::string& bits) {
  // "0101" gives {2, 4}; an empty string gives no ids.
  std::vector<int> ids;
  for (std::size_t k = 0; k < bits.size(); ++k) {
    if (bits[k] == '1') ids.push_back(static_cast<int>(k) + 1);
  }
  return ids;
}

// The purpose and vendor lists carry different ids, so a value written under another one's key
// would show. Purpose 1 is left out, which must block ads, and one list is empty on purpose.
ConsentChoices Chosen() {
  ConsentChoices choices;
  choices.purposeConsents = "0101";
  choices.purposeLegitimateInterests = "011";
  choices.vendorConsents = "1001001";
  choices.vendorLegitimateInterests = "01";
  choices.publisherConsent = "1";
  choices.publisherLegitimateInterests = "";
  choices.publisherCustomPurposesConsents = "001";
  choices.publisherCustomPurposesLegitimateInterests = "1";
  choices.additionalConsent = "2~1.35~dv.9.21";
  return choices;
}

// 11 purposes and 12 vendors, the same counts as the defaults in ConsentSdkSettings.
ConsentChoices AcceptAll() { return ConsentChoices::AcceptAll(11, 12, {1, 35}); }

// One callback's arrival: what it carried, when, and whether inside the call.
struct Arrival {
  std::optional<FormError> error;
  double time;
  bool insideCall;
};

class ConsentSdkTest : public ::testing::Test {
 protected:
  ConsentSdkSettings Settings() {
    ConsentSdkSettings settings;
    settings.prefs = &prefs_;
    return settings;
  }
  // The callback holds a reference to the vector, which must therefore live until the answer
  // arrives. insideCall_ is read on arrival, so an answer given during the request itself is
  // recorded as true.
  ConsentSdk::Callback Into(std::vector<Arrival>& arrivals) {
    return [this, &arrivals](const std::optional<FormError>& error) {
      arrivals.push_back({error, Engine::Clock::Main().RealtimeSinceStartupPrecise(), insideCall_});
    };
  }
  // Update, then the form if required; the answers of both.
  std::vector<Arrival> Consent(ConsentSdk& sdk, const ConsentRequestParameters& parameters = {}) {
    // The callbacks point at this local, so both answers must arrive before the return. The
    // default delays of 0.5 s and 0.2 s fit well within the 2 s given to each step.
    std::vector<Arrival> arrivals;
    insideCall_ = true;
    sdk.RequestConsentInfoUpdate(parameters, Into(arrivals));
    insideCall_ = false;
    loop_.Advance(2, 0.1);
    insideCall_ = true;
    sdk.LoadAndShowConsentFormIfRequired(Into(arrivals));
    insideCall_ = false;
    loop_.Advance(2, 0.1);
    return arrivals;
  }

  Engine::TestLoop loop_;
  Engine::Prefs prefs_;
  bool insideCall_ = false;
};

TEST_F(ConsentSdkTest, TheFormWritesTheChoicesIntoTheConsentKeysAndTheyReadBack) {
  ConsentSdk sdk(Settings());
  sdk.ScriptFormAnswers({Chosen()});
  const auto arrivals = Consent(sdk);
  ASSERT_EQ(arrivals.size(), 2U);
  // Neither the update nor the form may report an error or answer during the call that asked for
  // it.
  for (const auto& arrival : arrivals) {
    EXPECT_EQ(arrival.error, std::nullopt);
    EXPECT_FALSE(arrival.insideCall);
  }
  EXPECT_EQ(Ids(prefs_.GetString(Keys::PurposeConsents)), (std::vector<int>{2, 4}));
  EXPECT_EQ(Ids(prefs_.GetString(Keys::PurposeLegitimateInterests)), (std::vector<int>{2, 3}));
  EXPECT_EQ(Ids(prefs_.GetString(Keys::VendorConsents)), (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(Ids(prefs_.GetString(Keys::VendorLegitimateInterests)), (std::vector<int>{2}));
  EXPECT_EQ(Ids(prefs_.GetString(Keys::PublisherConsent)), (std::vector<int>{1}));
  // GetString alone might not tell an empty list from a missing key, so the key's presence is
  // checked too.
  EXPECT_TRUE(prefs_.HasKey(Keys::PublisherLegitimateInterests));
  EXPECT_EQ(Ids(prefs_.GetString(Keys::PublisherLegitimateInterests)), std::vector<int>{});
  EXPECT_EQ(Ids(prefs_.GetString(Keys::PublisherCustomPurposesConsents)), (std::vector<int>{3}));
  EXPECT_EQ(Ids(prefs_.GetString(Keys::PublisherCustomPurposesLegitimateInterests)), (std::vector<int>{1}));
  EXPECT_EQ(prefs_.GetString(Keys::AdditionalConsent), "2~1.35~dv.9.21");
  // The default of -1 matches none of the expected numbers, so a missing key fails the check.
  EXPECT_EQ(prefs_.GetInt(Keys::GdprApplies, -1), 1);
  EXPECT_EQ(prefs_.GetInt(Keys::CmpSdkId, -1), 300);
  EXPECT_EQ(prefs_.GetInt(Keys::CmpSdkVersion, -1), 2);
  EXPECT_EQ(prefs_.GetInt(Keys::PolicyVersion, -1), 4);
  // The consent string is opaque, but another choice gives another string.
  const auto tc = prefs_.GetString(Keys::TcString);
  EXPECT_FALSE(tc.empty());
  EXPECT_NE(tc, Keys::TcStringFor(AcceptAll(), {}));
  // The form was answered, so the status is Obtained, yet "0101" starts with 0 and ads stay off.
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(sdk.CanRequestAds()) << "purpose 1 was not chosen";
}

TEST_F(ConsentSdkTest, AReturningUserMayRequestAdsAtOnceInTheNextRun) {
  // The process id in the name keeps test processes running at the same time off each other's
  // file.
  const auto file =
      std::filesystem::temp_directory_path() / ("consent-sdk-returning-user-" + std::to_string(::getpid()) + ".json");
  // A file left by an earlier process with the same id would make the first run start with
  // consent.
  std::filesystem::remove(file);
  {
    prefs_.Open(file);
    ConsentSdk sdk(Settings());
    EXPECT_FALSE(sdk.CanRequestAds());
    sdk.ScriptFormAnswers({AcceptAll()});
    Consent(sdk);
    EXPECT_TRUE(sdk.CanRequestAds());
  }
  // A separate Prefs object shares no memory with prefs_, so what it knows must come from the
  // file.
  Engine::Prefs nextRun;
  nextRun.Open(file);
  auto settings = Settings();
  settings.prefs = &nextRun;
  ConsentSdk sdk(settings);
  // The constructor restores status 3, Obtained, together with the ads flag, so no update or form
  // is needed for this answer.
  EXPECT_TRUE(sdk.CanRequestAds()) << "before any update";
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(sdk.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
  // The update keeps the stored consent, so no form is shown (none is scripted).
  const auto arrivals = Consent(sdk);
  ASSERT_EQ(arrivals.size(), 2U);
  // A form shown here would have failed with ErrorInternal, so a missing error proves that none
  // was asked for.
  EXPECT_EQ(arrivals[1].error, std::nullopt);
  EXPECT_TRUE(sdk.CanRequestAds());
  EXPECT_EQ(nextRun.GetString(Keys::AdditionalConsent), "2~1.35~dv.");
  std::filesystem::remove(file);
}

TEST_F(ConsentSdkTest, AnUpdateThatNeverAnswersSendsNoCallbackInTenMinutes) {
  auto settings = Settings();
  settings.updateAnswer = UpdateNeverAnswers{};
  ConsentSdk sdk(settings);
  std::vector<Arrival> arrivals;
  sdk.RequestConsentInfoUpdate({}, Into(arrivals));
  // 600 s against the usual 0.5 s: the answer is left out, not just late.
  loop_.Advance(600, 1.0);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(sdk.CanRequestAds());
}

TEST_F(ConsentSdkTest, AnUpdateErrorCarriesItsCodeAndMessageLater) {
  auto settings = Settings();
  settings.updateAnswer = FormError{7, "Network unreachable"};
  ConsentSdk sdk(settings);
  std::vector<Arrival> arrivals;
  insideCall_ = true;
  sdk.RequestConsentInfoUpdate({}, Into(arrivals));
  insideCall_ = false;
  // The error must not arrive inside the call, even though it is already known there.
  EXPECT_TRUE(arrivals.empty());
  loop_.Advance(2, 0.1);
  ASSERT_EQ(arrivals.size(), 1U);
  EXPECT_EQ(arrivals[0].error, (FormError{7, "Network unreachable"}));
  EXPECT_FALSE(arrivals[0].insideCall);
  // The small tolerance absorbs floating-point rounding in the clock.
  EXPECT_GE(arrivals[0].time, settings.updateSeconds - 1e-9);
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Unknown);
  // Without an update no form can be shown.
  sdk.LoadAndShowConsentFormIfRequired(Into(arrivals));
  loop_.Advance(1, 0.1);
  ASSERT_EQ(arrivals.size(), 2U);
  // A failed update leaves updated_ false, which is checked before the status.
  EXPECT_EQ(arrivals[1].error->code, ConsentSdk::ErrorNotUpdated);
}

TEST_F(ConsentSdkTest, TheRegionDecidesWhetherAFormIsRequired) {
  struct Case {
    const char* name;
    bool inRegulatedRegion;
    DebugGeography geography;
    bool listedAsTestDevice;
    ConsentStatus status;
  };
  // The last three rows set a debug geography. It overrides the region in both directions when the
  // device is listed and has no effect when it isn't.
  const Case cases[] = {
      {"regulated region", true, DebugGeography::Disabled, false, ConsentStatus::Required},
      {"elsewhere", false, DebugGeography::Disabled, false, ConsentStatus::NotRequired},
      {"debug geography on a test device", false, DebugGeography::Eea, true, ConsentStatus::Required},
      {"debug geography on another device", false, DebugGeography::Eea, false, ConsentStatus::NotRequired},
      {"outside by debug geography", true, DebugGeography::NotEea, true, ConsentStatus::NotRequired},
  };
  for (const auto& c : cases) {
    auto settings = Settings();
    settings.inRegulatedRegion = c.inRegulatedRegion;
    ConsentSdk sdk(settings);
    // The device's id stands second in the list, so a match on the first entry alone would fail;
    // "x" keeps the list equally long when the device isn't listed.
    ConsentRequestParameters parameters{
        false, c.geography, {"0000FFFF", c.listedAsTestDevice ? settings.deviceHashedId : "x"}};
    // No form is scripted: a required one fails, one not required answers without a form.
    const auto arrivals = Consent(sdk, parameters);
    const bool required = c.status == ConsentStatus::Required;
    EXPECT_EQ(sdk.GetConsentStatus(), c.status) << c.name;
    // NotRequired allows ads without any form, while Required blocks them until the player
    // answers.
    EXPECT_EQ(sdk.CanRequestAds(), !required) << c.name;
    EXPECT_EQ(sdk.GetPrivacyOptionsRequirementStatus(),
              required ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired)
        << c.name;
    ASSERT_EQ(arrivals.size(), 2U) << c.name;
    EXPECT_EQ(arrivals[1].error.has_value(), required) << c.name;
    // Consent keys are written when a form is dismissed with choices, and no row gets that far.
    EXPECT_FALSE(prefs_.HasKey(Keys::TcString)) << c.name;
    // The rows share prefs_, and the next ConsentSdk would start from the status stored by this
    // one.
    prefs_.DeleteAll();
  }
}

TEST_F(ConsentSdkTest, FormErrorsLeaveTheConsentAsItWas) {
  ConsentSdk sdk(Settings());
  std::vector<Arrival> arrivals;
  sdk.ScriptFormAnswers({FormError{5, "Form unavailable"}});
  arrivals = Consent(sdk);
  ASSERT_EQ(arrivals.size(), 2U);
  EXPECT_EQ(arrivals[1].error, (FormError{5, "Form unavailable"}));
  // The update had set Required; the form's error neither changes that nor writes consent keys.
  EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Required);
  EXPECT_FALSE(prefs_.HasKey(Keys::PurposeConsents));

  // A second form while one is showing, and a form nobody scripted, fail too.
  arrivals.clear();
  sdk.ScriptFormAnswers({AcceptAll()});
  // The first call takes the one scripted answer and is due in 0.2 s. The second comes while that
  // form is showing and is refused. The third, a second later, finds the script empty.
  sdk.LoadAndShowConsentFormIfRequired(Into(arrivals));
  sdk.ShowPrivacyOptionsForm(Into(arrivals));
  loop_.Advance(1, 0.1);
  sdk.ShowPrivacyOptionsForm(Into(arrivals));
  loop_.Advance(1, 0.1);
  ASSERT_EQ(arrivals.size(), 3U);
  // The form answers first: it was asked for first, and both take as long.
  EXPECT_EQ(arrivals[0].error, std::nullopt);
  EXPECT_EQ(arrivals[1].error, (FormError{ConsentSdk::ErrorFormShowing, "A form is already showing"}));
  EXPECT_EQ(arrivals[2].error, (FormError{ConsentSdk::ErrorInternal, "No answer scripted for the form"}));
  // The consent given by the first form survives the two failures after it.
  EXPECT_TRUE(sdk.CanRequestAds());
}

TEST_F(ConsentSdkTest, ThePrivacyOptionsFormRewritesTheChoicesAndIsRefusedWhereNotRequired) {
  ConsentSdk sdk(Settings());
  // Consent() uses up the first answer and the privacy-options form the second.
  sdk.ScriptFormAnswers({AcceptAll(), ConsentChoices::RefuseAll(11, 12, {1, 35})});
  Consent(sdk);
  EXPECT_TRUE(sdk.CanRequestAds());
  std::vector<Arrival> arrivals;
  sdk.ShowPrivacyOptionsForm(Into(arrivals));
  loop_.Advance(1, 0.1);
  ASSERT_EQ(arrivals.size(), 1U);
  EXPECT_EQ(arrivals[0].error, std::nullopt);
  // The status stays Obtained after the refusal; the first of the 11 zeros, purpose 1, turns ads
  // off.
  EXPECT_FALSE(sdk.CanRequestAds());
  EXPECT_EQ(prefs_.GetString(Keys::PurposeConsents), "00000000000");
  EXPECT_EQ(prefs_.GetString(Keys::AdditionalConsent), "2~~dv.1.35");

  auto elsewhere = Settings();
  elsewhere.inRegulatedRegion = false;
  Engine::Prefs other;
  elsewhere.prefs = &other;
  ConsentSdk outside(elsewhere);
  // The update has to come first, or the form would answer ErrorNotUpdated instead of
  // ErrorNotRequired.
  Consent(outside);
  arrivals.clear();
  outside.ShowPrivacyOptionsForm(Into(arrivals));
  loop_.Advance(1, 0.1);
  ASSERT_EQ(arrivals.size(), 1U);
  EXPECT_EQ(arrivals[0].error->code, ConsentSdk::ErrorNotRequired);
}

TEST_F(ConsentSdkTest, ResetForgetsTheConsentAndItsKeys) {
  {
    ConsentSdk sdk(Settings());
    sdk.ScriptFormAnswers({AcceptAll()});
    Consent(sdk);
    sdk.Reset();
    EXPECT_EQ(sdk.GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(sdk.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
    EXPECT_FALSE(sdk.CanRequestAds());
  }
  // Covers the consent keys as well as the ConsentSdk's own status key, since Reset has to remove
  // both kinds.
  for (const char* key :
       {Keys::TcString, Keys::PurposeConsents, Keys::AdditionalConsent, Keys::GdprApplies, ConsentSdk::StatusKey}) {
    EXPECT_FALSE(prefs_.HasKey(key)) << key;
  }
  // Built on the same preferences, it would come up as Obtained if Reset had left the status
  // stored.
  ConsentSdk next(Settings());
  EXPECT_EQ(next.GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(next.CanRequestAds());
  // After a reset the form is required again.
  next.ScriptFormAnswers({AcceptAll()});
  Consent(next);
  // This entry is logged just before the callback, so it comes last. It also proves that a form
  // was shown, because an answer without one logs "Answered" instead.
  EXPECT_EQ(next.Calls().back(), "Dismissed consent form canRequestAds=true");
}

}  // namespace
}  // namespace Platform::Consent
