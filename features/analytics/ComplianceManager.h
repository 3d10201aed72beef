#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "player/ports/IStats.h"

namespace Engine {
class Prefs;
}

namespace Platform::Consent {
class ConsentSdk;
}

namespace Vevidu::Game {

class AnalyticsManager;

// The privacy-consent flow over the consent SDK, switched on by the
// experiment "consent_management_platform": at start-up it fetches the
// consent information, has the SDK show the consent form when required, and
// then answers whether ads may be requested. Every wait on the SDK ends: the
// consent-information update and the initialisation give up after
// `timeOutSeconds` (the run then goes on with ads off); the form itself,
// while the player reads it, is not timed. The SDK and the preferences must
// outlive it. Main thread only.
class ComplianceManager {
 public:
  static constexpr const char* ExperimentName = "consent_management_platform";
  static constexpr double DefaultTimeOutSeconds = 30;

  struct ConsentResult {
    bool canShowAds = false;
    std::string detailString;
  };
  enum class CanRequestAdsState { False = 0, True = 1, Uninitialized = 2 };

  // `prefs`: where the SDK keeps the consent keys; `analytics` may be none.
  ComplianceManager(Platform::Consent::ConsentSdk& sdk, Engine::Prefs& prefs, AnalyticsManager* analytics = nullptr,
                    double timeOutSeconds = DefaultTimeOutSeconds);
  ~ComplianceManager();
  ComplianceManager(const ComplianceManager&) = delete;
  ComplianceManager& operator=(const ComplianceManager&) = delete;

  // The manager whose initialisation ran last, for the settings' privacy entry; none once it is gone.
  static ComplianceManager* Installed();
  // Always true, unless it faults: a refusal or an error only turns ads off.
  Engine::Task<bool> Init();
  bool IsExperimentEnabled() const;
  Engine::Task<bool> CanRequestAds();
  Engine::Task<bool> GetCMPConsent();
  bool ShouldShowPrivacySettingsButton() const;
  Engine::Task<bool> OnPrivacySettingsClicked();
  StatsProperties GetStatProps(const ConsentResult& result) const;
  CanRequestAdsState CanRequestAdsImmediate() const;
  // The consent SDK's statuses by name: "Unknown", "NotRequired", "Required" (and "Obtained").
  std::string ConsentStatusName() const;
  std::string PrivacyOptionsRequirementName() const;
  bool IsInitialized() const { return isInitialized_; }
  std::vector<std::string> GetTestDeviceHashedIds() const { return {}; }

  // The developer tools' consent test (ComplianceManagerDebug.cpp): the consent
  // state as lines of text, the IAB keys "IABTCF_gdprApplies" (1 or 0) and
  // "IABTCF_CmpSdkID" (300) written directly, the stored consent forgotten,
  // and the form shown again to a player who has answered it.
  std::string DebugGetComplianceDialogString() const;
  void DebugOverrideGDPRApplies(bool doesGdprApply);
  void DebugResetCMP();
  Engine::Task<bool> DebugShowCmpForExistingUser();
  // Cancels the pending waits at once; they resume inside this call.
  void TearDown();

 private:
  void RequestConsentInfoUpdate();
  void OnConsentInfoUpdated(bool hasError, int code, const std::string& message);
  Engine::Task<ConsentResult> WaitForConsentInfoUpdate();
  Engine::Task<bool> WaitForInitialization();
  ConsentResult DismissalResult(bool hasError, int code, const std::string& message, const char* failureLog) const;
  // Gives up on the update of this generation unless the SDK answered it first.
  Engine::Task<void> TimeOutUpdate(int generation);

  Platform::Consent::ConsentSdk& sdk_;
  Engine::Prefs& prefs_;
  AnalyticsManager* analytics_;
  double timeOutSeconds_;
  Engine::LifetimeGuard lifetime_;
  std::optional<Engine::Promise<ConsentResult>> consentInfoUpdated_;
  std::optional<Engine::Promise<bool>> initializedCompletionSource_ = Engine::Promise<bool>();
  int updateGeneration_ = 0;
  bool updateAnswered_ = false;
  bool isInitialized_ = false;
  bool lastFetchedConsentValue_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
