/*
 * Runs the consent flow against an SDK whose answers are scripted, and checks what callers get,
 * what is counted and which user properties are set. The flow tests choose the experiment variant
 * and script the form before `Init`, then advance the bed's loop so that SDK answers and time-outs
 * can arrive. The SDK and the manager share the fixture's preferences, which is how consent lasts
 * from one SDK object to the next. The closing tests parse consent strings alone, with no bed or
 * clock.
 */
#include "features/analytics/ComplianceManager.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Prefs.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/AnalyticsProperties.h"
#include "features/analytics/IABUtils.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "platform/consent/ConsentSdk.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Platform::Consent::ConsentChoices;
using Platform::Consent::ConsentSdk;
using Platform::Consent::ConsentSdkSettings;

// Gives the consent experiment one fixed variant and every other experiment the caller's own
// default, so a test changes the consent flow alone.
class FixedExperiments : public IExperimentManager {
 public:
  explicit FixedExperiments(std::int32_t variant) : variant_(variant) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool) override {
    return name == ComplianceManager::ExperimentName ? variant_ : defaultVal;
  }

 private:
  std::int32_t variant_;
};

TestContentPack Content() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  return pack;
}

class ComplianceManagerTest : public ::testing::Test {
 protected:
  ComplianceManagerTest() : bed_(Content()) {}

  // Replaces the player's experiments as a whole, so a later call in a loop of cases overrides the
  // earlier variant.
  void SetVariant(std::int32_t variant) { bed_.Player().SetExperiments(std::make_unique<FixedExperiments>(variant)); }

  // The SDK must write to the same preferences that the manager is given, or the manager would not
  // see the stored consent keys.
  ConsentSdkSettings Settings() {
    ConsentSdkSettings settings;
    settings.prefs = &prefs_;
    return settings;
  }

  // The last consent result counted, as its properties.
  const StatsProperties* ConsentResultCounted() const {
    // Null means that no consent result was counted. The pointer leads into the bed's list of
    // counts, so it must not be used after that list is cleared.
    const StatsProperties* last = nullptr;
    for (const auto& call : bed_.Stats.Counts)
      if (call.Action == StatsAction::cmp_consent_result) last = &call.Properties;
    return last;
  }

  void Advance(double seconds) { bed_.Loop.Advance(seconds, 0.1); }

  PlayerTestBed bed_;
  Engine::Prefs prefs_;
};

