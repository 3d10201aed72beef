/*
 * Runs the consent flow that decides whether ads may be requested, and answers callers who ask
 * before, during or after it. Init requests a consent update; its callback opens a form if one is
 * required, and the outcome settles consentInfoUpdated_, on which the flow waits. The result is
 * kept in lastFetchedConsentValue_, and initializedCompletionSource_ releases callers waiting for
 * it. Time-outs compete with the real answers for the same promise, and whichever settles it first
 * counts. With the experiment off the flow is skipped and ads count as allowed. The privacy form
 * is a separate path that shares the result and statistics helpers.
 */
#include "features/analytics/ComplianceManager.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/core/Logger.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/IABUtils.h"
#include "features/analytics/Stats.h"
#include "platform/consent/ConsentSdk.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ComplianceManager"); }

constexpr const char* kTimedOutLoadingConsent = "Timed out while loading consent info";
constexpr const char* kTimedOutInitializing = "Timed out while initializing compliance";

// How a wait on the initialisation signal ended.
enum class SignalOutcome { Given, GivenFalse, Cancelled, TimedOut };

// One side of the race in WaitForInitialization: turns the signal's value or cancellation into an
// outcome. The parameters are taken by value so that they live in the coroutine for as long as it
// is suspended.
Engine::Task<void> ForwardSignal(Engine::Task<bool> signal, Engine::Promise<SignalOutcome> outcome) {
  try {
    const bool given = co_await signal;
    outcome.TrySetResult(given ? SignalOutcome::Given : SignalOutcome::GivenFalse);
  } catch (const Engine::TaskCanceledException&) {
    outcome.TrySetResult(SignalOutcome::Cancelled);
  }
}

// The other side of the race. It is not stopped when the signal wins; it wakes later and its
// TrySetResult then changes nothing. 2.5 seconds become 2500 milliseconds.
Engine::Task<void> SignalTimeOut(double seconds, Engine::Promise<SignalOutcome> outcome) {
  co_await Engine::Delay(static_cast<int>(seconds * 1000));
  outcome.TrySetResult(SignalOutcome::TimedOut);
}

std::string CanRequestAdsDetail(bool canRequestAds) { return canRequestAds ? "CanRequestAds" : "CannotRequestAds"; }

// Returns a reference to the one static pointer, so that Init and the destructor can assign
// through it.
ComplianceManager*& InstalledManager() {
  static ComplianceManager* installed = nullptr;
  return installed;
}

}  // namespace

// The SDK and the preferences are held by reference and must outlive the manager. analytics may be
// null, in which case the user properties are not sent.
ComplianceManager::ComplianceManager(Platform::Consent::ConsentSdk& sdk, Engine::Prefs& prefs,
                                     AnalyticsManager* analytics, double timeOutSeconds)
    : sdk_(sdk), prefs_(prefs), analytics_(analytics), timeOutSeconds_(timeOutSeconds) {}

ComplianceManager::~ComplianceManager() {
  // A wait cancelled here would resume its caller inside this destructor, in
  // the middle of the start-up's teardown: the cancels run at the next task
  // pump instead, for the waits outside the manager (its own flows end with it).
  lifetime_.End();
  // The promises are copied into the task because the members no longer exist when it runs.
  Engine::Post([update = consentInfoUpdated_, initialized = initializedCompletionSource_]() mutable {
    if (update) update->TrySetCanceled();
    if (initialized) initialized->TrySetCanceled();
  });
  // Another manager may have run Init since; its registration must stay.
  if (InstalledManager() == this) InstalledManager() = nullptr;
}

ComplianceManager* ComplianceManager::Installed() { return InstalledManager(); }

bool ComplianceManager::IsExperimentEnabled() const {
  const auto* player = GameState::Player();
  if (player == nullptr) {
    // Without a player the consent flow runs instead of being skipped, so the doubt falls on the
    // side of asking.
    Log().Error("player was null in Compliance IsExperimentEnabled - assuming enabled");
    return true;
  }
  // 0 is both the default and the off variant; variant 1 or higher turns the flow on.
  return player->GetExperimentVariant(ExperimentName, 0) > 0;
}

Engine::Task<bool> ComplianceManager::Init() {
  // Set before the experiment check and the first wait, so Installed() already finds the manager
  // while the flow is running and also when it is skipped.
  InstalledManager() = this;
  if (!IsExperimentEnabled()) co_return true;
  const bool consent = co_await GetCMPConsent();
  // Must be stored before the flag and the signal below: CanRequestAds reads it as soon as either
  // tells it that initialisation is done.
  lastFetchedConsentValue_ = consent;
  Log().Info(std::string("Got result from GetCMPConsent ") + (consent ? "True" : "False"));
  isInitialized_ = true;
  if (initializedCompletionSource_) initializedCompletionSource_->TrySetResult(true);
  // True means that the flow has finished, not that consent was given.
  co_return true;
}

