#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "platform/consent/ConsentChoices.h"
#include "platform/consent/IabConsentKeys.h"

namespace Engine {
class Prefs;
}

namespace Platform::Consent {

class ConsentFormView;

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
enum class DebugGeography { Disabled = 0, Eea = 1, NotEea = 2 };

struct FormError {
  int code = 0;
  std::string message;
  bool operator==(const FormError& other) const = default;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

// How the next consent-information update ends.
struct UpdateSucceeds {};
struct UpdateNeverAnswers {};
using UpdateAnswer = std::variant<UpdateSucceeds, FormError, UpdateNeverAnswers>;

// What a form answers when it is shown: the player's choices, or an error.
using FormAnswer = std::variant<ConsentChoices, FormError>;

struct ConsentSdkSettings {
  // Where the consent keys and the SDK's own state live; the platform's
  // shared preferences when none is given.
  Engine::Prefs* prefs = nullptr;
  // Whether the device is where consent is required (as the debug
  // geography says on a test device).
  bool inRegulatedRegion = true;
  std::string deviceHashedId = "STANDIN0DEVICE0HASHED0ID00000001";
  // Virtual seconds of the engine clock's real time until each answer.
  double updateSeconds = 0.5;
  double formSeconds = 0.2;
  UpdateAnswer updateAnswer = UpdateSucceeds{};
  // Forms without a scripted answer are drawn in the game window; else they fail.
  bool formsInWindow = false;
  // What the window's Accept and Refuse choose.
  int purposeCount = 11;
  int vendorCount = 12;
  std::vector<int> additionalConsentProviders = {1, 35, 9, 21};
  ConsentPlatformInfo platform;
};

// Stand-in of the consent-management SDK: the consent-information update,
// the consent status, whether ads may be requested, the privacy-options
// requirement, the consent form shown when required and the privacy-options
// form, and reset. A form's answer is scripted, or the player gives it in a
// form drawn in the game window; its dismissal writes the consent keys into
// the shared preferences as the SDK does, and the status with them, so a
// later run on the same preferences starts from it. Every answer comes later
// on the main thread, never inside the call; every call is written to Calls()
// in order, and refused ones (a form before an update, two forms at once, a
// privacy-options form that is not required) answer with an error.
class ConsentSdk {
 public:
  static constexpr int ErrorInternal = 1;
  static constexpr int ErrorNotUpdated = 2;
  static constexpr int ErrorFormShowing = 3;
  static constexpr int ErrorNotRequired = 4;
  static constexpr const char* StatusKey = "StandInConsent_Status";
  static constexpr const char* CanRequestAdsKey = "StandInConsent_CanRequestAds";
  static constexpr const char* RegulatedKey = "StandInConsent_Regulated";

  using Callback = std::function<void(const std::optional<FormError>&)>;

  explicit ConsentSdk(ConsentSdkSettings settings = {});
  ~ConsentSdk();
  ConsentSdk(const ConsentSdk&) = delete;
  ConsentSdk& operator=(const ConsentSdk&) = delete;

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Callback done);
  void LoadAndShowConsentFormIfRequired(Callback dismissed);
  void ShowPrivacyOptionsForm(Callback dismissed);
  ConsentStatus GetConsentStatus() const { return status_; }
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const { return privacy_; }
  bool CanRequestAds() const;
  void Reset();

  // The next forms answer these, one each; past the end see `formsInWindow`.
  void ScriptFormAnswers(std::vector<FormAnswer> answers);
  void SetUpdateAnswer(UpdateAnswer answer) { settings_.updateAnswer = std::move(answer); }

  bool IsFormOpen() const;
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  void ShowForm(const std::string& kind, Callback dismissed);
  void Dismiss(const std::string& kind, const ConsentChoices& choices, const Callback& dismissed);
  void Answer(const std::string& what, Callback callback, std::optional<FormError> error, double seconds);
  void Later(double seconds, std::function<void()> action);
  void Store();

  ConsentSdkSettings settings_;
  Engine::Prefs& prefs_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
  bool regulated_ = false;
  bool canRequestAds_ = false;
  bool updated_ = false;
  bool formShowing_ = false;
  std::deque<FormAnswer> script_;
  std::unique_ptr<ConsentFormView> view_;
  std::vector<std::string> calls_;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Platform::Consent