TEST_F(ComplianceManagerTest, TheFlowAnswersEachKindOfPlayer) {
  struct Case {
    const char* name;
    std::int32_t variant;
    std::optional<bool> formConsents;  // none: no form answer scripted
    bool neverAnswers;
    bool initDoneAtOnce;
    bool canRequestAds;
    std::optional<std::string> countedDetail;  // none: nothing counted
  };
  const std::vector<Case> cases = {
      {"experiment at 0", 0, std::nullopt, false, true, true, std::nullopt},
      {"new user in the EEA who consents", 1, true, false, false, true, "CanRequestAds"},
      {"new user in the EEA who refuses", 1, false, false, false, false, "CannotRequestAds"},
      {"a consent SDK that never answers", 1, std::nullopt, true, false, false, "Timed out while loading consent info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bed and the preferences outlive each case. Without both clears, a count from an earlier
    // case would be found again, and its stored consent would turn the next "new user" into a
    // returning one.
    bed_.Stats.Counts.clear();
    prefs_.DeleteAll();
    SetVariant(c.variant);
    ConsentSdkSettings settings = Settings();
    if (c.neverAnswers) settings.updateAnswer = Platform::Consent::UpdateNeverAnswers{};
    // Built before the manager and so destroyed after it, as the manager keeps a reference to it.
    ConsentSdk sdk(settings);
    if (c.formConsents)
      sdk.ScriptFormAnswers(
          {*c.formConsents ? ConsentChoices::AcceptAll(11, 12, {1, 35}) : ConsentChoices::RefuseAll(11, 12, {1, 35})});
    ComplianceManager compliance(sdk, prefs_);
    const auto init = compliance.Init();
    // With the variant at 0 nothing is waited for, so the task is complete before the clock moves;
    // the other cases need the loop to run.
    EXPECT_EQ(init.IsCompleted(), c.initDoneAtOnce);
    // 32 seconds against a time-out of 30, so that even the SDK that never answers has been given
    // up on.
    Advance(ComplianceManager::DefaultTimeOutSeconds + 2);
    ASSERT_TRUE(init.IsCompletedSuccessfully()) << "the run always goes on";
    EXPECT_TRUE(init.Result());
    const auto canRequest = compliance.CanRequestAds();
    // No time passes after the call: once initialisation is done, the answer must be ready on
    // return.
    ASSERT_TRUE(canRequest.IsCompleted());
    EXPECT_EQ(canRequest.Result(), c.canRequestAds);
    if (c.variant == 0) {
      EXPECT_TRUE(sdk.Calls().empty()) << "no SDK call with the experiment off";
    }
    const StatsProperties* counted = ConsentResultCounted();
    // Compares presence in both directions, so an unexpected count fails as much as a missing one;
    // the `continue` below then leaves the case that rightly has none.
    ASSERT_EQ(counted != nullptr, c.countedDetail.has_value());
    if (counted == nullptr) continue;
    EXPECT_EQ(std::get<std::string>(counted->at(StatsProp::details)), *c.countedDetail);
    EXPECT_EQ(std::get<bool>(counted->at(StatsProp::can_show_ads)), c.canRequestAds);
  }
}

// Keeps the text of every user property as last set.
class PropertyRecorder : public IAnalyticsProvider {
 public:
  void Count(const std::string& /*action*/, AnalyticsProperties& /*properties*/) override {}
  void SetPlayerProperty(const std::string& key, const std::any& value) override {
    values[key] = AnalyticsValueText(value);
  }
  std::map<std::string, std::string> values;
};

TEST_F(ComplianceManagerTest, TheConsentStateReachesTheUserPropertiesOnceTheFlowHasAnswered) {
  struct Case {
    const char* name;
    bool consents;
    const char* canRequestAds;
  };
  for (const Case& c : {Case{"consents", true, "True"}, Case{"refuses", false, "False"}}) {
    SCOPED_TRACE(c.name);
    prefs_.DeleteAll();
    SetVariant(1);
    auto provider = std::make_unique<PropertyRecorder>();
    // Taken before the provider is moved away. The move hands over ownership and leaves the object
    // where it is, so the reference holds for as long as `analytics` keeps the provider.
    PropertyRecorder& recorded = *provider;
    AnalyticsManager analytics({.ProductAnalyticsApiKey = "test-key"});
    analytics.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
    ConsentSdk sdk(Settings());
    sdk.ScriptFormAnswers(
        {c.consents ? ConsentChoices::AcceptAll(11, 12, {1}) : ConsentChoices::RefuseAll(11, 12, {1})});
    // Built without `analytics`, so the properties checked below do not depend on the manager
    // holding a pointer to it.
    ComplianceManager compliance(sdk, prefs_);
    analytics.UpdateAllPlayerProperties();
    EXPECT_FALSE(recorded.values.contains("cmp_consent_status")) << "no consent manager has started";

    const auto init = compliance.Init();
    analytics.UpdateAllPlayerProperties();
    // Checked with `contains`, because `operator[]` would insert an empty entry for a key that was
    // never set and hide the difference.
    EXPECT_FALSE(recorded.values.contains("cmp_can_request_ads")) << "not known while the flow waits";
    EXPECT_EQ(recorded.values["cmp_consent_status"], "Unknown");
    EXPECT_EQ(recorded.values["cmp_privacy_options_requirement_status"], "Unknown");

    Advance(3);
    ASSERT_TRUE(init.IsCompleted());
    analytics.UpdateAllPlayerProperties();
    EXPECT_EQ(recorded.values["cmp_can_request_ads"], c.canRequestAds);
    // "Obtained" is expected after a refusal too: the status says that the player has answered,
    // while `cmp_can_request_ads` carries what the answer was.
    EXPECT_EQ(recorded.values["cmp_consent_status"], "Obtained");
    EXPECT_EQ(recorded.values["cmp_privacy_options_requirement_status"], "Required");
  }
}

// The inner scope plays a first run to its end and destroys that SDK and manager, so what the
// second pair knows of the player comes through `prefs_`. No form answer is scripted for the
// second SDK.
TEST_F(ComplianceManagerTest, AReturningUserGoesOnAtOnceWithoutACountedResult) {
  SetVariant(1);
  {
    ConsentSdk first(Settings());
    first.ScriptFormAnswers({ConsentChoices::AcceptAll(11, 12, {1})});
    ComplianceManager compliance(first, prefs_);
    compliance.Init();
    Advance(3);
  }
  // Drops the result counted by the first run, which the null checks below would otherwise find.
  bed_.Stats.Counts.clear();
  ConsentSdk sdk(Settings());
  ComplianceManager compliance(sdk, prefs_);
  const auto init = compliance.Init();
  // The clock has not moved since `Init`, so the start-up did not wait for the SDK's update.
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.Result());
  EXPECT_EQ(ConsentResultCounted(), nullptr);
  // Gives the update still running behind the finished `Init` time to end before the counts are
  // looked at again.
  Advance(3);
  EXPECT_EQ(ConsentResultCounted(), nullptr) << "the background update counts nothing";
}