Engine::Task<bool> ComplianceManager::GetCMPConsent() {
  // The promise must exist before the request goes out, since the SDK's callback settles it and
  // ignores a missing one.
  consentInfoUpdated_.emplace();
  updateAnswered_ = false;
  // Each request gets its own number. If a second request raises it from 1 to 2, the first timer
  // wakes with 1, sees the mismatch and leaves the newer wait alone.
  Common::TaskExtensions::WrapErrors(TimeOutUpdate(++updateGeneration_));
  RequestConsentInfoUpdate();
  // This path returns without counting cmp_consent_result; that event belongs to flows that had to
  // wait for an answer.
  if (sdk_.CanRequestAds()) {
    // Consent stored from an earlier run: the update and any form finish in the background.
    Common::TaskExtensions::WrapErrors(WaitForConsentInfoUpdate());
    co_return true;
  }
  const ConsentResult result = co_await WaitForConsentInfoUpdate();
  Stats::Count(StatsAction::cmp_consent_result, GetStatProps(result));
  co_return result.canShowAds;
}

Engine::Task<void> ComplianceManager::TimeOutUpdate(int generation) {
  co_await Engine::Delay(static_cast<int>(timeOutSeconds_ * 1000));
  // An update that answered, even with a form now open, is no longer timed.
  if (generation != updateGeneration_ || updateAnswered_ || !consentInfoUpdated_) co_return;
  Log().Error(kTimedOutLoadingConsent);
  // The wait ends as a refusal. A late answer from the SDK can no longer change this result.
  consentInfoUpdated_->TrySetResult(ConsentResult{false, kTimedOutLoadingConsent});
}

void ComplianceManager::RequestConsentInfoUpdate() {
  Platform::Consent::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugGeography = Platform::Consent::DebugGeography::Eea;
  parameters.testDeviceHashedIds = GetTestDeviceHashedIds();
  // The SDK may answer after the manager is gone, so the callback checks this watch before it uses
  // any member.
  const auto alive = lifetime_.Watch();
  sdk_.RequestConsentInfoUpdate(parameters, [this, alive](const std::optional<Platform::Consent::FormError>& error) {
    if (!alive) return;
    OnConsentInfoUpdated(error.has_value(), error ? error->code : 0, error ? error->message : std::string());
  });
}

void ComplianceManager::OnConsentInfoUpdated(bool hasError, int code, const std::string& message) {
  // Set before the error check, so that a failed update and one that goes on to a form both stop
  // the timer from ending the wait.
  updateAnswered_ = true;
  if (hasError) {
    const std::string detail = "consent error: " + std::to_string(code) + ": " + message;
    Log().Error("Failed to fetch consent info with " + detail);
    // The promise is gone once its wait has ended, for instance by a time-out, and a late error is
    // then only logged.
    if (consentInfoUpdated_) consentInfoUpdated_->TrySetResult(ConsentResult{false, detail});
    return;
  }
  Log().Info("Showing consent form if required");
  const auto alive = lifetime_.Watch();
  sdk_.LoadAndShowConsentFormIfRequired([this, alive](const std::optional<Platform::Consent::FormError>& error) {
    if (!alive) return;
    const ConsentResult result =
        DismissalResult(error.has_value(), error ? error->code : 0, error ? error->message : std::string(),
                        "Failed to fetch consent info with ");
    if (consentInfoUpdated_) consentInfoUpdated_->TrySetResult(result);
  });
}

// Serves both forms, with the caller's text leading the log line. Closing a form without an error
// does not by itself mean consent, so the SDK is asked for the current state. An error refuses and
// is spelled out: code 3 with the message "closed" gives "form error: 3: closed".
ComplianceManager::ConsentResult ComplianceManager::DismissalResult(bool hasError, int code, const std::string& message,
                                                                    const char* failureLog) const {
  if (!hasError) return {sdk_.CanRequestAds(), CanRequestAdsDetail(sdk_.CanRequestAds())};
  const std::string detail = "form error: " + std::to_string(code) + ": " + message;
  Log().Error(failureLog + detail);
  return {false, detail};
}

