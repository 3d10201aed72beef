/*
 * Plays the consent SDK as a small state machine over status_, regulated_ and updated_. An update
 * settles the region and the status and has to succeed before a form can be shown; a form then
 * ends in an error or in Dismiss, which writes the consent keys and sets Obtained. Callbacks are
 * deferred through Later, except that a form drawn in the window posts its own answer after the
 * click. Store saves the state to the preferences, and the constructor starts the next run from
 * it.
 */
#include "platform/consent/ConsentSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/device/Prefs.h"
#include "platform/consent/ConsentFormView.h"

namespace Platform::Consent {
namespace {

// FormError{4, "x"} reads "error 4: x"; no error reads "ok". The text goes into the call log.
std::string Text(const std::optional<FormError>& error) {
  return error ? "error " + std::to_string(error->code) + ": " + error->message : "ok";
}

const char* Name(DebugGeography geography) {
  switch (geography) {
    case DebugGeography::Disabled: return "disabled";
    case DebugGeography::Eea: return "EEA";
    case DebugGeography::NotEea: return "not EEA";
  }
  return "disabled";
}

}  // namespace

// prefs_ is bound from settings_, not from the moved-from parameter, which works because settings_
// is declared first. It is a reference, so the preferences must outlive this object.
ConsentSdk::ConsentSdk(ConsentSdkSettings settings)
    : settings_(std::move(settings)),
      prefs_(settings_.prefs != nullptr ? *settings_.prefs : Engine::Prefs::PlatformShared()) {
  // What an earlier run stored stands until the next update.
  const int stored = prefs_.GetInt(StatusKey, 0);
  // A missing key reads as 0 and, like a number out of range, leaves the Unknown defaults.
  // updated_ stays false even after a restore, so forms still need a new update.
  if (stored >= 1 && stored <= 3) {
    status_ = static_cast<ConsentStatus>(stored);
    regulated_ = prefs_.GetInt(RegulatedKey, 0) == 1;
    canRequestAds_ = prefs_.GetInt(CanRequestAdsKey, 0) == 1;
    privacy_ = regulated_ ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
  }
}

// Defined here because the header only declares ConsentFormView, and unique_ptr needs the full
// type to delete it.
ConsentSdk::~ConsentSdk() = default;

// Obtained means that the player answered, not that they agreed: after a refusal of purpose 1 the
// status is Obtained and this is still false.
bool ConsentSdk::CanRequestAds() const {
  return status_ == ConsentStatus::NotRequired || (status_ == ConsentStatus::Obtained && canRequestAds_);
}

// True just for a form drawn in the window; a scripted one has no view, even while its answer is
// pending.
bool ConsentSdk::IsFormOpen() const { return view_ != nullptr && view_->IsOpen(); }

void ConsentSdk::ScriptFormAnswers(std::vector<FormAnswer> answers) {
  script_.insert(script_.end(), answers.begin(), answers.end());
}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Callback done) {
  const auto& devices = parameters.testDeviceHashedIds;
  calls_.push_back(
      std::string("RequestConsentInfoUpdate underAge=") + (parameters.tagForUnderAgeOfConsent ? "true" : "false") +
      " debugGeography=" + Name(parameters.debugGeography) + " testDevices=" + std::to_string(devices.size()));
  // The debug geography holds on a listed test device only, as on a phone.
  bool regulated = settings_.inRegulatedRegion;
  // Both conditions must hold: with Eea set but the device not listed, inRegulatedRegion decides.
  if (parameters.debugGeography != DebugGeography::Disabled &&
      std::find(devices.begin(), devices.end(), settings_.deviceHashedId) != devices.end()) {
    regulated = parameters.debugGeography == DebugGeography::Eea;
  }
  // The call is logged, but nothing is scheduled and the state stays as it was.
  if (std::holds_alternative<UpdateNeverAnswers>(settings_.updateAnswer)) return;
  if (const auto* error = std::get_if<FormError>(&settings_.updateAnswer)) {
    // The error is copied now, so a later SetUpdateAnswer doesn't change this answer. Status,
    // updated_ and the preferences stay untouched.
    return Answer("RequestConsentInfoUpdate", std::move(done), *error, settings_.updateSeconds);
  }
  Later(settings_.updateSeconds, [this, regulated, done = std::move(done)] {
    // Judged when the answer arrives, against the region stored before it. Consent survives an
    // update in the same region; an update elsewhere turns Obtained into NotRequired, and a return
    // then asks again with Required.
    const bool keepsObtained = status_ == ConsentStatus::Obtained && regulated_ == regulated;
    updated_ = true;
    regulated_ = regulated;
    privacy_ = regulated ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
    if (!regulated)
      status_ = ConsentStatus::NotRequired;
    else if (!keepsObtained)
      status_ = ConsentStatus::Required;
    // State is saved and logged before the callback, which may ask for the form right away.
    Store();
    calls_.push_back("Answered RequestConsentInfoUpdate ok status=" + std::to_string(static_cast<int>(status_)));
    done(std::nullopt);
  });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Callback dismissed) {
  calls_.emplace_back("LoadAndShowConsentFormIfRequired");
  const std::string what = "LoadAndShowConsentFormIfRequired";
  if (!updated_) {
    return Answer(what, std::move(dismissed), FormError{ErrorNotUpdated, "Consent information is not updated"},
                  settings_.formSeconds);
  }
  if (formShowing_) {
    return Answer(what, std::move(dismissed), FormError{ErrorFormShowing, "A form is already showing"},
                  settings_.formSeconds);
  }
  // NotRequired and Obtained both count as success without a form.
  if (status_ != ConsentStatus::Required)
    return Answer(what, std::move(dismissed), std::nullopt, settings_.formSeconds);
  ShowForm("consent", std::move(dismissed));
}