TEST_F(ComplianceManagerTest, CanRequestAdsBeforeInitWaitsForIt) {
  SetVariant(1);
  ConsentSdk sdk(Settings());
  sdk.ScriptFormAnswers({ConsentChoices::AcceptAll(11, 12, {1})});
  ComplianceManager compliance(sdk, prefs_);
  // The wait starts before `Init` and is ended by it. Meanwhile the immediate query reports
  // `Uninitialized`, which keeps "not known yet" apart from a refusal.
  const auto early = compliance.CanRequestAds();
  EXPECT_FALSE(early.IsCompleted());
  EXPECT_EQ(compliance.CanRequestAdsImmediate(), ComplianceManager::CanRequestAdsState::Uninitialized);
  compliance.Init();
  Advance(3);
  ASSERT_TRUE(early.IsCompleted());
  EXPECT_TRUE(early.Result());
}

TEST_F(ComplianceManagerTest, AWaitForAnInitialisationThatNeverComesEndsWithAdsOff) {
  SetVariant(1);
  ConsentSdk sdk(Settings());
  ComplianceManager compliance(sdk, prefs_);
  // Must exist before the wait begins to time out, as the message is logged while the clock
  // advances.
  Engine::TestLogSink logs;
  const auto waiting = compliance.CanRequestAds();
  // `Init` is never called here, so the wait can end only by its own time-out: 31 seconds pass
  // against 30.
  Advance(ComplianceManager::DefaultTimeOutSeconds + 1);
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_FALSE(waiting.Result());
  EXPECT_TRUE(!logs.Matching("Timed out while initializing compliance").empty());
}

TEST_F(ComplianceManagerTest, ATearDownEndsTheWaitsAsCancelled) {
  SetVariant(1);
  ConsentSdkSettings settings = Settings();
  // With no answer from the SDK and no advance of the clock, nothing but `TearDown` can end the
  // two waits.
  settings.updateAnswer = Platform::Consent::UpdateNeverAnswers{};
  ConsentSdk sdk(settings);
  ComplianceManager compliance(sdk, prefs_);
  const auto init = compliance.Init();
  const auto waiting = compliance.CanRequestAds();
  compliance.TearDown();
  // Checked with no loop step in between, which holds the manager to resuming the waits inside
  // `TearDown`. Cancelled, `Init` still gives true so that the run goes on, while the question
  // about ads gives false.
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.Result());
  ASSERT_TRUE(waiting.IsCompleted());
  EXPECT_FALSE(waiting.Result());
}