Engine::Task<ComplianceManager::ConsentResult> ComplianceManager::WaitForConsentInfoUpdate() {
  if (!consentInfoUpdated_)
    co_return ConsentResult{false, "consent result is null from loading consent info, should be impossible"};
  // The task is taken into a local first, because the member may be reset or replaced while this
  // coroutine is suspended.
  const Engine::Task<ConsentResult> update = consentInfoUpdated_->GetTask();
  ConsentResult result;
  try {
    result = co_await update;
    Log().Info("Got response for RequestConsentInfoUpdate");
  } catch (const Engine::TaskCanceledException&) {
    Log().Info("Got response for RequestConsentInfoUpdate");
    Log().Error("Task cancelled loading consent info");
    result = {false, "Task cancelled loading consent info"};
  }
  // Marks the wait as over. The SDK callbacks and the timer test for a missing promise, so what
  // arrives later is dropped.
  consentInfoUpdated_.reset();
  co_return result;
}

Engine::Task<bool> ComplianceManager::CanRequestAds() {
  // Either condition answers at once, even while Init is still waiting for a form.
  if (!IsExperimentEnabled() || sdk_.CanRequestAds()) co_return true;
  if (isInitialized_) co_return lastFetchedConsentValue_;
  // Its result is not used: after a time-out or a cancellation the caller gets the last stored
  // value as it stands.
  co_await WaitForInitialization();
  co_return lastFetchedConsentValue_;
}

Engine::Task<bool> ComplianceManager::WaitForInitialization() {
  // Without a signal to wait for, as after an earlier wait that failed, the answer is false at
  // once.
  if (!initializedCompletionSource_) co_return false;
  // Both coroutines below report into this one promise and the first to settle it decides; the
  // other's attempt has no effect.
  Engine::Promise<SignalOutcome> outcome;
  Common::TaskExtensions::WrapErrors(ForwardSignal(initializedCompletionSource_->GetTask(), outcome));
  Common::TaskExtensions::WrapErrors(SignalTimeOut(timeOutSeconds_, outcome));
  const SignalOutcome ended = co_await outcome.GetTask();
  Log().Info("Got response for WaitForInitialization");
  if (ended == SignalOutcome::Given) co_return true;
  if (ended == SignalOutcome::Cancelled) Log().Error("Task cancelled initializing compliance");
  if (ended == SignalOutcome::GivenFalse) Log().Error("Failed initializing compliance");
  if (ended == SignalOutcome::TimedOut) Log().Error(kTimedOutInitializing);
  // Dropped after a failed wait, so that later callers do not sit through the time-out again; Init
  // checks for the missing source before it signals. After a success the source stays and later
  // waits complete right away.
  initializedCompletionSource_.reset();
  co_return false;
}

bool ComplianceManager::ShouldShowPrivacySettingsButton() const {
  return IsExperimentEnabled() &&
         sdk_.GetPrivacyOptionsRequirementStatus() == Platform::Consent::PrivacyOptionsRequirementStatus::Required;
}

Engine::Task<bool> ComplianceManager::OnPrivacySettingsClicked() {
  // Only logs: the form is shown all the same, so the debug menu can open it with the experiment
  // off.
  if (!IsExperimentEnabled())
    Log().Error(
        "ERROR - clicked on privacy button while consent management platform is disabled, probably did it from "
        "debug menu, forwarding request");
  // The callback holds its own copy of this promise. Unlike the consent update this wait has no
  // time-out, since the player may keep the form open for as long as they like.
  Engine::Promise<ConsentResult> dismissed;
  Log().Info("Showing privacy options form");
  const auto alive = lifetime_.Watch();
  sdk_.ShowPrivacyOptionsForm(
      [this, alive, dismissed](const std::optional<Platform::Consent::FormError>& error) mutable {
        if (!alive) return;
        dismissed.TrySetResult(DismissalResult(error.has_value(), error ? error->code : 0,
                                               error ? error->message : std::string(),
                                               "Failed to show privacy options with "));
      });
  ConsentResult result;
  try {
    result = co_await dismissed.GetTask();
    Log().Info("Got response for WaitForPrivacyOptionsUpdate");
  } catch (const Engine::TaskCanceledException&) {
    Log().Error("Task cancelled loading privacy options");
    result = {false, "Task cancelled loading privacy options"};
  }
  Stats::Count(StatsAction::cmp_privacy_settings_result, GetStatProps(result));
  co_return result.canShowAds;
}