void ConsentSdk::ShowPrivacyOptionsForm(Callback dismissed) {
  calls_.emplace_back("ShowPrivacyOptionsForm");
  const std::string what = "ShowPrivacyOptionsForm";
  if (!updated_) {
    return Answer(what, std::move(dismissed), FormError{ErrorNotUpdated, "Consent information is not updated"},
                  settings_.formSeconds);
  }
  if (formShowing_) {
    return Answer(what, std::move(dismissed), FormError{ErrorFormShowing, "A form is already showing"},
                  settings_.formSeconds);
  }
  // Tests the region's requirement rather than the status, so a player whose status is Obtained
  // can open this form again and change the choice.
  if (privacy_ != PrivacyOptionsRequirementStatus::Required) {
    return Answer(what, std::move(dismissed), FormError{ErrorNotRequired, "Privacy options form is not required"},
                  settings_.formSeconds);
  }
  ShowForm("privacy options", std::move(dismissed));
}

void ConsentSdk::ShowForm(const std::string& kind, Callback dismissed) {
  // Set before the delay, so a second form asked for in the meantime gets ErrorFormShowing.
  formShowing_ = true;
  if (!script_.empty()) {
    auto answer = std::move(script_.front());
    script_.pop_front();
    Later(settings_.formSeconds, [this, kind, answer = std::move(answer), dismissed = std::move(dismissed)] {
      // Cleared before the callback runs, so the callback can show another form.
      formShowing_ = false;
      if (const auto* error = std::get_if<FormError>(&answer)) {
        calls_.push_back("Answered " + kind + " form " + Text(*error));
        return dismissed(*error);
      }
      Dismiss(kind, std::get<ConsentChoices>(answer), dismissed);
    });
    return;
  }
  if (!settings_.formsInWindow) {
    // No form came up, so the flag is taken back at once and not when the error arrives.
    formShowing_ = false;
    return Answer(kind + " form", std::move(dismissed), FormError{ErrorInternal, "No answer scripted for the form"},
                  settings_.formSeconds);
  }
  calls_.push_back("Drew the " + kind + " form");
  const std::string title = kind == "consent" ? "Your privacy" : "Privacy options";
  view_ = std::make_unique<ConsentFormView>(
      title,
      "We and our partners store and read data on your device to show ads and measure them. You can change "
      "your choice at any time in the settings.",
      [this, kind, alive = lifetime_.Watch(), dismissed = std::move(dismissed)](bool accepted) {
        // The view posts this answer to the main thread, where it can arrive after the ConsentSdk
        // is gone.
        if (!alive) return;
        // Dropping the view here doesn't destroy the running callback: the view moved it out into
        // the posted task before this point.
        view_.reset();
        formShowing_ = false;
        const auto choices = accepted ? ConsentChoices::AcceptAll(settings_.purposeCount, settings_.vendorCount,
                                                                  settings_.additionalConsentProviders)
                                      : ConsentChoices::RefuseAll(settings_.purposeCount, settings_.vendorCount,
                                                                  settings_.additionalConsentProviders);
        Dismiss(kind, choices, dismissed);
      });
}

// Shared end of scripted and drawn forms. The callback comes last, so it already sees the new
// status, the written keys and the log entry.
void ConsentSdk::Dismiss(const std::string& kind, const ConsentChoices& choices, const Callback& dismissed) {
  IabConsentKeys::Write(prefs_, choices, regulated_, settings_.platform);
  status_ = ConsentStatus::Obtained;
  canRequestAds_ = choices.AllowsAds();
  Store();
  calls_.push_back("Dismissed " + kind + " form canRequestAds=" + (canRequestAds_ ? "true" : "false"));
  dismissed(std::nullopt);
}

void ConsentSdk::Reset() {
  calls_.emplace_back("Reset");
  status_ = ConsentStatus::Unknown;
  privacy_ = PrivacyOptionsRequirementStatus::Unknown;
  updated_ = false;
  regulated_ = false;
  canRequestAds_ = false;
  // Keys are deleted by name because the preferences may be the platform's shared ones, with other
  // entries in them.
  for (const char* key : {StatusKey, CanRequestAdsKey, RegulatedKey}) prefs_.DeleteKey(key);
  IabConsentKeys::Clear(prefs_);
  prefs_.Save();
}

void ConsentSdk::Answer(const std::string& what, Callback callback, std::optional<FormError> error, double seconds) {
  Later(seconds, [this, what, callback = std::move(callback), error = std::move(error)] {
    calls_.push_back("Answered " + what + " " + Text(error));
    callback(error);
  });
}

// Runs the action at a time on the engine's real-time clock. The action captures a raw this, so
// the lifetime watch must be checked first: an answer still pending when the ConsentSdk is
// destroyed is dropped.
void ConsentSdk::Later(double seconds, std::function<void()> action) {
  const double due = Engine::Clock::Main().RealtimeSinceStartupPrecise() + seconds;
  Engine::Dispatcher::Main().RunAt(due, [alive = lifetime_.Watch(), action = std::move(action)] {
    if (alive) action();
  });
}

// privacy_ isn't stored, because the constructor derives it from the regulated flag.
void ConsentSdk::Store() {
  prefs_.SetInt(StatusKey, static_cast<int>(status_));
  prefs_.SetInt(CanRequestAdsKey, canRequestAds_ ? 1 : 0);
  prefs_.SetInt(RegulatedKey, regulated_ ? 1 : 0);
  prefs_.Save();
}

}  // namespace Platform::Consent