TEST_F(ComplianceManagerTest, ThePrivacyOptionsFormCountsItsAnswerAndKeepsTheFetchedConsent) {
  SetVariant(1);
  ConsentSdk sdk(Settings());
  // The answers are used in order: the start-up form takes the acceptance, the privacy options
  // form the refusal.
  sdk.ScriptFormAnswers({ConsentChoices::AcceptAll(11, 12, {1, 35}), ConsentChoices::RefuseAll(11, 12, {1, 35})});
  ComplianceManager compliance(sdk, prefs_);
  compliance.Init();
  Advance(3);
  ASSERT_TRUE(compliance.IsInitialized());
  EXPECT_TRUE(compliance.ShouldShowPrivacySettingsButton());
  const auto answer = compliance.OnPrivacySettingsClicked();
  Advance(3);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
  const StatsProperties* counted = nullptr;
  for (const auto& call : bed_.Stats.Counts)
    if (call.Action == StatsAction::cmp_privacy_settings_result) counted = &call.Properties;
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(std::get<std::string>(counted->at(StatsProp::details)), "CannotRequestAds");
  // The start-up acceptance had purposes and provider ids, so zeros here show that the counted
  // properties are read after the new answer is stored.
  EXPECT_EQ(std::get<std::int32_t>(counted->at(StatsProp::purpose_consent_count)), 0);
  EXPECT_EQ(std::get<std::int32_t>(counted->at(StatsProp::user_consented_ids_count)), 0);
  const auto canRequest = compliance.CanRequestAds();
  ASSERT_TRUE(canRequest.IsCompleted());
  EXPECT_TRUE(canRequest.Result()) << "the start-up's answer holds for the run";
}

// The manager is destroyed at a chosen moment while the tasks it handed out, and the SDK, live on.
// Each caller must still get an end, and late SDK answers must find nothing to touch.
TEST_F(ComplianceManagerTest, TheManagerGoingAtAnyOfItsWaitsLeavesEveryCallerAnEndAndTheSdkAnswersHarmless) {
  struct Case {
    const char* name;
    double secondsBefore;  // how long the flows run before the manager goes
    bool privacyForm;      // the privacy options form is open when it goes
  };
  const std::vector<Case> cases = {
      {"during the consent update", 0.2, false},
      {"while the consent form is open", 0.6, false},
      {"while the privacy options form is open", 0.1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.DeleteAll();
    SetVariant(1);
    ConsentSdk sdk(Settings());
    sdk.ScriptFormAnswers({ConsentChoices::AcceptAll(11, 12, {1}), ConsentChoices::RefuseAll(11, 12, {1})});
    // Held by pointer so that it can be destroyed in the middle of a wait, ahead of the SDK.
    auto compliance = std::make_unique<ComplianceManager>(sdk, prefs_);
    const auto init = compliance->Init();
    std::optional<Engine::Task<bool>> privacy;
    if (c.privacyForm) {
      // The privacy form needs a finished start-up, so its 0.1 seconds count from the click and
      // not from `Init`.
      Advance(3);
      ASSERT_TRUE(compliance->IsInitialized());
      privacy = compliance->OnPrivacySettingsClicked();
    }
    const auto canRequest = compliance->CanRequestAds();
    Advance(c.secondsBefore);
    // The chosen moments rest on how long the SDK takes to answer. If those delays change, this
    // stops the case instead of letting it pass without testing an open wait.
    ASSERT_FALSE(c.privacyForm ? privacy->IsCompleted() : init.IsCompleted()) << "the manager went too late";
    compliance.reset();
    // The SDK answers, the time-outs pass and the posted cancels run with the manager gone.
    Advance(ComplianceManager::DefaultTimeOutSeconds + 2);
    EXPECT_TRUE(init.IsCompleted());
    ASSERT_TRUE(canRequest.IsCompleted());
    // Left out for the privacy form case, where the start-up had already ended with consent before
    // the manager went.
    if (!c.privacyForm) EXPECT_FALSE(canRequest.Result()) << "no consent was given before it went";
    if (privacy) {
      ASSERT_TRUE(privacy->IsCompleted());
      EXPECT_FALSE(privacy->Result());
    }
    EXPECT_EQ(ComplianceManager::Installed(), nullptr);
  }
}

// Worked through: "0101" gives vendors 2 and 4, "111" three purposes, and the additional-consent
// string the consented ids 1 and 35 with 9 and 21 disclosed. The total is 2 + 3 + 2 = 7, so
// disclosed ids stay out of it. `Init` is not needed, since the counts come straight from the
// keys.
TEST_F(ComplianceManagerTest, TheConsentCountsComeFromTheStoredKeys) {
  prefs_.SetString("IABTCF_VendorConsents", "0101");
  prefs_.SetString("IABTCF_PurposeConsents", "111");
  prefs_.SetString("IABTCF_PurposeLegitimateInterests", "01");
  prefs_.SetString("IABTCF_AddtlConsent", "2~1.35~dv.9.21");
  ConsentSdk sdk(Settings());
  ComplianceManager compliance(sdk, prefs_);
  const StatsProperties props = compliance.GetStatProps({true, "CanRequestAds"});
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::vendor_consent_count)), 2);
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::disclosed_ids_count)), 2);
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::total_consent_count)), 2 + 3 + 2) << "the AC ids count too";
  EXPECT_EQ(std::get<std::int32_t>(props.at(StatsProp::total_legitimate_interest_count)), 1);
}