// Builds the properties shared by both consent events from the result and the consent strings
// stored in the preferences. It also pushes the two totals to the analytics manager as user
// properties, so calling it has an effect beyond its return value.
StatsProperties ComplianceManager::GetStatProps(const ConsentResult& result) const {
  const auto size = [](const std::vector<int>& ids) { return static_cast<std::int32_t>(ids.size()); };
  const IABUtils::TransparencyAndConsentData data = IABUtils::GetTransparencyAndConsentData(prefs_);
  StatsProperties properties = {
      {StatsProp::can_show_ads, result.canShowAds},
      {StatsProp::details, result.detailString},
      {StatsProp::vendor_consent_count, size(data.VendorConsentIDs)},
      {StatsProp::vendor_legitimate_interest_count, size(data.VendorLegitimateInterestIDs)},
      {StatsProp::purpose_consent_count, size(data.PurposeConsentIDs)},
      {StatsProp::purpose_legitimate_interest_count, size(data.PurposeLegitimateInterestIDs)},
      {StatsProp::publisher_consent_count, size(data.PublisherConsentIDs)},
      {StatsProp::publisher_legitimate_interest_count, size(data.PublisherLegitimateInterestIDs)},
      {StatsProp::publisher_custom_purposes_consent_count, size(data.PublisherCustomPurposesConsentIDs)},
      {StatsProp::publisher_custom_purposes_legitimate_interest_count,
       size(data.PublisherCustomPurposesLegitimateInterestIDs)}};
  // Stays 0 when no additional consent is stored, so the total below needs no special case; the
  // two id counts are then left out of the event instead of being sent as 0.
  std::int32_t acConsented = 0;
  if (const auto ac = IABUtils::GetAdditionalConsentData(prefs_)) {
    acConsented = size(ac->UserConsentedIds);
    properties[StatsProp::user_consented_ids_count] = acConsented;
    properties[StatsProp::disclosed_ids_count] = size(ac->DisclosedIds);
  }
  // For example, 3 vendors, 2 purposes, 1 publisher purpose, no custom purpose and 4 additional
  // ids make 10. Disclosed ids are not consents and stay out of the sum.
  const std::int32_t totalConsent = size(data.VendorConsentIDs) + size(data.PurposeConsentIDs) +
                                    size(data.PublisherConsentIDs) + size(data.PublisherCustomPurposesConsentIDs) +
                                    acConsented;
  const std::int32_t totalLegitimate =
      size(data.VendorLegitimateInterestIDs) + size(data.PurposeLegitimateInterestIDs) +
      size(data.PublisherLegitimateInterestIDs) + size(data.PublisherCustomPurposesLegitimateInterestIDs);
  properties[StatsProp::total_consent_count] = totalConsent;
  properties[StatsProp::total_legitimate_interest_count] = totalLegitimate;
  if (analytics_ != nullptr) analytics_->SetCMPUserProperties(totalConsent, totalLegitimate);
  return properties;
}

// The answer for callers that cannot wait. The SDK's yes counts even before Init is done; its no
// is final only after that, and until then the state is Uninitialized.
ComplianceManager::CanRequestAdsState ComplianceManager::CanRequestAdsImmediate() const {
  if (sdk_.CanRequestAds()) return CanRequestAdsState::True;
  if (isInitialized_) return lastFetchedConsentValue_ ? CanRequestAdsState::True : CanRequestAdsState::False;
  return CanRequestAdsState::Uninitialized;
}

std::string ComplianceManager::ConsentStatusName() const {
  switch (sdk_.GetConsentStatus()) {
    case Platform::Consent::ConsentStatus::NotRequired: return "NotRequired";
    case Platform::Consent::ConsentStatus::Required: return "Required";
    case Platform::Consent::ConsentStatus::Obtained: return "Obtained";
    // Takes in the SDK's remaining states, so the function returns a name for every value.
    default: return "Unknown";
  }
}

std::string ComplianceManager::PrivacyOptionsRequirementName() const {
  switch (sdk_.GetPrivacyOptionsRequirementStatus()) {
    case Platform::Consent::PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
    case Platform::Consent::PrivacyOptionsRequirementStatus::Required: return "Required";
    default: return "Unknown";
  }
}

// Ends both waits at once, while the manager still exists, whereas the destructor leaves this to
// the next task pump. The waiting coroutines take the cancellation as a failed result and not as
// an error for their callers.
void ComplianceManager::TearDown() {
  // Copies first: a cancelled wait may reset the field while it resumes.
  if (auto update = consentInfoUpdated_) update->TrySetCanceled();
  if (auto initialized = initializedCompletionSource_) initialized->TrySetCanceled();
}

}  // namespace Vevidu::Game