TEST(IABUtilsTest, BitStringsGiveTheOneBasedIdsOfTheirOnes) {
  EXPECT_EQ(IABUtils::GetTCStringIDs(std::string("0101")), (std::vector<int>{2, 4}));
  // A skipped character still takes up its position: in "1x01" the last one stands fourth and
  // gives id 4, not 3.
  EXPECT_EQ(IABUtils::GetTCStringIDs(std::string("1x01")), (std::vector<int>{1, 4})) << "others are skipped";
  EXPECT_TRUE(IABUtils::GetTCStringIDs(std::string()).empty());
  EXPECT_TRUE(IABUtils::GetTCStringIDs(std::nullopt).empty());
}

// The parts are split by "~": version, consented ids, then an optional disclosed part starting
// with "dv.". A bad consented id, as in "2~1.a~dv.9", loses the whole result, whereas a malformed
// disclosed part empties that list alone and is logged.
TEST(IABUtilsTest, AdditionalConsentStringsReadTheirVersionAndIds) {
  struct Case {
    std::optional<std::string> ac;
    bool parses;
    int version;
    std::vector<int> consented, disclosed;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"2~1.35~dv.9.21", true, 2, {1, 35}, {9, 21}, nullptr},
      {"2~1.35~dv.", true, 2, {1, 35}, {}, "AC string Disclosed IDs has 'dv.' but no ids after: 2~1.35~dv."},
      {"2~~dv.9", true, 2, {}, {}, nullptr},
      {"2~1.35", true, 2, {1, 35}, {}, nullptr},
      {"2~1~xx.4", true, 2, {1}, {}, "AC string Disclosed IDs format is incorrect: 2~1~xx.4"},
      {"2~1.a~dv.9", false, 0, {}, {}, "caught exception parsing ac string: 2~1.a~dv.9"},
      {"", false, 0, {}, {}, nullptr},
      {std::nullopt, false, 0, {}, {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ac.value_or("<none>"));
    // A new sink for each case, so that a match cannot come from an earlier string's message.
    Engine::TestLogSink logs;
    const auto data = IABUtils::ParseAdditionalConsentString(c.ac);
    ASSERT_EQ(data.has_value(), c.parses);
    // A null `logged` means that the log is not checked, not that it must be empty.
    if (c.logged != nullptr) {
      EXPECT_FALSE(logs.Matching(c.logged).empty());
    }
    // For strings that do not parse, the version and lists in the table are placeholders and are
    // not compared.
    if (!data) continue;
    EXPECT_EQ(data->Version, c.version);
    EXPECT_EQ(data->UserConsentedIds, c.consented);
    EXPECT_EQ(data->DisclosedIds, c.disclosed);
  }
}

}  // namespace
}  // namespace Vevidu::Game
